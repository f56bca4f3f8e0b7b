/*
 * Registers the two VR calibration formats with the ACalibFormatter base, keyed by extension, and
 * passes save and load straight to the base's saveData and loadData.
 */
#include "core/services/VR/cal/vrcalibformatter.h"

#include "core/common/zassert.h"
#include "core/services/VR/cal/formats/vrcalibformatstratbin.h"
#include "core/services/VR/cal/tvrcalibkit.h"

namespace ZData {
namespace VR {
namespace CAL {

VRCalibFormatter::VRCalibFormatter() : ACalibFormatter(EUnsupportedName::Path)
{
    addStrat(QStringLiteral("cbinx"), new Formats::VRCalibFormatStratBin());
    addStrat(QStringLiteral("cbin"), new Formats::VRCalibFormatStratOldBin());
}

// Delegates to the default constructor first, so the formats are registered before the services
// are kept.
VRCalibFormatter::VRCalibFormatter(SVRCalibration* vr_calib, SVRDataScan* vr_ds) : VRCalibFormatter()
{
    _vr_calib = vr_calib;
    _vr_ds = vr_ds;
    Z_ASSERT((vr_calib) != nullptr);
    Z_ASSERT((vr_ds) != nullptr);
}

bool VRCalibFormatter::save(const QString& path, VRCalibData* data, const TVRCalibKit* kit)
{
    return saveData(path, data, kit);
}

VRCalibData* VRCalibFormatter::load(const QString& path)
{
    return loadData(path);
}

} // namespace CAL
} // namespace VR
} // namespace ZData
