#pragma once

// Controller::PR::PCPRCharts — the "Plots" page of the VNA_PR class (p_pr_charts): the chart
// arrangement of the main window, and for the chart view selected in the main window its scan
// channel, chart type, alternative axis ticks, the settings panel of its chart type and the list of
// the stored traces it draws in its channel.
//
// The page keeps no chart state: every value lives in the bound ZPRChartView. Binding (on every
// MainWindow::signalSelectedNewChartView) only reads the view, with each widget's signals blocked;
// only the user's changes reach the view. A scan-channel change waits for the sweep to come to rest
// (Controller::Abstract::runWhenSweepRests) and resumes the sweep.
// Panels (one per chart type, stacked in gl_pr_plot_options) and the six trace entries are built on
// every load and deleted on every unload.

#include "charts/PR/prchartenums.h"
#include "charts/PR/zprchartview.h"
#include "core/common/objectpool.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QHash>
#include <QPointer>

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
namespace TrM {
class PRTracesStore;
}
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {
class PRChartTracesListEntry;
}
} // namespace Components
namespace PR {
namespace PgCharts_Page {
class PRChartsBasePage;
}
} // namespace PR
} // namespace Ui

namespace Controller {
namespace PR {

class PCPRCharts : public Abstract::APgController
{
    Q_OBJECT

public:
    PCPRCharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRCharts() override;

    void initDependencies() override;
    void initPage() override;

    // For inspection: the panel of a chart type (null when unloaded) and the entries in use.
    Ui::PR::PgCharts_Page::PRChartsBasePage* chartPage(ZChart::PR::EPRChartType type) const;
    QList<Ui::Components::PR::PRChartTracesListEntry*> usedTraceEntries() const;
    ZChart::PR::ZPRChartView* boundChartView() const { return _selected_chartview; }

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
    void slotChangedArrangementConfig(quint32 new_config_idx);
    void slotUIChartScanChannelChanged(int target_idx);
    void slotUIChartTypeChanged(int);
    void slotChangedChartType();
    void slotUIXAxisUseAltTicksChanged(int new_state);
    void slotUIYAxisUseAltTicksChanged(int new_state);
    void slotSelectedNewChartView();
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearingTraces();
    void slotUiShowTraces();
    void slotUiHideTraces();
    void slotRangeUpdated();
    void slotChangedUseCWMode(bool cw_mode_enabled);
    void slotTracesSavedMemoryFile();

private:
    using EntryPool = ObjectPool<Ui::Components::PR::PRChartTracesListEntry>;

    void fillScanChannels();
    void fillArrangements();
    void fillChartTypes();
    void retranslateChartTypes();
    void selectChartType();
    void updateDTFAvailability();
    void createChartPages();
    template <typename T>
    T* createChartPage(const QString& key);
    void showChartPage(ZChart::PR::EPRChartType type);
    void loadChartViewConnections();
    void unloadChartViewConnections();
    void addTraceEntry(int trace_idx);
    void clearTraceEntries();
    void reloadTraceEntries();
    void updateAltTicksVisibility();
    void applyScanChannel(int target_idx);

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRTraces* _pr_traces = nullptr;
    ZData::PR::TrM::PRTracesStore* _traces_store = nullptr;
    QPointer<ZChart::PR::ZPRChartView> _selected_chartview;
    EntryPool* _traces_pool = nullptr;
    QHash<ZChart::PR::EPRChartType, Ui::PR::PgCharts_Page::PRChartsBasePage*> _chart_pages;
    bool _resources_loaded = false;
};

} // namespace PR
} // namespace Controller
