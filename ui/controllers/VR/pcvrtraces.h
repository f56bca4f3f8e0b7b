#pragma once

// Controller::VR::PCVRTraces — the traces page of the VNA_VR class (p_vr_traces), the shared traces
// page (Controller::Abstract::AVNATracesPage) over the VR traces service and VRTracesListEntry rows
// in vl_vr_loaded_traces. The save dialog offers the S11 filter alone (the second filter of
// "nb_pgtrace_trace_vr_file_filters", suffix "s1p"); the load dialog offers every filter with the
// second selected. A catalogue with fewer than two filters: the whole text.

#include "ui/controllers/abstract/avnatracespage.h"

namespace ZData {
namespace VR {
class SVRDataScan;
class SVRTraces;
} // namespace VR
} // namespace ZData

namespace Ui {
namespace Components {
namespace VR {
class VRTracesListEntry;
} // namespace VR
} // namespace Components
} // namespace Ui

namespace Controller {
namespace VR {

class PCVRTraces : public Abstract::AVNATracesPage
{
    Q_OBJECT

public:
    PCVRTraces(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCVRTraces() override;

    void initDependencies() override;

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
    void updateLoadFilters() override;
    bool isUseCWMode() const override;

private:
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    ZData::VR::SVRTraces* _vr_traces = nullptr;
};

} // namespace VR
} // namespace Controller
