#pragma once

// Controller::ALT::PCALTCharts — the "Plots" page of the ALT class (p_alt_charts): for the chart
// view selected in the main window, the settings page of its chart type. SPECTRUM, OSCILL,
// PRESSURE and TEMPERATURE come in pairs whose page holds one button that switches the view to the
// other type of its pair; ALTIMETER and CALIB say "No settings available.".
//
// The six settings pages share cell (0, 0) of gl_alt_plot_options; at most one is visible. They are
// made, built and put in the grid on every load, and deleted on every unload; each binds every
// selection itself (its connection is made before the controller's), so a page is bound before the
// controller shows it. The page area stays empty after a load until a view is selected, and again
// after a selection that gives no ALT view.

#include "charts/ALT/altchartenums.h"
#include "charts/ALT/zaltchartview.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QHash>
#include <QPointer>

namespace Ui {
namespace ALT {
namespace PgCharts_Page {
class ALTChartsBasePage;
}
} // namespace ALT
} // namespace Ui

namespace Controller {
namespace ALT {

class PCALTCharts : public Abstract::APgController
{
    Q_OBJECT

public:
    PCALTCharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCALTCharts() override;

    void initDependencies() override;
    void initPage() override;

    // For inspection: the page of a chart type (null when unloaded) and the bound view.
    Ui::ALT::PgCharts_Page::ALTChartsBasePage* chartPage(ZChart::ALT::EALTChartType type) const;
    ZChart::ALT::ZALTChartView* boundChartView() const { return _selected_chartview; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public Q_SLOTS:
    void slotRetranslate() override;
    void slotUICInitialized() override;
    void slotUIChartArrangeChanged(int target_idx);
    void slotUIChartTypeChanged(int);
    void slotChangedChartType();
    void slotSelectedNewChartView();
    void slotChangedArrangementConfig(quint32 new_config_idx);

private:
    void buildChartPages();
    void showChartPage(quint16 type);
    void hideChartPages();

    QPointer<ZChart::ALT::ZALTChartView> _selected_chartview;
    QHash<quint16, Ui::ALT::PgCharts_Page::ALTChartsBasePage*> _chart_pages;
};

} // namespace ALT
} // namespace Controller
