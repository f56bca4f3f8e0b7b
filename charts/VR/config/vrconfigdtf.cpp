/*
 * Gives the VR DTF settings their sweep source: the constructor looks up the VR data scan and
 * installs a reader that asks it for span and point count on each call.
 */
#include "charts/VR/config/vrconfigdtf.h"

#include "charts/VR/vrservicelookup.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace VR {
namespace Config {

VRConfigDTF::VRConfigDTF(QString name) : ChartConfigDTF(std::move(name))
{
    _vr_ds = findVRDataScan();
    Z_ASSERT((_vr_ds) != nullptr);
    setSweepReader([this](double& span_hz, int& points) { return readVRSweep(_vr_ds, span_hz, points); });
}

} // namespace Config
} // namespace VR
} // namespace ZChart
