#pragma once

// Ui::Components::TMarkToolbox<Traits> — the mark toolbox (AMarkToolbox) bound to one vector class's
// chart types. Traits names the class's types and the few calls whose spelling differs:
//
//   struct Traits {
//       using View;          // chart view: getMarksStore, getMarksTable, getChartType, getTargetUnits,
//                            // signalChangedChartType, signalAxesRangeChanged, signalConfigChangesApplied
//       using Mark;          // getState, getType, setType, getModType, getIndex, hasSameIndex, getLabel,
//                            // getSeriesIdx, setSeriesIdx, notifyPosChanged, updateColors,
//                            // signalUpdated(Mark*), signalUpdatedSeriesIdx(Mark*), signalChangedPos;
//                            // getMoveStrategy: getValue, getDelta, moveToValue, setDelta
//       using MarkState;     // getType, isSelected, isChained, isModTypeNone, getRefMark, the custom
//                            // colours and their flag, _default_outline_color, _selected_outline_color;
//                            // static getAutoPosTypes
//       using MarksStore;    // selectMark, removeMark, setRefMark, setMarkDelta, setMarkChained,
//                            // signalSelectedMark(Mark*), signalRemoving(int), signalNewRefMark(Mark*),
//                            // signalRemovedRefMark
//       using MarksTable;    // signalMarksUpdatedPos
//       using Config;        // static getMarkTypes(chart type)
//       using DataScan;      // getScanRange (with signalUpdated)
//       using Traces;        // getTracesStore (getTracesCount, getTrace(i)->getName, the three signals)
//       using MarkType; using ModType;   // the class's enumerations (ModType DELTA, REFERENCE, NONE)
//       static constexpr ZData::EDeviceClasses DEVICE_CLASS;
//       static void xRange(const View&, double& min, double& max);   // the view's visible X range
//   };
//
// The toolbox never owns the mark, view, store, table or services; it holds them in QPointers, so a
// store destroyed with its view leaves nothing dangling, and resetItem() cuts every binding. Every
// slot first checks the pointer it needs: an unbound toolbox, or one whose services were missing,
// is inert. A typed position is read with any accepted decimal separator (",", "'" or ".") and
// clamped into the bounds; text that is still no number moves nothing and the field shows the
// mark's position again.
//
// The few calls whose spelling differs from the vector marks' go through TMarkToolboxHooks<Traits>,
// which a class whose marks have other names specialises for its traits (see the SSA toolbox).
//
// The definitions are in tmarktoolbox_impl.h, which a leaf's source includes to instantiate them.

#include "core/common/enums.h"
#include "ui/components/amarktoolbox.h"

#include <QPointer>

namespace Ui {
namespace Components {

// The vector marks' names: position and offset through the move strategy's value and delta, the
// coupled flag in the mark's state, one scan range per data scan, the trace's own name.
template <typename Traits>
struct TMarkToolboxHooks
{
    using Mark = typename Traits::Mark;
    using View = typename Traits::View;

    static constexpr bool CHAINED_MARKS = true;
    static double position(Mark& mark) { return mark.getMoveStrategy()->getValue(); }
    static double offset(Mark& mark) { return mark.getMoveStrategy()->getDelta(); }
    static void moveTo(Mark& mark, double value) { mark.getMoveStrategy()->moveToValue(value); }
    static void moveToOffset(Mark& mark, double offset) { mark.getMoveStrategy()->setDelta(offset); }
    static void setType(Mark& mark, int type) { mark.setType(typename Traits::MarkType(type)); }
    static bool isChained(Mark& mark) { return mark.getState()->isChained(); }
    template <typename DataScan>
    static auto* scanRange(DataScan& data_scan, View& /*view*/)
    {
        return data_scan.getScanRange();
    }
    // The user chose series entry idx (text) for the mark; the view needs nothing more.
    static void seriesChosen(View& /*view*/, const QString& /*text*/) {}
    template <typename Store>
    static QString traceName(const Store& store, int idx)
    {
        return store.getTrace(idx)->getName();
    }
};

template <typename Traits>
class TMarkToolbox : public AMarkToolbox
{
public:
    using View = typename Traits::View;
    using Mark = typename Traits::Mark;
    using MarkState = typename Traits::MarkState;
    using MarksStore = typename Traits::MarksStore;
    using MarksTable = typename Traits::MarksTable;
    using DataScan = typename Traits::DataScan;
    using Traces = typename Traits::Traces;
    using Hooks = TMarkToolboxHooks<Traits>;

    // Binds the view with its marks store and marks table (null only unbinds) and sets the position
    // bounds. The connections of a previously bound view are cut first.
    void setChartView(View* chart_view);
    // Binds the mark (null only unbinds) and refreshes the panel from it.
    void setMark(Mark* mark);
    Mark* getMark() const { return _mark.data(); }

    // Frees the toolbox: no mark (its connections cut), no view, store or table, hidden.
    void resetItem() override;

    // Typed handlers of the mark's, the store's and the view's signals.
    void slotSelectedMark(Mark* new_selected_mark);
    void slotMarkUpdated(Mark* target_mark);
    void slotMarkUpdatedSeriesIdx(Mark* target_mark);
    void slotNewRefMark(Mark* new_ref_mark);

    void slotLoadedTrace(int new_trace_data_index) override;
    void slotChangedChartType() override;
    void slotRemovingMark(int removing_mark_index) override;
    void slotEnteredNewMarkPos() override;
    void slotMarkTypeChanged(int new_comb_index) override;
    void slotMarkRemovePressed() override;
    void slotUiChangedSelectMarkSeries(int new_index) override;
    void slotSelectMarkPressed() override;
    void slotUiChangedModRef() override;
    void slotRemovedRefMark() override;
    void slotUiChangedModDelta() override;
    void slotUiChangedModChained() override;

protected:
    // Finds the class's data scan and traces service and follows its traces store.
    explicit TMarkToolbox(quint32 pool_index);

    void refresh() override;
    void updateUnit() override;
    void updatePositionText() override;
    void updatePositionEnabled() override;
    bool viewXRange(double& min, double& max) const override;
    QString markTypeText(int type) const override;
    void updateMarkButtonColor(bool selected) override;
    void updateColorButtons() override;
    void pickColor(bool pick_default) override;
    void resetCustomColors() override;

private:
    void connectTracesStore();
    void updatePositionMode();
    void updateModifierBoxes();

    QPointer<DataScan> _data_scan;
    QPointer<Traces> _traces;
    QPointer<Mark> _mark;
    QPointer<View> _chart_view;
    QPointer<MarksStore> _marks_store;
    QPointer<MarksTable> _marks_table;
};

} // namespace Components
} // namespace Ui
