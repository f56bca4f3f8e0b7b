/*
 * Fills in the about page's application version and wires its Qt button to Qt's About box,
 * parented to the main window.
 */
#include "ui/controllers/shared/pcshabout.h"

#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace Controller {
namespace Shared {

PCShAbout::PCShAbout(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCShAbout");
}

void PCShAbout::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    APgController::initPage();
    // The version comes from the application object, so it matches what was set there at startup.
    if (_ui)
        _ui->l_sh_about_appver_value->setText(QCoreApplication::applicationVersion());
}

bool PCShAbout::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    if (_ui) {
        MainWindow* window = _parent;
        // The lambda captures the window pointer rather than reading _parent at click time, and it
        // uses this as its context object.
        connect(_ui->b_sh_about_qt, &QPushButton::released, this,
                [window] { QMessageBox::aboutQt(window, qtTrId("nb_pmain_about")); });
    }
    return APgController::loadUIConnections();
}

bool PCShAbout::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    if (_ui)
        disconnect(_ui->b_sh_about_qt, &QPushButton::released, this, nullptr);
    return APgController::unloadUIConnections();
}

} // namespace Shared
} // namespace Controller
