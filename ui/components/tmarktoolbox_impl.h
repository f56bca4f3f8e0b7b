/*
 * Drives a pooled mark panel from one bound chart view and one bound mark. Signals of the mark,
 * the marks store, the marks table, the view and the traces store lead to refresh() and its
 * helpers, which rewrite the widgets under QSignalBlockers so the UI slots are not re-entered. The
 * UI slots write into the mark through Hooks, or into the store. The QPointers, _position_mode and
 * _selected_look are the shared state. The constructor finds the services, setChartView and
 * setMark bind, and resetItem unbinds.
 */
#pragma once

// Definitions of TMarkToolbox<Traits>; included by the source of each leaf, which instantiates them
// for its traits. The traits' types must be complete here.

#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/confirmednumber.h"
#include "ui/components/tmarktoolbox.h"
#include "ui/components/zdoublevalidator.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <type_traits>

namespace Ui {
namespace Components {

template <typename Traits>
TMarkToolbox<Traits>::TMarkToolbox(quint32 pool_index) : AMarkToolbox(pool_index)
{
    // A missing preset or service fails the assertion and leaves the pointer null;
    // connectTracesStore then connects nothing.
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(Traits::DEVICE_CLASS);
    _data_scan = preset ? qobject_cast<DataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_data_scan) != nullptr);
    _traces = preset ? qobject_cast<Traces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_traces) != nullptr);
    connectTracesStore();
}

template <typename Traits>
void TMarkToolbox<Traits>::connectTracesStore()
{
    auto* traces_store = _traces ? _traces->getTracesStore() : nullptr;
    if (!traces_store)
        return;
    // Traces stored before the toolbox was built are listed too.
    {
        // Adding the first item to an empty combo makes it current and emits its index change; the
        // blocker keeps that away from slotUiChangedSelectMarkSeries.
        const QSignalBlocker blocker(_comb_select_series);
        // Row i holds the name of stored trace i, the same index that getSeriesIdx and
        // setSeriesIdx use.
        for (int i = 0; i < traces_store->getTracesCount(); ++i)
            _comb_select_series->addItem(Hooks::traceName(*traces_store, i));
    }
    using Store = std::remove_pointer_t<decltype(traces_store)>;
    connect(traces_store, &Store::signalLoadedTrace, this, &TMarkToolbox::slotLoadedTrace);
    connect(traces_store, &Store::signalRemovingTrace, this, &TMarkToolbox::slotRemovingTrace);
    connect(traces_store, &Store::signalClearedTraces, this, &TMarkToolbox::slotClearedTraces);
}

// ---- binding ----------------------------------------------------------------------------------------

template <typename Traits>
void TMarkToolbox<Traits>::setChartView(View* chart_view)
{
    // The old view's connections are cut before rebinding, so they cannot refresh the panel for a
    // view that is no longer bound.
    disconnectView();
    _chart_view = chart_view;
    // Unbinding leaves the store and table pointers as they were; resetItem clears them itself.
    if (!chart_view)
        return;

    _marks_store = chart_view->getMarksStore();
    _marks_table = chart_view->getMarksTable();
    // A view without a store or table stays bound but gets no connections and no bounds.
    if (!_marks_store || !_marks_table)
        return;

    _view_connections << connect(chart_view, &View::signalChangedChartType, this, &TMarkToolbox::slotChangedChartType)
                      << connect(chart_view, &View::signalAxesRangeChanged, this, &TMarkToolbox::slotRangeUpdated)
                      << connect(chart_view, &View::signalConfigChangesApplied, this,
                                 &TMarkToolbox::slotChartConfigChangesApplied);
    // The scan range is optional and is chosen by Hooks; its updates are routed to the same slot
    // as the axes' range changes.
    if (auto* range = _data_scan ? Hooks::scanRange(*_data_scan, *chart_view) : nullptr)
        _view_connections << connect(range, &std::remove_pointer_t<decltype(range)>::signalUpdated, this,
                                     &TMarkToolbox::slotRangeUpdated);
    // The language signal is kept among the view connections, so it is cut together with the view.
    _view_connections << connect(_marks_store, &MarksStore::signalSelectedMark, this, &TMarkToolbox::slotSelectedMark)
                      << connect(_marks_store, &MarksStore::signalRemoving, this, &TMarkToolbox::slotRemovingMark)
                      << connect(_marks_store, &MarksStore::signalNewRefMark, this, &TMarkToolbox::slotNewRefMark)
                      << connect(_marks_store, &MarksStore::signalRemovedRefMark, this, &TMarkToolbox::slotRemovedRefMark)
                      << connect(_marks_table, &MarksTable::signalMarksUpdatedPos, this,
                                 &TMarkToolbox::slotMarksUpdatedPos)
                      << connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
                                 &TMarkToolbox::slotRetranslate);
    // Fills the type combo for the new chart type and refreshes before the bounds are set.
    slotChangedChartType();
    updatePositionBounds();
}

template <typename Traits>
void TMarkToolbox<Traits>::setMark(Mark* mark)
{
    // The previous mark's connections are cut first. refresh() runs even with a null mark, and
    // then it only updates the unit.
    disconnectMark();
    _mark = mark;
    if (mark) {
        _mark_connections << connect(mark, &Mark::signalUpdated, this, &TMarkToolbox::slotMarkUpdated)
                          << connect(mark, &Mark::signalUpdatedSeriesIdx, this, &TMarkToolbox::slotMarkUpdatedSeriesIdx)
                          << connect(mark, &Mark::signalChangedPos, this, &TMarkToolbox::slotMarkChangedPos);
    }
    refresh();
}

// A reused toolbox must not keep listening to the mark it had: its connections go with the binding.
template <typename Traits>
void TMarkToolbox<Traits>::resetItem()
{
    // After the base reset, the mark goes before the view, so a refresh caused by unbinding finds
    // no mark.
    ZCore::IObjectPoolItem::resetItem();
    disconnectMark();
    _mark = nullptr;
    setChartView(nullptr);
    _marks_store = nullptr;
    _marks_table = nullptr;
    setVisible(false);
}

// ---- refresh from the mark ------------------------------------------------------------------------------

template <typename Traits>
void TMarkToolbox<Traits>::refresh()
{
    // The unit is updated before the mark check, so a bound view shows its units even with no
    // mark.
    updateUnit();
    if (!_mark)
        return;
    MarkState* state = _mark->getState();

    {
        const QSignalBlocker blocker(_comb_mark_type);
        // findData gives -1 for a type the current chart type does not offer; the combo then keeps
        // its row.
        const int row = _comb_mark_type->findData(int(state->getType()));
        if (row >= 0)
            _comb_mark_type->setCurrentIndex(row);
    }
    {
        const QSignalBlocker blocker(_comb_select_series);
        // The series index is used as the combo row, matching the order in which trace names were
        // added.
        _comb_select_series->setCurrentIndex(int(_mark->getSeriesIdx()));
    }
    updateMarkButtonColor(state->isSelected());
    _mark_button->setText(_mark->getLabel());
    updatePositionMode();
    updatePositionText();
    updatePositionEnabled();
    updateColorButtons();
    // With CHAINED_MARKS false this branch is discarded at compile time, so the Hooks need no
    // isChained.
    if constexpr (Hooks::CHAINED_MARKS) {
        const QSignalBlocker blocker(_cb_chained);
        _cb_chained->setChecked(Hooks::isChained(*_mark));
    }
    // The modifier boxes come last and reflect the mod type just read for the position mode.
    updateModifierBoxes();
}

template <typename Traits>
void TMarkToolbox<Traits>::updateUnit()
{
    if (_chart_view)
        _unit_label->setText(EnumPrinter::toString(_chart_view->getTargetUnits()));
}

template <typename Traits>
QString TMarkToolbox<Traits>::markTypeText(int type) const
{
    return EnumPrinter::toString(typename Traits::MarkType(type));
}

template <typename Traits>
bool TMarkToolbox<Traits>::viewXRange(double& min, double& max) const
{
    if (!_chart_view)
        return false;
    // Returns false only while no view is bound; the range itself comes from the traits.
    Traits::xRange(*_chart_view, min, max);
    return true;
}

template <typename Traits>
void TMarkToolbox<Traits>::updatePositionMode()
{
    if (!_mark)
        return;
    // A DELTA mark edits its offset and shows a sign; any other mark edits its absolute position.
    // The bounds are recomputed after the mode changes.
    _position_mode = _mark->getModType() == Traits::ModType::DELTA ? 1 : 0;
    _position_field->setShowSign(_position_mode == 1);
    updatePositionBounds();
}

template <typename Traits>
void TMarkToolbox<Traits>::updatePositionText()
{
    if (!_mark || !_mark->getMoveStrategy())
        return;
    // Two decimals. The field ignores setValue while it has focus, so text being typed is not
    // overwritten.
    _position_field->setValue(_position_mode == 1 ? Hooks::offset(*_mark) : Hooks::position(*_mark), 2);
}

template <typename Traits>
void TMarkToolbox<Traits>::updatePositionEnabled()
{
    if (!_mark)
        return;
    // Types that position themselves automatically get a disabled position field.
    _position_field->setEnabled(!MarkState::getAutoPosTypes().contains(_mark->getType()));
}

template <typename Traits>
void TMarkToolbox<Traits>::updateMarkButtonColor(bool selected)
{
    // Remembered so that pickColor and resetCustomColors repaint the button with the same look.
    _selected_look = selected;
    if (!_mark) {
        Utility::UI::setButtonColor(_mark_button, _button_color);
        return;
    }
    const MarkState* state = _mark->getState();
    QColor colour;
    if (selected) {
        const QColor custom = state->getCustomSelectedOutlineColor();
        // A custom colour is used only when the flag is set and the colour is valid. With the flag
        // set but no selected colour ever picked, _selected_outline_color is shown.
        colour = state->getUseCustomOutlineColors() && custom.isValid() ? custom : state->_selected_outline_color;
    } else {
        const QColor custom = state->getCustomDefaultOutlineColor();
        colour = state->getUseCustomOutlineColors() && custom.isValid() ? custom : state->_default_outline_color;
    }
    Utility::UI::setButtonColor(_mark_button, colour);
}

template <typename Traits>
void TMarkToolbox<Traits>::updateColorButtons()
{
    if (!_mark)
        return;
    const MarkState* state = _mark->getState();
    const bool custom = state->getUseCustomOutlineColors();
    Utility::UI::setButtonColor(_default_color_button,
                                custom ? state->getCustomDefaultOutlineColor() : state->_default_outline_color);
    Utility::UI::setButtonColor(_selected_color_button,
                                custom ? state->getCustomSelectedOutlineColor() : state->_selected_outline_color);
}

template <typename Traits>
void TMarkToolbox<Traits>::updateModifierBoxes()
{
    if (!_mark)
        return;
    // Both blockers last to the end of the function, so setChecked does not reach
    // slotUiChangedModRef or slotUiChangedModDelta.
    const QSignalBlocker block_ref(_cb_reference);
    const QSignalBlocker block_delta(_cb_delta);
    switch (_mark->getModType()) {
    case Traits::ModType::REFERENCE:
        _cb_reference->setEnabled(true);
        _cb_delta->setEnabled(false);
        _cb_reference->setChecked(true);
        _cb_delta->setChecked(false);
        break;
    case Traits::ModType::DELTA:
        _cb_reference->setEnabled(false);
        _cb_delta->setEnabled(true);
        _cb_reference->setChecked(false);
        _cb_delta->setChecked(true);
        break;
    case Traits::ModType::NONE:
    default:
        // A mark without a modifier may become the reference only while its state names no
        // reference mark.
        _cb_reference->setEnabled(_mark->getState()->getRefMark() == nullptr);
        _cb_delta->setEnabled(true);
        _cb_reference->setChecked(false);
        _cb_delta->setChecked(false);
        break;
    }
}

// ---- following the view, store, table and traces ------------------------------------------------------

template <typename Traits>
void TMarkToolbox<Traits>::slotChangedChartType()
{
    if (!_chart_view)
        return;
    const auto types = Traits::Config::getMarkTypes(_chart_view->getChartType());
    // An empty type list keeps the combo's previous entries.
    if (!types.isEmpty()) {
        const QSignalBlocker blocker(_comb_mark_type);
        _comb_mark_type->clear();
        for (auto type : types)
            _comb_mark_type->addItem(markTypeText(int(type)), int(type));
    }
    _comb_mark_type->setCurrentIndex(0);
    updatePositionBounds();
    // refresh() then moves the combo back to the mark's own type, if the list holds it.
    refresh();
}

template <typename Traits>
void TMarkToolbox<Traits>::slotSelectedMark(Mark* new_selected_mark)
{
    if (!_mark)
        return;
    // The button takes the selected look only when the newly selected mark has this mark's index
    // according to hasSameIndex.
    updateMarkButtonColor(_mark->hasSameIndex(new_selected_mark));
}

template <typename Traits>
void TMarkToolbox<Traits>::slotRemovingMark(int removing_mark_index)
{
    if (!_mark)
        return;
    // The panel is hidden when its own mark is being removed; any other removal only refreshes it.
    if (removing_mark_index == int(_mark->getIndex()))
        setVisible(false);
    refresh();
}

template <typename Traits>
void TMarkToolbox<Traits>::slotMarkUpdated(Mark* /*target_mark*/)
{
    // No guard is needed here, because refresh() checks the mark itself.
    refresh();
}

template <typename Traits>
void TMarkToolbox<Traits>::slotMarkUpdatedSeriesIdx(Mark* /*target_mark*/)
{
    if (!_mark)
        return;
    const QSignalBlocker blocker(_comb_select_series);
    // Blocked so that syncing the row does not call setSeriesIdx back on the mark.
    _comb_select_series->setCurrentIndex(int(_mark->getSeriesIdx()));
}

template <typename Traits>
void TMarkToolbox<Traits>::slotLoadedTrace(int new_trace_data_index)
{
    auto* traces_store = _traces ? _traces->getTracesStore() : nullptr;
    // The check after the assertion keeps the slot inert whenever execution continues past it.
    Z_ASSERT((traces_store) != nullptr);
    if (!traces_store)
        return;
    // With three stored traces, index 3 only logs a warning and adds nothing.
    if (new_trace_data_index < 0 || new_trace_data_index >= traces_store->getTracesCount()) {
        qWarning().noquote() << tag() << ">> no stored trace at index" << new_trace_data_index;
        return;
    }
    _comb_select_series->addItem(Hooks::traceName(*traces_store, new_trace_data_index));
}

// ---- the user's actions ---------------------------------------------------------------------------------

// A focus-out commit brings the text as typed: the shared reader takes any accepted separator and
// clamps into the field's bounds; text that is no number moves nothing and the field shows the
// mark's position again.
template <typename Traits>
void TMarkToolbox<Traits>::slotEnteredNewMarkPos()
{
    if (!_mark || !_mark->getMoveStrategy())
        return;
    // The value is clamped into the field's validator range: with bounds 0..100, "150,5" gives
    // 100.
    const std::optional<double> value = readConfirmedNumber(_position_field);
    if (!value) {
        qWarning().noquote() << tag() << ">> entered position is no number:" << _position_field->text();
        // setText rather than setValue, because setValue does nothing while the field still has
        // focus after Return.
        _position_field->setText(
            _position_field->formatDouble(_position_mode == 1 ? Hooks::offset(*_mark) : Hooks::position(*_mark), 2));
        return;
    }
    if (_position_mode == 1)
        Hooks::moveToOffset(*_mark, *value);
    else
        Hooks::moveTo(*_mark, *value);
    // The QPointer is null if the mark was destroyed during the move calls; notifyPosChanged is
    // then skipped.
    if (_mark)
        _mark->notifyPosChanged();
}

template <typename Traits>
void TMarkToolbox<Traits>::slotMarkTypeChanged(int new_comb_index)
{
    if (!_mark || !_marks_store || new_comb_index < 0)
        return;
    // The item data is the type number stored by slotChangedChartType; a negative index from a
    // cleared combo is ignored above.
    Hooks::setType(*_mark, _comb_mark_type->itemData(new_comb_index).toInt());
    updatePositionEnabled();
}

template <typename Traits>
void TMarkToolbox<Traits>::slotMarkRemovePressed()
{
    if (!_marks_store)
        return;
    _marks_store->removeMark(_mark.data(), true);
}

template <typename Traits>
void TMarkToolbox<Traits>::slotUiChangedSelectMarkSeries(int new_index)
{
    if (!_mark || new_index < 0)
        return;
    // With the default Hooks this call does nothing.
    if (_chart_view)
        Hooks::seriesChosen(*_chart_view, _comb_select_series->itemText(new_index));
    // new_index is known to be non-negative here, so it fits the quint16 series index for any
    // realistic trace count.
    _mark->setSeriesIdx(quint16(new_index), true);
}

template <typename Traits>
void TMarkToolbox<Traits>::slotSelectMarkPressed()
{
    if (!_marks_store || !_chart_view)
        return;
    // Focus moves to the view before the store selects the mark.
    _chart_view->setFocus(Qt::OtherFocusReason);
    _marks_store->selectMark(_mark.data());
}

template <typename Traits>
void TMarkToolbox<Traits>::slotUiChangedModRef()
{
    if (!_mark || !_marks_store)
        return;
    // refresh() reads the mark's new mod type and resets the boxes from it.
    _marks_store->setRefMark(_mark.data(), _cb_reference->isChecked());
    refresh();
}

template <typename Traits>
void TMarkToolbox<Traits>::slotUiChangedModDelta()
{
    if (!_mark || !_marks_store)
        return;
    const bool is_delta = _cb_delta->isChecked();
    // The reference box is usable only when no reference mark exists and delta is unchecked.
    // refresh() afterwards sets the boxes again from the mark's modifier.
    _cb_reference->setEnabled(_mark->getState()->getRefMark() == nullptr && !is_delta);
    _marks_store->setMarkDelta(_mark.data(), is_delta);
    refresh();
}

template <typename Traits>
void TMarkToolbox<Traits>::slotUiChangedModChained()
{
    if (!_mark || !_marks_store)
        return;
    // With CHAINED_MARKS false the store is never told about chaining.
    if constexpr (Hooks::CHAINED_MARKS)
        _marks_store->setMarkChained(_mark.data(), _cb_chained->isChecked());
}

template <typename Traits>
void TMarkToolbox<Traits>::slotNewRefMark(Mark* new_ref_mark)
{
    if (!_mark)
        return;
    // The new reference mark keeps its reference box (so it can be unchecked) and loses delta;
    // every other mark shown gets the opposite.
    const bool is_ref = _mark->hasSameIndex(new_ref_mark);
    _cb_reference->setEnabled(is_ref);
    _cb_delta->setEnabled(!is_ref);
}

template <typename Traits>
void TMarkToolbox<Traits>::slotRemovedRefMark()
{
    if (!_mark)
        return;
    // With no reference left, delta is usable again; the reference box is enabled only for a mark
    // without a modifier.
    _cb_delta->setEnabled(true);
    if (_mark->getState()->isModTypeNone())
        _cb_reference->setEnabled(true);
}

// ---- colours ------------------------------------------------------------------------------------------

template <typename Traits>
void TMarkToolbox<Traits>::pickColor(bool pick_default)
{
    if (!_mark)
        return;
    MarkState* state = _mark->getState();
    QColor start;
    // The dialog starts from the colour the colour button shows.
    if (pick_default)
        start = state->getUseCustomOutlineColors() ? state->getCustomDefaultOutlineColor() : state->_default_outline_color;
    else
        start = state->getUseCustomOutlineColors() ? state->getCustomSelectedOutlineColor() : state->_selected_outline_color;
    //% "Pick default color"
    const QString title = pick_default ? qtTrId("nb_marktoolbox_pick_color_default")
                                       : qtTrId("nb_marktoolbox_pick_color_selected");
    // A cancelled dialog returns an invalid colour, which leaves everything unchanged.
    const QColor answer = QColorDialog::getColor(start, this, title);
    // The dialog runs its own event loop: the mark may have gone meanwhile.
    if (!answer.isValid() || !_mark)
        return;
    // The state is read again, since the mark may differ from the one before the dialog.
    state = _mark->getState();
    // Turning custom colours on also fills in the other custom colour if it is still invalid. A
    // first pick of the default colour copies _selected_outline_color into the selected one, so
    // the selected look stays the same.
    state->setUseCustomOutlineColors(true);
    if (pick_default) {
        state->setCustomDefaultOutlineColor(answer);
        Utility::UI::setButtonColor(_default_color_button, answer);
        if (!state->getCustomSelectedOutlineColor().isValid()) {
            state->setCustomSelectedOutlineColor(state->_selected_outline_color);
            Utility::UI::setButtonColor(_selected_color_button, state->_selected_outline_color);
        }
    } else {
        state->setCustomSelectedOutlineColor(answer);
        Utility::UI::setButtonColor(_selected_color_button, answer);
        if (!state->getCustomDefaultOutlineColor().isValid()) {
            state->setCustomDefaultOutlineColor(state->_default_outline_color);
            Utility::UI::setButtonColor(_default_color_button, state->_default_outline_color);
        }
    }
    // The mark repaints first; then the toolbox button is repainted with the look it had.
    _mark->updateColors();
    updateMarkButtonColor(_selected_look);
}

template <typename Traits>
void TMarkToolbox<Traits>::resetCustomColors()
{
    if (!_mark)
        return;
    MarkState* state = _mark->getState();
    // Only the flag is cleared; the stored custom colours stay in the state and come back if the
    // flag is set again.
    state->setUseCustomOutlineColors(false);
    Utility::UI::setButtonColor(_default_color_button, state->_default_outline_color);
    Utility::UI::setButtonColor(_selected_color_button, state->_selected_outline_color);
    _mark->updateColors();
    updateMarkButtonColor(_selected_look);
}

} // namespace Components
} // namespace Ui
