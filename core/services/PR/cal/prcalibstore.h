#pragma once

// Where PR calibrations live on disk: <AppData>/calibs/VNA_PR, its calib_table.yaml, one directory
// per device with its autosave.cbinx, and the kits' standards directory (CalibStore).

#include "core/services/VNA/cal/calibstore.h"

namespace ZData {
namespace PR {
namespace CAL {

class PRCalibStore : public VNA::CAL::CalibStore
{
public:
    // The class is the one active now (the store is built while the PR preset loads).
    PRCalibStore() : PRCalibStore(activeClassName()) {}
    explicit PRCalibStore(const QString& class_name)
        : VNA::CAL::CalibStore(QStringLiteral("PRCalibStore"), QStringLiteral("CALIB_PR_DIR"), class_name)
    {
    }
};

} // namespace CAL
} // namespace PR
} // namespace ZData
