#pragma once

// Controller::Abstract::AVNAMarkersPage — the markers page of a vector class (VNA_PR, VNA_VR) and of
// the SSA class, which is no network analyser but has the same page. It
// works on the marks of the chart view the main window reports as selected: the user types the X
// position of a new mark and creates it on the chosen series ("main" is the live scan, item k the
// stored trace k − 1), shows or hides the view's marks and removes them all. One pooled mark toolbox
// per mark of the view sits in the marks grid, in mark order; the toolbox edits and removes its mark.
//
// The page keeps no marks: it mirrors the bound view's marks store. The store exists only while the
// class is loaded, so the page takes it from the view at each binding and forgets view and store on
// unload; every action does nothing without a bound view and store. A new mark's text is read with
// the C locale ("12,5" is no number: the "nb_err_enter_bad_freq" box, no mark). After a removal the
// controls follow the store without that mark. At most ten marks: the tenth disables the field and
// the add button.
//
// The validator and the pool of ten toolboxes live from loadResources to unloadResources. Layout
// items taken out of the marks grid are deleted; the toolboxes stay in the pool. The traces store and
// the scan range are rebuilt at every load of the class's services: the page takes them at load in
// QPointers and disconnects them at unload when they still exist. The menu button follows the CW mode
// at every load.
//
// Layer boundary — a class's page gives its widgets (setWidgets) and the typed half (usually through
// TVNAMarkersPage<Traits>): its view and marks store, the marks operations, the view's X range and
// target texts, the toolbox pool and binding, and its services.

#include "ui/controllers/abstract/apgcontroller.h"
#include "ui/controllers/abstract/entrypool.h"

#include <QList>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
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
class ATracesStore;
} // namespace TrM
namespace VNA {
class AVNADataScan;
} // namespace VNA
} // namespace ZData

namespace Ui {
namespace Components {
class AMarkToolbox;
class ClampedLineEdit;
class ZDoubleValidator;
} // namespace Components
} // namespace Ui

namespace Controller {
namespace Abstract {

class AVNAMarkersPage : public APgController
{
    Q_OBJECT

public:
    static constexpr uint TOOLBOXES_COUNT = 10;
    using ToolboxPool = IEntryPool<Ui::Components::AMarkToolbox>;

    // The page's widgets in the main window's form.
    struct Widgets
    {
        QLabel* add_title = nullptr;
        Ui::Components::ClampedLineEdit* add_value = nullptr;
        QLabel* add_units = nullptr;
        QPushButton* add_mark = nullptr;
        QComboBox* add_series = nullptr;
        QCheckBox* show_marks = nullptr;
        QPushButton* remove_marks = nullptr;
        QGridLayout* marks_list = nullptr;
    };

    ~AVNAMarkersPage() override;

    void initPage() override;

    Ui::Components::ZDoubleValidator* getFreqValidator() const { return _freq_validator; }
    QList<Ui::Components::AMarkToolbox*> usedToolboxes() const;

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

protected:
    AVNAMarkersPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);

    void setWidgets(const Widgets& widgets) { _w = widgets; }

    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;
    void updateUI() override;

    // ---- the class's part ----
    virtual ZChart::Abstract::AChartView* castChartView(ZChart::Abstract::AChartView* view) const = 0;
    // The bound view's chart-type, axes-range, config-applied and removing-trace signals to this page's
    // slots (and whatever else the class follows on the bound view).
    virtual QList<QMetaObject::Connection> connectChartView() = 0;
    // The bound view's series for new marks (0 without a view), and the user's choice of entry idx.
    virtual int viewTargetSeriesIdx() const = 0;
    virtual void setViewTargetSeries(int idx, const QString& text) = 0;
    // The marks store of the bound view (null without).
    virtual QObject* viewMarksStore() const = 0;
    // The store's signals (created, removing, cleared) to the three mark slots of this page.
    virtual QList<QMetaObject::Connection> connectMarksStore() = 0;
    virtual int marksCount() const = 0;
    virtual bool marksVisible() const = 0;
    virtual void setMarksVisible(bool visible) = 0;
    virtual void createMark(double target_x) = 0;
    virtual void clearMarks() = 0;
    virtual void viewXRange(double& min, double& max) const = 0;
    virtual QString targetTitle() const = 0;
    virtual QString targetUnits() const = 0;
    virtual ToolboxPool* createToolboxPool() const = 0;
    // Binds the toolbox to the bound view and its mark at mark_idx.
    virtual void bindToolbox(Ui::Components::AMarkToolbox* toolbox, int mark_idx) = 0;
    // The index of the toolbox's mark; -1 without one.
    virtual int toolboxMarkIndex(Ui::Components::AMarkToolbox* toolbox) const = 0;
    virtual QString traceName(int trace_idx) const = 0;
    virtual ZData::VNA::AVNADataScan* dataScan() const = 0;
    virtual ZData::DS::ARangeSliced* currentScanRange() const = 0;
    virtual ZData::TrM::ATracesStore* currentTracesStore() const = 0;

    ZChart::Abstract::AChartView* boundView() const;
    QObject* boundMarksStore() const { return _marks_store.data(); }
    ToolboxPool* toolboxPool() const { return _toolboxes_pool.get(); }
    ZData::TrM::ATracesStore* tracesStore() const;

private:
    void connectChartViewSlots();
    void disconnectChartViewSlots();
    void removeMarkToolboxes();
    void addMarkToolboxes();
    void addMarkToolbox(int mark_idx);
    void updateRange();
    void updateTargetLabels();
    // Enable states from the store; removing_one counts the mark the store is about to remove as gone.
    void updateControlsState(bool removing_one = false);
    void updateSeriesIndex();
    void clearSeriesList();
    // True with a bound view and store.
    bool hasBinding() const;

    Widgets _w;
    QPointer<ZChart::Abstract::AChartView> _chart_view;
    QPointer<QObject> _marks_store;
    QPointer<ZData::DS::ARangeSliced> _scan_range;
    QPointer<ZData::TrM::ATracesStore> _traces_store;
    Ui::Components::ZDoubleValidator* _freq_validator = nullptr;
    std::unique_ptr<ToolboxPool> _toolboxes_pool;
    QList<QMetaObject::Connection> _view_connections;
};

} // namespace Abstract
} // namespace Controller
