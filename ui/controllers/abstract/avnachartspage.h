#pragma once

// Controller::Abstract::AVNAChartsPage — the "Plots" page of a vector class (VNA_PR, VNA_VR): the
// chart arrangement of the main window, and for the chart view selected in the main window its
// chart type, alternative axis ticks, the settings panel of its chart type and the list of the
// stored traces it draws.
//
// The page keeps no chart state: every value lives in the bound view. Binding (on every
// MainWindow::signalSelectedNewChartView) only reads the view, with each widget's signals blocked;
// only the user's changes reach the view. The arrangement box follows every arrangement change of
// the main window without calling back; a negative index is ignored. The DTF item of the type box is
// disabled while the scan range's span is below 1 Hz (a view already on DTF keeps it; without a
// range nothing changes). The alt-ticks boxes are hidden on the circular charts.
// Panels (one per chart type, all in cell (0, 0) of the options grid; the page hides all and shows
// the one of the view's type) and the six trace rows are built on every load and deleted on every
// unload; trace rows come from the pool, so no widget is created or deleted while traces come and go.
// The scan range is rebuilt at every load of the class's services: the page takes it at load in a
// QPointer and disconnects it at unload when it still exists. The menu button follows the CW mode at
// every load.
//
// Layer boundary — what a class's page gives: its widgets (setWidgets, in its constructor), its
// view type (castChartView), chart types (offered for the bound view, their texts, the view's type
// and setting it, the DTF type), the panels (createChartPages), its scan range, data scan and
// traces store, the pool of its chart trace rows, whether a stored trace gets a row and the binding
// of a row, and viewBound() (what the class reads from a newly bound view before the type box).

#include "core/common/enums.h"
#include "ui/controllers/abstract/apgcontroller.h"
#include "ui/controllers/abstract/entrypool.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVector>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;

namespace ZChart {
namespace Abstract {
class AChartView;
class AVNAChartView;
} // namespace Abstract
} // namespace ZChart

namespace ZData {
namespace DS {
class ARangeSliced;
} // namespace DS
namespace TrM {
class ATracesService;
class ATracesStore;
} // namespace TrM
namespace VNA {
class AVNADataScan;
} // namespace VNA
} // namespace ZData

namespace Ui {
namespace Components {
class ATracesListEntry;
} // namespace Components
namespace PgCharts_Page {
class AChartsBasePage;
} // namespace PgCharts_Page
} // namespace Ui

namespace Controller {
namespace Abstract {

class AVNAChartsPage : public APgController
{
    Q_OBJECT

public:
    static constexpr uint TRACE_ROWS_COUNT = 6;
    using EntryPool = IEntryPool<Ui::Components::ATracesListEntry>;

    // The page's widgets in the main window's form.
    struct Widgets
    {
        QComboBox* arrangement = nullptr;
        QComboBox* type = nullptr;
        QCheckBox* x_alt_ticks = nullptr;
        QCheckBox* y_alt_ticks = nullptr;
        QGridLayout* plot_options = nullptr;
        QPushButton* show_traces = nullptr;
        QPushButton* hide_traces = nullptr;
        QGridLayout* chart_traces = nullptr;
    };

    ~AVNAChartsPage() override;

    // For inspection: the panel of a chart type (null when unloaded), the rows in use, the view.
    Ui::PgCharts_Page::AChartsBasePage* chartPanel(uint type) const { return _chart_pages.value(type, nullptr); }
    QList<Ui::Components::ATracesListEntry*> usedTraceRows() const;
    ZChart::Abstract::AVNAChartView* boundView() const;

public Q_SLOTS:
    void slotRetranslate() override;
    void slotUICInitialized() override;
    void slotUIChartArrangeChanged(int target_idx);
    void slotChangedArrangementConfig(quint32 new_config_idx);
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

protected:
    AVNAChartsPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);

    void setWidgets(const Widgets& widgets) { _w = widgets; }
    const Widgets& widgets() const { return _w; }

    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // ---- the class's part ----
    virtual ZData::EDeviceClasses deviceClass() const = 0;
    // The selected view as the class's view; null for any other.
    virtual ZChart::Abstract::AVNAChartView* castChartView(ZChart::Abstract::AChartView* view) const = 0;
    // The chart types the bound view offers, in box order.
    virtual QVector<uint> offeredChartTypes() const = 0;
    virtual QString chartTypeText(uint type) const = 0;
    virtual uint viewChartType() const = 0;
    virtual void setViewChartType(uint type) = 0;
    virtual uint dtfChartType() const = 0;
    // Every panel with its chart type, in construction order (each already created).
    virtual QList<QPair<uint, Ui::PgCharts_Page::AChartsBasePage*>> createChartPages() = 0;
    virtual ZData::VNA::AVNADataScan* dataScan() const = 0;
    // The data scan's range as it is now (null while the class's services are unloaded).
    virtual ZData::DS::ARangeSliced* currentScanRange() const = 0;
    virtual ZData::TrM::ATracesService* tracesService() const = 0;
    virtual ZData::TrM::ATracesStore* currentTracesStore() const = 0;
    // A new pool of TRACE_ROWS_COUNT rows of the class's type (create() is called here on each).
    virtual EntryPool* createEntryPool() const = 0;
    // The stored trace at idx gets a row on the bound view (it has points to draw there).
    virtual bool traceHasRow(int idx) const = 0;
    // Binds the row to the stored trace idx on the bound view: index, view, trace, series store.
    virtual void bindTraceRow(Ui::Components::ATracesListEntry* row, int idx) = 0;
    // Shows or hides every stored trace's series on the bound view.
    virtual void showAllTraces(bool visible) = 0;
    // After a new view is bound and connected, before the type box is filled.
    virtual void viewBound() {}

    // A panel of the class built by key (constructor, then create()).
    template <typename T>
    T* createPanel(const QString& key) const
    {
        T* panel = new T(_parent, key);
        panel->create();
        return panel;
    }

    void fillChartTypes();
    void retranslateChartTypes();
    void selectChartType();
    void updateDTFAvailability();
    void updateAltTicksVisibility();
    void reloadTraceEntries();
    void showChartPage(uint type);
    bool resourcesLoaded() const { return _resources_loaded; }
    ZData::TrM::ATracesStore* tracesStore() const;
    EntryPool* entryPool() const { return _traces_pool.get(); }

private:
    void fillArrangements();
    void loadChartViewConnections();
    void unloadChartViewConnections();
    void addTraceEntry(int trace_idx);
    void clearTraceEntries();

    Widgets _w;
    QPointer<ZChart::Abstract::AVNAChartView> _view;
    QPointer<ZData::DS::ARangeSliced> _scan_range;
    QPointer<ZData::TrM::ATracesStore> _traces_store;
    std::unique_ptr<EntryPool> _traces_pool;
    QHash<uint, Ui::PgCharts_Page::AChartsBasePage*> _chart_pages;
    QList<QMetaObject::Connection> _view_connections;
    bool _resources_loaded = false;
};

} // namespace Abstract
} // namespace Controller
