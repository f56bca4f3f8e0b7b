#include "ui/forms/mainwindow.h"

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(qtTrId("nb_window_title"));
    resize(1280, 800);
    show();
}

MainWindow::~MainWindow() = default;

void MainWindow::slotActivateWindow()
{
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}
