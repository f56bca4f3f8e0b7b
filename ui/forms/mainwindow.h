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
//                      the stack.
// The window follows every language load (slotRetranslate): the form's texts, the theme selection
// kept, and the title "<nb_window_title> ver. <version>".

#include "core/common/itaggable.h"

#include <QMainWindow>

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, public ZCore::ITaggable
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QString tag() const override;

    Ui::MainWindow* ui() const { return _ui; }
    int currentMenuPage() const;
    void setMenuPage(int page_idx);

public Q_SLOTS:
    // After a language load: retranslates the form, keeps the theme selection (and announces it
    // once again), and sets the versioned title.
    void slotRetranslate();
    // Clears the minimised state, raises and activates the window (a second instance asks for it).
    void slotActivateWindow();
    // The about page's bug-report button: a fresh bug-report dialog over the window at each press.
    void slotCreateBugReport();

private:
    void finishUISetup();
    void initConnections();

    Ui::MainWindow* _ui = nullptr;
};
