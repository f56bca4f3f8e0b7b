/*
 * Class template that layers the DTF settings panel on a Base panel class. buildUI creates the
 * title, four window edits with their unit labels, a domain combo and a velocity-factor edit, and
 * loadConnections wires Return on each edit and domain changes to the slots. loadConfig reads the
 * bound view's ChartConfigDTF back into every input with signals blocked. Each slot writes one
 * value through write or slotDomainChanged and notifies DTF, and the connection lambdas then call
 * loadConfig so the fields show the stored result. _window_validators must hold four entries in
 * start, stop, centre, span order before loadConfig runs, which buildUI provides.
 */
#pragma once

// TChartsDTFPanel<Base> — the body of a class's DTF settings panel: the window (start, stop, centre,
// span), the domain (time or distance) and the velocity factor of the DTF chart, over a class's panel
// base (see tchartsgridpanels.h; a Base also gives Types::DTF, domainText(value) and
// domainUnit(value)).
//
// Applies field by field on a confirmed edit (Return, Up/Down, leaving an edited field) or a domain
// change, then reloads so the fields show what the configuration clamped and adjusted. Each window
// edit keeps one validator whose range is set from the configuration's limits on every load. Texts
// that are no number change nothing; the velocity factor written is always in [0.1, 1.0] (the
// distance conversion divides by it).

#include "charts/common/config/chartconfigdtf.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/confirmednumber.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/controllers/abstract/chartspanelkit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QList>

#include <cmath>
#include <optional>

namespace Ui {
namespace PgCharts_Page {

template <typename Base>
class TChartsDTFPanel : public Base
{
public:
    // Bounds for both the velocity-factor validator and the clamp in slotVFChanged.
    static constexpr double VF_MIN = 0.1;
    static constexpr double VF_MAX = 1.0;

    ~TChartsDTFPanel() override
    {
        // Unit labels live in a list rather than in named members, so they are destroyed one by
        // one before the list is emptied.
        for (QWidget*& unit : _unit_labels)
            destroyWidgets(unit);
        _unit_labels.clear();
        destroyWidgets(_l_title, _l_start, _l_stop, _l_center, _l_span, _l_domain, _l_vf, _comb_domain, _le_start,
                       _le_stop, _le_center, _le_span, _le_vf);
    }

    // Each writes one value of the bound view's DTF settings and notifies DTF once; no reload.
    void slotDomainChanged(int domain_val)
    {
        auto* config = this->chartConfig();
        // A negative index, as currentIndexChanged reports for no selection, writes nothing; the
        // combo's indexes 0 and 1 are used directly as the domain value.
        if (!config || domain_val < 0)
            return;
        config->getConfigDTF()->setDomainValue(quint16(domain_val));
        // Only notifies; the combo lambda in loadConnections does the reload.
        config->notifyConfigChanged(Base::Types::DTF);
    }
    void slotStartChanged(double new_val) { write(&ZChart::Config::ChartConfigDTF::setStart, new_val); }
    void slotStopChanged(double new_val) { write(&ZChart::Config::ChartConfigDTF::setStop, new_val); }
    void slotCenterChanged(double new_val) { write(&ZChart::Config::ChartConfigDTF::setCenter, new_val); }
    void slotSpanChanged(double new_val) { write(&ZChart::Config::ChartConfigDTF::setSpan, new_val); }
    void slotVFChanged(double new_val)
    {
        if (!std::isfinite(new_val))
            return;
        // Non-finite input is dropped before clamping; 1.7 is written as 1.0 and 0.05 as 0.1.
        write(&ZChart::Config::ChartConfigDTF::setVelocityFactor, qBound(VF_MIN, new_val, VF_MAX));
    }

protected:
    TChartsDTFPanel(QWidget* main_window, const QString& key)
        : Base(main_window, key)
    {
    }

    void buildUI() override
    {
        using Ui::Components::ClampedLineEdit;
        using Ui::Components::ZDoubleValidator;
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(6);
        const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
        _l_title = this->createLabel(QString(), Qt::AlignCenter, 16);
        _l_start = this->createLabel(QString(), field, 14);
        _l_stop = this->createLabel(QString(), field, 14);
        _l_center = this->createLabel(QString(), field, 14);
        _l_span = this->createLabel(QString(), field, 14);
        _l_domain = this->createLabel(QString(), field, 14);
        _l_vf = this->createLabel(QString(), field, 14);
        _comb_domain = new QComboBox();
        this->styleInput(_comb_domain);
        _comb_domain->addItem(QString(), 0);
        _comb_domain->addItem(QString(), 1);

        // The title spans all four columns; each window row puts its caption in column 0 and the
        // edit with its unit label across columns 1 to 3.
        grid->addWidget(_l_title, 0, 0, 1, 4);
        QLabel* row_labels[4] = {_l_start, _l_stop, _l_center, _l_span};
        ClampedLineEdit** edits[4] = {&_le_start, &_le_stop, &_le_center, &_le_span};
        for (int i = 0; i < 4; ++i) {
            auto* edit = new ClampedLineEdit();
            this->styleInput(edit);
            // Starts with range 0..0 and two decimals; loadConfig replaces the range with the
            // configuration's limits.
            auto* validator = new ZDoubleValidator(0.0, 0.0, 2, edit);
            edit->setValidator(validator);
            edit->init();
            *edits[i] = edit;
            // Appended in start, stop, centre, span order, which loadConfig relies on with at(0)
            // to at(3).
            _window_validators.append(validator);
            QLabel* unit = this->createLabel(QString(), field, 14);
            _unit_labels.append(unit);
            grid->addWidget(row_labels[i], i + 1, 0, 1, 1);
            grid->addLayout(fieldRow({edit, unit}), i + 1, 1, 1, 3);
        }
        _le_vf = new ClampedLineEdit();
        this->styleInput(_le_vf);
        // The velocity factor's range is fixed here, and loadConfig never changes it.
        _le_vf->setValidator(new ZDoubleValidator(VF_MIN, VF_MAX, 2, _le_vf));
        _le_vf->setStep(0.2f);
        _le_vf->init();
        // Four characters fit a value such as 0.85 with its two decimals.
        _le_vf->setMaxLength(4);
        grid->addWidget(_l_domain, 5, 0, 1, 1);
        // The domain and velocity-factor inputs sit in columns 2 and 3, leaving column 1 empty on
        // these rows.
        grid->addWidget(_comb_domain, 5, 2, 1, 2);
        grid->addWidget(_l_vf, 6, 0, 1, 1);
        grid->addWidget(_le_vf, 6, 2, 1, 2);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        QObject::connect(_comb_domain, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
            // Without a bound view, the change is ignored and nothing is reloaded.
            if (!this->_chart_view)
                return;
            slotDomainChanged(index);
            // The reload shows what the configuration kept and refreshes the unit labels for the
            // new domain.
            loadConfig();
        });
        connectEdit(_le_start, &TChartsDTFPanel::slotStartChanged);
        connectEdit(_le_stop, &TChartsDTFPanel::slotStopChanged);
        connectEdit(_le_center, &TChartsDTFPanel::slotCenterChanged);
        connectEdit(_le_span, &TChartsDTFPanel::slotSpanChanged);
        connectEdit(_le_vf, &TChartsDTFPanel::slotVFChanged);
    }

    void loadConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigDTF();
        // Blocked so that setting the index does not fire the connection from loadConnections and
        // write the domain back.
        setBlocked(_comb_domain, [section](QComboBox* cb) { cb->setCurrentIndex(int(section->getDomainValue())); });
        double min = 0.0;
        double max = 0.0;
        section->getStartLimits(min, max);
        // Limits are read as doubles and passed on with the same two decimals the validators were
        // built with.
        _window_validators.at(0)->setRange(min, max, 2);
        section->getStopLimits(min, max);
        _window_validators.at(1)->setRange(min, max, 2);
        section->getCenterLimits(min, max);
        _window_validators.at(2)->setRange(min, max, 2);
        section->getSpanLimits(min, max);
        _window_validators.at(3)->setRange(min, max, 2);
        // The velocity factor is listed here for its text only; its validator range is left as
        // built.
        const QList<QPair<Ui::Components::ClampedLineEdit*, double>> texts = {
            {_le_start, section->getStart()},
            {_le_stop, section->getStop()},
            {_le_center, section->getCenter()},
            {_le_span, section->getSpan()},
            {_le_vf, section->getVelocityFactor()}};
        for (const auto& t : texts) {
            const double value = t.second;
            setBlocked(t.first,
                       [value](Ui::Components::ClampedLineEdit* le) { le->setText(QString::number(value, 'f', 2)); });
        }
        // Needed because the combo's blocked change emitted nothing, so the unit labels would
        // otherwise keep the previous domain.
        updateState();
    }

    void updateState() override { updateUnits(); }

    void retranslate() override
    {
        _l_title->setText(qtTrId("nb_pgcharts_dtf_title"));
        _l_start->setText(qtTrId("nb_pgcharts_dtf_start"));
        _l_stop->setText(qtTrId("nb_pgcharts_dtf_stop"));
        _l_center->setText(qtTrId("nb_pgcharts_dtf_center"));
        _l_span->setText(qtTrId("nb_pgcharts_dtf_span"));
        _l_domain->setText(qtTrId("nb_pgcharts_dtf_domain"));
        _l_vf->setText(qtTrId("nb_pgcharts_dtf_vf"));
        updateUnits();
        // Item texts come from the Base for domain values 0 and 1, matching the item data set in
        // buildUI.
        _comb_domain->setItemText(0, Base::domainText(0));
        _comb_domain->setItemText(1, Base::domainText(1));
    }

private:
    using Setter = void (ZChart::Config::ChartConfigDTF::*)(double);

    void write(Setter set, double value)
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        (config->getConfigDTF()->*set)(value);
        config->notifyConfigChanged(Base::Types::DTF);
    }

    void updateUnits()
    {
        // The unit is chosen from the combo's item data, not its index, and the same text goes to
        // all four window rows.
        const QString unit = Base::domainUnit(quint16(_comb_domain->currentData().toUInt()));
        for (QWidget* w : qAsConst(_unit_labels))
            static_cast<QLabel*>(w)->setText(unit);
    }

    // The edit's text as a number ("," "." "'" as the decimal point); nothing when it is none, and
    // the fields show the configuration again.
    void connectEdit(Ui::Components::ClampedLineEdit* edit, void (TChartsDTFPanel::*slot)(double))
    {
        QObject::connect(edit, &QLineEdit::returnPressed, this, [this, edit, slot] {
            if (!this->_chart_view)
                return;
            const std::optional<double> number = Ui::Components::parseConfirmedNumber(edit->text());
            if (number)
                (this->*slot)(*number);
            // Reloads whether or not the text parsed, so a rejected text is replaced by the stored
            // value and an accepted one by what the configuration clamped.
            loadConfig();
            updateState();
        });
    }

    QLabel* _l_title = nullptr;
    QLabel* _l_start = nullptr;
    QLabel* _l_stop = nullptr;
    QLabel* _l_center = nullptr;
    QLabel* _l_span = nullptr;
    QLabel* _l_domain = nullptr;
    QLabel* _l_vf = nullptr;
    QList<QWidget*> _unit_labels;
    QComboBox* _comb_domain = nullptr;
    Ui::Components::ClampedLineEdit* _le_start = nullptr;
    Ui::Components::ClampedLineEdit* _le_stop = nullptr;
    Ui::Components::ClampedLineEdit* _le_center = nullptr;
    Ui::Components::ClampedLineEdit* _le_span = nullptr;
    Ui::Components::ClampedLineEdit* _le_vf = nullptr;
    QList<Ui::Components::ZDoubleValidator*> _window_validators;
};

} // namespace PgCharts_Page
} // namespace Ui
