/*
 * Implements one SSA marker as a graphics item that keeps its data in a ZSSAMarkState record and
 * hands moving, readout and data reading to three strategy objects it owns. The constructor builds
 * the state, the move and readout strategies and the cursor. The source strategy is built only
 * inside setSeriesIdx, so stepping, dragging and re-placing do nothing until a series has been set
 * successfully. Most setters write the state, then refresh the label, strategies or cursor, then
 * emit signalUpdated. restoreSettings depends on its order: series, then frequency, then type and
 * modifier, then position and colours.
 */
#include "charts/SSA/zssamark.h"

#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/assamarkprocess.h"
#include "charts/SSA/assamarksource.h"
#include "charts/SSA/mark_move/sssamarkmovefreq.h"
#include "charts/SSA/mark_process/sssamarkprocessfreq.h"
#include "charts/SSA/mark_source/sssamarksourcescan.h"
#include "charts/SSA/mark_source/sssamarksourcetrace.h"
#include "charts/SSA/mark_source/sssamarksourcetraceholder.h"
#include "charts/SSA/ssaservicelookup.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamarkstate.h"
#include "charts/common/markcolors.h"
#include "charts/common/tmarkrules.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/zassert.h"
#include "core/managers/stm/msettings.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracesstore.h"

#include <QChart>
#include <QDebug>
#include <QGraphicsScene>
#include <QLineSeries>

#include <limits>

namespace ZChart {
namespace SSA {

// The state must exist first: readOutlineColors writes into it, and setZValue reads its z value.
ZSSAMark::ZSSAMark(ZSSAChartView* chart_view) : _chart_view(chart_view)
{
    _state = new ZSSAMarkState(this);
    readOutlineColors();
    QObject::setParent(_chart_view);
    setZValue(_state->getZValue());
    setFlags(flags() | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    if (_chart_view && _chart_view->scene())
        _chart_view->scene()->addItem(this);
    // Builds only the move and readout strategies; the source stays null here.
    createStrategies();
    updateCursor();
    if (_chart_view)
        connect(_chart_view, &ZSSAChartView::signalChangedChartType, this, &ZSSAMark::slotChangedChartType);
    // On a settings restore the profile colours are read again, and the current colour is chosen
    // again from them.
    connect(&ZCore::MSettings::instance(), &ZCore::MSettings::signalRestoreCurrentSettings, this, [this]() {
        readOutlineColors();
        updateColors();
    });
}

ZSSAMark::~ZSSAMark()
{
    // All four objects are owned by the mark and deleted together; deleting a null source is
    // harmless.
    delete _move;
    delete _process;
    delete _source;
    delete _state;
}

QString ZSSAMark::tag() const
{
    // Without a view the corner part of the tag prints corner 0.
    const int corner = _chart_view ? _chart_view->getChartArrange() : 0;
    return QStringLiteral("ZSSAMark [ %1 ][ %2 ]")
        .arg(EnumPrinter::toString(ZCommon::EChartArrangeCorners(quint32(corner))))
        .arg(_state->getIndex());
}

void ZSSAMark::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    Q_UNUSED(key)
    Q_UNUSED(payload)
}

// ---- numbering, type and modifier

qint16 ZSSAMark::getIndex() const
{
    return _state->getIndex();
}

void ZSSAMark::setIndex(qint16 index)
{
    _state->setIndex(index);
    updateLabel();
    emit signalUpdated(this);
}

bool ZSSAMark::hasSameIndex(const ZSSAMark* other) const
{
    return other && other->getIndex() == getIndex();
}

qint16 ZSSAMark::getDeltaNumber() const
{
    return _state->getDeltaNumber();
}

void ZSSAMark::setDeltaNumber(qint16 number)
{
    _state->setDeltaNumber(number);
    updateLabel();
    emit signalUpdated(this);
}

quint16 ZSSAMark::getType() const
{
    return _state->getType();
}

void ZSSAMark::setType(quint16 type)
{
    _state->setType(type);
    createStrategies();
    updateCursor();
    emit signalUpdated(this);
}

ESSAMarkModType ZSSAMark::getModType() const
{
    return ESSAMarkModType(_state->getModType());
}

void ZSSAMark::setModType(ESSAMarkModType type)
{
    _state->setModType(qint16(type));
    updateLabel();
    emit signalUpdated(this);
}

void ZSSAMark::updateLabel()
{
    QString text;
    // If labelText cannot build a text, the assertion fires and the old label stays.
    if (!labelText(quint16(_state->getModType()), _state->getIndex(), _state->getDeltaNumber(), text)) {
        Z_ASSERT(false);
        return;
    }
    setLabel(text);
}

// ---- series and strategies

quint16 ZSSAMark::getSeriesIdx() const
{
    return _state->getSeriesIdx();
}

void ZSSAMark::setSeriesIdx(quint16 idx, bool notify)
{
    // A refused index leaves the state and the source as they were, so a mark that never had a
    // series keeps a null source.
    if (!_chart_view || !_chart_view->isValidSeriesIdx(idx)) {
        qWarning().noquote() << tag() << ">> failed to set series idx: " + QString::number(idx);
        return;
    }
    // The frequency is read before the series changes, so the mark can be found at the same
    // frequency on the new series. The move strategy then updates the frequency and position from
    // that point.
    const double freq_mhz = _state->getFreq().toMHz();
    _state->setSeriesIdx(idx);
    createSource();
    _move->setPointIdx(_move->getPointIdxByFreq(freq_mhz));
    _move->updateFreq();
    _move->updatePos();
    emit signalUpdatedSeriesIdx(this);
    if (notify)
        emit signalUpdated(this);
}

void ZSSAMark::createStrategies()
{
    // Deleting null on the first call is harmless; both strategies are always rebuilt together.
    delete _move;
    delete _process;
    _move = new MarkMove::SSSAMarkMoveFreq(this);
    _process = new MarkProcess::SSSAMarkProcessFreq(this);
}

void ZSSAMark::createSource()
{
    delete _source;
    _source = nullptr;
    const quint16 series = _state->getSeriesIdx();
    // Series n maps to store entry n-1. For example, series 3 reads getTrace(2).
    if (series == 0) {
        _source = new MarkSource::SSSAMarkSourceScan(this);
        return;
    }
    // The traces store's entry decides: its holder reads this view's holder curve.
    const ZData::SSA::SSSATraces* traces = findSSATraces();
    const ZData::SSA::TrM::SSATracesStore* store = traces ? traces->getTracesStore() : nullptr;
    const ZData::SSA::TrM::SSATraceData* entry = store ? store->getTrace(series - 1) : nullptr;
    // A null entry (no traces, no store, or an index beyond the store) also gives a plain trace
    // source.
    if (entry && entry == store->getTraceHolder())
        _source = new MarkSource::SSSAMarkSourceTraceHolder(this);
    else
        _source = new MarkSource::SSSAMarkSourceTrace(this);
}

void ZSSAMark::slotChangedChartType()
{
    createStrategies();
    // A step of zero re-places the mark through the new move strategy without moving it, and only
    // when a source exists.
    if (_source)
        _move->moveBySteps(0);
    updateCursor();
    emit signalUpdated(this);
}

// ---- selection, colours, cursor

void ZSSAMark::setSelected(bool selected)
{
    // Only an actual change goes on, so repeated selection neither changes the z value nor takes
    // focus again.
    if (selected == _state->isSelected())
        return;
    _state->setSelected(selected);
    setZValue(selected ? _state->getSelectedZValue() : _state->getZValue());
    updateColors();
}

void ZSSAMark::updateColors()
{
    // Chooses between the profile and custom outline colours for the current selection state.
    _state->setColor(Abstract::resolveOutlineColor(
        _state->_default_outline_color, _state->_selected_outline_color, _state->getUseCustomOutlineColors(),
        _state->getCustomDefaultOutlineColor(), _state->getCustomSelectedOutlineColor(), _state->isSelected()));
    // A selected mark takes focus so that arrow keys and Delete reach it.
    if (_state->isSelected())
        setFocus(Qt::MouseFocusReason);
    update();
}

void ZSSAMark::setColor(const QColor& color)
{
    _state->setColor(color);
}

void ZSSAMark::readOutlineColors()
{
    AMarkItem::readOutlineColors(_state->_default_outline_color, _state->_selected_outline_color);
}

QColor ZSSAMark::paintColor() const
{
    return _state->getColor();
}

void ZSSAMark::updateCursor()
{
    if (!_chart_view)
        return;
    // The cursor shows a horizontal drag only while the state says the mark is movable.
    if (_state->isMovable())
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

// ---- position

QPointF ZSSAMark::getPos() const
{
    return _state->getPos();
}

void ZSSAMark::setChartPos(const QPointF& pos)
{
    _state->setPos(pos);
    setPos(getScenePos());
}

void ZSSAMark::updateScenePos()
{
    setPos(getScenePos());
}

QPointF ZSSAMark::getScenePos() const
{
    // A missing chart or series trips the assertions. Without a chart the origin is returned.
    // Otherwise the chart value is mapped to a chart position relative to the spectrum series,
    // then to scene coordinates.
    QtCharts::QChart* target_chart = _chart_view ? _chart_view->chart() : nullptr;
    Z_ASSERT((target_chart) != nullptr);
    QtCharts::QLineSeries* main_series = _chart_view ? _chart_view->getSpectrumSeries() : nullptr;
    Z_ASSERT((main_series) != nullptr);
    if (!target_chart)
        return QPointF(0.0, 0.0);
    return target_chart->mapToScene(target_chart->mapToPosition(_state->getPos(), main_series));
}

QString ZSSAMark::getReadoutText() const
{
    if (!_process)
        return QString();
    // Without a readout strategy the text is empty.
    return _state->getModType() == qint16(ESSAMarkModType::DELTA) ? _process->getDeltaText()
                                                                    : _process->getValueText();
}

void ZSSAMark::notifyPosChanged()
{
    emit signalChangedPos();
}

// ---- keys and drag (the shared item's rules)

bool ZSSAMark::isMarkMovable() const
{
    return _state->isMovable();
}

void ZSSAMark::stepMark(int points)
{
    // Stepping needs a source, which exists only after a successful setSeriesIdx.
    if (_source)
        _move->moveBySteps(points);
}

void ZSSAMark::dragMark(const QPointF& scene_pos)
{
    if (!_chart_view || !_source)
        return;
    // The drag snaps to the X of the nearest point on the mark's own series.
    _move->moveToFreq(_chart_view->getNearestPointX(_state->getSeriesIdx(), scene_pos));
}

void ZSSAMark::requestRemove()
{
    emit signalRequestingRemove(this);
}

// ---- settings: the keys of one marker in the array element the store has opened

void ZSSAMark::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ZSSAMark::saveSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    // The frequency is written as whole Hz, as an unsigned 64-bit value.
    settings.setValue(QStringLiteral("freq"), quint64(_state->getFreq().toWholeHz()));
    settings.setValue(QStringLiteral("type"), _state->getType());
    settings.setValue(QStringLiteral("mod_type"), quint16(_state->getModType()));
    settings.setValue(QStringLiteral("series_index"), _state->getSeriesIdx());
    Abstract::MarkRules::writeOutlineColorKeys(*_state, settings);
}

void ZSSAMark::restoreSettings(const ZCore::ZSettings& settings)
{
    using Abstract::MarkRules::readUnsigned;
    qInfo().noquote() << tag() << ">> restoreSettings..";
    // With notify false, restoring the series emits signalUpdatedSeriesIdx but not signalUpdated.
    setSeriesIdx(quint16(readUnsigned(settings, QStringLiteral("series_index"), 0xFFFF, 0)), false);
    // A series the view does not have (after the warning): the marker reads the live spectrum.
    if (!_source)
        setSeriesIdx(0, false);
    // The frequency is set after the source exists, so moveToStoredFreq can place the mark on the
    // restored series.
    _state->setFreq(ZCommon::TFrequency::fromHz(
        double(readUnsigned(settings, QStringLiteral("freq"), std::numeric_limits<quint64>::max(), 0))));
    if (_source)
        _move->moveToStoredFreq();
    // Without a view, END is passed as the chart type to readMarkType.
    const ESSAChartType chart_type = _chart_view ? _chart_view->getChartType() : ESSAChartType::END;
    // setType rebuilds the move and readout strategies, so the position is updated again below
    // with the new ones.
    setType(quint16(Abstract::MarkRules::readMarkType<ZSSAChartConfig, ESSAMarkType>(tag(), chart_type, settings)));
    setModType(Abstract::MarkRules::readModType<ESSAMarkModType>(tag(), settings));
    if (_source)
        _move->updatePos();
    Abstract::MarkRules::readOutlineColorKeys(*_state, settings);
    // The colour is chosen again after the custom colour keys have been read.
    updateColors();
}

} // namespace SSA
} // namespace ZChart
