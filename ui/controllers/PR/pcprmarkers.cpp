/*
 * Fills in the PR-specific parts of the shared markers page. It takes the PR data scan and traces
 * service from the VNA_PR preset, then supplies the marker target's title and units from the chart
 * view, trace names from the PR traces store, and the scan range and store the base works with.
 * The base's initDependencies runs before the PR services are looked up.
 */
#include "ui/controllers/PR/pcprmarkers.h"

#include "charts/PR/prchartenumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>

namespace Controller {
namespace PR {

PCPRMarkers::PCPRMarkers(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : TVNAMarkersPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRMarkers");
    if (_ui) {
        // The widget list is registered only when the generated form exists.
        setWidgets({_ui->l_pr_add_mark_title, _ui->le_pr_add_mark_freq, _ui->l_pr_add_mark_units,
                    _ui->b_pr_add_mark_freq, _ui->comb_pr_add_mark_series, _ui->cb_pr_show_marks,
                    _ui->b_pr_remove_marks, _ui->gl_pr_marks_list});
    }
}

PCPRMarkers::~PCPRMarkers() = default;

void PCPRMarkers::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    TVNAMarkersPage::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    // A missing VNA_PR preset leaves both services null, and the asserts fire; each accessor below
    // then returns null.
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_tr = preset ? qobject_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_tr) != nullptr);
}

QString PCPRMarkers::targetTitle() const
{
    ZChart::PR::ZPRChartView* view = getChartView();
    // Both the title and the units come from the view through EnumPrinter. With no view they are
    // empty strings.
    return view ? EnumPrinter::toString(view->getTargetLabels()) : QString();
}

QString PCPRMarkers::targetUnits() const
{
    ZChart::PR::ZPRChartView* view = getChartView();
    return view ? EnumPrinter::toString(view->getTargetUnits()) : QString();
}

QString PCPRMarkers::traceName(int trace_idx) const
{
    auto* store = qobject_cast<ZData::PR::TrM::PRTracesStore*>(tracesStore());
    // The name is empty when the store is not a PRTracesStore or has no trace at trace_idx.
    ZData::PR::TrM::PRTraceData* trace = store ? store->getTrace(trace_idx) : nullptr;
    return trace ? trace->getName() : QString();
}

ZData::VNA::AVNADataScan* PCPRMarkers::dataScan() const
{
    return _pr_ds;
}

ZData::DS::ARangeSliced* PCPRMarkers::currentScanRange() const
{
    return _pr_ds ? _pr_ds->getScanRange() : nullptr;
}

ZData::TrM::ATracesStore* PCPRMarkers::currentTracesStore() const
{
    // Goes through the traces service each time, so it returns whichever store the service
    // currently holds.
    return _pr_tr ? _pr_tr->getTracesStore() : nullptr;
}

} // namespace PR
} // namespace Controller
