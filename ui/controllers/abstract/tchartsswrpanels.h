#pragma once

// The bodies of a class's SWR settings panels, as class templates over its panel base (see
// tchartsgridpanels.h; a Base also gives getConfigSWR(type), getConfigSWRLine() and
// getConfigSWRCircular(type) on its configuration and setZoomFactor on its view):
//   - TChartsSWRPanel<Base>: the SWR limit line (value and whether it is drawn), never shown alone;
//     its chart type is set once after create() (virtual setChartType). Unticking "Enabled" greys the
//     value box; a change writes value and flag with one notification of the panel's type;
//   - TChartsSWRLinePanel<Base>: the SWR chart: the limit line (value up to the line panel's
//     maximum) plus the grid step and reference level of the SWR axis, all written on every change;
//   - TChartsSWRCircularPanel<Base>: the Smith or polar chart: the limit line plus the zoom of the
//     picture, which goes straight to the bound view (it redraws without a configuration
//     notification).
// The sizes are the class's: SWRPanelSizes.

#include "ui/controllers/abstract/chartspanelkit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>

namespace Ui {
namespace PgCharts_Page {

struct SWRPanelSizes
{
    SpinRange circular_limit;
    SpinRange line_limit;
    SpinRange line_step;
    SpinRange line_ref;
    SpinRange zoom;
};

template <typename Base>
class TChartsSWRPanel : public Base
{
public:
    using ChartType = typename Base::ChartType;

    ~TChartsSWRPanel() override { destroyWidgets(_l_title, _l_value, _sb_limit, _cb_enabled); }

    virtual void setChartType(ChartType type) { _chart_type = type; }
    ChartType getChartType() const { return _chart_type; }

protected:
    TChartsSWRPanel(QWidget* main_window, const QString& key, const SWRPanelSizes& sizes)
        : Base(main_window, key)
        , _sizes(sizes)
    {
    }

    void buildUI() override
    {
        _layout = new QGridLayout(this);
        _layout->setContentsMargins(0, 0, 0, 0);
        _layout->setSpacing(6);
        _l_title = this->createLabel(QString(), Qt::AlignCenter, 16);
        _l_value = this->createLabel(QString(), Qt::AlignLeft | Qt::AlignVCenter, 14);
        _sb_limit = makeSpinBox(_sizes.circular_limit);
        _cb_enabled = new QCheckBox();
        _cb_enabled->setLayoutDirection(Qt::RightToLeft);
        this->styleInput(_cb_enabled);
        _layout->addWidget(_l_title, 0, 0, 1, 1);
        _layout->addLayout(fieldRow({_l_value, _sb_limit, nullptr, _cb_enabled}), 1, 0, 1, 1);
    }

    void loadConnections() override
    {
        Base::loadConnections();
        QObject::connect(_cb_enabled, &QCheckBox::stateChanged, this, [this] { this->applyConfig(); });
        QObject::connect(_sb_limit, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                         [this] { this->applyConfig(); });
    }

    // Writes the limit line of this panel's section; the line panel writes its axis values first.
    void applyConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigSWR(_chart_type);
        if (!section)
            return;
        section->setLimitLineVal(_sb_limit->value());
        section->setLimitLineEnabled(_cb_enabled->isChecked());
        config->notifyConfigChanged(_chart_type);
        this->updateState();
    }

    void loadConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigSWR(_chart_type);
        if (!section)
            return;
        setBlocked(_sb_limit, [section](QDoubleSpinBox* sb) { sb->setValue(section->getLimitLineVal()); });
        setBlocked(_cb_enabled, [section](QCheckBox* cb) { cb->setChecked(section->isLimitLineEnabled()); });
        this->updateState();
    }

    void updateState() override { _sb_limit->setEnabled(_cb_enabled->isChecked()); }

    void retranslate() override
    {
        _l_title->setText(qtTrId("nb_pgcharts_swr_title"));
        _l_value->setText(qtTrId("nb_pgcharts_swr_value"));
        _cb_enabled->setText(qtTrId("nb_pgcharts_swr_enabled"));
    }

    SWRPanelSizes _sizes;
    ChartType _chart_type = ChartType(0xFFFF);
    QGridLayout* _layout = nullptr;
    QLabel* _l_title = nullptr;
    QLabel* _l_value = nullptr;
    QDoubleSpinBox* _sb_limit = nullptr;
    QCheckBox* _cb_enabled = nullptr;
};

// SWRPage is the class's SWR part (a Qt leaf over TChartsSWRPanel).
template <typename SWRPage>
class TChartsSWRLinePanel : public SWRPage
{
public:
    ~TChartsSWRLinePanel() override { destroyWidgets(_l_grid_title, _l_step, _l_ref_level, _sb_step, _sb_ref_level); }

protected:
    TChartsSWRLinePanel(QWidget* main_window, const QString& key)
        : SWRPage(main_window, key)
    {
    }

    void buildUI() override
    {
        SWRPage::buildUI();
        setSpinRange(this->_sb_limit, this->_sizes.line_limit);
        const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
        _l_grid_title = this->createLabel(QString(), Qt::AlignCenter, 16);
        _l_step = this->createLabel(QString(), field, 14);
        _l_ref_level = this->createLabel(QString(), field, 14);
        _sb_step = makeSpinBox(this->_sizes.line_step);
        _sb_ref_level = makeSpinBox(this->_sizes.line_ref);
        this->_layout->addWidget(_l_grid_title, 2, 0, 1, 1);
        this->_layout->addLayout(fieldRow({_l_step, nullptr, _sb_step}), 3, 0, 1, 1);
        this->_layout->addLayout(fieldRow({_l_ref_level, nullptr, _sb_ref_level}), 4, 0, 1, 1);
    }

    void loadConnections() override
    {
        SWRPage::loadConnections();
        QObject::connect(_sb_step, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                         [this] { this->applyConfig(); });
        QObject::connect(_sb_ref_level, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                         [this] { this->applyConfig(); });
    }

    void applyConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigSWRLine();
        section->setGridStep(_sb_step->value());
        section->setRefLevel(_sb_ref_level->value());
        SWRPage::applyConfig();
    }

    void loadConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigSWRLine();
        setBlocked(_sb_step, [section](QDoubleSpinBox* sb) { sb->setValue(section->getGridStep()); });
        setBlocked(_sb_ref_level, [section](QDoubleSpinBox* sb) { sb->setValue(section->getRefLevel()); });
        SWRPage::loadConfig();
    }

    void retranslate() override
    {
        SWRPage::retranslate();
        _l_grid_title->setText(qtTrId("nb_pgcharts_pggrid_step_title"));
        _l_step->setText(qtTrId("nb_pgcharts_pggrid_step_value"));
        _l_ref_level->setText(qtTrId("nb_pgcharts_pggrid_ref_level"));
    }

private:
    QLabel* _l_grid_title = nullptr;
    QLabel* _l_step = nullptr;
    QLabel* _l_ref_level = nullptr;
    QDoubleSpinBox* _sb_step = nullptr;
    QDoubleSpinBox* _sb_ref_level = nullptr;
};

template <typename SWRPage>
class TChartsSWRCircularPanel : public SWRPage
{
public:
    ~TChartsSWRCircularPanel() override { destroyWidgets(_l_zoom_title, _l_zoom, _sb_zoom); }

protected:
    TChartsSWRCircularPanel(QWidget* main_window, const QString& key)
        : SWRPage(main_window, key)
    {
    }

    void buildUI() override
    {
        SWRPage::buildUI();
        _l_zoom_title = this->createLabel(QString(), Qt::AlignCenter, 16);
        _l_zoom = this->createLabel(QString(), Qt::AlignLeft | Qt::AlignVCenter, 14);
        _sb_zoom = makeSpinBox(this->_sizes.zoom);
        this->_layout->addWidget(_l_zoom_title, 2, 0, 1, 1);
        this->_layout->addLayout(fieldRow({_l_zoom, _sb_zoom, nullptr}), 3, 0, 1, 1);
    }

    // The zoom goes to the view itself, which redraws without a configuration notification.
    void loadConnections() override
    {
        SWRPage::loadConnections();
        QObject::connect(_sb_zoom, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this](double zoom) {
            if (this->_chart_view)
                this->_chart_view->setZoomFactor(zoom);
        });
    }

    void loadConfig() override
    {
        auto* config = this->chartConfig();
        if (!config)
            return;
        auto* section = config->getConfigSWRCircular(this->_chart_type);
        if (section)
            setBlocked(_sb_zoom, [section](QDoubleSpinBox* sb) { sb->setValue(section->getZoomFactor()); });
        SWRPage::loadConfig();
    }

    void retranslate() override
    {
        SWRPage::retranslate();
        _l_zoom_title->setText(qtTrId("nb_pgcharts_swr_zoom_factor_title"));
        _l_zoom->setText(qtTrId("nb_pgcharts_swr_zoom_factor_value"));
    }

private:
    QLabel* _l_zoom_title = nullptr;
    QLabel* _l_zoom = nullptr;
    QDoubleSpinBox* _sb_zoom = nullptr;
};

} // namespace PgCharts_Page
} // namespace Ui
