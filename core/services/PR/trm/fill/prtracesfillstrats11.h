#pragma once

// Fills a one-channel trace from the current sweep: ".s1p" (channel 1) gets one S11 list, ".s21p"
// (channel 2) two lists with the S11 list left empty. The list receives the processed points of the
// channel (at most the trace's point count) with the scan range's frequencies.

#include "core/services/PR/trm/iprtracesfillstrat.h"

#include <QtGlobal>

namespace ZData {
namespace PR {
namespace TrM {
namespace Fill {

class PRTracesFillStratS11 : public IPRTracesFillStrat
{
public:
    // channel is clamped to 1..2.
    explicit PRTracesFillStratS11(quint16 channel);
    ~PRTracesFillStratS11() override = default;

    void fill(PRTraceData* trace) override;

    quint16 getChannel() const { return _channel; }

private:
    const quint16 _channel;
};

} // namespace Fill
} // namespace TrM
} // namespace PR
} // namespace ZData
