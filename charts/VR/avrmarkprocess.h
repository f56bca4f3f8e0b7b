#pragma once

// ZChart::VR::AVRMarkProcess — turns a VR mark's position into its readout texts through the view's
// readout processor (VRDataMarkProcessor) and keeps the mark's offset from the reference mark.
// Implementations: MarkProcess::SVRMarkProcessFreq (frequency charts) and
// MarkProcess::SVRMarkProcessDTF (the DTF chart). Stateless, like every mark strategy.

#include <QString>

namespace ZChart {
namespace VR {

class VRDataMarkProcessor;
class ZVRChartView;
class ZVRMark;
class ZVRMarkState;

class AVRMarkProcess
{
public:
    explicit AVRMarkProcess(ZVRMark* target_mark);
    virtual ~AVRMarkProcess();
    AVRMarkProcess(const AVRMarkProcess&) = delete;
    AVRMarkProcess& operator=(const AVRMarkProcess&) = delete;

    virtual void updateDelta() = 0;
    // The readout of the mark's own point.
    virtual QString getText() const = 0;
    // The readout relative to the reference mark; the no-data text without one.
    virtual QString getDeltaText() const = 0;
    // The mark's whole block in the marks table: "<title line>\n<readout>\n\n".
    virtual QString getTitle() const = 0;

protected:
    ZVRMarkState* state() const;
    // The readout the title shows: the delta readout for a DELTA mark, the own readout otherwise.
    QString readoutForTitle() const;

    ZVRChartView* _chart_view = nullptr;
    ZVRMark* _target_mark = nullptr;
    VRDataMarkProcessor* _mark_processor = nullptr;
};

} // namespace VR
} // namespace ZChart
