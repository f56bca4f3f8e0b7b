#pragma once

// Controller::PR::PCPRMarkers — the markers page of the VNA_PR class (p_pr_markers). It works on the
// marks of the chart view the main window reports as selected: the user types the X position of a
// new mark and creates it on the chosen series ("main" is the live scan, item k the stored trace
// k − 1), shows or hides the view's marks and removes them all. One pooled PRMarkToolbox per mark of
// the view sits in gl_pr_marks_list, in mark order; the toolbox edits and removes its mark.
//
// The page keeps no marks: it mirrors the bound view's ZPRMarksStore. The store exists only while the
// PR class is loaded, so the page takes it from the view at each binding and forgets view and store
// on unload; every action does nothing without a bound view and store.
//
// The validator and the pool of ten toolboxes live from loadResources to unloadResources. Layout
// items taken out of gl_pr_marks_list are deleted; the toolboxes stay in the pool.

#include "core/common/objectpool.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QPointer>

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
} // namespace PR
} // namespace ZData

namespace ZChart {
namespace PR {
class ZPRChartView;
class ZPRMarksStore;
class ZPRMark;
} // namespace PR
} // namespace ZChart

namespace Ui {
namespace Components {
class ZDoubleValidator;
namespace PR {
class PRMarkToolbox;
} // namespace PR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace PR {

class PCPRMarkers : public Abstract::APgController
{
    Q_OBJECT

public:
    static constexpr uint TOOLBOXES_COUNT = 10;
    using ToolboxesPool = ObjectPool<Ui::Components::PR::PRMarkToolbox>;

    PCPRMarkers(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRMarkers() override;

    void initDependencies() override;
    void initPage() override;

    // For tests and neighbours: null while nothing is bound or the page is not loaded.
    ZChart::PR::ZPRChartView* getChartView() const;
    ZChart::PR::ZPRMarksStore* getMarksStore() const;
    const ToolboxesPool* getToolboxesPool() const { return _toolboxes_pool; }
    Ui::Components::ZDoubleValidator* getFreqValidator() const { return _freq_validator; }

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void updateUI() override;

public Q_SLOTS:
    void slotRetranslate() override;
    void slotLoadedTrace(int new_trace_data_index);
    void slotClearedTraces();
    void slotRemovingChartTrace(int removing_trace_data_index);
    void slotSelectedNewChartView();
    void slotChangedChartType();
    void slotChartConfigChangesApplied();
    void slotRangeUpdated();
    void slotUICreateMark();
    void slotUiChangedAddMarkSeries(int new_index);
    void slotClearedMarks();
    void slotCreatedMark(int new_mark_index);
    void slotRemovingMark(int removing_mark_index);
    void slotChangedShowMarks(int new_state);
    void slotClearMarks();
    void slotChangedUseCWMode(bool cw_mode_enabled);

private:
    void connectChartViewSlots();
    void disconnectChartViewSlots();
    void removeMarkToolboxes();
    void addMarkToolboxes();
    void addMarkToolbox(ZChart::PR::ZPRMark* mark);
    void updateRange();
    void updateTargetLabels();
    // Enable states from the store; removing_one counts the mark the store is about to remove as gone.
    void updateControlsState(bool removing_one = false);
    void updateSeriesIndex();
    void clearSeriesList();
    // True with a bound view and store.
    bool hasBinding() const;

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRTraces* _pr_tr = nullptr;
    QPointer<ZChart::PR::ZPRChartView> _chart_view;
    QPointer<ZChart::PR::ZPRMarksStore> _marks_store;
    Ui::Components::ZDoubleValidator* _freq_validator = nullptr;
    ToolboxesPool* _toolboxes_pool = nullptr;
    QList<QMetaObject::Connection> _view_connections;
};

} // namespace PR
} // namespace Controller
