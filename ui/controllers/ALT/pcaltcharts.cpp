/*
 * Keeps one settings page per ALT chart type in _chart_pages, keyed by the type's numeric value,
 * and shows the page for the chart type of the view selected in the main window. The pages are
 * created on every loadResources and deleted on every unloadResources. loadConnections hooks the
 * main window's selection and arrangement signals. Each new selection moves the
 * signalChangedChartType connection to the newly selected view, so the shown page follows type
 * changes. _selected_chartview is a QPointer, so it reads as null once its view is deleted.
 */
#include "ui/controllers/ALT/pcaltcharts.h"

#include "charts/ALT/zaltchartview.h"
#include "core/common/zassert.h"
#include "ui/controllers/ALT/pccharts/altchartsbasepage.h"
#include "ui/controllers/ALT/pccharts/altchartsswitchpage.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>
#include <QGridLayout>

using ZChart::ALT::EALTChartType;
using ZChart::ALT::ZALTChartView;
namespace Pages = Ui::ALT::PgCharts_Page;

namespace Controller {
namespace ALT {

PCALTCharts::PCALTCharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCALTCharts");
}

PCALTCharts::~PCALTCharts()
{
    // Deletes pages that are still alive if the controller is destroyed while loaded; after
    // unloadResources the hash is already empty.
    qDeleteAll(_chart_pages);
    _chart_pages.clear();
}

// The class has no services to look up.
void PCALTCharts::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
}

void PCALTCharts::initPage()
{
    qDebug().noquote() << tag() << ">> initPage";
    APgController::initPage();
}

Pages::ALTChartsBasePage* PCALTCharts::chartPage(EALTChartType type) const
{
    // Gives null for a type without a page, and for every type while unloaded.
    return _chart_pages.value(quint16(type), nullptr);
}

// ---- life cycle ----------------------------------------------------------------------------------

void PCALTCharts::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources";
    APgController::loadResources();
    // Fresh pages are built after the base resources on every load.
    buildChartPages();
}

void PCALTCharts::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources";
    for (Pages::ALTChartsBasePage* page : qAsConst(_chart_pages)) {
        // Each page is taken out of the grid before it is deleted; without _ui the deletion alone
        // happens.
        if (_ui)
            _ui->gl_alt_plot_options->removeWidget(page);
        delete page;
    }
    _chart_pages.clear();
    APgController::unloadResources();
}

bool PCALTCharts::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections";
    if (_parent) {
        // These are removed again in unloadConnections; without that, a second load would connect
        // each slot twice and run it twice per signal.
        connect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCALTCharts::slotSelectedNewChartView);
        connect(_parent, &MainWindow::signalChangedArrangementConfig, this, &PCALTCharts::slotChangedArrangementConfig);
    }
    return APgController::loadConnections();
}

bool PCALTCharts::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections";
    if (_parent) {
        disconnect(_parent, &MainWindow::signalSelectedNewChartView, this, &PCALTCharts::slotSelectedNewChartView);
        disconnect(_parent, &MainWindow::signalChangedArrangementConfig, this,
                   &PCALTCharts::slotChangedArrangementConfig);
    }
    // The bound view's type connection is dropped too, so an unloaded controller does not follow
    // type changes.
    if (_selected_chartview)
        disconnect(_selected_chartview, &ZALTChartView::signalChangedChartType, this, &PCALTCharts::slotChangedChartType);
    return APgController::unloadConnections();
}

bool PCALTCharts::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections";
    return APgController::loadUIConnections();
}

bool PCALTCharts::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections";
    return APgController::unloadUIConnections();
}

// The settings pages translate themselves.
void PCALTCharts::slotRetranslate()
{
    APgController::slotRetranslate();
}

void PCALTCharts::slotUICInitialized() {}

// ---- slots ---------------------------------------------------------------------------------------

void PCALTCharts::slotUIChartArrangeChanged(int target_idx)
{
    // A negative index is ignored; an index of 2 asks the main window for arrangement 2.
    if (_parent && target_idx >= 0)
        _parent->changeArrangementConfig(quint32(target_idx));
}

void PCALTCharts::slotUIChartTypeChanged(int)
{
    Z_ASSERT((_selected_chartview) != nullptr);
}

void PCALTCharts::slotChangedChartType()
{
    // The type value becomes the same quint16 key that buildChartPages uses.
    if (_selected_chartview)
        showChartPage(quint16(_selected_chartview->getChartType()));
}

void PCALTCharts::slotSelectedNewChartView()
{
    qDebug().noquote() << tag() << ">> slotSelectedNewChartView";
    // Disconnecting the previous view first keeps a single view driving the page area.
    if (_selected_chartview)
        disconnect(_selected_chartview, &ZALTChartView::signalChangedChartType, this, &PCALTCharts::slotChangedChartType);
    // qobject_cast gives null for a view of another class, which takes the empty-area branch
    // below.
    auto* chart_view = _parent ? qobject_cast<ZALTChartView*>(_parent->selectedChartView()) : nullptr;
    Z_ASSERT((chart_view) != nullptr);
    _selected_chartview = chart_view;
    if (!chart_view) {
        // No type to show a page for: the area is left empty.
        hideChartPages();
        return;
    }
    // UniqueConnection keeps the connection single even if this view is still connected, for
    // example when the QPointer was cleared before the disconnect above could run.
    connect(chart_view, &ZALTChartView::signalChangedChartType, this, &PCALTCharts::slotChangedChartType,
            Qt::UniqueConnection);
    showChartPage(quint16(chart_view->getChartType()));
}

void PCALTCharts::slotChangedArrangementConfig(quint32 new_config_idx)
{
    Q_UNUSED(new_config_idx);
}

// ---- settings pages ------------------------------------------------------------------------------

void PCALTCharts::buildChartPages()
{
    struct SwitchPair
    {
        EALTChartType type;
        const char* key;
        EALTChartType target;
    };
    // Each pair names a page, its tag key and the type its button switches to; for example, the
    // SPECTRUM page gets target OSCILL and the OSCILL page gets target SPECTRUM.
    for (const SwitchPair& pair : {SwitchPair{EALTChartType::SPECTRUM, "SPECTRUM", EALTChartType::OSCILL},
                                   SwitchPair{EALTChartType::OSCILL, "OSCILL", EALTChartType::SPECTRUM},
                                   SwitchPair{EALTChartType::PRESSURE, "PRESSURE", EALTChartType::TEMPERATURE},
                                   SwitchPair{EALTChartType::TEMPERATURE, "TEMPERATURE", EALTChartType::PRESSURE}}) {
        auto* page = new Pages::ALTChartsSwitchPage(_parent, QLatin1String(pair.key));
        page->setChartType(quint16(pair.target));
        page->create();
        _chart_pages.insert(quint16(pair.type), page);
    }
    struct Plain
    {
        EALTChartType type;
        const char* key;
    };
    for (const Plain& plain : {Plain{EALTChartType::ALTIMETER, "ALTIMETER"}, Plain{EALTChartType::CALIB, "CALIB"}}) {
        auto* page = new Pages::ALTChartsBasePage(_parent, QLatin1String(plain.key));
        page->create();
        _chart_pages.insert(quint16(plain.type), page);
    }
    if (_ui) {
        // Every type value below END goes into the same cell (0, 0), so the pages overlap and
        // showChartPage decides which one is visible.
        for (quint16 t = 0; t < quint16(EALTChartType::END); ++t)
            _ui->gl_alt_plot_options->addWidget(_chart_pages.value(t), 0, 0, 1, 1);
    }
}

void PCALTCharts::hideChartPages()
{
    for (Pages::ALTChartsBasePage* page : qAsConst(_chart_pages))
        page->hide();
}

void PCALTCharts::showChartPage(quint16 type)
{
    // Hiding every page first leaves at most one page visible.
    hideChartPages();
    Pages::ALTChartsBasePage* target_page = _chart_pages.value(type, nullptr);
    Z_ASSERT((target_page) != nullptr);
    if (target_page)
        target_page->show();
}

} // namespace ALT
} // namespace Controller
