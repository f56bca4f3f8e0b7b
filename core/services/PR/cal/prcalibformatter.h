#pragma once

// Saves and loads PR calibrations (ACalibFormatter): "cbinx" read and written, "cbin" read only.

#include "core/services/PR/cal/iprcalibformatstrat.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/VNA/cal/acalibformatter.h"

#include <QString>

namespace ZData {
namespace PR {
namespace CAL {

struct TPRCalibKit;

class PRCalibFormatter : public VNA::CAL::ACalibFormatter<IPRCalibFormatStrat, PRCalibData>
{
public:
    PRCalibFormatter();

    QString tag() const override;

    // Saves data to path; the data's kit name becomes the base name of kit's file (empty without a
    // kit) before writing.
    bool save(const QString& path, PRCalibData* data, const TPRCalibKit* kit);
    // A new calibration read from path (owned by the caller), or null.
    PRCalibData* load(const QString& path);
};

} // namespace CAL
} // namespace PR
} // namespace ZData
