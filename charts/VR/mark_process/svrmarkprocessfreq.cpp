/*
 * Works out the frequency-chart readouts of a VR mark: its frequency delta to a reference mark,
 * its value text, its delta text and its title line. Each readout reads the mark's state and the
 * source strategy the mark holds. Values come from the data-mark processor, which is given the
 * point at the state's frequency index. A missing processor or chart view gives the no-data text
 * instead. updateDelta stores the MHz difference in the state, and getTitle prints that stored
 * value for a DELTA mark.
 */
#include "charts/VR/mark_process/svrmarkprocessfreq.h"

#include "charts/VR/avrmarksource.h"
#include "charts/VR/vrdatamarkprocessor.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "core/common/modules/zstring.h"
#include "core/managers/translateregistry.h"

namespace ZChart {
namespace VR {
namespace MarkProcess {

namespace {

// The mark's own measured point is there.
bool hasValidPoint(const ZVRMark* mark)
{
    // A mark with no source strategy has no point.
    const AVRMarkSource* source = mark->getSourceStrategy();
    return source && source->isValidPointIdx(mark->getState()->getFreqIdx());
}

// The source is not checked here, so this is only called after hasValidPoint has returned true.
ZData::TScanPoint pointOf(const ZVRMark* mark)
{
    return mark->getSourceStrategy()->getPoint(mark->getState()->getFreqIdx());
}

} // namespace

SVRMarkProcessFreq::SVRMarkProcessFreq(ZVRMark* target_mark) : AVRMarkProcess(target_mark) {}

void SVRMarkProcessFreq::updateDelta()
{
    // If any guard fails, the previously stored delta stays as it is.
    const ZVRMark* ref = state()->getRefMark();
    if (!ref || !_chart_view || !hasValidPoint(_target_mark))
        return;
    // Signed, in MHz: with the mark at 150 MHz and the reference at 100 MHz, the delta is 50; the
    // other way round it is -50.
    state()->setFreqDelta(state()->getFreq().toMHz() - ref->getState()->getFreq().toMHz());
}

QString SVRMarkProcessFreq::getText() const
{
    if (!_mark_processor || !_chart_view)
        return VRDataMarkProcessor::getNoDataText();
    // A point not measured yet gives no values: the value readouts say "no data", the readouts of
    // the chart point (loss, impedance charts) still read it.
    const EVRMarkType type = state()->getType();
    const QVector<float> values =
        hasValidPoint(_target_mark) ? _mark_processor->getValues(pointOf(_target_mark), type) : QVector<float>();
    // Same call as getDeltaText, except that this one passes false where that one passes true.
    return _mark_processor->getText(values, state()->getValuePoint(), false, type);
}

QString SVRMarkProcessFreq::getDeltaText() const
{
    const ZVRMark* ref = state()->getRefMark();
    if (!_mark_processor || !_chart_view || !ref)
        return VRDataMarkProcessor::getNoDataText();
    const EVRMarkType type = state()->getType();
    // Both points have to be measured; if either is missing, the empty value list makes the value
    // readouts show no data.
    const QVector<float> values = hasValidPoint(_target_mark) && hasValidPoint(ref)
                                      ? _mark_processor->getDeltaValues(pointOf(_target_mark), pointOf(ref), type)
                                      : QVector<float>();
    // The chart position passed on is the difference of the two marks' value points.
    return _mark_processor->getText(values, state()->getValuePoint() - ref->getState()->getValuePoint(), true, type);
}

QString SVRMarkProcessFreq::getTitle() const
{
    const int decimals = state()->getDecimals();
    // A DELTA mark shows the stored delta from updateDelta, so the title is stale until
    // updateDelta runs; any other mark shows its absolute frequency.
    const QString value = state()->getModType() == EVRMarkModType::DELTA
                              ? Utility::ZString::formatDouble(state()->getFreqDelta(), 'f', decimals, true)
                              : QString::number(state()->getFreq().toMHz(), 'f', decimals);
    const QString unit = QLatin1Char(' ') + ZCore::LM::TranslateRegistry::instance().derived_units.mega_hertz;
    // Joins label, value and unit into one line, with 20 as the width argument.
    const QString line = Utility::ZString::leftJustifiedWithTail(_target_mark->getLabel(), value, unit, QLatin1Char(' '), 20);
    // Layout: the label line, the readout block, then a blank line.
    return QStringLiteral("%1\n%2\n\n").arg(line, readoutForTitle());
}

} // namespace MarkProcess
} // namespace VR
} // namespace ZChart
