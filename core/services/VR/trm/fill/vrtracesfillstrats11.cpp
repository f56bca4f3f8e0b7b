/*
 * Fills a new VR trace from the current sweep: it copies the data scan's processed points and then
 * sets their frequencies from the scan range. If the trace, the data scan or its range is missing,
 * it returns and leaves the trace untouched.
 */
#include "core/services/VR/trm/fill/vrtracesfillstrats11.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VNA/trm/vnatracefill.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/trm/vrtracedata.h"

#include <QVector>

#include <algorithm>
#include <limits>

namespace ZData {
namespace VR {
namespace TrM {
namespace Fill {

void VRTracesFillStratS11::fill(VRTraceData* trace)
{
    if (!trace)
        return;
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    SVRDataScan* vr_ds = preset ? dynamic_cast<SVRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((vr_ds) != nullptr);
    if (!vr_ds)
        return;
    const DS::VRRangeSliced* scan_range = vr_ds->getScanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;

    ZData::TScanPoints& list = trace->getChannelData();
    // copyProcessedPoints takes a quint16 count, so the trace's point count is clamped first; for
    // example, 70000 points ask for only 65535.
    const quint32 wanted = std::min<quint32>(trace->getPoints(), std::numeric_limits<quint16>::max());
    // The list is emptied before the copy, so any earlier contents are replaced, and fewer points
    // arrive when the sweep holds fewer.
    vr_ds->copyProcessedPoints(0, quint16(wanted), &list);
    ZData::VNA::TrM::Fill::applyRangeFrequencies(*scan_range, list);
}

} // namespace Fill
} // namespace TrM
} // namespace VR
} // namespace ZData
