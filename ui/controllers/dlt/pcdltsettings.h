#pragma once

// Controller::DLT::PCDLTSettings — the settings page of the LINNET_TEST class (p_dlt_settings): four
// buttons that start and end the drawing of the upper and lower limit curves on the chart view
// selected in the main window (a ZChart::DLT::ZDLTChartView). The drawing itself, by mouse clicks on
// the chart, belongs to the view; the page binds the selected view on every
// MainWindow::signalSelectedNewChartView and hands the buttons' releases to it. Without a bound view
// the buttons do nothing. The chart views live for the whole run, so the binding survives unload and
// load. GUI thread only.

#include "ui/controllers/abstract/apgcontroller.h"

namespace ZChart {
namespace DLT {
class ZDLTChartView;
}
} // namespace ZChart

namespace Controller {
namespace DLT {

class PCDLTSettings : public Abstract::APgController
{
    Q_OBJECT

public:
    PCDLTSettings(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCDLTSettings() override = default;

    void initDependencies() override;
    void initPage() override;

    ZChart::DLT::ZDLTChartView* boundChartView() const { return _selected_chartview; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public Q_SLOTS:
    void slotSelectedNewChartView();
    void slotStartDrawingUpperCurve();
    void slotStartDrawingLowerCurve();
    void slotEndDrawingCurve();

private:
    ZChart::DLT::ZDLTChartView* _selected_chartview = nullptr;
};

} // namespace DLT
} // namespace Controller
