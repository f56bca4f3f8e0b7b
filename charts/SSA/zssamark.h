#pragma once

// ZChart::SSA::ZSSAMark — one marker on an SSA spectrum chart: a triangle pointing down at a point
// of one series (0 the live spectrum, n the n-th entry of the view's trace list: a stored trace or
// the trace holder), labelled "M<n>", "R" or "D<n>" above it. The user drags it with the left
// button and steps it with the arrow keys (a held key speeds up every 1250 ms); Delete or Backspace
// asks for its removal when released. Drawing, label geometry, keys and drag are the shared mark
// item's (charts/common/amarkitem.h).
//
// It owns its record (ZSSAMarkState) and three strategies: move (SSSAMarkMoveFreq), readout
// (SSSAMarkProcessFreq) and source, chosen by the traces store's entry under its series: the live
// scan for series 0, the view's holder curve when the entry is the store's trace holder, the stored
// trace otherwise (an index beyond the store gives a trace source without a trace, which reads
// nothing). A series the view does not have is refused with a warning.
//
// It is a QObject child of its view and an item of the view's scene; the view's marks store creates,
// numbers, selects and deletes it; the readout table shows its texts and re-places it; the SSA mark
// toolbox edits it. SSA marks are not coupled across views.
//
// Settings (the array element the store has opened): "freq" (Hz), "type", "mod_type" (NONE as
// 65535), "series_index", "use_custom_outline_colors" and, with custom colours, the two colours.
// The profile group "Marks" holds the outline colours of every mark.

#include "charts/SSA/ssachartenums.h"
#include "charts/common/amarkitem.h"

#include <QPointF>
#include <QString>

namespace ZChart {
namespace SSA {

class ASSAMarkMove;
class ASSAMarkProcess;
class ASSAMarkSource;
class ZSSAChartView;
class ZSSAMarkState;

class ZSSAMark : public Abstract::AMarkItem
{
    Q_OBJECT

public:
    explicit ZSSAMark(ZSSAChartView* chart_view);
    ~ZSSAMark() override;

    // "ZSSAMark [ <corner> ][ <index> ]".
    QString tag() const override;
    // A marker writes no defaults.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;
    // SSA marks take no notifications.
    void onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload) override;

    ZSSAChartView* getChartView() const { return _chart_view; }
    ZSSAMarkState* getState() const { return _state; }
    ASSAMarkMove* getMoveStrategy() const { return _move; }
    ASSAMarkProcess* getProcessStrategy() const { return _process; }
    // Null until the first successful setSeriesIdx.
    ASSAMarkSource* getSourceStrategy() const { return _source; }

    qint16 getIndex() const;
    void setIndex(qint16 index);
    // False for null.
    bool hasSameIndex(const ZSSAMark* other) const;
    qint16 getDeltaNumber() const;
    void setDeltaNumber(qint16 number);
    quint16 getType() const;
    // Rebuilds the move and readout strategies and the cursor; the mark is not moved.
    void setType(quint16 type);
    ESSAMarkModType getModType() const;
    void setModType(ESSAMarkModType type);
    quint16 getSeriesIdx() const;
    // See the header comment; keeps the frequency and finds its point on the new series.
    void setSeriesIdx(quint16 idx, bool notify);
    // z value and colour follow; only a change acts.
    void setSelected(bool selected);
    void updateColors();
    // The colour of the moment, without repainting.
    void setColor(const QColor& color);
    // "default_outline_color" / "selected_outline_color" of the profile group "Marks".
    void readOutlineColors();

    QPointF getPos() const;
    // Stores the chart position and moves the item onto its scene position.
    void setChartPos(const QPointF& pos);
    void updateScenePos();
    // The chart position mapped to the scene with the view's live spectrum as reference series.
    QPointF getScenePos() const;
    // The delta readout for a DELTA mark, the value readout otherwise.
    QString getReadoutText() const;

    void notifyPosChanged() override;

Q_SIGNALS:
    void signalUpdated(ZChart::SSA::ZSSAMark* target_mark);
    void signalUpdatedSeriesIdx(ZChart::SSA::ZSSAMark* target_mark);
    void signalChangedPos();
    void signalRequestingRemove(ZChart::SSA::ZSSAMark* target_mark);

public Q_SLOTS:
    void slotChangedChartType();

protected:
    QColor paintColor() const override;
    bool isMarkMovable() const override;
    void stepMark(int points) override;
    void dragMark(const QPointF& scene_pos) override;
    void requestRemove() override;

private:
    void createStrategies();
    void createSource();
    void updateLabel();
    void updateCursor();

    ZSSAChartView* _chart_view = nullptr;
    ZSSAMarkState* _state = nullptr;
    ASSAMarkMove* _move = nullptr;
    ASSAMarkProcess* _process = nullptr;
    ASSAMarkSource* _source = nullptr;
};

} // namespace SSA
} // namespace ZChart
