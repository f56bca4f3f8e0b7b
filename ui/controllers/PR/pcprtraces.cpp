/*
 * Fits the shared traces page to the PR device. It takes the PR data scan and traces service from
 * the VNA_PR preset and pools PR trace list entries bound to the traces store. It also narrows the
 * save dialog's file filters to the active scan channel. The data scan's active-channel signal
 * updates those filters while the page's connections are loaded, and the filter indices line up
 * with the list of file suffixes.
 */
#include "ui/controllers/PR/pcprtraces.h"

#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "ui/components/PR/prtraceslistentry.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDebug>

using Ui::Components::PR::PRTracesListEntry;
using ZData::PR::EPRScanChannels;

namespace Controller {
namespace PR {

namespace {

// Positions of the typed filters in the translated filter text (0 is "All files").
constexpr int FILTER_S11 = 1;
// Index 2 of the translated filter list, matched by "s21p" in filterSuffixes.
constexpr int FILTER_S21_ONLY = 2;

using PREntryPool = Abstract::TEntryPool<Ui::Components::ATracesListEntry, PRTracesListEntry>;

} // namespace

PCPRTraces::PCPRTraces(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : AVNATracesPage(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCPRTraces");
    if (_ui) {
        setWidgets({_ui->b_pr_trace_save_file, _ui->b_pr_trace_load_file, _ui->b_pr_trace_save_memory,
                    _ui->b_pr_remove_traces, _ui->vl_pr_loaded_traces});
    }
}

PCPRTraces::~PCPRTraces() = default;

void PCPRTraces::initDependencies()
{
    qDebug().noquote() << tag() << ">> initDependencies";
    AVNATracesPage::initDependencies();
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    // A missing VNA_PR preset leaves both pointers null, and the asserts fire.
    _pr_ds = preset ? qobject_cast<ZData::PR::SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
    _pr_traces = preset ? qobject_cast<ZData::PR::SPRTraces*>(preset->getTraces()) : nullptr;
    Z_ASSERT((_pr_traces) != nullptr);
}

// The base logs the entry.
void PCPRTraces::initPage()
{
    AVNATracesPage::initPage();
}

const PCPRTraces::EntriesPool* PCPRTraces::getEntriesPool() const
{
    // The cast holds because createEntryPool always builds a PREntryPool. The result is null
    // before the base creates the pool.
    auto* pool = static_cast<PREntryPool*>(entryPool());
    return pool ? &pool->typed() : nullptr;
}

ZData::TrM::ATracesService* PCPRTraces::tracesService() const
{
    return _pr_traces;
}

ZData::TrM::ATracesStore* PCPRTraces::currentTracesStore() const
{
    return _pr_traces ? _pr_traces->getTracesStore() : nullptr;
}

Abstract::AVNATracesPage::EntryPool* PCPRTraces::createEntryPool() const
{
    return new PREntryPool(ENTRIES_COUNT);
}

void PCPRTraces::bindEntry(Ui::Components::ATracesListEntry* entry, int idx)
{
    auto* store = qobject_cast<ZData::PR::TrM::PRTracesStore*>(tracesStore());
    // If the store is not a PRTracesStore, the entry keeps whatever trace data it had.
    if (store)
        static_cast<PRTracesListEntry*>(entry)->setTraceData(store->getTrace(idx));
}

QStringList PCPRTraces::translatedFilters() const
{
    // The translated text is split into separate name filters; its order must match
    // filterSuffixes.
    return Utility::ZString::splitNameFilters(qtTrId("nb_pgtrace_trace_pr_file_filters"));
}

QStringList PCPRTraces::filterSuffixes() const
{
    // Indices align with the translated filters: 0 has no suffix (all files), 1 is s1p, 2 is s21p
    // and 3 is s2p.
    return {QString(), QStringLiteral("s1p"), QStringLiteral("s21p"), QStringLiteral("s2p")};
}

bool PCPRTraces::isUseCWMode() const
{
    // False while initDependencies has not found the data scan.
    return _pr_ds && _pr_ds->isUseCWMode();
}

void PCPRTraces::updateSaveFilters()
{
    if (_pr_ds)
        updateChannelFilters(_pr_ds->getActiveChannel());
}

void PCPRTraces::updateChannelFilters(EPRScanChannels channel)
{
    // Returns with the dialog's filters unchanged for a channel value above S21, when no save
    // dialog exists, or when the translation yields no filters.
    if (quint16(channel) > quint16(EPRScanChannels::S21))
        return;
    if (!getSaveDialog())
        return;
    const QStringList filters = translatedFilters();
    if (filters.isEmpty())
        return;
    QStringList chosen;
    switch (channel) {
    case EPRScanChannels::S11:
        // The size checks guard against a short translation: with only two filters, for example,
        // S11 gets index 1 but S21 gets an empty choice.
        if (filters.size() > FILTER_S11)
            chosen << filters.at(FILTER_S11);
        break;
    case EPRScanChannels::S21:
        if (filters.size() > FILTER_S21_ONLY)
            chosen << filters.at(FILTER_S21_ONLY);
        break;
    case EPRScanChannels::S11_S21:
        chosen = filters.mid(FILTER_S11);
        break;
    }
    // The chosen list can be empty when the translation has too few entries.
    offerSaveFilters(chosen);
}

bool PCPRTraces::loadConnections()
{
    if (_pr_ds) {
        // Connected before the base loads its own connections.
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedActiveScanChannel, this,
                &PCPRTraces::slotChangedActiveScanChannel);
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRTraces::slotChangedUseCWMode);
    }
    return AVNATracesPage::loadConnections();
}

bool PCPRTraces::unloadConnections()
{
    if (_pr_ds) {
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedActiveScanChannel, this,
                   &PCPRTraces::slotChangedActiveScanChannel);
        disconnect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedUseCWMode, this, &PCPRTraces::slotChangedUseCWMode);
    }
    return AVNATracesPage::unloadConnections();
}

void PCPRTraces::slotChangedActiveScanChannel(EPRScanChannels new_channel)
{
    // Keeps the save dialog's filters in step with a channel change while the dialog exists.
    updateChannelFilters(new_channel);
}

} // namespace PR
} // namespace Controller
