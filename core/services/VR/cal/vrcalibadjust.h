#pragma once

// The VR calibration kit in use and the kit files of <calibs dir>/standards (CalibAdjust). The
// correction applies the kit's models while one is loaded; a saved calibration names its base name.

#include "core/services/VNA/cal/calibadjust.h"
#include "core/services/VR/cal/tvrcalibkit.h"

namespace ZData {
namespace VR {
namespace CAL {

class VRCalibStore;

class VRCalibAdjust : public VNA::CAL::CalibAdjust
{
    Q_OBJECT

public:
    // The standards directory lies in the store's calibration directory.
    explicit VRCalibAdjust(const VRCalibStore* calib_store);

    const TVRCalibKit* getCalibKit() const { return static_cast<const TVRCalibKit*>(calibKit()); }

protected:
    VNA::CAL::TCalibKit* newKit() const override { return new TVRCalibKit(); }
};

} // namespace CAL
} // namespace VR
} // namespace ZData
