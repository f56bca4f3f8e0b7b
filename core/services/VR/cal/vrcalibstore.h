#pragma once

// Where VR calibrations live on disk (CalibStore): <AppData>/calibs/VNA_VR (log label
// "CALIB_VR_DIR"), its calib_table.yaml (device id -> path of the last used file, and "desc"), one
// directory per device (label "CALIB_<device id>") with its autosave.cbinx, and the kits' standards
// directory (VRCalibAdjust).

#include "core/services/VNA/cal/calibstore.h"

namespace ZData {
namespace VR {
namespace CAL {

class VRCalibStore : public VNA::CAL::CalibStore
{
public:
    // The class is the one active now (the store is built while the VR preset loads).
    VRCalibStore() : VRCalibStore(activeClassName()) {}
    explicit VRCalibStore(const QString& class_name)
        : VNA::CAL::CalibStore(QStringLiteral("VRCalibStore"), QStringLiteral("CALIB_VR_DIR"), class_name)
    {
    }

    // Opens (or starts) the table and rewrites "desc"; a table that cannot be parsed is kept aside
    // as "calib_table.yaml.rejected-<stamp>" and a fresh one started. Called at every device start-up.
    void initTable() { initCalibTable(); }
    bool initTableFile(const QString& path) { return loadCalibTable(path); }
    void openTable(const QString& path) { openCalibTable(path); }
    bool initDeviceDir(const QString& device_id) { return makeCalibDeviceDir(device_id); }
};

} // namespace CAL
} // namespace VR
} // namespace ZData
