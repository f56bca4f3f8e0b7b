/*
 * Binds the SSA data scan and traces services to the shared markers page, and gives that page the
 * SSA chart view's labels, units, series names and marks store. initDependencies fetches both
 * services once from the SSA preset. connectChartView adds the scan range of the view's corner to
 * the base page's view connections, so a new start or stop reaches slotRangeUpdated. dataScan and
 * currentScanRange return null, so the range follows the bound view, while the traces store comes
 * from the traces service.
 */
#include "ui/controllers/SSA/pcssamarkers.h"

#include "charts/SSA/ssachartenumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>

namespace Controller {
namespace SSA {

PCSSAMarkers::PCSSAMarkers(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : TVNAMarkersPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCSSAMarkers");
    // Without a form, no widgets are handed to the shared page.
    if (_ui) {
        setWidgets({_ui->l_ssa_add_mark_title, _ui->le_ssa_add_mark_freq, _ui->l_ssa_add_mark_units,
                    _ui->b_ssa_add_mark_freq, _ui->comb_ssa_add_mark_series, _ui->cb_ssa_show_marks,
                    _ui->b_ssa_remove_marks, _ui->gl_ssa_marks_list});
    }
}

PCSSAMarkers::~PCSSAMarkers() = default;

void PCSSAMarkers::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    TVNAMarkersPage::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    // qobject_cast gives null when the preset's data scan is of another class, and the assert
    // reports it.
    _ssa_ds = preset ? qobject_cast<ZData::SSA::SSSADataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_ssa_ds) != nullptr);
    _ssa_tr = preset ? qobject_cast<ZData::SSA::SSSATraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_ssa_tr) != nullptr);
}

// The view's own signals, then the scan range of its corner: a new start or stop renews the add
// field's bounds.
QList<QMetaObject::Connection> PCSSAMarkers::connectChartView()
{
    QList<QMetaObject::Connection> connections = TVNAMarkersPage::connectChartView();
    ZChart::SSA::ZSSAChartView* view = getChartView();
    // The range is looked up each time a view is bound; with no view or no data scan only the base
    // page's connections are returned.
    ZData::SSA::DS::SSARangeSliced* range = view && _ssa_ds ? _ssa_ds->getScanRange(view->getTargetScanRange()) : nullptr;
    if (range)
        connections << connect(range, &ZData::SSA::DS::SSARangeSliced::signalUpdated, this,
                               &PCSSAMarkers::slotRangeUpdated);
    return connections;
}

void PCSSAMarkers::setViewTargetSeries(int idx, const QString& text)
{
    TVNAMarkersPage::setViewTargetSeries(idx, text);
    // The base page handles the index first; the view then takes the entry's text as its selected
    // series name.
    if (ZChart::SSA::ZSSAChartView* view = getChartView())
        view->setSelectedSeriesName(text);
}

void PCSSAMarkers::createMark(double target_x)
{
    // Without a marks store the request creates no mark.
    if (ZChart::SSA::ZSSAMarksStore* store = getMarksStore())
        store->createMark(target_x);
}

QString PCSSAMarkers::targetTitle() const
{
    ZChart::SSA::ZSSAChartView* view = getChartView();
    return view ? EnumPrinter::toString(view->getTargetLabels()) : QString();
}

QString PCSSAMarkers::targetUnits() const
{
    ZChart::SSA::ZSSAChartView* view = getChartView();
    return view ? EnumPrinter::toString(view->getTargetUnits()) : QString();
}

QString PCSSAMarkers::traceName(int trace_idx) const
{
    // A traces store that is not an SSA one gives an empty name.
    auto* store = qobject_cast<ZData::SSA::TrM::SSATracesStore*>(tracesStore());
    return store ? Ui::Components::SSA::ssaSeriesEntryText(*store, trace_idx) : QString();
}

// The SSA class has no CW mode.
ZData::VNA::AVNADataScan* PCSSAMarkers::dataScan() const
{
    return nullptr;
}

// Each view shows the range of its corner: the range is followed with the view (connectChartView).
ZData::DS::ARangeSliced* PCSSAMarkers::currentScanRange() const
{
    return nullptr;
}

ZData::TrM::ATracesStore* PCSSAMarkers::currentTracesStore() const
{
    return _ssa_tr ? _ssa_tr->getTracesStore() : nullptr;
}

} // namespace SSA
} // namespace Controller
