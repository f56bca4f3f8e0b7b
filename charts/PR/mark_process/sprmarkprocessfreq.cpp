/*
 * Produces the readouts of a PR mark on a frequency chart: the value text, the delta text against
 * a reference mark, and the title line. Each text is computed from the processed point at the
 * mark's frequency index on the view's scan channel. When the view, processor, reference or point
 * is missing, it falls back to the processor's no-data text.
 */
#include "charts/PR/mark_process/sprmarkprocessfreq.h"

#include "charts/PR/aprmarksource.h"
#include "charts/PR/prdatamarkprocessor.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "core/common/modules/zstring.h"
#include "core/managers/translateregistry.h"

namespace ZChart {
namespace PR {
namespace MarkProcess {

namespace {

// The mark's own measured point is there.
bool hasValidPoint(const ZPRMark* mark, ZData::PR::EPRScanChannels channel)
{
    const APRMarkSource* source = mark->getSourceStrategy();
    return source && source->isValidPointIdx(channel, mark->getState()->getFreqIdx());
}

ZData::TScanPoint pointOf(const ZPRMark* mark, ZData::PR::EPRScanChannels channel)
{
    // Dereferences the source without a check, so it is called only after hasValidPoint has passed
    // for the same mark and channel.
    return mark->getSourceStrategy()->getPoint(channel, mark->getState()->getFreqIdx());
}

} // namespace

SPRMarkProcessFreq::SPRMarkProcessFreq(ZPRMark* target_mark) : APRMarkProcess(target_mark) {}

void SPRMarkProcessFreq::updateDelta()
{
    const ZPRMark* ref = state()->getRefMark();
    // The stored delta is kept unchanged when there is no reference, view or valid point; the new
    // delta is in MHz.
    if (!ref || !_chart_view || !hasValidPoint(_target_mark, _chart_view->getScanChannel()))
        return;
    state()->setFreqDelta(state()->getFreq().toMHz() - ref->getState()->getFreq().toMHz());
}

QString SPRMarkProcessFreq::getText() const
{
    if (!_mark_processor || !_chart_view)
        return PRDataMarkProcessor::getNoDataText();
    const ZData::PR::EPRScanChannels channel = _chart_view->getScanChannel();
    if (!hasValidPoint(_target_mark, channel))
        return PRDataMarkProcessor::getNoDataText();
    const EPRMarkType type = state()->getType();
    const QVector<float> values = _mark_processor->getValues(pointOf(_target_mark, channel), type);
    return _mark_processor->getText(values, state()->getValuePoint(), false, type);
}

QString SPRMarkProcessFreq::getDeltaText() const
{
    const ZPRMark* ref = state()->getRefMark();
    if (!_mark_processor || !_chart_view || !ref)
        return PRDataMarkProcessor::getNoDataText();
    const ZData::PR::EPRScanChannels channel = _chart_view->getScanChannel();
    // Both marks need a valid point on the channel, since the delta values are built from the two
    // points together.
    if (!hasValidPoint(_target_mark, channel) || !hasValidPoint(ref, channel))
        return PRDataMarkProcessor::getNoDataText();
    const EPRMarkType type = state()->getType();
    const QVector<float> values =
        _mark_processor->getDeltaValues(pointOf(_target_mark, channel), pointOf(ref, channel), type);
    // The value point passed is the difference of the two marks' value points, and the third
    // argument is true here, where getText passes false.
    return _mark_processor->getText(values, state()->getValuePoint() - ref->getState()->getValuePoint(), true, type);
}

QString SPRMarkProcessFreq::getTitle() const
{
    const int decimals = state()->getDecimals();
    const QString value = state()->getModType() == EPRMarkModType::DELTA
                              ? Utility::ZString::formatDouble(state()->getFreqDelta(), 'f', decimals, true)
                              : QString::number(state()->getFreq().toMHz(), 'f', decimals);
    const QString unit = QLatin1Char(' ') + ZCore::LM::TranslateRegistry::instance().derived_units.mega_hertz;
    const QString line = Utility::ZString::leftJustifiedWithTail(_target_mark->getLabel(), value, unit, QLatin1Char(' '), 20);
    // The title is the label line, then the readout on the next line, then a blank line.
    return QStringLiteral("%1\n%2\n\n").arg(line, readoutForTitle());
}

} // namespace MarkProcess
} // namespace PR
} // namespace ZChart
