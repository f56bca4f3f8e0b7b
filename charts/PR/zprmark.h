#pragma once

// ZChart::PR::ZPRMark — one marker on a PR chart view: a triangle pointing down at a point of a
// displayed series, labelled "M<n>", "R" or "D<n>" above it. The user selects it, drags it with the
// left mouse button and steps it with the arrow keys (a held key speeds up every 1.25 s); Delete or
// Backspace asks for its removal when released.
//
// The mark owns its record (ZPRMarkState) and three strategies: move (SPRMarkMoveFreq or
// SPRMarkMoveDTF, by the view's chart type), readout (SPRMarkProcessFreq or SPRMarkProcessDTF) and
// source (SPRMarkSourceScan on series 0, SPRMarkSourceTrace on a stored trace). It rebuilds them
// when its type, the view's chart type or scan channel, or its series changes.
//
// It is a QObject child of its view and an item of the view's scene. The marks store of the view
// creates, numbers, selects and deletes marks; the marks table shows their readouts; the mark toolbox
// edits them. Coupled (chained) marks of the same index on different views follow each other through
// the notification bus (CHARTS 2 and 3, payloads in prmarkntf.h); the mark is the listener side.
//
// Settings: saveSettings/restoreSettings work in the array element the marks store has opened. The
// profile group "Marks" holds the default and selected outline colours shared by every PR mark.
// Drawing, keys, drag and the outline colours come from the shared mark item (AMarkItem); the
// settings keys and the coupling rules from MarkRules (charts/common/tmarkrules.h).

#include "charts/PR/prchartenums.h"
#include "charts/common/amarkitem.h"

#include <QPointF>
#include <QString>

namespace ZChart {
namespace PR {

class APRMarkMove;
class APRMarkProcess;
class APRMarkSource;
class ZPRChartView;
class ZPRMarkState;

class ZPRMark : public Abstract::AMarkItem
{
    Q_OBJECT

public:
    explicit ZPRMark(ZPRChartView* chart_view);
    ~ZPRMark() override;

    // "ZPRMark [ <corner> ][ <index> ]".
    QString tag() const override;
    // A mark writes no defaults.
    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload) override;

    ZPRChartView* getChartView() const { return _chart_view; }
    ZPRMarkState* getState() const { return _state; }
    APRMarkMove* getMoveStrategy() const { return _move; }
    APRMarkProcess* getProcessStrategy() const { return _process; }
    // Null until the first setSeriesIdx.
    APRMarkSource* getSourceStrategy() const { return _source; }

    EPRMarkType getType() const;
    EPRMarkModType getModType() const;
    quint16 getSeriesIdx() const;
    bool isChained() const;
    qint16 getIndex() const;
    bool hasSameIndex(const ZPRMark* other) const;
    QPointF getValuePoint() const;
    // The delta readout for a DELTA mark, the own readout otherwise.
    QString getReadoutText() const;

    // Type: rebuilds the move and readout strategies and the cursor; the mark is not moved.
    void setType(EPRMarkType type);
    void setModType(EPRMarkModType type);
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

Q_SIGNALS:
    void signalUpdated(ZChart::PR::ZPRMark* target_mark);
    void signalUpdatedSeriesIdx(ZChart::PR::ZPRMark* target_mark);
    void signalChangedPos();
    void signalRequestingRemove(ZChart::PR::ZPRMark* target_mark);

public Q_SLOTS:
    void slotChangedScanChannel();

protected:
    QColor paintColor() const override;
    bool isMarkMovable() const override;
    void stepMark(int points) override;
    void dragMark(const QPointF& scene_pos) override;
    void requestRemove() override;

private:
    void updateMoveStrategy();
    void updateProcessStrategy();
    void updateSourceStrategy();
    void updateLabel();
    void updateCursor();

    ZPRChartView* _chart_view = nullptr;
    ZPRMarkState* _state = nullptr;
    APRMarkMove* _move = nullptr;
    APRMarkProcess* _process = nullptr;
    APRMarkSource* _source = nullptr;
};

} // namespace PR
} // namespace ZChart
