#pragma once

// The PR "DTF" settings: the shared DTF window whose limits follow the PR data scan's range (found
// once, through the configurator's VNA_PR preset), or a range bound here instead; the domain as
// EPRDTFDomain. The view calls resetWindow() when the range changes.

#include "charts/PR/prchartenums.h"
#include "charts/common/config/chartconfigdtf.h"

namespace ZData {
namespace PR {
class SPRDataScan;
namespace DS {
class PRRangeSliced;
}
} // namespace PR
} // namespace ZData

namespace ZChart {
namespace PR {
namespace Config {

class PRConfigDTF : public ZChart::Config::ChartConfigDTF
{
public:
    // Finds the PR data scan through the configurator's VNA_PR preset (an assertion when none).
    explicit PRConfigDTF(QString name);

    // A value other than TIME or DISTANCE is taken as TIME.
    void setDomain(EPRDTFDomain domain) { setDomainValue(quint16(domain)); }
    EPRDTFDomain getDomain() const { return EPRDTFDomain(getDomainValue()); }

    // The range the limits follow: the PR data scan's unless another one is bound here (a range
    // without a data scan, e.g. a tool's own sweep). Not owned; null returns to the data scan's.
    void bindScanRange(const ZData::PR::DS::PRRangeSliced* range) { _bound_range = range; }
    const ZData::PR::DS::PRRangeSliced* getScanRange() const;
    // updateLimits(), then the window becomes [0, tmax]; a range without span changes nothing.
    void resetWindow() { applyFullWindow(); }

private:
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    const ZData::PR::DS::PRRangeSliced* _bound_range = nullptr;
};

} // namespace Config
} // namespace PR
} // namespace ZChart
