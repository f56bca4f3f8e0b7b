#pragma once

// The SSA pipeline step: through normalisation of range FIRST. Each level loses the through table's
// level of the same index (SSSACalibration::applyCalibration); frequencies are kept. The step finds
// the SSA class's calibration service when it is built and reads the table at every run, so a
// recorded or cleared table takes effect at the next run. Its state key holds the table's
// generation, which changes with every clear and every recorded slice.

#include "core/services/abstract/ipipelinestep.h"
#include "core/services/ssa/ds/ssascanpoint.h"

namespace ZData {
namespace SSA {

class SSSACalibration;

namespace DS {

class SSAPSCalibration : public ZData::IPipelineStep<SSAScanPoint>
{
public:
    SSAPSCalibration();
    // The given service (null: the step changes nothing).
    explicit SSAPSCalibration(SSSACalibration* ssa_calib) : _ssa_calib(ssa_calib) {}
    ~SSAPSCalibration() override = default;

    void process(QVector<SSAScanPoint>& data) override;
    bool supportsRanges() const override { return true; }
    void processRange(QVector<SSAScanPoint>& data, int start, int count) override;
    void appendStateKey(QByteArray& key) const override;

    SSSACalibration* getCalibration() const { return _ssa_calib; }

private:
    SSSACalibration* _ssa_calib = nullptr;
};

} // namespace DS
} // namespace SSA
} // namespace ZData
