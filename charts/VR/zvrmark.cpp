#include "charts/VR/zvrmark.h"

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/avrmarkprocess.h"
#include "charts/VR/avrmarksource.h"
#include "charts/VR/mark_move/svrmarkmovedtf.h"
#include "charts/VR/mark_move/svrmarkmovefreq.h"
#include "charts/VR/mark_process/svrmarkprocessdtf.h"
#include "charts/VR/mark_process/svrmarkprocessfreq.h"
#include "charts/VR/mark_source/svrmarksourcescan.h"
#include "charts/VR/mark_source/svrmarksourcetrace.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmarkstate.h"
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
namespace VR {

ZVRMark::ZVRMark(ZVRChartView* chart_view) : _chart_view(chart_view)
{
    _state = new ZVRMarkState(this);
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
        connect(_chart_view, &ZVRChartView::signalChangedChartType, this, &ZVRMark::slotChangedChartType);
    }
    connect(&ZCore::MSettings::instance(), &ZCore::MSettings::signalRestoreCurrentSettings, this, [this]() {
        reloadOutlineColors();
        updateColors();
    });
}

ZVRMark::~ZVRMark()
{
    delete _move;
    delete _process;
    delete _source;
    delete _state;
}

QString ZVRMark::tag() const
{
    const int corner = _chart_view ? _chart_view->getChartArrange() : -1;
    const QString corner_text = corner >= 0 && corner <= 3
                                    ? EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner)))
                                    : QString::number(corner);
    return QStringLiteral("ZVRMark [ %1 ][ %2 ]").arg(corner_text).arg(_state->getIndex());
}

EVRMarkType ZVRMark::getType() const
{
    return _state->getType();
}

EVRMarkModType ZVRMark::getModType() const
{
    return _state->getModType();
}

quint16 ZVRMark::getSeriesIdx() const
{
    return _state->getSeriesIdx();
}

bool ZVRMark::isChained() const
{
    return _state->isChained();
}

qint16 ZVRMark::getIndex() const
{
    return _state->getIndex();
}

bool ZVRMark::hasSameIndex(const ZVRMark* other) const
{
    return other && other->getIndex() == getIndex();
}

QPointF ZVRMark::getValuePoint() const
{
    return _state->getValuePoint();
}

QString ZVRMark::getReadoutText() const
{
    if (!_process)
        return QString();
    return _state->getModType() == EVRMarkModType::DELTA ? _process->getDeltaText() : _process->getText();
}

void ZVRMark::setType(EVRMarkType type)
{
    _state->setType(type);
    updateMoveStrategy();
    updateProcessStrategy();
    updateCursor();
    emit signalUpdated(this);
}

void ZVRMark::setModType(EVRMarkModType type)
{
    _state->setModType(type);
    updateLabel();
    emit signalUpdated(this);
}

void ZVRMark::setIndex(qint16 index)
{
    _state->setIndex(index);
    updateLabel();
    emit signalUpdated(this);
}

void ZVRMark::setDeltaNumber(qint16 number)
{
    _state->setDeltaNumber(number);
    updateLabel();
    emit signalUpdated(this);
}

void ZVRMark::setSeriesIdx(quint16 idx, bool emit_updated)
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

void ZVRMark::updateMoveStrategy()
{
    delete _move;
    _move = nullptr;
    if (_chart_view && _chart_view->getChartType() == EVRChartType::DTF)
        _move = new MarkMove::SVRMarkMoveDTF(this);
    else
        _move = new MarkMove::SVRMarkMoveFreq(this);
}

void ZVRMark::updateProcessStrategy()
{
    delete _process;
    _process = nullptr;
    if (_chart_view && _chart_view->getChartType() == EVRChartType::DTF)
        _process = new MarkProcess::SVRMarkProcessDTF(this);
    else
        _process = new MarkProcess::SVRMarkProcessFreq(this);
}

void ZVRMark::updateSourceStrategy()
{
    delete _source;
    _source = nullptr;
    if (_state->getSeriesIdx() != 0)
        _source = new MarkSource::SVRMarkSourceTrace(this);
    else
        _source = new MarkSource::SVRMarkSourceScan(this);
}

void ZVRMark::slotChangedChartType()
{
    if (!_chart_view)
        return;
    const QVector<EVRMarkType> types = ZVRChartConfig::getMarkTypes(_chart_view->getChartType());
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

void ZVRMark::updateLabel()
{
    QString text;
    if (!labelText(quint16(_state->getModType()), _state->getIndex(), _state->getDeltaNumber(), text)) {
        Z_ASSERT(false);
        return;
    }
    setLabel(text);
}

QColor ZVRMark::paintColor() const
{
    return _state->getOutlineColor();
}

void ZVRMark::setValuePoint(const QPointF& point)
{
    _state->setValuePoint(point);
    setPos(getScenePos());
}

QPointF ZVRMark::getScenePos() const
{
    QtCharts::QChart* target_chart = _chart_view ? _chart_view->chart() : nullptr;
    Z_ASSERT((target_chart) != nullptr);
    QtCharts::QLineSeries* main_series = _chart_view ? _chart_view->getLiveSeries() : nullptr;
    Z_ASSERT((main_series) != nullptr);
    if (!target_chart || !main_series)
        return QPointF(0.0, 0.0);
    return target_chart->mapToScene(target_chart->mapToPosition(_state->getValuePoint(), main_series));
}

// ---- cursor, colours, selection

void ZVRMark::updateCursor()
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

void ZVRMark::updateColors()
{
    Abstract::MarkRules::updateColors(this);
}

void ZVRMark::setOutlineColor(const QColor& color)
{
    _state->setOutlineColor(color);
    update();
}

void ZVRMark::setMarkSelected(bool selected)
{
    Abstract::MarkRules::setMarkSelected(this, selected);
}

void ZVRMark::reloadOutlineColors()
{
    readOutlineColors(_state->_default_outline_color, _state->_selected_outline_color);
}

} // namespace VR
} // namespace ZChart
