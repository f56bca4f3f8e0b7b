#pragma once

// Saves and loads VR calibrations (ACalibFormatter): "cbinx" read and written, "cbin" read only.
// Unsupported-format boxes name the whole path.

#include "core/services/VNA/cal/acalibformatter.h"
#include "core/services/VR/cal/ivrcalibformatstrat.h"
#include "core/services/VR/cal/vrcalibdata.h"

#include <QString>

namespace ZData {
namespace VR {
class SVRCalibration;
class SVRDataScan;
namespace CAL {

struct TVRCalibKit;

class VRCalibFormatter : public VNA::CAL::ACalibFormatter<IVRCalibFormatStrat, VRCalibData>
{
public:
    // Without services (tests, tools).
    VRCalibFormatter();
    // The calibration service and the data scan (both must be set; the data scan is kept, not used).
    VRCalibFormatter(SVRCalibration* vr_calib, SVRDataScan* vr_ds);

    QString tag() const override { return QStringLiteral("VRCalibFormatter"); }

    // Saves data to path; the data's kit name becomes the base name of kit's file (empty without a
    // kit) before writing.
    bool save(const QString& path, VRCalibData* data, const TVRCalibKit* kit);
    // A new calibration read from path (owned by the caller), or null.
    VRCalibData* load(const QString& path);

    SVRCalibration* getCalibService() const { return _vr_calib; }
    SVRDataScan* getDataScan() const { return _vr_ds; }

private:
    SVRCalibration* _vr_calib = nullptr;
    SVRDataScan* _vr_ds = nullptr;
};

} // namespace CAL
} // namespace VR
} // namespace ZData
