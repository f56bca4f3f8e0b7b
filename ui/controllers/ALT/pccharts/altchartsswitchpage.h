#pragma once

// Ui::ALT::PgCharts_Page::ALTChartsSwitchPage — the settings page of a chart type that comes in a
// pair (SPECTRUM / OSCILL, PRESSURE / TEMPERATURE): one button "Switch to <other type>" that sets
// the bound view's chart type to the page's target. The owner gives the target (setChartType)
// before create(), so the first retranslate already names it. A release while no ALT view is bound
// does nothing.

#include "ui/controllers/ALT/pccharts/altchartsbasepage.h"

class QGridLayout;
class QPushButton;

namespace Ui {
namespace ALT {
namespace PgCharts_Page {

class ALTChartsSwitchPage : public ALTChartsBasePage
{
    Q_OBJECT

public:
    ALTChartsSwitchPage(QWidget* main_window, const QString& key);
    ~ALTChartsSwitchPage() override;

    void setChartType(quint16 target_chart_type) { _target_chart_type = target_chart_type; }
    quint16 getChartType() const { return _target_chart_type; }
    QPushButton* button() const { return _button; }

protected:
    void buildUI() override;
    void loadConnections() override;
    void applyConfig() override;
    void loadConfig() override;
    void updateState() override;
    void retranslate() override;

private:
    void switchChartType();

    quint16 _target_chart_type = 65535;
    QGridLayout* _layout = nullptr;
    QPushButton* _button = nullptr;
};

} // namespace PgCharts_Page
} // namespace ALT
} // namespace Ui
