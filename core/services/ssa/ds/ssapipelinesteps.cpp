/*
 * Calibration step of the SSA pipeline: the default constructor looks up the SSA preset's
 * calibration service, process forwards the whole vector to processRange, and the state key is 'T'
 * followed by the table generation in little-endian bytes.
 */
#include "core/services/ssa/ds/ssapipelinesteps.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/sssacalibration.h"

#include <QtEndian>

#include <algorithm>

namespace ZData {
namespace SSA {
namespace DS {

SSAPSCalibration::SSAPSCalibration()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_calib = preset ? qobject_cast<SSSACalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_ssa_calib) != nullptr);
}

void SSAPSCalibration::process(QVector<SSAScanPoint>& data)
{
    processRange(data, 0, data.size());
}

void SSAPSCalibration::processRange(QVector<SSAScanPoint>& data, int start, int count)
{
    if (!_ssa_calib || start < 0 || count <= 0 || start > 0xFFFF)
        return;
    // applyCalibration takes a 16-bit start and count, so starts above 0xFFFF are dropped and the
    // count is cut to fit: start 65000 with count 1000 becomes count 535.
    _ssa_calib->applyCalibration(data, quint16(start), quint16(std::min(count, 0xFFFF - start)));
}

void SSAPSCalibration::appendStateKey(QByteArray& key) const
{
    key.append('T');
    const quint32 generation = _ssa_calib ? _ssa_calib->getTableGeneration() : 0;
    char bytes[sizeof(generation)];
    qToLittleEndian(generation, bytes);
    key.append(bytes, sizeof(bytes));
}

} // namespace DS
} // namespace SSA
} // namespace ZData
