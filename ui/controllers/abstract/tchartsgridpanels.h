/*
 * Class templates that stack on a class's chart-panel Base. TChartsStepRefPanel builds the shared
 * title, step and reference-level spin boxes and applies on every value change. TChartsGridPanel
 * and TChartsPhasePanel supply applyConfig and loadConfig for a grid-step section or the phase
 * section, and TChartsGridPanel also swaps spin ranges and unit labels by chart type.
 * TChartsLossPanel stands apart, with a loss-form combo and a cable-length spin box. Each panel's
 * spin ranges come from its constructor and are used when buildUI creates the widgets.
 */
#pragma once

// The bodies of the grid-like chart settings panels, as class templates over a class's panel base
// (PRChartsBasePage, VRChartsBasePage), so each class's panel is a thin Qt leaf with its own sizes:
//   - TChartsStepRefPanel<Base>: a title, a grid-step and a reference-level spin box with captions and
//     unit labels, each change applied at once (applyConfig);
//   - TChartsGridPanel<Base>: LOG_MAG or LIN_MAG (set once after create()), the step stored ×1000 on
//     LIN_MAG (truncated toward zero when the class keeps whole thousandths), units "dB" on LOG_MAG
//     and none on LIN_MAG;
//   - TChartsPhasePanel<Base>: the phase chart's step and reference level in degrees;
//   - TChartsLossPanel<Base>: the loss form (dB or dB/m) and the cable length, enabled on dB/m only.
//
// What a Base gives: ChartType (its chart-type enumeration) and Types::{PHASE, LIN_MAG, LOG_MAG,
// LOSS}; chartConfig() (null while no view is bound) with getConfigGridStep(type), getConfigPhase(),
// getConfigLoss() and notifyConfigChanged(type); lossTypeText(value). Every write happens only with a
// bound view; loadConfig() sets each input with its signals blocked.

#include "core/managers/translateregistry.h"
#include "ui/controllers/abstract/chartspanelkit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>

namespace Ui {
namespace PgCharts_Page {

template <typename Base>
class TChartsStepRefPanel : public Base
{
public:
    // Destroys the widgets this layer created; the grid and phase subclasses create no further
    // widgets.
    ~TChartsStepRefPanel() override
    {
        destroyWidgets(_l_title, _l_step, _l_ref_level, _l_step_units, _l_ref_units, _sb_step, _sb_ref_level);
    }

protected:
    // The ranges and units text are stored for buildUI, which creates the spin boxes from them
    // after construction.
    TChartsStepRefPanel(QWidget* main_window, const QString& key, SpinRange step, SpinRange ref_level,
                        const QString& units_text)
        : Base(main_window, key)
        , _step_range(step)
        , _ref_range(ref_level)
        , _units_text(units_text)
    {
    }

    void buildUI() override
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(6);
        const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
        _l_title = this->createLabel(QString(), Qt::AlignCenter, 16);
        _l_step = this->createLabel(QString(), field, 14);
        _l_ref_level = this->createLabel(QString(), field, 14);
        // Both unit labels start with the same units text; subclasses overwrite it in updateUnits
        // or retranslate.
        _l_step_units = this->createLabel(_units_text, field, 14);
        _l_ref_units = this->createLabel(_units_text, field, 14);
        _sb_step = makeSpinBox(_step_range);
        _sb_ref_level = makeSpinBox(_ref_range);
        grid->addWidget(_l_title, 0, 0, 1, 1);
        // The title, step row and reference-level row are stacked in one column, rows 0 to 2.
        grid->addLayout(fieldRow({_l_step, nullptr, _sb_step, _l_step_units}), 1, 0, 1, 1);
        grid->addLayout(fieldRow({_l_ref_level, nullptr, _sb_ref_level, _l_ref_units}), 2, 0, 1, 1);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        // Either spin box calls applyConfig, which writes both values at once.
        QObject::connect(_sb_step, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                         [this] { this->applyConfig(); });
        QObject::connect(_sb_ref_level, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                         [this] { this->applyConfig(); });
    }

    void retranslate() override
    {
        _l_title->setText(qtTrId("nb_pgcharts_pggrid_step_title"));
        _l_step->setText(qtTrId("nb_pgcharts_pggrid_step_value"));
        _l_ref_level->setText(qtTrId("nb_pgcharts_pggrid_ref_level"));
    }

    QLabel* _l_title = nullptr;
    QLabel* _l_step = nullptr;
    QLabel* _l_ref_level = nullptr;
    QLabel* _l_step_units = nullptr;
    QLabel* _l_ref_units = nullptr;
    QDoubleSpinBox* _sb_step = nullptr;
    QDoubleSpinBox* _sb_ref_level = nullptr;

private:
    SpinRange _step_range;
    SpinRange _ref_range;
    QString _units_text;
};

// The sizes of a class's grid panel.
struct GridPanelSizes
{
    // Spin ranges used while the chart type is LOG_MAG; the constructor also hands them to the
    // base, so buildUI starts on them.
    SpinRange log_step;
    SpinRange log_ref;
    // Spin ranges used while the chart type is LIN_MAG.
    SpinRange lin_step;
    SpinRange lin_ref;
    // The stored step is truncated toward zero to a whole number (of dB, or of thousandths).
    bool whole_stored_step;
};

template <typename Base>
class TChartsGridPanel : public TChartsStepRefPanel<Base>
{
    using Parent = TChartsStepRefPanel<Base>;

public:
    using ChartType = typename Base::ChartType;

    // Records the type, refreshes the unit labels and switches both spin ranges; before buildUI,
    // only the type and the labels change.
    void setChartType(ChartType type)
    {
        _chart_type = type;
        updateUnits();
        if (!this->_sb_step || !this->_sb_ref_level)
            return;
        // A type other than LOG_MAG or LIN_MAG keeps whatever ranges the spin boxes already have.
        if (type == Base::Types::LOG_MAG) {
            setSpinRange(this->_sb_step, _sizes.log_step);
            setSpinRange(this->_sb_ref_level, _sizes.log_ref);
        } else if (type == Base::Types::LIN_MAG) {
            setSpinRange(this->_sb_step, _sizes.lin_step);
            setSpinRange(this->_sb_ref_level, _sizes.lin_ref);
            // Only the LIN_MAG ranges get equal spin-box widths.
            equalWidths(this->_sb_step, this->_sb_ref_level);
        }
    }
    ChartType getChartType() const { return _chart_type; }

protected:
    // Starts on the LOG_MAG ranges with a placeholder units text that updateUnits replaces.
    TChartsGridPanel(QWidget* main_window, const QString& key, const GridPanelSizes& sizes)
        : Parent(main_window, key, sizes.log_step, sizes.log_ref, QStringLiteral("units"))
        , _sizes(sizes)
    {
    }

    void applyConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigGridStep(_chart_type);
        if (!section)
            return;
        // LIN_MAG stores the step ×1000, so a spin value of 0.0257 becomes 25.7, and 25 with
        // whole_stored_step; on LOG_MAG, 2.7 dB stays 2.7 or becomes 2.
        double step = this->_sb_step->value() * (_chart_type == Base::Types::LIN_MAG ? 1000.0 : 1.0);
        if (_sizes.whole_stored_step)
            step = double(quint32(step));
        section->setGridStep(float(step));
        section->setRefLevel(this->_sb_ref_level->value());
        // Notifies the panel's own chart type rather than a fixed one.
        config->notifyConfigChanged(_chart_type);
    }

    void loadConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigGridStep(_chart_type);
        if (!section)
            return;
        // Blocked so that loading does not trigger the valueChanged connections and write the
        // values straight back.
        setBlocked(this->_sb_step, [section](QDoubleSpinBox* sb) { sb->setValue(section->getGridStep()); });
        setBlocked(this->_sb_ref_level, [section](QDoubleSpinBox* sb) { sb->setValue(section->getRefLevel()); });
    }

    void retranslate() override
    {
        updateUnits();
        Parent::retranslate();
    }

private:
    // Returns early until buildUI has created the labels, so setChartType may be called before it.
    void updateUnits()
    {
        if (!this->_l_step_units || !this->_l_ref_units)
            return;
        for (QLabel* label : {this->_l_step_units, this->_l_ref_units}) {
            if (_chart_type == Base::Types::LIN_MAG) {
                label->clear();
                // LIN_MAG has no unit, so the labels are hidden as well as cleared.
                label->hide();
            } else if (_chart_type == Base::Types::LOG_MAG) {
                label->setText(ZCore::LM::TranslateRegistry::instance().units.decibel);
                label->show();
            } else {
                // Any other type, including the unset value, clears the text but leaves visibility
                // unchanged.
                label->clear();
            }
        }
    }

    GridPanelSizes _sizes;
    // 0xFFFF matches neither LOG_MAG nor LIN_MAG, so until setChartType the units are cleared and
    // the spin ranges stay at the LOG_MAG ones from the constructor.
    ChartType _chart_type = ChartType(0xFFFF);
};

template <typename Base>
class TChartsPhasePanel : public TChartsStepRefPanel<Base>
{
    using Parent = TChartsStepRefPanel<Base>;

protected:
    // An empty units text is passed because retranslate fills both labels with the degree unit.
    TChartsPhasePanel(QWidget* main_window, const QString& key, SpinRange step, SpinRange ref_level)
        : Parent(main_window, key, step, ref_level, QString())
    {
    }

    void buildUI() override
    {
        Parent::buildUI();
        // Runs after Parent::buildUI because the spin boxes exist only then.
        equalWidths(this->_sb_step, this->_sb_ref_level);
    }

    void applyConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigPhase();
        // The step and reference level are written unscaled, in degrees.
        section->setGridStep(this->_sb_step->value());
        section->setRefLevel(this->_sb_ref_level->value());
        config->notifyConfigChanged(Base::Types::PHASE);
    }

    void loadConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigPhase();
        setBlocked(this->_sb_step, [section](QDoubleSpinBox* sb) { sb->setValue(section->getGridStep()); });
        setBlocked(this->_sb_ref_level, [section](QDoubleSpinBox* sb) { sb->setValue(section->getRefLevel()); });
    }

    void retranslate() override
    {
        Parent::retranslate();
        const QString degree = ZCore::LM::TranslateRegistry::instance().units.degree;
        // Both unit labels get the same degree text after the base's captions are set.
        this->_l_step_units->setText(degree);
        this->_l_ref_units->setText(degree);
    }
};

template <typename Base>
class TChartsLossPanel : public Base
{
public:
    // Destroys the widgets this panel created.
    ~TChartsLossPanel() override { destroyWidgets(_l_type, _l_length, _comb_type, _sb_length); }

protected:
    // The length range is kept for buildUI.
    TChartsLossPanel(QWidget* main_window, const QString& key, SpinRange length)
        : Base(main_window, key)
        , _length_range(length)
    {
    }

    void buildUI() override
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(6);
        const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
        _l_type = this->createLabel(QString(), field, 14);
        _l_length = this->createLabel(QString(), field, 14);
        _comb_type = new QComboBox();
        this->styleInput(_comb_type);
        _comb_type->addItem(QString(), 0);
        // Item data 0 and 1 are written as the loss-type value and tested by updateState.
        _comb_type->addItem(QString(), 1);
        _sb_length = makeSpinBox(_length_range);
        grid->addLayout(fieldRow({_l_type, nullptr, _comb_type}), 0, 0, 1, 1);
        grid->addLayout(fieldRow({_l_length, nullptr, _sb_length}), 1, 0, 1, 1);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        QObject::connect(_comb_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                         [this] { this->applyConfig(); });
        QObject::connect(_sb_length, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                         [this] { this->applyConfig(); });
    }

    void applyConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        // Refreshes the length field's enabled state before writing, since the combo may have just
        // changed.
        this->updateState();
        auto* section = config->getConfigLoss();
        // The cable length is written whatever the loss form, even while its spin box is disabled.
        section->setCableLength(_sb_length->value());
        section->setLossTypeValue(quint16(_comb_type->currentData().toUInt()));
        config->notifyConfigChanged(Base::Types::LOSS);
    }

    void loadConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigLoss();
        setBlocked(_sb_length, [section](QDoubleSpinBox* sb) { sb->setValue(section->getCableLength()); });
        // Both inputs are set blocked, so no applyConfig runs during loading; updateState follows
        // because the blocked combo emitted no change.
        setBlocked(_comb_type, [section](QComboBox* cb) { cb->setCurrentIndex(int(section->getLossTypeValue())); });
        this->updateState();
    }

    // The length is editable only for item data 1; item 0 disables it.
    void updateState() override { _sb_length->setEnabled(_comb_type->currentData().toUInt() == 1); }

    void retranslate() override
    {
        _l_type->setText(qtTrId("nb_pgcharts_loss_type"));
        _l_length->setText(qtTrId("nb_pgcharts_loss_length"));
        // Item texts come from the Base for values 0 and 1, matching the item data set in buildUI.
        _comb_type->setItemText(0, Base::lossTypeText(0));
        _comb_type->setItemText(1, Base::lossTypeText(1));
    }

    QLabel* _l_type = nullptr;
    QLabel* _l_length = nullptr;
    QComboBox* _comb_type = nullptr;
    QDoubleSpinBox* _sb_length = nullptr;

private:
    SpinRange _length_range;
};

} // namespace PgCharts_Page
} // namespace Ui
