/*
 * Implements the three PR pipeline steps: calibration, electrical delay and reference resistance.
 * Each works on a sub-range as well as the whole vector. Each also appends a state key made of a
 * tag letter and the raw bytes of the values it used, so a changed channel, delay, resistance or
 * correction changes the key.
 */
#include "core/services/PR/ds/prpipelinesteps.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/ds/prscanpipeline.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/VNA/ds/stepmath.h"

#include <algorithm>

namespace ZData {
namespace PR {
namespace DS {

namespace {

ZCore::AppConfigPreset* prPreset()
{
    // May return null when the configurator holds no PR preset.
    return ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
}

SPRDataScan* lookUpDataScan()
{
    ZCore::AppConfigPreset* preset = prPreset();
    // Null when there is no preset or its data scan is not a SPRDataScan.
    return preset ? qobject_cast<SPRDataScan*>(preset->getDataScan()) : nullptr;
}

} // namespace

PRPSCalibration::PRPSCalibration()
{
    ZCore::AppConfigPreset* preset = prPreset();
    // The calibration service is looked up once, at construction.
    _pr_calib = preset ? qobject_cast<SPRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_pr_calib) != nullptr);
}

void PRPSCalibration::process(QVector<ZData::TScanPoint>& data)
{
    processRange(data, 0, data.size());
}

void PRPSCalibration::processRange(QVector<ZData::TScanPoint>& data, int start, int count)
{
    auto* pipeline = static_cast<PRScanPipeline*>(_pipeline);
    if (!_pr_calib || !pipeline)
        return;
    // The channel comes from the owning pipeline. Any channel other than S11 or S21 leaves the
    // points untouched.
    switch (pipeline->getChannel()) {
    case EPRScanChannels::S21:
        _pr_calib->applyCalibrationS21(data, start, count);
        break;
    case EPRScanChannels::S11:
        _pr_calib->applyCalibrationS11(data, start, count);
        break;
    default:
        break;
    }
}

void PRPSCalibration::appendStateKey(QByteArray& key) const
{
    key.append('C');
    auto* pipeline = static_cast<PRScanPipeline*>(_pipeline);
    const quint16 channel = pipeline ? quint16(pipeline->getChannel()) : 0;
    // The channel is appended as two raw bytes in host byte order, or as 0 when the step has no
    // pipeline.
    key.append(reinterpret_cast<const char*>(&channel), sizeof(channel));
    if (_pr_calib)
        _pr_calib->appendCorrectionKey(key);
}

PRPSElDelay::PRPSElDelay() : _pr_ds(lookUpDataScan())
{
    Z_ASSERT((_pr_ds) != nullptr);
}

std::complex<float> PRPSElDelay::apply(std::complex<float> value, quint64 frequency_hz, qint32 delay_ps)
{
    return ZData::VNA::DS::StepMath::elDelay(value, frequency_hz, delay_ps);
}

void PRPSElDelay::process(QVector<ZData::TScanPoint>& data)
{
    processRange(data, 0, data.size());
}

void PRPSElDelay::processRange(QVector<ZData::TScanPoint>& data, int start, int count)
{
    if (!_pr_ds)
        return;
    // The delay is read once per run, so a value changed mid-run applies from the next run on.
    const qint32 delay = _pr_ds->getElDelayValue();
    // The range is clipped to the vector: a negative start begins at 0, and a count past the end
    // stops at the last point.
    const int end = std::min(start + count, data.size());
    ZData::TScanPoint* points = data.data();
    for (int i = std::max(start, 0); i < end; ++i)
        points[i].value = apply(points[i].value, points[i].frequency_hz, delay);
}

void PRPSElDelay::appendStateKey(QByteArray& key) const
{
    const qint32 delay = _pr_ds ? _pr_ds->getElDelayValue() : 0;
    key.append('D');
    key.append(reinterpret_cast<const char*>(&delay), sizeof(delay));
}

PRPSRefResist::PRPSRefResist() : _pr_ds(lookUpDataScan())
{
    Z_ASSERT((_pr_ds) != nullptr);
}

std::complex<float> PRPSRefResist::apply(std::complex<float> gamma, float resistance_ohm)
{
    return ZData::VNA::DS::StepMath::refResist(gamma, resistance_ohm);
}

void PRPSRefResist::process(QVector<ZData::TScanPoint>& data)
{
    processRange(data, 0, data.size());
}

void PRPSRefResist::processRange(QVector<ZData::TScanPoint>& data, int start, int count)
{
    if (!_pr_ds)
        return;
    // Narrowed to float before use. The state key below uses the same narrowing, so the key
    // matches the value actually applied.
    const float resistance = float(_pr_ds->getRefResistValue());
    const int end = std::min(start + count, data.size());
    ZData::TScanPoint* points = data.data();
    for (int i = std::max(start, 0); i < end; ++i)
        points[i].value = apply(points[i].value, resistance);
}

void PRPSRefResist::appendStateKey(QByteArray& key) const
{
    const float resistance = _pr_ds ? float(_pr_ds->getRefResistValue()) : 0.0f;
    key.append('R');
    key.append(reinterpret_cast<const char*>(&resistance), sizeof(resistance));
}

} // namespace DS
} // namespace PR
} // namespace ZData
