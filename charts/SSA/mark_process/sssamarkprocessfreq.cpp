/*
 * Produces an SSA marker's readout texts and delta value from its state and its source strategy.
 * Each text method first checks that the marker's point index is valid on its source. Without such
 * a point, or without the processor, it returns the processor's no-data text. Delta readings pair
 * the marker's point with the reference marker's point, read on the reference's own source, and
 * subtract positions the same way. getMarkText builds the table entry from the label, the
 * frequency or offset, and the marker's readout text.
 */
#include "charts/SSA/mark_process/sssamarkprocessfreq.h"

#include "charts/SSA/assamarksource.h"
#include "charts/SSA/ssadatamarkprocessor.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarkstate.h"
#include "core/common/modules/zstring.h"
#include "core/managers/translateregistry.h"

namespace ZChart {
namespace SSA {
namespace MarkProcess {

bool SSSAMarkProcessFreq::hasOwnPoint() const
{
    ASSAMarkSource* source = _target_mark->getSourceStrategy();
    // A marker has a point only while its index lies on its current source's points, and a marker
    // without a source has none.
    return source && source->isValidPointIdx(_target_mark->getState()->getPointIdx());
}

void SSSAMarkProcessFreq::updateDelta()
{
    ZSSAMarkState* state = _target_mark->getState();
    const ZSSAMark* reference = state->getRefMark();
    // Without a reference or an own point, the stored value keeps whatever it held before.
    if (!reference || !hasOwnPoint())
        return;
    // Example: own frequency 101.5 MHz and reference 100.0 MHz store +1.5.
    state->setValue(state->getFreq().toMHz() - reference->getState()->getFreq().toMHz());
}

QString SSSAMarkProcessFreq::getValueText()
{
    if (!_mark_processor || !hasOwnPoint())
        return SSADataMarkProcessor::getNoDataText();
    const ZSSAMarkState* state = _target_mark->getState();
    const ESSAMarkType type = ESSAMarkType(state->getType());
    const auto point = _target_mark->getSourceStrategy()->getPoint(state->getPointIdx());
    return _mark_processor->getText(_mark_processor->getValues(point, type), state->getPos(), false, type);
}

QString SSSAMarkProcessFreq::getDeltaText()
{
    const ZSSAMarkState* state = _target_mark->getState();
    const ZSSAMark* reference = state->getRefMark();
    ASSAMarkSource* reference_source = reference ? reference->getSourceStrategy() : nullptr;
    // -1 stands for no reference, and the validity check below rejects it.
    const int reference_idx = reference ? reference->getState()->getPointIdx() : -1;
    if (!_mark_processor || !hasOwnPoint() || !reference_source || !reference_source->isValidPointIdx(reference_idx))
        return SSADataMarkProcessor::getNoDataText();
    const ESSAMarkType type = ESSAMarkType(state->getType());
    const auto own = _target_mark->getSourceStrategy()->getPoint(state->getPointIdx());
    const auto ref = reference_source->getPoint(reference_idx);
    // The position passed is the own position minus the reference's, with true here where
    // getValueText passes false.
    return _mark_processor->getText(_mark_processor->getDeltaValues(own, ref, type),
                                    state->getPos() - reference->getState()->getPos(), true, type);
}

QString SSSAMarkProcessFreq::getMarkText()
{
    const ZSSAMarkState* state = _target_mark->getState();
    const bool is_delta = state->getModType() == qint16(ESSAMarkModType::DELTA);
    // A delta marker shows its stored offset, set by updateDelta or moveToDelta, and any other
    // marker shows its own frequency.
    const double mhz = is_delta ? state->getValue() : state->getFreq().toMHz();
    const QString freq_text = Utility::ZString::formatDouble(mhz, 'f', state->getFreqDecimalPrecision(), is_delta);
    const QString unit_text = QStringLiteral(" ") + ZCore::LM::TranslateRegistry::instance().derived_units.mega_hertz;
    // The label is placed left and the frequency with its unit right, padded with blanks to
    // LINE_WIDTH. Example: label "M1" (2 characters), "100.000" (7) and " MHz" (4) get 10 blanks
    // between them to reach 23.
    const QString first_line = Utility::ZString::leftJustifiedWithTail(_target_mark->getLabel(), freq_text, unit_text,
                                                                      QLatin1Char(' '), LINE_WIDTH);
    // The two trailing newlines leave a blank line before the next marker's entry.
    return QStringLiteral("%1\n%2\n\n").arg(first_line, _target_mark->getReadoutText());
}

} // namespace MarkProcess
} // namespace SSA
} // namespace ZChart
