/*
 * Fills PR traces from the current sweep of the VNA_PR preset's data scan. Both strategies look up
 * the data scan and reset the trace's lists with setChannelsCount. They then call fillChannel for
 * each channel to fill, which copies processed points and applies the scan range's frequencies.
 * The one-channel strategy fills only its own channel's list; the two-channel one fills S11, then
 * S21.
 */
#include "core/services/PR/trm/fill/prtracesfill.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VNA/trm/vnatracefill.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/trm/fill/prtracesfillstrats11.h"
#include "core/services/PR/trm/fill/prtracesfillstrats21.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QVector>

#include <algorithm>

namespace ZData {
namespace PR {
namespace TrM {
namespace Fill {

SPRDataScan* presetDataScan()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    SPRDataScan* pr_ds = preset ? dynamic_cast<SPRDataScan*>(preset->getDataScan()) : nullptr;
    // The assertion flags a missing preset or a data scan of another type. The null is still
    // returned, and fillChannel then leaves the lists empty.
    Z_ASSERT((pr_ds) != nullptr);
    return pr_ds;
}

void fillChannel(SPRDataScan* pr_ds, PRTraceData* trace, EPRScanChannels channel)
{
    if (!pr_ds || !trace)
        return;
    const DS::PRRangeSliced* scan_range = pr_ds->getScanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;

    ZData::TScanPoints& list = trace->getChannelData(channel);
    pr_ds->copyProcessedPoints(channel, 0, int(trace->getPoints()), list);
    ZData::VNA::TrM::Fill::applyRangeFrequencies(*scan_range, list);
}

// Example: channel 0 becomes 1 (S11) and 5 becomes 2 (S21).
PRTracesFillStratS11::PRTracesFillStratS11(quint16 channel) : _channel(qBound<quint16>(1, channel, 2)) {}

void PRTracesFillStratS11::fill(PRTraceData* trace)
{
    if (!trace)
        return;
    SPRDataScan* pr_ds = presetDataScan();
    // Must come before the fill, since setChannelsCount replaces every list with empty ones. For
    // channel 2 this gives two lists, and only the S21 list is filled.
    trace->setChannelsCount(_channel);
    fillChannel(pr_ds, trace, EPRScanChannels(_channel));
}

void PRTracesFillStratS21::fill(PRTraceData* trace)
{
    if (!trace)
        return;
    SPRDataScan* pr_ds = presetDataScan();
    trace->setChannelsCount(2);
    fillChannel(pr_ds, trace, EPRScanChannels::S11);
    fillChannel(pr_ds, trace, EPRScanChannels::S21);
}

} // namespace Fill
} // namespace TrM
} // namespace PR
} // namespace ZData
