#pragma once

// Controller::Shared::PCShAbout — the about page (p_sh_about), shown for every device class: the
// application version, Qt's About box, the support address and the icon credit. The bug-report
// button on the page belongs to the main window, not to this controller.

#include "ui/controllers/abstract/apgcontroller.h"

namespace Controller {
namespace Shared {

class PCShAbout : public Abstract::APgController
{
    Q_OBJECT

public:
    PCShAbout(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);

    void initPage() override;

protected:
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
};

} // namespace Shared
} // namespace Controller
