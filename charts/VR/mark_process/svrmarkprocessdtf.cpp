#include "charts/VR/mark_process/svrmarkprocessdtf.h"

#include "charts/VR/vrdatamarkprocessor.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"

namespace ZChart {
namespace VR {
namespace MarkProcess {

SVRMarkProcessDTF::SVRMarkProcessDTF(ZVRMark* target_mark) : AVRMarkProcess(target_mark) {}

void SVRMarkProcessDTF::updateDelta()
{
    const ZVRMark* ref = state()->getRefMark();
    if (ref)
        state()->setDtfDelta(state()->getDtf() - ref->getState()->getDtf());
}

QString SVRMarkProcessDTF::getText() const
{
    if (!_mark_processor)
        return VRDataMarkProcessor::getNoDataText();
    return _mark_processor->getText(QVector<float>(), state()->getValuePoint(), false, state()->getType());
}

QString SVRMarkProcessDTF::getDeltaText() const
{
    const ZVRMark* ref = state()->getRefMark();
    if (!_mark_processor || !ref)
        return VRDataMarkProcessor::getNoDataText();
    return _mark_processor->getText(QVector<float>(), state()->getValuePoint() - ref->getState()->getValuePoint(),
                                    true, state()->getType());
}

QString SVRMarkProcessDTF::getTitle() const
{
    return QStringLiteral("%1\n%2\n\n").arg(_target_mark->getLabel(), readoutForTitle());
}

} // namespace MarkProcess
} // namespace VR
} // namespace ZChart
