#pragma once

#include <QMainWindow>

// The application's main window. It hosts the active device class's chart views and pages.
// The start-up builds it without a parent once every manager is initialised; the constructor builds
// the window and shows it. Its title is the catalogue's "nb_window_title" ("Tolvex VL").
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
