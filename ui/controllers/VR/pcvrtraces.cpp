/*
 * Adapts the shared traces page to the VNA_VR preset: its traces service and store, a pool of VR
 * list rows, the VR file filters and the data scan's continuous-wave state. Rows are bound to
 * traces by index through the VR store. The save dialog is offered the S11 filter only and the
 * load dialog every filter. The data scan's CW-mode change is connected only while the page is
 * loaded, ahead of the base's own connections.
 */
#include "ui/controllers/VR/pcvrtraces.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "ui/components/VR/vrtraceslistentry.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>
#include <QFileDialog>

using Ui::Components::VR::VRTracesListEntry;

namespace Controller {
namespace VR {

namespace {

// The S11 text file filter's position in the translated filter text (0 is "All files").
constexpr int FILTER_S11 = 1;

using VREntryPool = Abstract::TEntryPool<Ui::Components::ATracesListEntry, VRTracesListEntry>;

} // namespace

PCVRTraces::PCVRTraces(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNATracesPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCVRTraces");
    if (_ui) {
        setWidgets({_ui->b_vr_trace_save_file, _ui->b_vr_trace_load_file, _ui->b_vr_trace_save_memory,
                    _ui->b_vr_remove_traces, _ui->vl_vr_loaded_traces});
    }
}

PCVRTraces::~PCVRTraces() = default;

void PCVRTraces::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    // The base's setup runs first; the preset then supplies the data scan and traces service, each
    // null when missing or of another type.
    AVNATracesPage::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    _vr_ds = preset ? qobject_cast<ZData::VR::SVRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_vr_ds) != nullptr);
    _vr_traces = preset ? qobject_cast<ZData::VR::SVRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_vr_traces) != nullptr);
}

ZData::TrM::ATracesService* PCVRTraces::tracesService() const
{
    return _vr_traces;
}

ZData::TrM::ATracesStore* PCVRTraces::currentTracesStore() const
{
    return _vr_traces ? _vr_traces->getTracesStore() : nullptr;
}

Abstract::AVNATracesPage::EntryPool* PCVRTraces::createEntryPool() const
{
    // ENTRIES_COUNT rows are made as VR list entries but handed to the base as the generic row
    // type.
    return new VREntryPool(ENTRIES_COUNT);
}

void PCVRTraces::bindEntry(Ui::Components::ATracesListEntry* entry, int idx)
{
    // When the store is not a VRTracesStore, the row is left as it is.
    auto* store = qobject_cast<ZData::VR::TrM::VRTracesStore*>(tracesStore());
    if (store)
        static_cast<VRTracesListEntry*>(entry)->setTraceData(store->getTrace(idx));
}

QStringList PCVRTraces::translatedFilters() const
{
    return Utility::ZString::splitNameFilters(qtTrId("nb_pgtrace_trace_vr_file_filters"));
}

QStringList PCVRTraces::filterSuffixes() const
{
    // There is one suffix per filter position: none for "All files" at 0, and "s1p" for the S11
    // filter at FILTER_S11.
    return {QString(), QStringLiteral("s1p")};
}

bool PCVRTraces::isUseCWMode() const
{
    // Returns false before initDependencies() has found the data scan.
    return _vr_ds && _vr_ds->isUseCWMode();
}

void PCVRTraces::updateSaveFilters()
{
    const QStringList filters = translatedFilters();
    // Fewer than two filters: the whole text (offerSaveFilters falls back on an empty choice).
    offerSaveFilters(filters.size() > FILTER_S11 ? QStringList{filters.at(FILTER_S11)} : QStringList());
}

void PCVRTraces::updateLoadFilters()
{
    QFileDialog* dialog = getLoadDialog();
    if (!dialog)
        return;
    const QStringList filters = translatedFilters();
    // ";;" is the separator QFileDialog expects between name filters given in one string.
    dialog->setNameFilter(filters.join(QStringLiteral(";;")));
    // With two or more filters the S11 one is preselected, with a single filter that one, and with
    // none nothing is selected.
    if (filters.size() > FILTER_S11)
        dialog->selectNameFilter(filters.at(FILTER_S11));
    else if (!filters.isEmpty())
        dialog->selectNameFilter(filters.first());
}

bool PCVRTraces::loadConnections()
{
    if (_vr_ds)
        connect(_vr_ds, &ZData::VR::SVRDataScan::signalChangedUseCWMode, this, &PCVRTraces::slotChangedUseCWMode);
    return AVNATracesPage::loadConnections();
}

bool PCVRTraces::unloadConnections()
{
    // The VR signal is dropped before the base's connections, mirroring the order in
    // loadConnections().
    if (_vr_ds)
        disconnect(_vr_ds, &ZData::VR::SVRDataScan::signalChangedUseCWMode, this, &PCVRTraces::slotChangedUseCWMode);
    return AVNATracesPage::unloadConnections();
}

} // namespace VR
} // namespace Controller
