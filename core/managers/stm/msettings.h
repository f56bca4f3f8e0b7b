#pragma once

// ZCore::MSettings — the settings manager. For each device class it keeps two profiles:
//   <AppData>/profiles/<class>/default.yaml   regenerated from the components' defaults every time
//                                             the class becomes active;
//   <AppData>/profiles/<class>/current.yaml   the user's working settings.
// While a class is active the current profile is open as one ZSettings document.
//
// Layer boundary — a component that keeps settings connects to the three signals:
//   signalGenerateDefaultSettings / signalSaveCurrentSettings:
//       ZSettings* s = MSettings::instance().currentSettings();   // null: write nothing
//       s->beginGroup(<its group>); s->setValue(…); s->endGroup();
//   signalRestoreCurrentSettings:
//       ZSettings local;
//       if (!MSettings::instance().copyCurrentSettings(local)) { keep present values; }
//       local.beginGroup(<its group>); x = local.value("key").as<T>(default); …
// Components never flush, delete or rename the open document.
//
// Class changes are driven by AppConfigurator: signalChangingPreset saves and closes the open
// profile, signalPostChangedPreset regenerates default.yaml and loads current.yaml of the class now
// active (checking extension, "app_module" and, through the class's settings upgrader, "app_ver").
// The settings page saves and loads user copies with saveUserSettingsTo / loadUserSettingsFrom.
//
// Every file the manager replaces is written completely before the old one goes. A current.yaml
// that is refused on a class change is kept as "current.yaml.rejected-<yyyy-MM-dd_hh.mm.ss>" before
// the defaults take its place.

#include "core/common/iinitializable.h"
#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"
#include "core/common/tversion.h"

#include <QObject>
#include <QString>

namespace ZCore {

class ZSettings;

class MSettings : public QObject,
                  public ZCore::TSingleton<MSettings>,
                  public ZCore::ITaggable,
                  public ZCore::IInitializable,
                  public ZCore::ISettingsRestorable
{
    Q_OBJECT
    friend class ZCore::TSingleton<MSettings>;

public:
    QString tag() const override;

    void generateDefaultSettings() override;
    // Writes General/"app_ver" into the open document (answers signalSaveCurrentSettings).
    void saveSettings() override;
    void restoreSettings() override;

    // Creates <AppData>/profiles and connects to the configurator; false when the directory cannot
    // be made.
    bool init() override;

    // The open document, opening current.yaml when none is open; null before the first preset load
    // or when current.yaml is not allowed to be opened. The manager keeps ownership.
    ZSettings* currentSettings();
    // out's current group becomes a copy of the open document's current group; false (out
    // unchanged) when no document is open. Never opens one.
    bool copyCurrentSettings(ZSettings& out) const;

    // Saves the open document to current.yaml and closes it; once only until the next class load.
    void unloadSettings();
    void requestImmediateSave();
    void requestImmediateRestore();

    // Saves the working settings and copies current.yaml to path. Refused (box, false) for the
    // class's own current or default profile.
    bool saveUserSettingsTo(const QString& path);
    // Loads a profile file as the class's current profile (checked, upgraded, rewritten in place,
    // copied over current.yaml, restored). Refused with a box for current/default themselves.
    void loadUserSettingsFrom(const QString& path);

    static const ZCommon::TVersion& getAppVersion();
    static const QString& getQtVersionText();
    const QString& getProfileExtension() const { return _profile_extension; }
    const QString& getProfilesRootDir() const { return _profiles_root_dir; }
    const QString& getModuleProfilesDir() const { return _module_profiles_dir; }
    const QString& getDefaultProfilePath() const { return _default_profile_path; }
    const QString& getCurrentProfilePath() const { return _current_profile_path; }

Q_SIGNALS:
    void signalGenerateDefaultSettings();
    void signalSaveCurrentSettings();
    void signalRestoreCurrentSettings();

public Q_SLOTS:
    void slotAppChangingPreset();
    void slotAppPostChangedPreset();

private:
    MSettings();
    ~MSettings() override;

    enum class ELoadOrigin
    {
        CLASS_CHANGE, // the class's own current.yaml while the class becomes active
        USER          // a file the user chose
    };

    void initPaths();
    bool initDirs();
    void initModulePaths();
    void initModuleDirs();
    void initModuleDefaultProfile();
    void initModuleFiles();
    void loadSettingsFile(const QString& path, ELoadOrigin origin);
    // Drops a document that was refused; when no document is open the defaults take over (after
    // current.yaml has been kept aside if it was the one refused).
    void refuseLoaded(ZSettings* document, const QString& path, ELoadOrigin origin);
    void openSettingsFile(const QString& path);
    bool setupCurrentFrom(const QString& path);
    void resetCurrentToDefault();
    bool keepRejectedCurrent();
    void closeDocument(bool write);
    QString activeClassName() const;
    void showWarningBox(const QString& text) const;

    const QString _profiles_dir_name;
    const QString _profile_extension;
    const QString _default_profile_name;
    const QString _current_profile_name;
    QString _profiles_root_dir;
    QString _module_profiles_dir;
    QString _default_profile_path;
    QString _current_profile_path;
    ZSettings* _settings = nullptr;
    bool _unloaded = false;
};

} // namespace ZCore
