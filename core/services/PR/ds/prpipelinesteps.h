#pragma once

// The three PR pipeline steps. Each looks up the VNA_PR service it reads when it is built (steps
// are only built while the PR preset exists) and reads the service's values at every run, so a
// changed delay or resistance takes effect at the next run.

#include "core/common/tscanpoint.h"
#include "core/services/abstract/ipipelinestep.h"

#include <complex>

namespace ZData {
namespace PR {

class SPRCalibration;
class SPRDataScan;

namespace DS {

// Calibration correction by the calibration service, by the owning PRScanPipeline's channel.
class PRPSCalibration : public ZData::IPipelineStep<ZData::TScanPoint>
{
public:
    PRPSCalibration();
    void process(QVector<ZData::TScanPoint>& data) override;
    bool supportsRanges() const override { return true; }
    void processRange(QVector<ZData::TScanPoint>& data, int start, int count) override;
    void appendStateKey(QByteArray& key) const override;

private:
    SPRCalibration* _pr_calib = nullptr;
};

// Electrical delay: every value turned by 2π·f·τ, τ the data scan's delay in ps (single precision).
class PRPSElDelay : public ZData::IPipelineStep<ZData::TScanPoint>
{
public:
    PRPSElDelay();
    void process(QVector<ZData::TScanPoint>& data) override;
    bool supportsRanges() const override { return true; }
    void processRange(QVector<ZData::TScanPoint>& data, int start, int count) override;
    void appendStateKey(QByteArray& key) const override;

    static std::complex<float> apply(std::complex<float> value, quint64 frequency_hz, qint32 delay_ps);

private:
    SPRDataScan* _pr_ds = nullptr;
};

// Reference resistance: Γ against 50 Ω renormalised to R, the data scan's reference resistance.
class PRPSRefResist : public ZData::IPipelineStep<ZData::TScanPoint>
{
public:
    PRPSRefResist();
    void process(QVector<ZData::TScanPoint>& data) override;
    bool supportsRanges() const override { return true; }
    void processRange(QVector<ZData::TScanPoint>& data, int start, int count) override;
    void appendStateKey(QByteArray& key) const override;

    static std::complex<float> apply(std::complex<float> gamma, float resistance_ohm);

private:
    SPRDataScan* _pr_ds = nullptr;
};

} // namespace DS
} // namespace PR
} // namespace ZData
