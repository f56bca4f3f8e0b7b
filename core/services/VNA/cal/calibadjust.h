#pragma once

// The calibration kit in use and the kit files of <calibs dir>/standards. The correction applies the
// kit's models only while one is loaded; a saved calibration names the kit's base name.

#include "core/common/itaggable.h"
#include "core/services/VNA/cal/tcalibkit.h"

#include <QObject>
#include <QString>

namespace ZData {
namespace VNA {
namespace CAL {

class CalibStore;

class CalibAdjust : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    // tag: the log prefix. A class's manager sets the standards directory up in its constructor
    // (initStandardsDir, initDirs).
    explicit CalibAdjust(const QString& tag_text);
    ~CalibAdjust() override;

    QString tag() const override { return _tag; }

    // <store's calibs dir>/standards
    void initStandardsDir(const CalibStore* calib_store);
    // Creates the standards directory (label "CALIB_PR_STANDARDS_DIR").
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

    const TCalibKit* calibKit() const { return _calib_kit; }
    bool isKitLoaded() const { return _kit_loaded; }
    bool isCalibKitLoaded() const { return _kit_loaded; }
    void setCalibKitLoaded(bool loaded) { _kit_loaded = loaded; }
    const QString& getStandardsDir() const { return _standards_dir; }

Q_SIGNALS:
    void signalLoadedNewStandards();

protected:
    // A new, all-zero kit record of the class.
    virtual TCalibKit* newKit() const = 0;
    // Creates the directory, with the critical message when that fails.
    void setUpStandardsDir(const CalibStore* calib_store);

    TCalibKit* _calib_kit = nullptr;

private:
    const QString _tag;
    bool _kit_loaded = false;
    const QString _standards_dir_name;
    QString _standards_dir;
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
