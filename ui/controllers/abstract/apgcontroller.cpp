/*
 * Drives one menu page of the main window. The constructor finds the page in the navigation stack
 * and creates its main-menu button, back button and header label, and initPage() puts them into
 * the page and the menu. load() and unload() switch the controller's connections and resources on
 * and off, through hooks that derived pages extend. Flags make a second load() return early, and
 * the controller's own signals are blocked while unloaded. Index 0 of the stack is the main menu,
 * so a valid page index is above 0.
 */
#include "ui/controllers/abstract/apgcontroller.h"

#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QBoxLayout>
#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

namespace Controller {
namespace Abstract {

namespace {
// load() and unload() report their failures under the base's own name.
const char BASE_TAG[] = "APgController";
} // namespace

// The controller has no QObject parent, so Qt never deletes it along with the window.
APgController::APgController(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : QObject(nullptr)
    , _tag(QStringLiteral("APgController"))
    , _parent(parent)
    , _page_header_tr_id(std::move(page_header_tr_id))
    , _target_page(target_page)
{
    Z_ASSERT((_parent) != nullptr);
    Z_ASSERT((_target_page) != nullptr);
    Z_ASSERT(!_page_header_tr_id.isEmpty());

    _ui = _parent ? _parent->ui() : nullptr;
    Z_ASSERT((_ui) != nullptr);
    _main_menu = _ui ? _ui->nav_bar_menu : nullptr;
    Z_ASSERT((_main_menu) != nullptr);
    if (_main_menu && _target_page)
        _page_idx = _main_menu->indexOf(_target_page);
    Z_ASSERT(_page_idx > 0);

    // Without a window there is nothing to put them into: the controller stays inert.
    if (!_parent)
        return;
    // These stay children of the window until initPage() puts them into layouts, and the menu
    // button stays hidden until load() shows it.
    _main_menu_button = new QPushButton(_parent);
    _back_button = new QPushButton(_parent);
    _page_header_label = new QLabel(_parent);
    _main_menu_button->hide();
}

APgController::~APgController()
{
    // The window may have taken them already (they are its children).
    delete _main_menu_button.data();
    delete _back_button.data();
    delete _page_header_label.data();
}

QString APgController::tag() const
{
    return _tag;
}

bool APgController::load()
{
    qDebug().noquote() << tag() << ">> load";
    // Signals are unblocked before the early return, so an already-loaded controller still emits.
    blockSignals(false);
    if (_connections_loaded) {
        qWarning().noquote() << BASE_TAG << ">> trying to load connections, but connections had been already loaded";
        return true;
    }

    // The steps run in this order: resources, model connections, UI connections, texts, menu
    // button. A failure stops the sequence and leaves the later steps undone.
    loadResources();
    if (!loadConnections()) {
        qWarning().noquote() << BASE_TAG << ">> failed to load connections";
        _connections_loaded = false;
        return false;
    }
    _connections_loaded = true;
    if (!loadUIConnections()) {
        qWarning().noquote() << BASE_TAG << ">> failed to load UI connections";
        _ui_connections_loaded = false;
        return false;
    }
    _ui_connections_loaded = true;
    // An unloaded controller does not hear language changes: refresh the texts now.
    slotRetranslate();
    if (_main_menu_button)
        _main_menu_button->show();
    return true;
}

bool APgController::unload()
{
    qDebug().noquote() << tag() << ">> unload";
    // Signals are blocked first and stay blocked even when a step below fails.
    blockSignals(true);
    if (!unloadConnections()) {
        qWarning().noquote() << BASE_TAG << ">> failed to unload connections";
        return false;
    }
    // A failed unloadConnections() returns before this line, so the loaded flag stays set and a
    // later load() returns early.
    _connections_loaded = false;
    if (!unloadUIConnections()) {
        qWarning().noquote() << BASE_TAG << ">> failed to unload UI connections";
        return false;
    }
    _ui_connections_loaded = false;
    unloadResources();
    if (_main_menu_button)
        _main_menu_button->hide();
    return true;
}

void APgController::initDependencies() {}

void APgController::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    Z_ASSERT(!_page_header_tr_id.isEmpty());
    // qtTrId returns the id itself when no translation exists, so an untranslated page shows its
    // id as the title.
    const QString title = qtTrId(_page_header_tr_id.toUtf8().constData());
    Z_ASSERT((_target_page) != nullptr);
    // Without a window the buttons were never made, so the page gets no header and no menu entry.
    if (!_main_menu_button || !_back_button || !_page_header_label)
        return;

    // Header: the title, then the back button, above the page body.
    QGridLayout* grid_target_page = _target_page ? qobject_cast<QGridLayout*>(_target_page->layout()) : nullptr;
    Z_ASSERT((grid_target_page) != nullptr);
    // Only the grid's first item is moved below the header, so the body must be a single layout
    // item.
    const bool has_body = grid_target_page && grid_target_page->count() > 0;
    Z_ASSERT(has_body);
    if (has_body) {
        auto* header = new QHBoxLayout();
        header->setContentsMargins(0, 0, 1, 0);
        _page_header_label->setText(title);
        _page_header_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        _page_header_label->setStyleSheet(QStringLiteral("font-size: 16pt"));
        header->addWidget(_page_header_label);
        _back_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        _back_button->setIcon(QIcon(QStringLiteral(":/ui/arrow_left")));
        _back_button->setIconSize(QSize(32, 32));
        _back_button->setText(QString());
        header->addWidget(_back_button);

        // The body goes back first, so it stays the layout's item 0 (below the header on screen).
        QLayoutItem* body = grid_target_page->takeAt(0);
        grid_target_page->addItem(body, 1, 0, 1, 1);
        grid_target_page->addLayout(header, 0, 0);
    }

    // Main-menu entry, kept above the menu's closing spacer.
    _main_menu_button->setText(title);
    _main_menu_button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    _main_menu_button->setMinimumHeight(42);
    _main_menu_button->setStyleSheet(QStringLiteral("font-size: 14pt; text-align: center"));
    auto* scroll_area_widget_layout =
        (_ui && _ui->sa_p_menu_main) ? qobject_cast<QBoxLayout*>(_ui->sa_p_menu_main->layout()) : nullptr;
    Z_ASSERT((scroll_area_widget_layout) != nullptr);
    if (scroll_area_widget_layout) {
        // A spacer is lifted out and put back after the button only when it is the last item;
        // otherwise the button is simply appended.
        const int last = scroll_area_widget_layout->count() - 1;
        QLayoutItem* spacer = nullptr;
        if (last >= 0 && scroll_area_widget_layout->itemAt(last)->spacerItem())
            spacer = scroll_area_widget_layout->takeAt(last);
        scroll_area_widget_layout->addWidget(_main_menu_button);
        if (spacer)
            scroll_area_widget_layout->addItem(spacer);
    }
    _main_menu_button->hide();

    connectOnce(&UI::UIConfigurator::instance(), &UI::UIConfigurator::signalInitialized, this,
                &APgController::slotUICInitialized, Qt::AutoConnection);
}

bool APgController::loadConnections()
{
    // The handle is kept so that unloadConnections() removes exactly this connection.
    _lang_connection = connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
                               &APgController::slotRetranslate);
    return true;
}

bool APgController::unloadConnections()
{
    disconnect(_lang_connection);
    return true;
}

bool APgController::loadUIConnections()
{
    // The buttons react on release, and each connection handle is kept for unloadUIConnections().
    if (_main_menu_button)
        _menu_button_connection =
            connect(_main_menu_button, &QPushButton::released, this, &APgController::slotOpenTargetPage);
    if (_back_button)
        _back_button_connection = connect(_back_button, &QPushButton::released, this, &APgController::slotToMainMenu);
    return true;
}

bool APgController::unloadUIConnections()
{
    disconnect(_menu_button_connection);
    disconnect(_back_button_connection);
    return true;
}

void APgController::loadResources() {}

void APgController::unloadResources() {}

void APgController::applyVisibility()
{
    if (_main_menu_button)
        _main_menu_button->setVisible(_page_visible);
    // Hiding the page while it is the one on screen sends the user back to the main menu.
    if (!_page_visible && _parent && _page_idx > 0 && _parent->currentMenuPage() == _page_idx)
        slotToMainMenu();
}

void APgController::updateUI() {}

void APgController::setPageVisible(bool visible)
{
    _page_visible = visible;
    applyVisibility();
}

void APgController::slotOpenTargetPage()
{
    // Nothing happens when the page was not found in the navigation stack.
    if (_parent && _page_idx > 0)
        _parent->setMenuPage(_page_idx);
}

void APgController::slotToMainMenu()
{
    if (_parent)
        _parent->setMenuPage(0);
}

void APgController::slotRetranslate()
{
    // The title comes from the same lookup as in initPage(), so the header and the menu button
    // always share one title.
    const QString title = qtTrId(_page_header_tr_id.toUtf8().constData());
    if (_page_header_label)
        _page_header_label->setText(title);
    if (_main_menu_button)
        _main_menu_button->setText(title);
}

void APgController::slotUICInitialized() {}

} // namespace Abstract
} // namespace Controller
