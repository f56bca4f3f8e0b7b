#pragma once

// The SWR limit line (value and whether it is drawn) shared by the SWR line panel and the Smith and
// polar panels; never used alone. Derived panels add rows to _layout.

#include "ui/controllers/PR/pccharts/prchartsbasepage.h"

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsSWRPage : public PRChartsBasePage
{
    Q_OBJECT

public:
    PRChartsSWRPage(QWidget* main_window, const QString& key);
    ~PRChartsSWRPage() override;

    virtual void setChartType(ZChart::PR::EPRChartType type) { _chart_type = type; }
    ZChart::PR::EPRChartType getChartType() const { return _chart_type; }

protected:
    void buildUI() override;
    void loadConnections() override;
    void applyConfig() override;
    void loadConfig() override;
    void updateState() override;
    void retranslate() override;

    ZChart::PR::EPRChartType _chart_type = ZChart::PR::EPRChartType(0xFFFF);
    QGridLayout* _layout = nullptr;
    QLabel* _l_title = nullptr;
    QLabel* _l_value = nullptr;
    QDoubleSpinBox* _sb_limit = nullptr;
    QCheckBox* _cb_enabled = nullptr;
};

class PRChartsSWRLinePage : public PRChartsSWRPage
{
    Q_OBJECT

public:
    PRChartsSWRLinePage(QWidget* main_window, const QString& key);
    ~PRChartsSWRLinePage() override;

protected:
    void buildUI() override;
    void loadConnections() override;
    void applyConfig() override;
    void loadConfig() override;
    void retranslate() override;

private:
    QLabel* _l_grid_title = nullptr;
    QLabel* _l_step = nullptr;
    QLabel* _l_ref_level = nullptr;
    QDoubleSpinBox* _sb_step = nullptr;
    QDoubleSpinBox* _sb_ref_level = nullptr;
};

class PRChartsSWRCircularPage : public PRChartsSWRPage
{
    Q_OBJECT

public:
    PRChartsSWRCircularPage(QWidget* main_window, const QString& key);
    ~PRChartsSWRCircularPage() override;

protected:
    void buildUI() override;
    void loadConnections() override;
    void loadConfig() override;
    void retranslate() override;

private:
    QLabel* _l_zoom_title = nullptr;
    QLabel* _l_zoom = nullptr;
    QDoubleSpinBox* _sb_zoom = nullptr;
};

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
