#pragma once

// ZChart::Abstract::TMark — one marker of a vector chart view (ZPRMark, ZVRMark): the mark item
// (AMarkItem: triangle, label, keys, drag) over its record and three strategies. It owns its record
// (the class's mark state) and the move (frequency or DTF, by the view's chart type), readout
// (frequency or DTF) and source (live scan on series 0, a stored trace otherwise) strategies, and
// rebuilds them when its type, the view's chart type or its series changes. It is a QObject child of
// its view and an item of the view's scene; the marks store creates, numbers, selects and deletes
// marks. Chained marks of the same index on other views follow each other through the notification
// bus (MarkRules); the profile group "Marks" holds the outline colours of every mark.
//
// Layer boundary — a class's mark derives from TMark<its traits> and declares the Qt signals that
// carry its own type (signalUpdated, signalUpdatedSeriesIdx, signalChangedPos,
// signalRequestingRemove) and its chart-type slot, which runs chartTypeChanged; its constructor runs
// initMark. The traits name:
//   Derived, View, State, Move, Process, Source, MarkType, ModType, Config, FreqMove, DtfMove,
//   FreqProcess, DtfProcess, ScanSource, TraceSource; NAME (the tag's class name); and
//   valueAt(view, series_idx, scene_pos) (the X of the series point nearest to a scene position).
// The member definitions are in tmark_impl.h; each class instantiates them once, in its mark's
// source file.

#include "charts/common/amarkitem.h"

#include <QPointF>
#include <QString>

namespace ZChart {
namespace Abstract {

template <typename Traits>
class TMark : public AMarkItem
{
public:
    using Derived = typename Traits::Derived;
    using View = typename Traits::View;
    using State = typename Traits::State;
    using Move = typename Traits::Move;
    using Process = typename Traits::Process;
    using Source = typename Traits::Source;
    using MarkType = typename Traits::MarkType;
    using ModType = typename Traits::ModType;

    explicit TMark(View* chart_view);
    ~TMark() override;

    // "<class> [ <corner> ][ <index> ]".
    QString tag() const override;
    // A mark writes no defaults.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload) override;

    View* getChartView() const { return _chart_view; }
    State* getState() const { return _state; }
    Move* getMoveStrategy() const { return _move; }
    Process* getProcessStrategy() const { return _process; }
    // Null until the first setSeriesIdx.
    Source* getSourceStrategy() const { return _source; }

    MarkType getType() const;
    ModType getModType() const;
    quint16 getSeriesIdx() const;
    bool isChained() const;
    qint16 getIndex() const;
    bool hasSameIndex(const Derived* other) const;
    QPointF getValuePoint() const;
    // The delta readout for a DELTA mark, the own readout otherwise.
    QString getReadoutText() const;

    // Type: rebuilds the move and readout strategies and the cursor; the mark is not moved.
    void setType(MarkType type);
    void setModType(ModType type);
    void setIndex(qint16 index);
    void setDeltaNumber(qint16 number);
    // Only a series the view accepts (0, or a loaded trace); otherwise a warning and no change.
    void setSeriesIdx(quint16 idx, bool emit_updated);
    void setMarkSelected(bool selected);
    void updateColors();
    // Outline colour of the moment (the store sets it right after creating the mark).
    void setOutlineColor(const QColor& color);
    // Reads "default_outline_color" and "selected_outline_color" of the profile group "Marks".
    void reloadOutlineColors();

    // Stores the point and moves the item onto its scene position.
    void setValuePoint(const QPointF& point);
    // Scene position of the value point, mapped with the view's live series.
    QPointF getScenePos() const;

    // signalChangedPos, then notifyChainMove.
    void notifyPosChanged() override;
    // Coupling: subscribes to (or drops) the chain-move and position-request keys.
    void setChained(bool chained);
    void notifyChainMove();
    void requestSyncPos();

protected:
    // The first steps of a mark, run by the class's constructor once the mark is whole: the record
    // and its colours, the QObject parent and the scene, the move and readout strategies, the cursor
    // and the colours' reload on every settings restore.
    void initMark();
    // The view's chart type changed: a type the chart does not offer becomes its first one, the
    // strategies are rebuilt, the mark is placed anew and asks a chained peer for the position.
    void chartTypeChanged();

    QColor paintColor() const override;
    bool isMarkMovable() const override;
    void stepMark(int points) override;
    void dragMark(const QPointF& scene_pos) override;
    void requestRemove() override;

    Derived* self() { return static_cast<Derived*>(this); }

private:
    void updateMoveStrategy();
    void updateProcessStrategy();
    void updateSourceStrategy();
    void updateLabel();
    void updateCursor();
    bool isDtfChart() const;

    View* _chart_view = nullptr;
    State* _state = nullptr;
    Move* _move = nullptr;
    Process* _process = nullptr;
    Source* _source = nullptr;
};

} // namespace Abstract
} // namespace ZChart
