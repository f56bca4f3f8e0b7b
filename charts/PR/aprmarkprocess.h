#pragma once

// ZChart::PR::APRMarkProcess — turns a PR mark's position into its readout texts through the view's
// readout processor (PRDataMarkProcessor) and keeps the mark's offset from the reference mark.
// Implementations: MarkProcess::SPRMarkProcessFreq (frequency charts) and
// MarkProcess::SPRMarkProcessDTF (the DTF chart). Stateless, like every mark strategy.

#include <QString>

namespace ZChart {
namespace PR {

class PRDataMarkProcessor;
class ZPRChartView;
class ZPRMark;
class ZPRMarkState;

class APRMarkProcess
{
public:
    explicit APRMarkProcess(ZPRMark* target_mark);
    virtual ~APRMarkProcess();
    APRMarkProcess(const APRMarkProcess&) = delete;
    APRMarkProcess& operator=(const APRMarkProcess&) = delete;

    virtual void updateDelta() = 0;
    // The readout of the mark's own point.
    virtual QString getText() const = 0;
    // The readout relative to the reference mark; the no-data text without one.
    virtual QString getDeltaText() const = 0;
    // The mark's whole block in the marks table: "<title line>\n<readout>\n\n".
    virtual QString getTitle() const = 0;

protected:
    ZPRMarkState* state() const;
    // The readout the title shows: the delta readout for a DELTA mark, the own readout otherwise.
    QString readoutForTitle() const;

    ZPRChartView* _chart_view = nullptr;
    ZPRMark* _target_mark = nullptr;
    PRDataMarkProcessor* _mark_processor = nullptr;
};

} // namespace PR
} // namespace ZChart
