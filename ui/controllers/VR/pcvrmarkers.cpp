/*
 * Binds the VR markers page to the VNA_VR preset's data scan and traces services, and tells the
 * shared markers page what to show. The add field's title and units come from the selected VR
 * chart view, and trace names come from the VR traces store. initDependencies() must run before
 * the data accessors below, which return null until it has found the services.
 */
#include "ui/controllers/VR/pcvrmarkers.h"

#include "charts/VR/vrchartenumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>

namespace Controller {
namespace VR {

PCVRMarkers::PCVRMarkers(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : TVNAMarkersPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCVRMarkers");
    // Without the main window's form there are no widgets to hand over, and the page keeps an
    // empty widget set.
    if (_ui) {
        setWidgets({_ui->l_vr_add_mark_title, _ui->le_vr_add_mark_freq, _ui->l_vr_add_mark_units,
                    _ui->b_vr_add_mark_freq, _ui->comb_vr_add_mark_series, _ui->cb_vr_show_marks,
                    _ui->b_vr_remove_marks, _ui->gl_vr_marks_list});
    }
}

PCVRMarkers::~PCVRMarkers() = default;

void PCVRMarkers::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    TVNAMarkersPage::initDependencies();
    // The base's setup runs first, then the services are taken from the VNA_VR preset; a missing
    // preset or a service of another type leaves the pointer null and trips the assertion.
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    _vr_ds = preset ? qobject_cast<ZData::VR::SVRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_vr_ds) != nullptr);
    _vr_tr = preset ? qobject_cast<ZData::VR::SVRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_vr_tr) != nullptr);
}

QString PCVRMarkers::targetTitle() const
{
    // With no chart view bound yet the title is empty, and the units below are empty for the same
    // reason.
    ZChart::VR::ZVRChartView* view = getChartView();
    return view ? EnumPrinter::toString(view->getTargetLabels()) : QString();
}

QString PCVRMarkers::targetUnits() const
{
    ZChart::VR::ZVRChartView* view = getChartView();
    return view ? EnumPrinter::toString(view->getTargetUnits()) : QString();
}

QString PCVRMarkers::traceName(int trace_idx) const
{
    // The name is empty when the store is not a VRTracesStore or gives no trace for trace_idx.
    auto* store = qobject_cast<ZData::VR::TrM::VRTracesStore*>(tracesStore());
    ZData::VR::TrM::VRTraceData* trace = store ? store->getTrace(trace_idx) : nullptr;
    return trace ? trace->getName() : QString();
}

ZData::VNA::AVNADataScan* PCVRMarkers::dataScan() const
{
    return _vr_ds;
}

ZData::DS::ARangeSliced* PCVRMarkers::currentScanRange() const
{
    // Null until initDependencies() has found the data scan; the traces store below follows the
    // same rule with the traces service.
    return _vr_ds ? _vr_ds->getScanRange() : nullptr;
}

ZData::TrM::ATracesStore* PCVRMarkers::currentTracesStore() const
{
    return _vr_tr ? _vr_tr->getTracesStore() : nullptr;
}

} // namespace VR
} // namespace Controller
