#pragma once

// The PR calibration kit in use and the kit files of <calibs dir>/standards (CalibAdjust); PR kits
// carry the through's offset delay too.

#include "core/services/PR/cal/tprcalibkit.h"
#include "core/services/VNA/cal/calibadjust.h"

namespace ZData {
namespace PR {
namespace CAL {

class PRCalibStore;

class PRCalibAdjust : public VNA::CAL::CalibAdjust
{
    Q_OBJECT

public:
    // The standards directory lies in the store's calibration directory.
    explicit PRCalibAdjust(const PRCalibStore* calib_store);

    const TPRCalibKit* getCalibKit() const { return static_cast<const TPRCalibKit*>(calibKit()); }

protected:
    VNA::CAL::TCalibKit* newKit() const override { return new TPRCalibKit(); }
};

} // namespace CAL
} // namespace PR
} // namespace ZData
