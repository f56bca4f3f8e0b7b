#pragma once

#include <QMainWindow>

// The application's main window. It hosts the active device class's chart views and pages.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

public Q_SLOTS:
    // Clears the minimised state, raises and activates the window (a second instance asks for it).
    void slotActivateWindow();
};
