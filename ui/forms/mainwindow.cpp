#include "ui/forms/mainwindow.h"

#include "charts/achartview.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>
#include <QIcon>
#include <QStackedWidget>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , _ui(new Ui::MainWindow)
{
    qInfo().noquote() << tag() << ">> finishing UI setup..";
    _ui->setupUi(this);

    finishTitleBarSetup();
    initTitleBarConnections();
    initSettingsConnections();
    initChartClusterConnections();
    setWindowIcon(QIcon(QStringLiteral(":/app_icon")));
    // The device name and the screenshot folder exist before any instrument is attached.
    slotPostDeviceStartup();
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

int MainWindow::currentMenuPage() const
{
    return _ui->nav_bar_menu->currentIndex();
}

void MainWindow::setMenuPage(int page_idx)
{
    const int shown = page_idx == 0 ? 0 : UI::UIConfigurator::instance().pageIndexFor(page_idx);
    _ui->nav_bar_menu->setCurrentIndex(shown);
}

void MainWindow::slotActivateWindow()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}
