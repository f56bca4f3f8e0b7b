#pragma once

// Where PR calibrations live on disk:
//   <AppData>/calibs/<class>/                     the class's calibration directory
//   <AppData>/calibs/<class>/calib_table.yaml      device id -> path of the last used file ("desc" too)
//   <AppData>/calibs/<class>/<device id>/autosave.cbinx
//   <AppData>/calibs/<class>/standards/            calibration kits (PRCalibAdjust)

#include "core/common/itaggable.h"

#include <QString>

namespace ZCore {
class ZSettings;
}

namespace ZData {
namespace PR {
namespace CAL {

class PRCalibStore : public ZCore::ITaggable
{
public:
    // The class is the one active now (the store is built while the PR preset loads).
    PRCalibStore();
    explicit PRCalibStore(const QString& class_name);
    ~PRCalibStore() override;
    PRCalibStore(const PRCalibStore&) = delete;
    PRCalibStore& operator=(const PRCalibStore&) = delete;

    QString tag() const override;

    void initPaths(const QString& class_name);
    bool initDirs();
    // Opens (or starts) the table; a table that cannot be parsed is kept aside as
    // "calib_table.yaml.rejected-<stamp>" and a new one is started in its place.
    void initCalibTable();
    bool loadCalibTable(const QString& path);
    void openCalibTable(const QString& path);
    bool makeCalibDeviceDir(const QString& device_id);

    // The table's entry of a device (empty when missing or before the table is open).
    QString getLastUsedCalibFile(const QString& device_id) const;
    // Sets the entry and writes the table at once; false when there is no table or the write failed.
    bool setLastUsedCalibFile(const QString& device_id, const QString& path);

    const QString& getCalibsDir() const { return _calibs_dir; }
    const QString& getCalibTablePath() const { return _calib_table_path; }
    const QString& getCalibDeviceDir() const { return _calib_device_dir; }
    const QString& getAutosavePath() const { return _autosave_path; }
    ZCore::ZSettings* getCalibTable() const { return _calib_table; }

private:
    void keepRejectedTable(const QString& path);

    ZCore::ZSettings* _calib_table = nullptr;
    const QString _calibs_dir_name;
    const QString _calib_table_name;
    const QString _autosave_name;
    QString _calibs_dir;
    QString _calib_table_path;
    QString _calib_device_dir;
    QString _autosave_path;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
