#pragma once

// The calibration kit in use and the kit files of <calibs dir>/standards. The correction applies the
// kit's models only while one is loaded; a saved calibration names the kit's base name.

#include "core/common/itaggable.h"
#include "core/services/PR/cal/tprcalibkit.h"

#include <QObject>
#include <QString>

namespace ZData {
namespace PR {
class SPRCalibration;
namespace CAL {

class PRCalibStore;

class PRCalibAdjust : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    // The standards directory lies in the store's calibration directory.
    explicit PRCalibAdjust(const PRCalibStore* calib_store);
    ~PRCalibAdjust() override;

    QString tag() const override;

    void initStandardsDir(const PRCalibStore* calib_store);
    bool initDirs();

    // Replaces the kit in use by the file's (none when it cannot be read); signalLoadedNewStandards
    // in every case. Returns whether a kit is in use.
    bool loadCalibKitFile(const QString& path);
    // <standards dir>/<name>.yaml; a name that is not a plain base name ("/", "\", ".", "..") loads
    // no kit.
    bool loadLocalCalibKitFile(const QString& name);
    // Writes an ideal kit (every coefficient 0, load 50 Ω); the kit in use stays.
    bool createCalibKitFile(const QString& path);
    // Drops the kit in use (signalLoadedNewStandards).
    void unloadCalibKit();

    const TPRCalibKit* getCalibKit() const { return _calib_kit; }
    bool isKitLoaded() const { return _kit_loaded; }
    const QString& getStandardsDir() const { return _standards_dir; }

Q_SIGNALS:
    void signalLoadedNewStandards();

private:
    TPRCalibKit* _calib_kit = nullptr;
    bool _kit_loaded = false;
    const QString _standards_dir_name;
    QString _standards_dir;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
