/*
 * Binds the DLT settings page to the chart view the main window has selected, and turns the
 * releases of its four curve buttons into drawing calls on that view. The view pointer is set only
 * by slotSelectedNewChartView, which runs on the main window's selection signal while the page's
 * connections are loaded. Each button slot checks the pointer first, so with no view bound the
 * buttons do nothing. Unloading drops the connections but leaves the bound view in place, so it is
 * still bound after the next load.
 */
#include "ui/controllers/dlt/pcdltsettings.h"

#include "charts/dltest/zdltchartview.h"
#include "core/common/zassert.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>

namespace Controller {
namespace DLT {

PCDLTSettings::PCDLTSettings(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCDLTSettings");
    // Starts unbound, so the button slots do nothing until the first selection signal arrives.
    _selected_chartview = nullptr;
}

void PCDLTSettings::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies..";
}

void PCDLTSettings::initPage()
{
    qDebug().noquote() << tag() << ">> initPage..";
    APgController::initPage();
}

bool PCDLTSettings::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    // Without a main window there is no selection signal, so no view is ever bound.
    if (_parent)
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCDLTSettings::slotSelectedNewChartView);
    return APgController::loadConnections();
}

bool PCDLTSettings::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    if (_parent)
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCDLTSettings::slotSelectedNewChartView);
    return APgController::unloadConnections();
}

bool PCDLTSettings::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections..";
    if (_ui) {
        connect(_ui->b_dlt_start_upper_curve, &QPushButton::released, this, &PCDLTSettings::slotStartDrawingUpperCurve);
        connect(_ui->b_dlt_start_lower_curve, &QPushButton::released, this, &PCDLTSettings::slotStartDrawingLowerCurve);
        // Both end buttons share one slot, because ending a curve does not depend on which curve
        // is being drawn.
        connect(_ui->b_dlt_end_upper_curve, &QPushButton::released, this, &PCDLTSettings::slotEndDrawingCurve);
        connect(_ui->b_dlt_end_lower_curve, &QPushButton::released, this, &PCDLTSettings::slotEndDrawingCurve);
    }
    return APgController::loadUIConnections();
}

bool PCDLTSettings::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections..";
    if (_ui) {
        disconnect(_ui->b_dlt_start_upper_curve, &QPushButton::released, this,
                   &PCDLTSettings::slotStartDrawingUpperCurve);
        disconnect(_ui->b_dlt_start_lower_curve, &QPushButton::released, this,
                   &PCDLTSettings::slotStartDrawingLowerCurve);
        disconnect(_ui->b_dlt_end_upper_curve, &QPushButton::released, this, &PCDLTSettings::slotEndDrawingCurve);
        disconnect(_ui->b_dlt_end_lower_curve, &QPushButton::released, this, &PCDLTSettings::slotEndDrawingCurve);
    }
    return APgController::unloadUIConnections();
}

void PCDLTSettings::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
}

void PCDLTSettings::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
}

// qobject_cast gives null when the selected view is not a ZDLTChartView or when there is no
// selected view. The assertion flags that case, and the null is still stored, so the buttons then
// do nothing.
void PCDLTSettings::slotSelectedNewChartView()
{
    auto* chart_view = _parent ? qobject_cast<ZChart::DLT::ZDLTChartView*>(_parent->selectedChartView()) : nullptr;
    Z_ASSERT((chart_view) != nullptr);
    _selected_chartview = chart_view;
}

void PCDLTSettings::slotStartDrawingUpperCurve()
{
    if (_selected_chartview)
        _selected_chartview->startDrawingUpperCurve();
}

void PCDLTSettings::slotStartDrawingLowerCurve()
{
    if (_selected_chartview)
        _selected_chartview->startDrawingLowerCurve();
}

void PCDLTSettings::slotEndDrawingCurve()
{
    if (_selected_chartview)
        _selected_chartview->endDrawingCurve();
}

} // namespace DLT
} // namespace Controller
