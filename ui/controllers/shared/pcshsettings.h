#pragma once

// Controller::Shared::PCShSettings — the settings page (p_sh_settings), shown for every device
// class: language, light or dark theme, saving and loading copies of the active class's settings
// profile (preset files), and opening the application data directory.
//
// Theme: slotSelectedTheme applies the theme (Controller::Shared::Theme) to the whole application
// and emits signalThemeChanged(index) (0 light, 1 dark) whenever the applied theme changes; the
// first restoreSettings after start-up always applies the stored one (the process-wide theme index
// starts at -1). A stored "theme_index" other than 0 or 1 restores as 0. Choosing the applied theme
// again, or the window re-announcing it after a language change, changes nothing and emits nothing.
//
// Settings (General): "profile_save_path", "profile_load_path", "theme_index",
// "use_splash_screen_dark"; (Marks): the two outline colours, written only where missing.
// The file dialogs are Qt's own, owned by the page while it is loaded and opened without blocking.

#include "core/common/isettingsrestorable.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QPointer>

class LogWindow;
class QFileDialog;

namespace Controller {
namespace Shared {

class PCShSettings : public Abstract::APgController, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    PCShSettings(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);

    void initPage() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // -1 until the first theme is applied.
    static int currentThemeIndex();

    QFileDialog* saveDialog() const { return _save_dialog; }
    QFileDialog* loadDialog() const { return _load_dialog; }

Q_SIGNALS:
    void signalThemeChanged(int themeIndex);

public Q_SLOTS:
    void slotRetranslate() override;
    void slotSelectedLanguage(int index);
    void slotOpenAppDataFolder();
    void slotOpenLogWindow();
    void slotPresetSaveFile();
    void slotProcessPresetSaveFile(int dialog_result);
    void slotPresetLoadFile();
    void slotProcessPresetLoadFile(int dialog_result);
    void slotSelectedTheme(int index);

protected:
    bool loadConnections() override;
    bool unloadConnections() override;
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

private:
    void restoreDialogDir(const QString& stored, const QString& key, QFileDialog* dialog);

    QPointer<LogWindow> _log_window;
    QFileDialog* _save_dialog = nullptr;
    QFileDialog* _load_dialog = nullptr;
    QList<QMetaObject::Connection> _settings_connections;
    QList<QMetaObject::Connection> _ui_connections;

    static int s_theme_index;
};

} // namespace Shared
} // namespace Controller
