#include "charts/SSA/mark_move/sssamarkmovefreq.h"

#include "charts/SSA/assamarkprocess.h"
#include "charts/SSA/assamarksource.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "charts/SSA/zssamarkstate.h"
#include "charts/common/markindex.h"

#include <QValueAxis>

#include <cmath>

namespace ZChart {
namespace SSA {
namespace MarkMove {

void SSSAMarkMoveFreq::updatePos()
{
    ASSAMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return;
    _target_mark->setChartPos(source->getChartPoint(_target_mark->getState()->getPointIdx()));
    updateVisibility();
    if (ASSAMarkProcess* process = _target_mark->getProcessStrategy())
        process->updateDelta();
}

void SSSAMarkMoveFreq::moveToStoredFreq()
{
    setPointIdx(getPointIdxByFreq(_target_mark->getState()->getFreq().toMHz()));
}

void SSSAMarkMoveFreq::updateFreq()
{
    ASSAMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return;
    const double mhz = double(source->getPoint(_target_mark->getState()->getPointIdx()).frequency);
    _target_mark->getState()->setFreq(ZCommon::TFrequency::fromHz(1000000.0 * mhz));
}

bool SSSAMarkMoveFreq::isInsideAxes()
{
    const QtCharts::QValueAxis* axis_x = _chart_view ? _chart_view->getAxisX() : nullptr;
    const QtCharts::QValueAxis* axis_y = _chart_view ? _chart_view->getAxisY() : nullptr;
    if (!axis_x || !axis_y)
        return false;
    const ZSSAMarkState* state = _target_mark->getState();
    return MarkIndex::isInArea(state->getPos(), axis_x->min(), axis_x->max(), axis_y->min(), axis_y->max(),
                               state->getAxisMargins());
}

void SSSAMarkMoveFreq::updateVisibility()
{
    const ZSSAMarksStore* store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    _target_mark->setVisible(store && store->areMarksVisible() && isInsideAxes());
}

int SSSAMarkMoveFreq::getPointIdxByFreq(double freq_mhz)
{
    ASSAMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return 0;
    const int points = source->getPointsCount();
    int idx = MarkIndex::nearestFreqIdx(freq_mhz, source->getStartMHz(), source->getStopMHz(), points);
    // The instrument reports the frequency of every point it measured, and those need not lie on the
    // range's even grid (the last slice of a sweep, capped at the range's stop, spreads its points a
    // little differently). The grid gives the first guess; the measured points decide, so that a
    // marker saved at its point's frequency comes back on the same point. Equal distances on both
    // sides take the higher point, as the grid does.
    if (!std::isfinite(freq_mhz) || !source->isValidPointIdx(idx))
        return idx;
    auto freqAt = [source](int i) { return double(source->getPoint(i).frequency); };
    auto distance = [&](int i) { return std::fabs(freqAt(i) - freq_mhz); };
    while (idx + 1 < points && source->isValidPointIdx(idx + 1)
           && (distance(idx + 1) < distance(idx) || (distance(idx + 1) == distance(idx) && freqAt(idx + 1) > freqAt(idx))))
        ++idx;
    while (idx > 0 && source->isValidPointIdx(idx - 1) && distance(idx - 1) < distance(idx))
        --idx;
    return idx;
}

void SSSAMarkMoveFreq::setPointIdx(int idx)
{
    ASSAMarkSource* source = _target_mark->getSourceStrategy();
    _target_mark->getState()->setPointIdx(MarkIndex::clampIdx(idx, source ? source->getPointsCount() : 0));
}

void SSSAMarkMoveFreq::moveBySteps(int steps)
{
    setPointIdx(_target_mark->getState()->getPointIdx() + steps);
    updateFreq();
    updatePos();
}

void SSSAMarkMoveFreq::moveToFreq(double freq_mhz)
{
    setPointIdx(getPointIdxByFreq(freq_mhz));
    updateFreq();
    updatePos();
}

void SSSAMarkMoveFreq::moveToDelta(double delta_mhz)
{
    ZSSAMarkState* state = _target_mark->getState();
    const ZSSAMark* reference = state->getRefMark();
    if (!reference)
        return;
    state->setValue(delta_mhz);
    moveToFreq(reference->getState()->getFreq().toMHz() + delta_mhz);
}

int SSSAMarkMoveFreq::getPointIdx()
{
    return _target_mark->getState()->getPointIdx();
}

double SSSAMarkMoveFreq::getFreqMHz()
{
    return _target_mark->getState()->getFreq().toMHz();
}

double SSSAMarkMoveFreq::getDelta()
{
    return _target_mark->getState()->getValue();
}

} // namespace MarkMove
} // namespace SSA
} // namespace ZChart
