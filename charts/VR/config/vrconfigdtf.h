#pragma once

// The VR "DTF" settings: the shared DTF window whose limits follow the VR data scan's range, found
// through the configurator's VNA_VR preset and read afresh each time the limits are derived (the
// data scan builds a new range at every load, so no range pointer is kept). The domain as
// EVRDTFDomain. The view calls resetToFullRange() when the scan range changes.

#include "charts/VR/vrchartenums.h"
#include "charts/common/config/chartconfigdtf.h"

namespace ZData {
namespace VR {
class SVRDataScan;
} // namespace VR
} // namespace ZData

namespace ZChart {
namespace VR {
namespace Config {

class VRConfigDTF : public ZChart::Config::ChartConfigDTF
{
public:
    // Finds the VR data scan through the configurator's VNA_VR preset (an assertion when none) and
    // reads the sweep from it.
    explicit VRConfigDTF(QString name);

    // A value other than TIME or DISTANCE is taken as TIME.
    void setDomain(EVRDTFDomain domain) { setDomainValue(quint16(domain)); }
    EVRDTFDomain getDomain() const { return EVRDTFDomain(getDomainValue()); }

    // Derives the limits, then the window becomes the whole trace [0, tmax]; a range without span
    // changes nothing.
    void resetToFullRange() { applyFullWindow(); }
    // tmax in the unit of the domain: the X extent of the whole DTF trace.
    double getRangeMax() const { return getMaxTime(); }

private:
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
};

} // namespace Config
} // namespace VR
} // namespace ZChart
