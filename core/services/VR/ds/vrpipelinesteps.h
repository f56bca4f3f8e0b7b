#pragma once

// The three VR pipeline steps. Each looks up the VNA_VR service it reads when it is built and reads
// the service's values at every run, so a changed delay or resistance takes effect at the next run.
// The delay and resistance arithmetic is the vector classes' shared step math.

#include "core/common/tscanpoint.h"
#include "core/services/abstract/ipipelinestep.h"

namespace ZData {
namespace VR {

class SVRCalibration;
class SVRDataScan;

namespace DS {

// Calibration correction by the calibration service.
class VRPSCalibration : public ZData::IPipelineStep<ZData::TScanPoint>
{
public:
    VRPSCalibration();
    void process(QVector<ZData::TScanPoint>& data) override;
    bool supportsRanges() const override { return true; }
    void processRange(QVector<ZData::TScanPoint>& data, int start, int count) override;
    void appendStateKey(QByteArray& key) const override;

private:
    SVRCalibration* _vr_calib = nullptr;
};

// Electrical delay: every value turned by 2π·f·τ, τ the data scan's delay in ps.
class VRPSElDelay : public ZData::IPipelineStep<ZData::TScanPoint>
{
public:
    VRPSElDelay();
    void process(QVector<ZData::TScanPoint>& data) override;
    bool supportsRanges() const override { return true; }
    void processRange(QVector<ZData::TScanPoint>& data, int start, int count) override;
    void appendStateKey(QByteArray& key) const override;

private:
    SVRDataScan* _vr_ds = nullptr;
};

// Reference resistance: Γ against 50 Ω renormalised to R, the data scan's reference resistance.
class VRPSRefResist : public ZData::IPipelineStep<ZData::TScanPoint>
{
public:
    VRPSRefResist();
    void process(QVector<ZData::TScanPoint>& data) override;
    bool supportsRanges() const override { return true; }
    void processRange(QVector<ZData::TScanPoint>& data, int start, int count) override;
    void appendStateKey(QByteArray& key) const override;

private:
    SVRDataScan* _vr_ds = nullptr;
};

} // namespace DS
} // namespace VR
} // namespace ZData
