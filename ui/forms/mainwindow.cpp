#include "ui/forms/mainwindow.h"

#include "charts/achartview.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "ui/forms/bugreport.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/deviceconnector.h"
#include "ui/forms/resourceicon.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , _ui(new Ui::MainWindow)
{
    qInfo().noquote() << tag() << ">> finishing UI setup..";
    _device_connector = new DeviceConnector(this);
    _ui->setupUi(this);
    finishUISetup();
    show();
}

MainWindow::~MainWindow()
{
    detachChartViews();
    _selected_chart_view = nullptr;
    _chart_views_group.clear();
    delete _ui;
    _ui = nullptr;
}

QString MainWindow::tag() const
{
    static const QString text = QStringLiteral("MainWindow");
    return text;
}

// ---- set-up ----

void MainWindow::finishUISetup()
{
    finishTitleBarSetup();
    setWindowState(windowState() | Qt::WindowActive);
    initConnections();
    setWindowIcon(Ui::ResourceIcon::get(QStringLiteral(":/app_icon")));
    // The form leaves another page current; no page of an inactive class shows before the restore.
    _ui->nav_bar_menu->setCurrentIndex(0);
    // The device name and the screenshot folder exist before any instrument is attached.
    slotPostDeviceStartup();
}

void MainWindow::initConnections()
{
    initTitleBarConnections();
    connect(_ui->b_send_bugreport, &QPushButton::released, this, &MainWindow::slotCreateBugReport);
    initSettingsConnections();
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &MainWindow::slotRetranslate);
    initChartClusterConnections();
    connect(_ui->b_connect_device, &QPushButton::released, _device_connector, &QDialog::open);
}

// ---- menu pages ----

int MainWindow::currentMenuPage() const
{
    return _ui->nav_bar_menu->currentIndex();
}

void MainWindow::setMenuPage(int page_idx)
{
    if (page_idx != 0)
        page_idx = UI::UIConfigurator::instance().pageIndexFor(page_idx);
    if (page_idx < 0 || page_idx >= _ui->nav_bar_menu->count())
        page_idx = 0;
    _ui->nav_bar_menu->setCurrentIndex(page_idx);
}

// ---- slots ----

void MainWindow::slotRetranslate()
{
    QComboBox* const theme = _ui->comb_sh_settings_theme;
    const int theme_idx = theme->currentIndex();
    {
        // The form puts the theme on its light item; nobody hears of that detour, only of the
        // restored index, once.
        const QSignalBlocker blocker(theme);
        _ui->retranslateUi(this);
        theme->setCurrentIndex(theme_idx);
    }
    Q_EMIT theme->currentIndexChanged(theme_idx);
    setWindowTitle(qtTrId("nb_window_title_ver")
                       .arg(qtTrId("nb_window_title"), ZCore::MSettings::getAppVersion().toString()));
}

void MainWindow::slotCreateBugReport()
{
    // Modal and deleted when it closes, so every press starts from an empty form.
    auto* bug_report = new BugReport(this);
    bug_report->show();
}

void MainWindow::slotActivateWindow()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}
