// The toolbox's handlers: the user's actions on its widgets and the follow-up of changes made on the
// chart, in the store, in the marks table and in the traces.

#include "ui/components/PR/prmarktoolbox.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "charts/PR/zprmarkstate.h"
#include "core/common/modules/ui.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/managers/translateregistry.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/confirmednumber.h"
#include "ui/components/zdoublevalidator.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

using ZChart::PR::EPRMarkModType;
using ZChart::PR::EPRMarkType;
using ZChart::PR::ZPRChartView;
using ZChart::PR::ZPRMark;
using ZChart::PR::ZPRMarksStore;
using ZChart::PR::ZPRMarksTable;
using ZChart::PR::ZPRMarkState;

namespace Ui {
namespace Components {
namespace PR {

// ---- following the view, store, table and traces ------------------------------------------------------

void PRMarkToolbox::slotChangedChartType()
{
    // Without a bound view there is no chart type to take the mark types from.
    if (!_chart_view)
        return;
    const QVector<EPRMarkType> types = ZChart::PR::ZPRChartConfig::getMarkTypes(_chart_view->getChartType());
    // An empty type list keeps the previous entries; the blocker stops clear and addItem from
    // emitting index-change signals while the box is refilled.
    if (!types.isEmpty()) {
        const QSignalBlocker blocker(_comb_mark_type);
        _comb_mark_type->clear();
        for (EPRMarkType type : types)
            _comb_mark_type->addItem(EnumPrinter::toString(type), int(type));
    }
    _comb_mark_type->setCurrentIndex(0);
    updatePositionBounds();
    refresh();
}

void PRMarkToolbox::slotRangeUpdated()
{
    updatePositionBounds();
}

void PRMarkToolbox::slotChartConfigChangesApplied()
{
    updatePositionBounds();
    updatePositionText();
    updatePositionEnabled();
    updateUnit();
}

void PRMarkToolbox::slotSelectedMark(ZPRMark* new_selected_mark)
{
    if (!_mark)
        return;
    // The button shows the selected look only when the newly selected mark has the same index as
    // this toolbox's mark.
    updateMarkButtonColor(_mark->hasSameIndex(new_selected_mark));
}

void PRMarkToolbox::slotRemovingMark(int removing_mark_index)
{
    if (!_mark)
        return;
    // The panel hides when its own mark is the one being removed; the refresh runs in either case.
    if (removing_mark_index == int(_mark->getIndex()))
        setVisible(false);
    refresh();
}

void PRMarkToolbox::slotMarkUpdated(ZPRMark* /*target_mark*/)
{
    refresh();
}

void PRMarkToolbox::slotMarkUpdatedSeriesIdx(ZPRMark* /*target_mark*/)
{
    if (!_mark)
        return;
    const QSignalBlocker blocker(_comb_select_series);
    // The combo box's rows are used as series indexes directly; the blocker keeps this update from
    // being sent back to the mark as a user choice.
    _comb_select_series->setCurrentIndex(int(_mark->getSeriesIdx()));
}

void PRMarkToolbox::slotMarkChangedPos()
{
    updatePositionText();
}

void PRMarkToolbox::slotMarksUpdatedPos()
{
    refresh();
}

void PRMarkToolbox::slotLoadedTrace(int new_trace_data_index)
{
    ZData::PR::TrM::PRTracesStore* traces_store = _pr_tr ? _pr_tr->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    if (!traces_store)
        return;
    // The index is checked against the store's count; an out-of-range index is only logged and
    // adds no row.
    if (new_trace_data_index < 0 || new_trace_data_index >= traces_store->getTracesCount()) {
        qWarning().noquote() << tag() << ">> no stored trace at index" << new_trace_data_index;
        return;
    }
    _comb_select_series->addItem(traces_store->getTrace(new_trace_data_index)->getName());
}

void PRMarkToolbox::slotRemovingTrace(int removing_trace_data_index)
{
    // Row 0 of the series combo box is not a stored trace, so trace index i sits at row i+1. For
    // example, index 0 removes row 1, and index -1 or any index past the last row is ignored.
    const int row = removing_trace_data_index + 1;
    if (row < 1 || row >= _comb_select_series->count())
        return;
    const QSignalBlocker blocker(_comb_select_series);
    _comb_select_series->removeItem(row);
}

void PRMarkToolbox::slotClearedTraces()
{
    // With only row 0 left there is nothing to clear.
    if (_comb_select_series->count() < 2)
        return;
    const QSignalBlocker blocker(_comb_select_series);
    while (_comb_select_series->count() > 1)
        _comb_select_series->removeItem(1);
    // Falls back to row 0 while the blocker is still active, so the mark's series is not changed
    // through the user handler.
    _comb_select_series->setCurrentIndex(0);
}

// ---- the user's actions ---------------------------------------------------------------------------------

// A focus-out commit brings the text as typed: the shared reader takes any accepted separator and
// clamps into the field's bounds; text that is no number moves nothing and the field shows the
// mark's position again.
void PRMarkToolbox::slotEnteredNewMarkPos()
{
    // A move strategy is needed to turn the number into a position; without one the typed text is
    // left as it is.
    if (!_mark || !_mark->getMoveStrategy())
        return;
    const std::optional<double> value = readConfirmedNumber(_position_field);
    auto* move = _mark->getMoveStrategy();
    if (!value) {
        qWarning().noquote() << tag() << ">> entered position is no number:" << _position_field->text();
        _position_field->setText(
            _position_field->formatDouble(_position_mode == 1 ? move->getDelta() : move->getValue(), 2));
        return;
    }
    // Mode 1 edits the mark's delta; any other mode moves the mark to the absolute value typed.
    if (_position_mode == 1)
        move->setDelta(*value);
    else
        move->moveToValue(*value);
    if (_mark)
        _mark->notifyPosChanged();
}

void PRMarkToolbox::slotMarkTypeChanged(int new_comb_index)
{
    // A negative index, which a combo box reports when it has no current item, changes nothing.
    if (!_mark || !_marks_store || new_comb_index < 0)
        return;
    _mark->setType(EPRMarkType(_comb_mark_type->itemData(new_comb_index).toInt()));
    updatePositionEnabled();
}

void PRMarkToolbox::slotMarkRemovePressed()
{
    if (!_marks_store)
        return;
    _marks_store->removeMark(_mark.data(), true);
}

void PRMarkToolbox::slotUiChangedSelectMarkSeries(int new_index)
{
    if (!_mark || new_index < 0)
        return;
    // The combo box row becomes the series index as it is, with row 0 as the first entry.
    _mark->setSeriesIdx(quint16(new_index), true);
}

void PRMarkToolbox::slotConfigurePressed()
{
    // Toggles the settings group; while the panel is hidden, a press always closes it, because
    // _settings_open becomes false.
    _settings_open = isVisible() && !_settings_open;
    _settings_group->setVisible(_settings_open);
    // The colour buttons are refreshed only when the group opens.
    if (_settings_open)
        updateColorButtons();
}

void PRMarkToolbox::slotSelectMarkPressed()
{
    if (!_marks_store || !_chart_view)
        return;
    _chart_view->setFocus(Qt::OtherFocusReason);
    _marks_store->selectMark(_mark.data());
}

void PRMarkToolbox::slotUiChangedModRef()
{
    if (!_mark || !_marks_store)
        return;
    _marks_store->setRefMark(_mark.data(), _cb_reference->isChecked());
    refresh();
}

void PRMarkToolbox::slotUiChangedModDelta()
{
    if (!_mark || !_marks_store)
        return;
    const bool is_delta = _cb_delta->isChecked();
    // The reference box stays usable only when the mark has no reference mark and is not a delta;
    // it is set from the state before the store applies the delta change.
    _cb_reference->setEnabled(_mark->getState()->getRefMark() == nullptr && !is_delta);
    _marks_store->setMarkDelta(_mark.data(), is_delta);
    refresh();
}

void PRMarkToolbox::slotUiChangedModChained()
{
    if (!_mark || !_marks_store)
        return;
    _marks_store->setMarkChained(_mark.data(), _cb_chained->isChecked());
}

void PRMarkToolbox::slotNewRefMark(ZPRMark* new_ref_mark)
{
    if (!_mark)
        return;
    // When this toolbox's mark becomes the reference, its reference box stays enabled and its
    // delta box is disabled; for any other mark the reverse holds.
    const bool is_ref = _mark->hasSameIndex(new_ref_mark);
    _cb_reference->setEnabled(is_ref);
    _cb_delta->setEnabled(!is_ref);
}

void PRMarkToolbox::slotRemovedRefMark()
{
    if (!_mark)
        return;
    _cb_delta->setEnabled(true);
    // The reference box is enabled again only when the mark carries no modifier.
    if (_mark->getState()->isModTypeNone())
        _cb_reference->setEnabled(true);
}

// ---- colours ------------------------------------------------------------------------------------------

void PRMarkToolbox::slotPickDefaultColor()
{
    pickColor(true);
}

void PRMarkToolbox::slotPickSelectedColor()
{
    pickColor(false);
}

void PRMarkToolbox::pickColor(bool pick_default)
{
    if (!_mark)
        return;
    ZPRMarkState* state = _mark->getState();
    QColor start;
    // The dialog starts from the custom colour when custom colours are in use, otherwise from the
    // state's built-in outline colour.
    if (pick_default)
        start = state->getUseCustomOutlineColors() ? state->getCustomDefaultOutlineColor()
                                                   : state->_default_outline_color;
    else
        start = state->getUseCustomOutlineColors() ? state->getCustomSelectedOutlineColor()
                                                   : state->_selected_outline_color;
    //% "Pick default color"
    const QString title = pick_default ? qtTrId("nb_marktoolbox_pick_color_default")
                                       : qtTrId("nb_marktoolbox_pick_color_selected");
    // QColorDialog::getColor returns an invalid colour when the user cancels, and nothing changes
    // then.
    const QColor answer = QColorDialog::getColor(start, this, title);
    // The dialog runs its own event loop: the mark may have gone meanwhile.
    if (!answer.isValid() || !_mark)
        return;
    // The state is read again after the dialog, because the earlier pointer belongs to the mark as
    // it was before the dialog's event loop ran.
    state = _mark->getState();
    state->setUseCustomOutlineColors(true);
    if (pick_default) {
        state->setCustomDefaultOutlineColor(answer);
        Utility::UI::setButtonColor(_default_color_button, answer);
        // Turning custom colours on needs both colours; the one not yet valid is seeded from its
        // built-in value so the pair is never half-defined.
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
    _mark->updateColors();
    // Repaints the mark button in whichever look, selected or not, it last had.
    updateMarkButtonColor(_selected_look);
}

void PRMarkToolbox::slotResetCustomColors()
{
    if (!_mark)
        return;
    ZPRMarkState* state = _mark->getState();
    // Only the switch is turned off; the custom values stay in the state, so a later pick finds
    // the other colour already valid and does not seed it.
    state->setUseCustomOutlineColors(false);
    Utility::UI::setButtonColor(_default_color_button, state->_default_outline_color);
    Utility::UI::setButtonColor(_selected_color_button, state->_selected_outline_color);
    _mark->updateColors();
    updateMarkButtonColor(_selected_look);
}

} // namespace PR
} // namespace Components
} // namespace Ui
