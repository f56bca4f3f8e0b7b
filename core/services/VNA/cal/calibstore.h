#pragma once

// Where the calibrations of a vector class live on disk:
//   <AppData>/calibs/<class>/                     the class's calibration directory
//   <AppData>/calibs/<class>/calib_table.yaml      device id -> path of the last used file ("desc" too)
//   <AppData>/calibs/<class>/<device id>/autosave.cbinx
//   <AppData>/calibs/<class>/standards/            calibration kits (CalibAdjust)

#include "core/common/itaggable.h"

#include <QString>

namespace ZCore {
class ZSettings;
}

namespace ZData {
namespace VNA {
namespace CAL {

class CalibStore : public ZCore::ITaggable
{
public:
    // tag: the log prefix; dir_label: the label of the calibs dir in the log ("CALIB_PR_DIR").
    CalibStore(const QString& tag_text, const QString& dir_label, const QString& class_name);
    ~CalibStore() override;
    CalibStore(const CalibStore&) = delete;
    CalibStore& operator=(const CalibStore&) = delete;

    QString tag() const override { return _tag; }
    // The printer text of the class active now (a store is built while its class's preset loads).
    static QString activeClassName();

    void initPaths(const QString& class_name);
    bool initDirs();
    // Opens (or starts) the table; a table that cannot be parsed is kept aside as
    // "calib_table.yaml.rejected-<stamp>" and a new one is started in its place.
    void initCalibTable();
    bool loadCalibTable(const QString& path);
    void openCalibTable(const QString& path);
    // Sets the device dir and the autosave path, then creates the dir (label "CALIB_<device id>").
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

    const QString _tag;
    const QString _dir_label;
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
} // namespace VNA
} // namespace ZData
