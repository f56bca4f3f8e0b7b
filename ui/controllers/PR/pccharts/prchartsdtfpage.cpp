#include "ui/controllers/PR/pccharts/prchartsdtfpage.h"

#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/confirmednumber.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

using ZChart::PR::EPRChartType;
using ZChart::PR::EPRDTFDomain;
using ZChart::PR::Config::PRConfigDTF;
using Ui::Components::ClampedLineEdit;
using Ui::Components::ZDoubleValidator;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

namespace {

constexpr double VF_MIN = 0.1;
constexpr double VF_MAX = 1.0;

} // namespace

PRChartsDTFPage::PRChartsDTFPage(QWidget* main_window, const QString& key)
    : PRChartsBasePage(main_window, key)
{
}

PRChartsDTFPage::~PRChartsDTFPage()
{
    for (QWidget*& unit : _unit_labels)
        destroyWidgets(unit);
    _unit_labels.clear();
    destroyWidgets(_l_title, _l_start, _l_stop, _l_center, _l_span, _l_domain, _l_vf, _comb_domain, _le_start,
                   _le_stop, _le_center, _le_span, _le_vf);
}

void PRChartsDTFPage::buildUI()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
    _l_title = createLabel(QString(), Qt::AlignCenter, 16);
    _l_start = createLabel(QString(), field, 14);
    _l_stop = createLabel(QString(), field, 14);
    _l_center = createLabel(QString(), field, 14);
    _l_span = createLabel(QString(), field, 14);
    _l_domain = createLabel(QString(), field, 14);
    _l_vf = createLabel(QString(), field, 14);
    _comb_domain = new QComboBox();
    styleInput(_comb_domain);
    _comb_domain->addItem(QString(), 0);
    _comb_domain->addItem(QString(), 1);

    grid->addWidget(_l_title, 0, 0, 1, 4);
    QLabel* row_labels[4] = {_l_start, _l_stop, _l_center, _l_span};
    ClampedLineEdit** edits[4] = {&_le_start, &_le_stop, &_le_center, &_le_span};
    for (int i = 0; i < 4; ++i) {
        auto* edit = new ClampedLineEdit();
        styleInput(edit);
        auto* validator = new ZDoubleValidator(0.0, 0.0, 2, edit);
        edit->setValidator(validator);
        edit->init();
        *edits[i] = edit;
        _window_validators.append(validator);
        QLabel* unit = createLabel(QString(), field, 14);
        _unit_labels.append(unit);
        grid->addWidget(row_labels[i], i + 1, 0, 1, 1);
        grid->addLayout(fieldRow({edit, unit}), i + 1, 1, 1, 3);
    }
    _le_vf = new ClampedLineEdit();
    styleInput(_le_vf);
    _le_vf->setValidator(new ZDoubleValidator(VF_MIN, VF_MAX, 2, _le_vf));
    _le_vf->setStep(0.2f);
    _le_vf->init();
    _le_vf->setMaxLength(4);
    grid->addWidget(_l_domain, 5, 0, 1, 1);
    grid->addWidget(_comb_domain, 5, 2, 1, 2);
    grid->addWidget(_l_vf, 6, 0, 1, 1);
    grid->addWidget(_le_vf, 6, 2, 1, 2);
}

void PRChartsDTFPage::connectEdit(ClampedLineEdit* edit, void (PRChartsDTFPage::*slot)(double))
{
    connect(edit, &QLineEdit::returnPressed, this, [this, edit, slot] {
        if (!_chart_view)
            return;
        double value = 0.0;
        if (readNumber(edit, &value))
            (this->*slot)(value);
        loadConfig();
        updateState();
    });
}

void PRChartsDTFPage::loadConnections()
{
    PRChartsBasePage::loadConnections();
    connect(_comb_domain, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (!_chart_view)
            return;
        slotDomainChanged(index);
        loadConfig();
    });
    connectEdit(_le_start, &PRChartsDTFPage::slotStartChanged);
    connectEdit(_le_stop, &PRChartsDTFPage::slotStopChanged);
    connectEdit(_le_center, &PRChartsDTFPage::slotCenterChanged);
    connectEdit(_le_span, &PRChartsDTFPage::slotSpanChanged);
    connectEdit(_le_vf, &PRChartsDTFPage::slotVFChanged);
}

bool PRChartsDTFPage::readNumber(ClampedLineEdit* edit, double* value) const
{
    const std::optional<double> number = Ui::Components::parseConfirmedNumber(edit->text());
    if (number)
        *value = *number;
    return number.has_value();
}

void PRChartsDTFPage::slotDomainChanged(int domain_val)
{
    if (!chartConfig() || domain_val < 0)
        return;
    chartConfig()->getConfigDTF()->setDomain(EPRDTFDomain(domain_val));
    chartConfig()->notifyConfigChanged(EPRChartType::DTF);
}

void PRChartsDTFPage::slotStartChanged(double new_val)
{
    if (!chartConfig())
        return;
    chartConfig()->getConfigDTF()->setStart(new_val);
    chartConfig()->notifyConfigChanged(EPRChartType::DTF);
}

void PRChartsDTFPage::slotStopChanged(double new_val)
{
    if (!chartConfig())
        return;
    chartConfig()->getConfigDTF()->setStop(new_val);
    chartConfig()->notifyConfigChanged(EPRChartType::DTF);
}

void PRChartsDTFPage::slotCenterChanged(double new_val)
{
    if (!chartConfig())
        return;
    chartConfig()->getConfigDTF()->setCenter(new_val);
    chartConfig()->notifyConfigChanged(EPRChartType::DTF);
}

void PRChartsDTFPage::slotSpanChanged(double new_val)
{
    if (!chartConfig())
        return;
    chartConfig()->getConfigDTF()->setSpan(new_val);
    chartConfig()->notifyConfigChanged(EPRChartType::DTF);
}

// The distance conversion divides by the factor: it is always written within [0.1, 1.0].
void PRChartsDTFPage::slotVFChanged(double new_val)
{
    if (!chartConfig() || !std::isfinite(new_val))
        return;
    chartConfig()->getConfigDTF()->setVelocityFactor(qBound(VF_MIN, new_val, VF_MAX));
    chartConfig()->notifyConfigChanged(EPRChartType::DTF);
}

void PRChartsDTFPage::loadConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    PRConfigDTF* section = config->getConfigDTF();
    setBlocked(_comb_domain, [section](QComboBox* cb) { cb->setCurrentIndex(int(section->getDomain())); });
    double min = 0.0;
    double max = 0.0;
    section->getStartLimits(min, max);
    _window_validators.at(0)->setRange(min, max, 2);
    section->getStopLimits(min, max);
    _window_validators.at(1)->setRange(min, max, 2);
    section->getCenterLimits(min, max);
    _window_validators.at(2)->setRange(min, max, 2);
    section->getSpanLimits(min, max);
    _window_validators.at(3)->setRange(min, max, 2);
    const QList<QPair<ClampedLineEdit*, double>> texts = {{_le_start, section->getStart()},
                                                          {_le_stop, section->getStop()},
                                                          {_le_center, section->getCenter()},
                                                          {_le_span, section->getSpan()},
                                                          {_le_vf, section->getVelocityFactor()}};
    for (const auto& t : texts) {
        const double value = t.second;
        setBlocked(t.first, [value](ClampedLineEdit* le) { le->setText(QString::number(value, 'f', 2)); });
    }
    updateState();
}

void PRChartsDTFPage::updateState()
{
    updateUnits();
}

void PRChartsDTFPage::updateUnits()
{
    const QString unit = EnumPrinter::toUnitString(EPRDTFDomain(_comb_domain->currentData().toUInt()));
    for (QWidget* w : qAsConst(_unit_labels))
        static_cast<QLabel*>(w)->setText(unit);
}

void PRChartsDTFPage::retranslate()
{
    _l_title->setText(qtTrId("nb_pgcharts_dtf_title"));
    _l_start->setText(qtTrId("nb_pgcharts_dtf_start"));
    _l_stop->setText(qtTrId("nb_pgcharts_dtf_stop"));
    _l_center->setText(qtTrId("nb_pgcharts_dtf_center"));
    _l_span->setText(qtTrId("nb_pgcharts_dtf_span"));
    _l_domain->setText(qtTrId("nb_pgcharts_dtf_domain"));
    _l_vf->setText(qtTrId("nb_pgcharts_dtf_vf"));
    updateUnits();
    _comb_domain->setItemText(0, EnumPrinter::toString(EPRDTFDomain::TIME));
    _comb_domain->setItemText(1, EnumPrinter::toString(EPRDTFDomain::DISTANCE));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
