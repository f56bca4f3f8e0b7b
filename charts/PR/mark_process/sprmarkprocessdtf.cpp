#include "charts/PR/mark_process/sprmarkprocessdtf.h"

#include "charts/PR/prdatamarkprocessor.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"

namespace ZChart {
namespace PR {
namespace MarkProcess {

SPRMarkProcessDTF::SPRMarkProcessDTF(ZPRMark* target_mark) : APRMarkProcess(target_mark) {}

void SPRMarkProcessDTF::updateDelta()
{
    const ZPRMark* ref = state()->getRefMark();
    if (ref)
        state()->setDtfDelta(state()->getDtf() - ref->getState()->getDtf());
}

QString SPRMarkProcessDTF::getText() const
{
    if (!_mark_processor)
        return PRDataMarkProcessor::getNoDataText();
    return _mark_processor->getText(QVector<float>(), state()->getValuePoint(), false, state()->getType());
}

QString SPRMarkProcessDTF::getDeltaText() const
{
    const ZPRMark* ref = state()->getRefMark();
    if (!_mark_processor || !ref)
        return PRDataMarkProcessor::getNoDataText();
    return _mark_processor->getText(QVector<float>(), state()->getValuePoint() - ref->getState()->getValuePoint(),
                                    true, state()->getType());
}

QString SPRMarkProcessDTF::getTitle() const
{
    return QStringLiteral("%1\n%2\n\n").arg(_target_mark->getLabel(), readoutForTitle());
}

} // namespace MarkProcess
} // namespace PR
} // namespace ZChart
