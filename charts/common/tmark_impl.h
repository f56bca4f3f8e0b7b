/*
 * Defines each member of the generic mark template that a vector chart class instantiates for its
 * own traits. The derived constructor calls initMark, which creates the state record first, then
 * attaches the mark to its view and scene and builds the move and readout strategies from the
 * view's chart type. The source strategy is only created by setSeriesIdx. Setters write the state,
 * rebuild what depends on it and emit the derived class's signals through self(). Chaining,
 * colours, selection and the saving and restoring of settings are handed to MarkRules, and the
 * mark owns and deletes all four objects it creates.
 */
#pragma once

// The member definitions of ZChart::Abstract::TMark. Included only by the source file of a class's
// mark, which instantiates the template explicitly (its types are complete there).

#include "charts/common/tmark.h"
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
namespace Abstract {

template <typename T>
TMark<T>::TMark(View* chart_view) : _chart_view(chart_view)
{
}

template <typename T>
void TMark<T>::initMark()
{
    // The state must exist first, because the colour reload and the strategy and cursor updates
    // below all read from or write into it.
    _state = new State(self());
    reloadOutlineColors();
    // Making the view the QObject parent ties the mark's lifetime to the view's.
    QObject::setParent(_chart_view);
    setZValue(_state->getZDefault());
    setFlags(flags() | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    if (_chart_view && _chart_view->scene())
        _chart_view->scene()->addItem(this);
    updateMoveStrategy();
    updateProcessStrategy();
    updateCursor();
    // With this mark as context object, Qt drops the connection once the mark is destroyed, so the
    // lambda never runs on a deleted mark.
    QObject::connect(&ZCore::MSettings::instance(), &ZCore::MSettings::signalRestoreCurrentSettings, this, [this]() {
        reloadOutlineColors();
        updateColors();
    });
}

template <typename T>
TMark<T>::~TMark()
{
    // Each mark owns its strategies and state; _source can still be null if setSeriesIdx never
    // ran, and deleting null does nothing.
    delete _move;
    delete _process;
    delete _source;
    delete _state;
}

template <typename T>
QString TMark<T>::tag() const
{
    // Corners 0..3 are printed by enum name, and any other value as a number, e.g. -1 when there
    // is no view.
    const int corner = _chart_view ? _chart_view->getChartArrange() : -1;
    const QString corner_text = corner >= 0 && corner <= 3
                                    ? EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner)))
                                    : QString::number(corner);
    return QStringLiteral("%1 [ %2 ][ %3 ]").arg(QLatin1String(T::NAME), corner_text).arg(_state->getIndex());
}

template <typename T>
typename TMark<T>::MarkType TMark<T>::getType() const
{
    return _state->getType();
}

template <typename T>
typename TMark<T>::ModType TMark<T>::getModType() const
{
    return _state->getModType();
}

template <typename T>
quint16 TMark<T>::getSeriesIdx() const
{
    return _state->getSeriesIdx();
}

template <typename T>
bool TMark<T>::isChained() const
{
    return _state->isChained();
}

template <typename T>
qint16 TMark<T>::getIndex() const
{
    return _state->getIndex();
}

template <typename T>
bool TMark<T>::hasSameIndex(const Derived* other) const
{
    return other && other->getIndex() == getIndex();
}

template <typename T>
QPointF TMark<T>::getValuePoint() const
{
    return _state->getValuePoint();
}

template <typename T>
QString TMark<T>::getReadoutText() const
{
    if (!_process)
        return QString();
    // Yields an empty text only while no readout strategy exists.
    return _state->getModType() == ModType::DELTA ? _process->getDeltaText() : _process->getText();
}

template <typename T>
void TMark<T>::setType(MarkType type)
{
    _state->setType(type);
    // The strategies are rebuilt because they are chosen by the chart type, and each new one is
    // built for the mark with its new type.
    updateMoveStrategy();
    updateProcessStrategy();
    updateCursor();
    emit self()->signalUpdated(self());
}

template <typename T>
void TMark<T>::setModType(ModType type)
{
    _state->setModType(type);
    updateLabel();
    emit self()->signalUpdated(self());
}

template <typename T>
void TMark<T>::setIndex(qint16 index)
{
    _state->setIndex(index);
    updateLabel();
    emit self()->signalUpdated(self());
}

template <typename T>
void TMark<T>::setDeltaNumber(qint16 number)
{
    _state->setDeltaNumber(number);
    updateLabel();
    emit self()->signalUpdated(self());
}

template <typename T>
void TMark<T>::setSeriesIdx(quint16 idx, bool emit_updated)
{
    // An index the view rejects leaves the state, the source strategy and the signals untouched.
    if (!_chart_view || !_chart_view->isValidSeriesIdx(idx)) {
        qWarning().noquote() << tag() << ">> failed to set series idx: " + QString::number(idx);
        return;
    }
    _state->setSeriesIdx(idx);
    updateSourceStrategy();
    // signalUpdatedSeriesIdx is always emitted; the general signalUpdated only when the caller
    // asks for it.
    emit self()->signalUpdatedSeriesIdx(self());
    if (emit_updated)
        emit self()->signalUpdated(self());
}

template <typename T>
bool TMark<T>::isDtfChart() const
{
    using ChartType = decltype(_chart_view->getChartType());
    // Without a view this is false, so the frequency strategies are chosen.
    return _chart_view && _chart_view->getChartType() == ChartType::DTF;
}

template <typename T>
void TMark<T>::updateMoveStrategy()
{
    // The old strategy is deleted and the pointer cleared before the new one is built.
    delete _move;
    _move = nullptr;
    if (isDtfChart())
        _move = new typename T::DtfMove(self());
    else
        _move = new typename T::FreqMove(self());
}

template <typename T>
void TMark<T>::updateProcessStrategy()
{
    delete _process;
    _process = nullptr;
    if (isDtfChart())
        _process = new typename T::DtfProcess(self());
    else
        _process = new typename T::FreqProcess(self());
}

template <typename T>
void TMark<T>::updateSourceStrategy()
{
    delete _source;
    _source = nullptr;
    // Series 0 reads the live scan; any other index reads a stored trace.
    if (_state->getSeriesIdx() != 0)
        _source = new typename T::TraceSource(self());
    else
        _source = new typename T::ScanSource(self());
}

template <typename T>
void TMark<T>::chartTypeChanged()
{
    if (!_chart_view)
        return;
    const QVector<MarkType> types = T::Config::getMarkTypes(_chart_view->getChartType());
    // An empty type list keeps the current type, so only the strategies are rebuilt.
    if (types.contains(_state->getType()) || types.isEmpty()) {
        updateMoveStrategy();
        updateProcessStrategy();
    } else {
        // setType emits signalUpdated itself, so this branch emits it twice in all.
        setType(types.first());
    }
    // A step of zero lets the new move strategy place the mark again on the new chart type.
    _move->moveByStep(0);
    updateCursor();
    emit self()->signalUpdated(self());
    requestSyncPos();
}

template <typename T>
void TMark<T>::updateLabel()
{
    QString text;
    // If labelText rejects the combination, the assertion fires and the existing label stays
    // unchanged.
    if (!labelText(quint16(_state->getModType()), _state->getIndex(), _state->getDeltaNumber(), text)) {
        Z_ASSERT(false);
        return;
    }
    setLabel(text);
}

template <typename T>
QColor TMark<T>::paintColor() const
{
    return _state->getOutlineColor();
}

template <typename T>
void TMark<T>::setValuePoint(const QPointF& point)
{
    _state->setValuePoint(point);
    setPos(getScenePos());
}

template <typename T>
QPointF TMark<T>::getScenePos() const
{
    QtCharts::QChart* target_chart = _chart_view ? _chart_view->chart() : nullptr;
    // When assertions do not stop the program, the test below still returns the origin instead of
    // dereferencing null.
    Z_ASSERT((target_chart) != nullptr);
    QtCharts::QLineSeries* main_series = _chart_view ? _chart_view->getLiveSeries() : nullptr;
    Z_ASSERT((main_series) != nullptr);
    if (!target_chart || !main_series)
        return QPointF(0.0, 0.0);
    // The value point is always mapped through the live series' axes, even when the mark sits on a
    // stored trace.
    return target_chart->mapToScene(target_chart->mapToPosition(_state->getValuePoint(), main_series));
}

template <typename T>
void TMark<T>::updateCursor()
{
    if (!_chart_view)
        return;
    // A mark that cannot be moved shows no resize cursor; circular charts can be dragged in two
    // dimensions, the others only along X.
    if (!_state->isMovable())
        unsetCursor();
    else if (_chart_view->isCircularChart())
        setCursor(Qt::SizeAllCursor);
    else
        setCursor(Qt::SizeHorCursor);
}

template <typename T>
void TMark<T>::updateColors()
{
    MarkRules::updateColors(self());
}

template <typename T>
void TMark<T>::setOutlineColor(const QColor& color)
{
    _state->setOutlineColor(color);
    // update() repaints the item, since paintColor reads this outline colour.
    update();
}

template <typename T>
void TMark<T>::setMarkSelected(bool selected)
{
    MarkRules::setMarkSelected(self(), selected);
}

template <typename T>
void TMark<T>::reloadOutlineColors()
{
    // Writes straight into the state's two outline fields, which the initMark order requires to
    // exist.
    readOutlineColors(_state->_default_outline_color, _state->_selected_outline_color);
}

// ---- keys, drag, coupling

template <typename T>
bool TMark<T>::isMarkMovable() const
{
    return _state->isMovable();
}

template <typename T>
void TMark<T>::stepMark(int points)
{
    _move->moveByStep(points);
}

template <typename T>
void TMark<T>::dragMark(const QPointF& scene_pos)
{
    if (!_chart_view)
        return;
    // The traits turn the scene position into the X of the nearest point on the mark's own series,
    // and the move strategy applies it.
    _move->moveToValue(T::valueAt(_chart_view, _state->getSeriesIdx(), scene_pos));
}

template <typename T>
void TMark<T>::requestRemove()
{
    emit self()->signalRequestingRemove(self());
}

template <typename T>
void TMark<T>::notifyPosChanged()
{
    emit self()->signalChangedPos();
    // The local signal goes out before the chain peers are told, so this view handles the move
    // first.
    notifyChainMove();
}

template <typename T>
void TMark<T>::setChained(bool chained)
{
    MarkRules::setChained(self(), chained);
}

template <typename T>
void TMark<T>::notifyChainMove()
{
    MarkRules::notifyChainMove(self());
}

template <typename T>
void TMark<T>::requestSyncPos()
{
    MarkRules::requestSyncPos(self());
}

template <typename T>
void TMark<T>::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    MarkRules::onChainNotification(self(), key, payload);
}

// ---- settings: the keys of one mark in the array element the marks store has opened

template <typename T>
void TMark<T>::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings);
}

template <typename T>
void TMark<T>::saveSettings(ZCore::ZSettings& settings)
{
    qDebug().noquote() << tag() << ">> saveSettings..";
    MarkRules::saveMark(self(), settings);
}

template <typename T>
void TMark<T>::restoreSettings(const ZCore::ZSettings& settings)
{
    qDebug().noquote() << tag() << ">> restoreSettings..";
    // The class's config and both move types are passed along, so the rules can check a restored
    // type and place the mark as this chart type needs.
    MarkRules::restoreMark<typename T::Config, typename T::FreqMove, typename T::DtfMove>(self(), settings);
}

} // namespace Abstract
} // namespace ZChart
