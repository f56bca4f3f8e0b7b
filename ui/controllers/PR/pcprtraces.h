#pragma once

// Controller::PR::PCPRTraces — the traces page of the VNA_PR class (p_pr_traces), the shared traces
// page (Controller::Abstract::AVNATracesPage) over the PR traces service and PRTracesListEntry rows
// in vl_pr_loaded_traces.
//
// The save dialog offers the file types that fit the scan channel being swept (S11 → .s1p, S21 →
// .s21p, both → .s1p, .s21p, .s2p with .s2p selected) and gives a name typed without suffix the
// suffix of the chosen type; the load dialog offers every type with "All files" selected.

#include "core/services/PR/prtypes.h"
#include "ui/controllers/abstract/avnatracespage.h"

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {
class PRTracesListEntry;
} // namespace PR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace PR {

class PCPRTraces : public Abstract::AVNATracesPage
{
    Q_OBJECT

public:
    using EntriesPool = ObjectPool<Ui::Components::PR::PRTracesListEntry>;

    PCPRTraces(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRTraces() override;

    void initDependencies() override;
    void initPage() override;

    // For tests and neighbours: null while the page is not loaded.
    const EntriesPool* getEntriesPool() const;

protected:
    bool loadConnections() override;
    bool unloadConnections() override;

    ZData::TrM::ATracesService* tracesService() const override;
    ZData::TrM::ATracesStore* currentTracesStore() const override;
    EntryPool* createEntryPool() const override;
    void bindEntry(Ui::Components::ATracesListEntry* entry, int idx) override;
    QStringList translatedFilters() const override;
    QStringList filterSuffixes() const override;
    void updateSaveFilters() override;
    bool isUseCWMode() const override;

public Q_SLOTS:
    void slotChangedActiveScanChannel(ZData::PR::EPRScanChannels new_channel);

private:
    void updateChannelFilters(ZData::PR::EPRScanChannels channel);

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRTraces* _pr_traces = nullptr;
};

} // namespace PR
} // namespace Controller
