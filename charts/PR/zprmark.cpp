#include "charts/PR/zprmark.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/aprmarkprocess.h"
#include "charts/PR/aprmarksource.h"
#include "charts/PR/mark_move/sprmarkmovedtf.h"
#include "charts/PR/mark_move/sprmarkmovefreq.h"
#include "charts/PR/mark_process/sprmarkprocessdtf.h"
#include "charts/PR/mark_process/sprmarkprocessfreq.h"
#include "charts/PR/mark_source/sprmarksourcescan.h"
#include "charts/PR/mark_source/sprmarksourcetrace.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/tmarkrules.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/managers/stm/msettings.h"

#include <QChart>
#include <QDebug>
#include <QGraphicsScene>
#include <QLineSeries>

namespace ZChart {
namespace PR {

ZPRMark::ZPRMark(ZPRChartView* chart_view) : _chart_view(chart_view)
{
    _state = new ZPRMarkState(this);
    reloadOutlineColors();
    QObject::setParent(chart_view);
    setZValue(_state->getZDefault());
    setFlags(flags() | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    if (_chart_view && _chart_view->scene())
        _chart_view->scene()->addItem(this);

    updateMoveStrategy();
    updateProcessStrategy();
    updateCursor();

    if (_chart_view) {
        connect(_chart_view, &ZPRChartView::signalChangedScanChannel, this, &ZPRMark::slotChangedScanChannel);
        connect(_chart_view, &ZPRChartView::signalChangedChartType, this, &ZPRMark::slotChangedScanChannel);
    }
    connect(&ZCore::MSettings::instance(), &ZCore::MSettings::signalRestoreCurrentSettings, this, [this]() {
        reloadOutlineColors();
        updateColors();
    });
}

ZPRMark::~ZPRMark()
{
    delete _move;
    delete _process;
    delete _source;
    delete _state;
}

QString ZPRMark::tag() const
{
    const int corner = _chart_view ? _chart_view->getChartArrange() : -1;
    const QString corner_text = corner >= 0 && corner <= 3
                                    ? EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner)))
                                    : QString::number(corner);
    return QStringLiteral("ZPRMark [ %1 ][ %2 ]").arg(corner_text).arg(_state->getIndex());
}

EPRMarkType ZPRMark::getType() const
{
    return _state->getType();
}

EPRMarkModType ZPRMark::getModType() const
{
    return _state->getModType();
}

quint16 ZPRMark::getSeriesIdx() const
{
    return _state->getSeriesIdx();
}

bool ZPRMark::isChained() const
{
    return _state->isChained();
}

qint16 ZPRMark::getIndex() const
{
    return _state->getIndex();
}

bool ZPRMark::hasSameIndex(const ZPRMark* other) const
{
    return other && other->getIndex() == getIndex();
}

QPointF ZPRMark::getValuePoint() const
{
    return _state->getValuePoint();
}

QString ZPRMark::getReadoutText() const
{
    if (!_process)
        return QString();
    return _state->getModType() == EPRMarkModType::DELTA ? _process->getDeltaText() : _process->getText();
}

void ZPRMark::setType(EPRMarkType type)
{
    _state->setType(type);
    updateMoveStrategy();
    updateProcessStrategy();
    updateCursor();
    emit signalUpdated(this);
}

void ZPRMark::setModType(EPRMarkModType type)
{
    _state->setModType(type);
    updateLabel();
    emit signalUpdated(this);
}

void ZPRMark::setIndex(qint16 index)
{
    _state->setIndex(index);
    updateLabel();
    emit signalUpdated(this);
}

void ZPRMark::setDeltaNumber(qint16 number)
{
    _state->setDeltaNumber(number);
    updateLabel();
    emit signalUpdated(this);
}

void ZPRMark::setSeriesIdx(quint16 idx, bool emit_updated)
{
    if (!_chart_view || !_chart_view->isValidSeriesIdx(idx)) {
        qWarning().noquote() << tag() << ">> failed to set series idx: " + QString::number(idx);
        return;
    }
    _state->setSeriesIdx(idx);
    updateSourceStrategy();
    emit signalUpdatedSeriesIdx(this);
    if (emit_updated)
        emit signalUpdated(this);
}

void ZPRMark::updateMoveStrategy()
{
    delete _move;
    _move = nullptr;
    if (_chart_view && _chart_view->getChartType() == EPRChartType::DTF)
        _move = new MarkMove::SPRMarkMoveDTF(this);
    else
        _move = new MarkMove::SPRMarkMoveFreq(this);
}

void ZPRMark::updateProcessStrategy()
{
    delete _process;
    _process = nullptr;
    if (_chart_view && _chart_view->getChartType() == EPRChartType::DTF)
        _process = new MarkProcess::SPRMarkProcessDTF(this);
    else
        _process = new MarkProcess::SPRMarkProcessFreq(this);
}

void ZPRMark::updateSourceStrategy()
{
    delete _source;
    _source = nullptr;
    if (_state->getSeriesIdx() != 0)
        _source = new MarkSource::SPRMarkSourceTrace(this);
    else
        _source = new MarkSource::SPRMarkSourceScan(this);
}

void ZPRMark::slotChangedScanChannel()
{
    if (!_chart_view)
        return;
    const QVector<EPRMarkType> types = ZPRChartConfig::getMarkTypes(_chart_view->getChartType());
    if (types.contains(_state->getType()) || types.isEmpty()) {
        updateMoveStrategy();
        updateProcessStrategy();
    } else {
        setType(types.first());
    }
    _move->moveByStep(0);
    updateCursor();
    emit signalUpdated(this);
    requestSyncPos();
}

// ---- label, geometry and painting

void ZPRMark::updateLabel()
{
    QString text;
    if (!labelText(quint16(_state->getModType()), _state->getIndex(), _state->getDeltaNumber(), text)) {
        Z_ASSERT(false);
        return;
    }
    setLabel(text);
}

QColor ZPRMark::paintColor() const
{
    return _state->getOutlineColor();
}

void ZPRMark::setValuePoint(const QPointF& point)
{
    _state->setValuePoint(point);
    setPos(getScenePos());
}

QPointF ZPRMark::getScenePos() const
{
    QtCharts::QChart* target_chart = _chart_view ? _chart_view->chart() : nullptr;
    Z_ASSERT((target_chart) != nullptr);
    QtCharts::QLineSeries* main_series = _chart_view ? _chart_view->getMainSeries() : nullptr;
    Z_ASSERT((main_series) != nullptr);
    if (!target_chart || !main_series)
        return QPointF(0.0, 0.0);
    return target_chart->mapToScene(target_chart->mapToPosition(_state->getValuePoint(), main_series));
}

// ---- cursor, colours, selection

void ZPRMark::updateCursor()
{
    if (!_chart_view)
        return;
    if (!_state->isMovable())
        unsetCursor();
    else if (_chart_view->isCircularChart())
        setCursor(Qt::SizeAllCursor);
    else
        setCursor(Qt::SizeHorCursor);
}

void ZPRMark::updateColors()
{
    Abstract::MarkRules::updateColors(this);
}

void ZPRMark::setOutlineColor(const QColor& color)
{
    _state->setOutlineColor(color);
    update();
}

void ZPRMark::setMarkSelected(bool selected)
{
    Abstract::MarkRules::setMarkSelected(this, selected);
}

void ZPRMark::reloadOutlineColors()
{
    readOutlineColors(_state->_default_outline_color, _state->_selected_outline_color);
}

} // namespace PR
} // namespace ZChart
