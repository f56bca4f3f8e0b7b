#pragma once

// MainWindow — the application's one top-level window: title bar, chart area (chart_cluster), the
// menu stack nav_bar_menu with every page of every device class, and the status bar sb_main, all
// built by the form Ui::MainWindow (ui/forms/ui_mainwindow.h).
//
// The start-up builds it without a parent once the managers, chart repositories and the default
// language are in place, and before the page controllers exist; the constructor builds the form,
// finishes the set-up and shows the window on the menu page (page 0).
//
// Layer boundary (what page controllers and the other window parts use):
//   ui()               the form; every widget is reached through its member of the same name;
//   currentMenuPage()  the page nav_bar_menu shows (0 is the main menu);
//   setMenuPage(i)     shows page i when the UI configurator says a controller of the active class
//                      (or a shared one) owns it, otherwise the main menu; never an index outside
//                      the stack;
//   selectedChartView() with signalSelectedNewChartView, chartViews(), and
//   changeArrangementConfig() with signalChangedArrangementConfig (the chart cluster).
// The window follows every language load (slotRetranslate): the form's texts, the theme selection
// kept, and the title "<nb_window_title> ver. <version>".

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/managers/nm/anotificationlistener.h"

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QVector>

class DeviceConnector;

namespace Ui {
class MainWindow;
}

namespace ZCore {
class ZSettings;
}

namespace ZChart {
namespace Abstract {
class AChartView;
}
} // namespace ZChart

class MainWindow : public QMainWindow,
                   public ZCore::ITaggable,
                   public ZCore::ISettingsRestorable,
                   public ZCore::ANotificationListener
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QString tag() const override;

    Ui::MainWindow* ui() const { return _ui; }
    // The device connector dialog, built with the window; b_connect_device opens it.
    DeviceConnector* deviceConnector() const { return _device_connector; }
    int currentMenuPage() const;
    void setMenuPage(int page_idx);

    // ---- chart cluster (mainwindow_charts.cpp) ----
    // The selected view; null when none is.
    ZChart::Abstract::AChartView* selectedChartView() const { return _selected_chart_view; }
    // The views by position 0..3 (null entries between a class's removal and the next one's arrival).
    QVector<ZChart::Abstract::AChartView*> chartViews() const { return _chart_views_group; }
    // The applied arrangement index; 0xFFFFFFFF before the first.
    quint32 arrangeConfigIndex() const { return _arrange_config_idx; }
    // Lays the views out by the active preset's arrangement at the index and emits
    // signalChangedArrangementConfig (also for the current index). No active preset or an index
    // outside its set: assertion warning, nothing changes, no signal.
    void changeArrangementConfig(quint32 new_config_idx);

    // ---- settings (mainwindow_settings.cpp) ----
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    void onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload) override;

    // ---- title bar (mainwindow_titlebar.cpp) ----
    // Icon and colour of the connect button from the real link state (TCP link or serial port open).
    void refreshConnectButton();
    // <AppData>/screenshots/<device type> of the record's device type, and its creation.
    void updateScreenshotModuleDir();
    void initDeviceDirs();
    const QString& screenshotModuleDir() const { return _screenshot_module_dir; }
    bool isNavBarVisible() const { return _nav_bar_visible; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

Q_SIGNALS:
    void signalSelectedNewChartView();
    void signalChangedArrangementConfig(quint32 new_config_idx);

public Q_SLOTS:
    // After a language load: retranslates the form, keeps the theme selection (and announces it
    // once again), and sets the versioned title.
    void slotRetranslate();
    // The about page's bug-report button: a fresh bug-report dialog over the window at each press.
    void slotCreateBugReport();
    // Clears the minimised state, raises and activates the window (a second instance asks for it).
    void slotActivateWindow();

    void slotUICInitialized();
    void slotUIChangingPreset();
    void slotUIChangedPreset();
    void handleSelectedChartView();

    void slotPostDeviceStartup();
    void slotDoScreenshot();
    void handleUserPauseScanToggle();
    void slotScanPause(bool is_paused);
    void slotUserScanPause(bool is_user_paused);
    void slotToggleNavBar();

private:
    void finishUISetup();
    void initConnections();
    void initChartClusterConnections();
    void initSettingsConnections();
    void applyChartArrange(int arrange_idx);
    void restoreChartCluster(const ZCore::ZSettings& settings);
    void detachChartViews();
    void finishTitleBarSetup();
    void initTitleBarConnections();
    void showLinkConnecting();
    void showLinkConnected();
    void showLinkDisconnected();
    void restoreWindowMain(const ZCore::ZSettings& settings);

    Ui::MainWindow* _ui = nullptr;
    DeviceConnector* _device_connector = nullptr;
    QVector<ZChart::Abstract::AChartView*> _chart_views_group;
    ZChart::Abstract::AChartView* _selected_chart_view = nullptr;
    quint32 _arrange_config_idx = 0xFFFFFFFF;

    bool _nav_bar_visible = true;
    const QString _screenshots_dir_name = QStringLiteral("screenshots");
    const QString _screenshot_format = QStringLiteral("PNG");
    QString _screenshot_module_dir;
    QColor _screenshot_btn_color;
};
