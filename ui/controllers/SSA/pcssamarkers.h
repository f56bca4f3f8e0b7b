#pragma once

// Controller::SSA::PCSSAMarkers — the markers page of the SSA class (p_ssa_markers): the shared
// markers page (Controller::Abstract::AVNAMarkersPage) over ZSSAChartView, its ZSSAMarksStore and ten
// pooled SSAMarkToolbox panels in gl_ssa_marks_list. Positions are in MHz.
//
// What the SSA class adds to the shared page:
//   - the add field follows the scan range of the bound view's corner (its signalUpdated is
//     followed while the view is bound), not one range of the data scan;
//   - choosing a series gives the view its index and its entry's text as the selected series name
//     ("Holder" names the trace holder);
//   - the series list mirrors the SSA traces store: entry 0 "main", entry i + 1 the store's entry i,
//     the holder's reading "Holder". It is rebuilt from the store at every load and after a clear
//     (the form's initial "Holder" goes while no holder exists). The holder's arrival adds nothing
//     here: the traces page appends its "Holder" entry when the user switches the holder on; the
//     entry of a removed trace or holder goes with the bound view's signalRemovingTrace.
//   - no CW mode: the menu button stays enabled.

#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "ui/components/SSA/ssamarktoolbox.h"
#include "ui/controllers/abstract/tvnamarkerspage.h"

namespace ZData {
namespace SSA {
class SSSADataScan;
class SSSATraces;
} // namespace SSA
} // namespace ZData

namespace Controller {
namespace SSA {

class PCSSAMarkers
    : public Abstract::TVNAMarkersPage<Ui::Components::SSA::SSAMarkToolbox, Ui::Components::SSA::SSAMarkToolboxTraits>
{
    Q_OBJECT

public:
    PCSSAMarkers(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCSSAMarkers() override;

    void initDependencies() override;

protected:
    QList<QMetaObject::Connection> connectChartView() override;
    void setViewTargetSeries(int idx, const QString& text) override;
    void createMark(double target_x) override;
    QString targetTitle() const override;
    QString targetUnits() const override;
    QString traceName(int trace_idx) const override;
    ZData::VNA::AVNADataScan* dataScan() const override;
    ZData::DS::ARangeSliced* currentScanRange() const override;
    ZData::TrM::ATracesStore* currentTracesStore() const override;

private:
    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
    ZData::SSA::SSSATraces* _ssa_tr = nullptr;
};

} // namespace SSA
} // namespace Controller
