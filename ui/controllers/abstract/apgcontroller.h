#pragma once

// Controller::Abstract::APgController — base of every page controller. A page controller drives one
// page of the main window's menu stack (nav_bar_menu): it puts a header (title and back button) on
// top of the page, an entry button into the main menu, navigates between the two and retranslates
// the titles.
//
// Protocol with the page-controller repository and the UI configurator (one controller, one page):
//   1. construction (MainWindow, page widget, title text id); the page index is the page's position
//      in nav_bar_menu (-1 when it is not there);
//   2. initDependencies(), then initPage() (header, hidden main-menu button, one-shot connection of
//      UIConfigurator::signalInitialized to slotUICInitialized);
//   3. slotUICInitialized() once;
//   4. load() when its device class becomes active, unload() when it is left, any number of times.
//      load() creates resources, then connections, then UI connections, retranslates and shows the
//      button; unload() blocks the controller's own signals and undoes the three in reverse.
//
// A subclass overrides the hooks it needs and calls the base: initPage() and slotRetranslate()
// first, the connection hooks return the base's result after their own work. Every unload... hook
// undoes exactly its load... counterpart and must be harmless on a never-loaded controller (null-safe
// deletions, no disconnect on null senders). A subclass that keeps settings connects the settings
// manager's three signals in loadConnections() and disconnects them in unloadConnections().
//
// A controller built with a null window, form or menu stack dereferences none of them: it logs the
// checks, keeps page index -1 and stays inert. initPage() skips the header when the page has no grid
// layout (or an empty one) and the menu entry when the main menu has no layout, logging the check.

#include "core/common/itaggable.h"

#include <QLabel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <memory>

class MainWindow;
class QStackedWidget;
class QWidget;

namespace Ui {
class MainWindow;
}

namespace Controller {
namespace Abstract {

// Connects signal to slot so that the connection removes itself the first time it fires: the
// functor disconnects first, then calls the slot (virtually, for a virtual slot). The heap-held
// connection handle is freed with the functor (after that disconnect, or when sender or receiver
// dies). Returns a copy of the connection.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection connectOnce(Sender* sender, Signal signal, Receiver* receiver, Slot slot,
                                    Qt::ConnectionType type = Qt::AutoConnection)
{
    auto handle = std::make_shared<QMetaObject::Connection>();
    *handle = QObject::connect(
        sender, signal, receiver,
        [handle, receiver, slot](auto&&... args) {
            QObject::disconnect(*handle);
            (receiver->*slot)(std::forward<decltype(args)>(args)...);
        },
        type);
    return *handle;
}

class APgController : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    APgController(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~APgController() override;

    QString tag() const override;

    virtual bool load();
    virtual bool unload();
    virtual void initDependencies();
    virtual void initPage();

    void setPageVisible(bool visible);
    bool isPageVisible() const { return _page_visible; }
    int getPageIdx() const { return _page_idx; }

    bool areConnectionsLoaded() const { return _connections_loaded; }
    bool areUIConnectionsLoaded() const { return _ui_connections_loaded; }
    QPushButton* mainMenuButton() const { return _main_menu_button; }
    QPushButton* backButton() const { return _back_button; }
    QLabel* pageHeaderLabel() const { return _page_header_label; }

protected:
    virtual bool loadConnections();
    virtual bool unloadConnections();
    virtual bool loadUIConnections();
    virtual bool unloadUIConnections();
    virtual void loadResources();
    virtual void unloadResources();
    virtual void applyVisibility();
    virtual void updateUI();

public Q_SLOTS:
    virtual void slotOpenTargetPage();
    virtual void slotToMainMenu();
    virtual void slotRetranslate();
    virtual void slotUICInitialized();

protected:
    bool _connections_loaded = false;
    bool _ui_connections_loaded = false;
    bool _page_visible = false;
    QString _tag;
    MainWindow* _parent = nullptr;
    Ui::MainWindow* _ui = nullptr;
    QStackedWidget* _main_menu = nullptr;
    QPointer<QPushButton> _main_menu_button;
    QPointer<QPushButton> _back_button;
    QPointer<QLabel> _page_header_label;
    QString _page_header_tr_id;
    int _page_idx = -1;
    QWidget* _target_page = nullptr;

private:
    QMetaObject::Connection _lang_connection;
    QMetaObject::Connection _menu_button_connection;
    QMetaObject::Connection _back_button_connection;
};

} // namespace Abstract
} // namespace Controller
