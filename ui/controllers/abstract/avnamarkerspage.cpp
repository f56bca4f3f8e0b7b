/*
 * Implements the markers page shared by the vector classes. It binds to the chart view the main
 * window selects, mirrors that view's marks store as pooled toolboxes in the marks grid, and keeps
 * the add field, add button, remove button and series box in step with the store. Load order
 * matters: loadResources takes the scan range and traces store before loadConnections connects to
 * them. slotSelectedNewChartView drops the old view handles before binding, connecting and
 * rebuilding the toolboxes. Every store and view operation goes through the class's virtual half;
 * the page holds only QPointers and connection handles.
 */
#include "ui/controllers/abstract/avnamarkerspage.h"

#include "charts/achartview.h"
#include "core/common/logger.h"
#include "core/common/zassert.h"
#include "core/services/VNA/avnadatascan.h"
#include "core/services/abstract/arangesliced.h"
#include "core/services/abstract/atracesstore.h"
#include "ui/components/amarktoolbox.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"
#include "ui/forms/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

using Ui::Components::AMarkToolbox;

namespace Controller {
namespace Abstract {

AVNAMarkersPage::AVNAMarkersPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
}

// Drops the view and store connections by handle before the pool is reset.
AVNAMarkersPage::~AVNAMarkersPage()
{
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
    _toolboxes_pool.reset();
}

QList<AMarkToolbox*> AVNAMarkersPage::usedToolboxes() const
{
    // Empty while resources are unloaded, since the pool is null then.
    return _toolboxes_pool ? _toolboxes_pool->usedItems() : QList<AMarkToolbox*>();
}

// Leaving the field never creates a mark: only Return and the button do.
void AVNAMarkersPage::initPage()
{
    // The base runs first; without a field there is nothing more to set up.
    APgController::initPage();
    if (!_w.add_value)
        return;
    _w.add_value->init();
    _w.add_value->setEmitOnFocusOut(false);
}

void AVNAMarkersPage::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    // The validator is parented to the field and starts at bounds 0..0 with 2 decimals;
    // updateRange sets the real bounds once a view is bound. The null check keeps a repeated load
    // from creating a second one.
    if (_w.add_value && !_freq_validator) {
        _freq_validator = new Ui::Components::ZDoubleValidator(0.0, 0.0, 2, _w.add_value);
        _w.add_value->setValidator(_freq_validator);
    }
    // Created once per load; unloadResources resets it.
    if (!_toolboxes_pool)
        _toolboxes_pool.reset(createToolboxPool());
    // Taken here so that loadConnections, which runs after, finds them to connect.
    _scan_range = currentScanRange();
    _traces_store = currentTracesStore();
    // Nothing is bound yet: the add and remove controls wait for a view.
    if (_w.add_value)
        _w.add_value->setEnabled(false);
    if (_w.add_mark)
        _w.add_mark->setEnabled(false);
    if (_w.remove_marks)
        _w.remove_marks->setEnabled(false);
    ZData::VNA::AVNADataScan* ds = dataScan();
    // Without a data scan this passes false, so the menu button is enabled.
    slotChangedUseCWMode(ds && ds->isUseCWMode());
}

void AVNAMarkersPage::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    // View and store are forgotten first; removeMarkToolboxes needs neither and only empties the
    // grid and the pool.
    _chart_view = nullptr;
    _marks_store = nullptr;
    _scan_range = nullptr;
    _traces_store = nullptr;
    removeMarkToolboxes();
    if (_w.add_value)
        _w.add_value->setValidator(nullptr);
    delete _freq_validator;
    _freq_validator = nullptr;
    _toolboxes_pool.reset();
    clearSeriesList();
    APgController::unloadResources();
}

bool AVNAMarkersPage::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    if (_parent)
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &AVNAMarkersPage::slotSelectedNewChartView);
    // UniqueConnection keeps a repeated load from connecting slotRangeUpdated twice.
    if (_scan_range)
        connect(_scan_range.data(), &ZData::DS::ARangeSliced::signalUpdated, this, &AVNAMarkersPage::slotRangeUpdated,
                Qt::UniqueConnection);
    if (ZData::VNA::AVNADataScan* ds = dataScan())
        connect(ds, &ZData::VNA::AVNADataScan::signalChangedUseCWMode, this, &AVNAMarkersPage::slotChangedUseCWMode);
    if (ZData::TrM::ATracesStore* store = _traces_store.data()) {
        using Store = ZData::TrM::ATracesStore;
        connect(store, &Store::signalLoadedTrace, this, &AVNAMarkersPage::slotLoadedTrace, Qt::UniqueConnection);
        connect(store, &Store::signalClearedTraces, this, &AVNAMarkersPage::slotClearedTraces, Qt::UniqueConnection);
        // Traces the store already holds (restored before the page loaded) are listed too.
        clearSeriesList();
        for (int i = 0; i < store->getTracesCount(); ++i)
            slotLoadedTrace(i);
    }
    return APgController::loadConnections();
}

bool AVNAMarkersPage::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    if (_parent)
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &AVNAMarkersPage::slotSelectedNewChartView);
    if (_scan_range)
        disconnect(_scan_range.data(), &ZData::DS::ARangeSliced::signalUpdated, this,
                   &AVNAMarkersPage::slotRangeUpdated);
    if (ZData::VNA::AVNADataScan* ds = dataScan())
        disconnect(ds, &ZData::VNA::AVNADataScan::signalChangedUseCWMode, this,
                   &AVNAMarkersPage::slotChangedUseCWMode);
    if (ZData::TrM::ATracesStore* store = _traces_store.data()) {
        using Store = ZData::TrM::ATracesStore;
        disconnect(store, &Store::signalLoadedTrace, this, &AVNAMarkersPage::slotLoadedTrace);
        disconnect(store, &Store::signalClearedTraces, this, &AVNAMarkersPage::slotClearedTraces);
    }
    // The view and store handles are dropped here as well, so an unloaded page gets no mark or
    // view signals.
    disconnectChartViewSlots();
    return APgController::unloadConnections();
}

bool AVNAMarkersPage::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    // Return in the field and the button both create a mark through the same slot.
    if (_w.add_mark)
        connect(_w.add_mark, &QPushButton::released, this, &AVNAMarkersPage::slotUICreateMark);
    if (_w.add_value)
        connect(_w.add_value, &QLineEdit::returnPressed, this, &AVNAMarkersPage::slotUICreateMark);
    if (_w.add_series)
        connect(_w.add_series, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &AVNAMarkersPage::slotUiChangedAddMarkSeries);
    if (_w.show_marks)
        connect(_w.show_marks, &QCheckBox::stateChanged, this, &AVNAMarkersPage::slotChangedShowMarks);
    if (_w.remove_marks)
        connect(_w.remove_marks, &QPushButton::released, this, &AVNAMarkersPage::slotClearMarks);
    return APgController::loadUIConnections();
}

bool AVNAMarkersPage::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_w.add_mark)
        disconnect(_w.add_mark, &QPushButton::released, this, &AVNAMarkersPage::slotUICreateMark);
    if (_w.add_value)
        disconnect(_w.add_value, &QLineEdit::returnPressed, this, &AVNAMarkersPage::slotUICreateMark);
    if (_w.add_series)
        disconnect(_w.add_series, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &AVNAMarkersPage::slotUiChangedAddMarkSeries);
    if (_w.show_marks)
        disconnect(_w.show_marks, &QCheckBox::stateChanged, this, &AVNAMarkersPage::slotChangedShowMarks);
    if (_w.remove_marks)
        disconnect(_w.remove_marks, &QPushButton::released, this, &AVNAMarkersPage::slotClearMarks);
    return APgController::unloadUIConnections();
}

void AVNAMarkersPage::updateUI()
{
    APgController::updateUI();
    // Labels first, then enable states and the series index; the last two assert that a view and
    // store are bound.
    updateTargetLabels();
    updateControlsState();
    updateSeriesIndex();
}

void AVNAMarkersPage::slotRetranslate()
{
    APgController::slotRetranslate();
    updateTargetLabels();
}

// The callers' assertions have logged what is missing.
bool AVNAMarkersPage::hasBinding() const
{
    return _chart_view && _marks_store;
}

// ---- binding to the selected view ------------------------------------------------------------------------

void AVNAMarkersPage::slotSelectedNewChartView()
{
    // The old handles go before _chart_view is replaced, so handles do not pile up across
    // selections. castChartView gives null for a view of another type; the assertions log it and
    // the later steps bail out on null.
    disconnectChartViewSlots();
    _chart_view = _parent ? castChartView(_parent->selectedChartView()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
    _marks_store = _chart_view ? viewMarksStore() : nullptr;
    Z_ASSERT((_marks_store) != nullptr);
    // Order: connect, rebuild the toolboxes from the new store, set validator bounds and field
    // text from the view's X range, then refresh the controls.
    connectChartViewSlots();
    removeMarkToolboxes();
    addMarkToolboxes();
    updateRange();
    updateUI();
}

void AVNAMarkersPage::connectChartViewSlots()
{
    if (!_chart_view) {
        qWarning().noquote() << tag() << ">> tried to connect slots to empty chartview";
        return;
    }
    // When the store is missing, the view's handles are kept but no store handles are added.
    _view_connections << connectChartView();
    if (!_marks_store) {
        qWarning().noquote() << tag() << ">> tried to connect slots from empty marks store";
        return;
    }
    _view_connections << connectMarksStore();
}

void AVNAMarkersPage::disconnectChartViewSlots()
{
    // These are only warnings; every stored handle is disconnected either way.
    if (!_chart_view)
        qWarning().noquote() << tag() << ">> tried to disconnect slots from empty chartview";
    else if (!_marks_store)
        qWarning().noquote() << tag() << ">> tried to disconnect slots from empty marks store";
    // The handles also cover a view or store that has gone meanwhile.
    for (const QMetaObject::Connection& connection : qAsConst(_view_connections))
        QObject::disconnect(connection);
    _view_connections.clear();
}

// ---- toolboxes -------------------------------------------------------------------------------------------

void AVNAMarkersPage::removeMarkToolboxes()
{
    if (_w.marks_list) {
        // takeAt(0) until it returns null empties the grid; only the layout items are deleted, and
        // releaseAll returns the toolboxes to the pool.
        while (QLayoutItem* item = _w.marks_list->takeAt(0))
            delete item;
    }
    if (_toolboxes_pool)
        _toolboxes_pool->releaseAll();
}

void AVNAMarkersPage::addMarkToolboxes()
{
    if (!_marks_store)
        return;
    const int count = marksCount();
    for (int i = 0; i < count; ++i)
        addMarkToolbox(i);
}

void AVNAMarkersPage::addMarkToolbox(int mark_idx)
{
    // Does nothing without a pool, grid or binding; a null acquire leaves the mark without a
    // toolbox.
    if (!_toolboxes_pool || !_w.marks_list || !hasBinding())
        return;
    AMarkToolbox* toolbox = _toolboxes_pool->acquire();
    if (!toolbox)
        return;
    _w.marks_list->addWidget(toolbox);
    bindToolbox(toolbox, mark_idx);
    toolbox->show();
}

void AVNAMarkersPage::slotCreatedMark(int new_mark_index)
{
    updateControlsState();
    // Enable states are refreshed even for an index outside the store; such an index gets no
    // toolbox. A valid one is appended at the end of the grid.
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= marksCount())
        return;
    addMarkToolbox(new_mark_index);
}

// The store announces the removal while it still holds the mark; the controls already show the store
// without it.
void AVNAMarkersPage::slotRemovingMark(int removing_mark_index)
{
    // Example: the store still counts 10 marks, so count becomes 9; remove stays enabled and the
    // field and add button are enabled again.
    updateControlsState(true);
    if (!_toolboxes_pool || !_w.marks_list)
        return;
    AMarkToolbox* found = nullptr;
    for (AMarkToolbox* toolbox : _toolboxes_pool->usedItems()) {
        const int idx = toolboxMarkIndex(toolbox);
        // Toolboxes without a mark (−1) are skipped; the two indices are compared after truncation
        // to 16 bits.
        if (idx >= 0 && quint16(idx) == quint16(removing_mark_index)) {
            found = toolbox;
            break;
        }
    }
    if (!found)
        return;
    // Only the grid's layout item is deleted; the toolbox goes back to the pool.
    const int at = _w.marks_list->indexOf(found);
    if (at >= 0)
        delete _w.marks_list->takeAt(at);
    _toolboxes_pool->release(found);
}

void AVNAMarkersPage::slotClearedMarks()
{
    removeMarkToolboxes();
    updateUI();
}

void AVNAMarkersPage::slotClearMarks()
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!hasBinding())
        return;
    clearMarks();
    // The toolboxes are removed here directly; if the store also reports the clear,
    // slotClearedMarks runs removeMarkToolboxes again on an empty grid and pool.
    removeMarkToolboxes();
    updateUI();
}

void AVNAMarkersPage::slotChangedShowMarks(int new_state)
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!hasBinding())
        return;
    // Only Qt::Checked shows the marks; a partially checked box hides them.
    setMarksVisible(new_state == Qt::Checked);
}

// ---- creating a mark -------------------------------------------------------------------------------------

void AVNAMarkersPage::slotUICreateMark()
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!hasBinding() || !_w.add_value)
        return;
    bool ok = false;
    // QLineEdit emits returnPressed only when its validator accepts the text, but the button reads
    // whatever text is present. Example: "12.5" gives 12.5 and ok; "abc" fails.
    const double value = QLocale::c().toDouble(_w.add_value->text(), &ok);
    if (ok) {
        createMark(value);
        return;
    }
    // The box logs the whole line and shows the part after ">>".
    //% "entered mark's target value in wrong format"
    ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ") + qtTrId("nb_err_enter_bad_freq"), nullptr);
}

// ---- range and labels ------------------------------------------------------------------------------------

void AVNAMarkersPage::updateRange()
{
    if (!_chart_view || !_freq_validator || !_w.add_value)
        return;
    double min = 0.0;
    double max = 0.0;
    // viewXRange fills both bounds. The field is reset to the minimum with two decimals; for a
    // range 1000000..3000000000 the text becomes "1000000.00".
    viewXRange(min, max);
    _freq_validator->setBounds(min, max);
    _w.add_value->setText(QString::number(min, 'f', 2));
}

void AVNAMarkersPage::updateTargetLabels()
{
    if (!_chart_view)
        return;
    if (_w.add_title)
        _w.add_title->setText(targetTitle() + QStringLiteral(":"));
    if (_w.add_units)
        _w.add_units->setText(targetUnits());
}

void AVNAMarkersPage::slotChangedChartType()
{
    // A new chart type can change both the X range and the target texts, so both are redone.
    updateRange();
    updateTargetLabels();
}

void AVNAMarkersPage::slotChartConfigChangesApplied()
{
    // Applied chart settings are handled the same way as a type change.
    updateRange();
    updateTargetLabels();
}

void AVNAMarkersPage::slotRangeUpdated()
{
    updateRange();
}

void AVNAMarkersPage::updateControlsState(bool removing_one)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_marks_store) != nullptr);
    if (!_chart_view || !_marks_store)
        return;
    // With removing_one, a store still holding the mark being removed is counted one lower; a
    // count of 0 stays 0.
    int count = marksCount();
    if (removing_one && count > 0)
        --count;
    if (_w.show_marks)
        _w.show_marks->setChecked(marksVisible());
    if (_w.remove_marks)
        _w.remove_marks->setEnabled(count > 0);
    // Example: count 10 against TOOLBOXES_COUNT 10 means full, so the field and add button are
    // disabled.
    const bool full = count >= int(TOOLBOXES_COUNT);
    if (_w.add_value)
        _w.add_value->setEnabled(!full);
    if (_w.add_mark)
        _w.add_mark->setEnabled(!full);
}

// ---- series list ----------------------------------------------------------------------------------------

void AVNAMarkersPage::updateSeriesIndex()
{
    Z_ASSERT((_chart_view) != nullptr);
    if (!_chart_view || !_w.add_series)
        return;
    // Blocked so that setting the index does not call slotUiChangedAddMarkSeries and send the
    // view's own choice back to it.
    const QSignalBlocker blocker(_w.add_series);
    _w.add_series->setCurrentIndex(viewTargetSeriesIdx());
}

void AVNAMarkersPage::slotLoadedTrace(int new_trace_data_index)
{
    Z_ASSERT((_traces_store) != nullptr);
    if (!_traces_store || !_w.add_series)
        return;
    // Indices outside the store are logged and ignored. The name is appended at the end, so item
    // k+1 matches trace k only while traces arrive in index order.
    if (new_trace_data_index < 0 || new_trace_data_index >= _traces_store->getTracesCount()) {
        qWarning().noquote() << tag() << ">> no stored trace at index" << new_trace_data_index;
        return;
    }
    _w.add_series->addItem(traceName(new_trace_data_index));
}

void AVNAMarkersPage::slotRemovingChartTrace(int removing_trace_data_index)
{
    QComboBox* box = _w.add_series;
    if (!box)
        return;
    const QSignalBlocker blocker(box);
    // Item 0 is the live scan, so trace 2 is item 3. The selection is then taken from the view,
    // because the removal can shift the box's index.
    const int row = removing_trace_data_index + 1;
    if (row >= 1 && row < box->count())
        box->removeItem(row);
    Z_ASSERT((_chart_view) != nullptr);
    if (_chart_view)
        box->setCurrentIndex(viewTargetSeriesIdx());
}

void AVNAMarkersPage::slotClearedTraces()
{
    clearSeriesList();
}

void AVNAMarkersPage::clearSeriesList()
{
    QComboBox* box = _w.add_series;
    // With fewer than two items only item 0 is present; nothing is removed and the index is left
    // as it is.
    if (!box || box->count() < 2)
        return;
    const QSignalBlocker blocker(box);
    while (box->count() > 1)
        box->removeItem(1);
    // Item 0 is kept and selected, with signals blocked so the view's choice is not changed.
    box->setCurrentIndex(0);
}

void AVNAMarkersPage::slotUiChangedAddMarkSeries(int new_index)
{
    Z_ASSERT((_chart_view) != nullptr);
    if (!_chart_view || new_index < 0)
        return;
    // The −1 a combo box reports when it empties is ignored; the entry's text goes along with its
    // index.
    setViewTargetSeries(new_index, _w.add_series ? _w.add_series->itemText(new_index) : QString());
}

void AVNAMarkersPage::slotChangedUseCWMode(bool cw_mode_enabled)
{
    // The menu button is enabled only outside CW mode.
    if (_main_menu_button)
        _main_menu_button->setEnabled(!cw_mode_enabled);
}

ZChart::Abstract::AChartView* AVNAMarkersPage::boundView() const
{
    // Null once the bound view has been destroyed, since the QPointer clears itself.
    return _chart_view.data();
}

ZData::TrM::ATracesStore* AVNAMarkersPage::tracesStore() const
{
    return _traces_store.data();
}

} // namespace Abstract
} // namespace Controller
