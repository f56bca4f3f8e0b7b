/*
 * Implements the three VR pipeline steps over scan points, each finding its service through the
 * VNA_VR preset when it is built. Each step's process() runs its processRange() over the whole
 * vector. Each appendStateKey() writes a one-letter tag followed by what changes the step's
 * output. A changed delay or resistance therefore gives a different key.
 */
#include "core/services/VR/ds/vrpipelinesteps.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VNA/ds/stepmath.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"

#include <algorithm>

namespace ZData {
namespace VR {
namespace DS {

namespace {

// Null when no VNA_VR preset is registered; each caller checks the result.
ZCore::AppConfigPreset* vrPreset()
{
    return ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
}

// Null when there is no preset, or its data scan is not an SVRDataScan.
SVRDataScan* lookUpDataScan()
{
    ZCore::AppConfigPreset* preset = vrPreset();
    return preset ? qobject_cast<SVRDataScan*>(preset->getDataScan()) : nullptr;
}

} // namespace

VRPSCalibration::VRPSCalibration()
{
    ZCore::AppConfigPreset* preset = vrPreset();
    _vr_calib = preset ? qobject_cast<SVRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_vr_calib) != nullptr);
}

// The whole vector is one range: start 0, count data.size().
void VRPSCalibration::process(QVector<ZData::TScanPoint>& data)
{
    processRange(data, 0, data.size());
}

void VRPSCalibration::processRange(QVector<ZData::TScanPoint>& data, int start, int count)
{
    // Without the calibration service the points are left unchanged.
    if (_vr_calib)
        _vr_calib->applyCalibration(data, start, count);
}

// The tag is written even when the service is missing, so the key still shows that the step is in
// the pipeline.
void VRPSCalibration::appendStateKey(QByteArray& key) const
{
    key.append('C');
    if (_vr_calib)
        _vr_calib->appendCorrectionKey(key);
}

VRPSElDelay::VRPSElDelay() : _vr_ds(lookUpDataScan())
{
    Z_ASSERT((_vr_ds) != nullptr);
}

void VRPSElDelay::process(QVector<ZData::TScanPoint>& data)
{
    processRange(data, 0, data.size());
}

void VRPSElDelay::processRange(QVector<ZData::TScanPoint>& data, int start, int count)
{
    if (!_vr_ds)
        return;
    // The delay is read at every run, so a change takes effect at the next sweep without
    // rebuilding the pipeline.
    const qint32 delay = _vr_ds->getElDelayValue();
    // The range is clamped to the vector. Example: start 120, count 124, 200 points gives indices
    // 120..199. A negative start begins at 0.
    const int end = std::min(start + count, data.size());
    ZData::TScanPoint* points = data.data();
    for (int i = std::max(start, 0); i < end; ++i)
        points[i].value = ZData::VNA::DS::StepMath::elDelay(points[i].value, points[i].frequency_hz, delay);
}

void VRPSElDelay::appendStateKey(QByteArray& key) const
{
    const qint32 delay = _vr_ds ? _vr_ds->getElDelayValue() : 0;
    key.append('D');
    // The delay's raw bytes in host order follow the tag, so each distinct delay yields a distinct
    // key.
    key.append(reinterpret_cast<const char*>(&delay), sizeof(delay));
}

VRPSRefResist::VRPSRefResist() : _vr_ds(lookUpDataScan())
{
    Z_ASSERT((_vr_ds) != nullptr);
}

void VRPSRefResist::process(QVector<ZData::TScanPoint>& data)
{
    processRange(data, 0, data.size());
}

void VRPSRefResist::processRange(QVector<ZData::TScanPoint>& data, int start, int count)
{
    if (!_vr_ds)
        return;
    // The resistance is read once per run and narrowed to float, the type the step math takes.
    const float resistance = float(_vr_ds->getRefResistValue());
    const int end = std::min(start + count, data.size());
    ZData::TScanPoint* points = data.data();
    for (int i = std::max(start, 0); i < end; ++i)
        points[i].value = ZData::VNA::DS::StepMath::refResist(points[i].value, resistance);
}

void VRPSRefResist::appendStateKey(QByteArray& key) const
{
    // Without the data scan the key carries 0.0, matching a run that changes nothing.
    const float resistance = _vr_ds ? float(_vr_ds->getRefResistValue()) : 0.0f;
    key.append('R');
    key.append(reinterpret_cast<const char*>(&resistance), sizeof(resistance));
}

} // namespace DS
} // namespace VR
} // namespace ZData
