#pragma once

// Controller::PR::PCPRMarkers — the markers page of the VNA_PR class (p_pr_markers): the shared
// markers page (Controller::Abstract::AVNAMarkersPage) over ZPRChartView, its ZPRMarksStore and ten
// pooled PRMarkToolbox panels in gl_pr_marks_list.

#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "ui/components/PR/prmarktoolbox.h"
#include "ui/controllers/abstract/tvnamarkerspage.h"

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
} // namespace PR
} // namespace ZData

namespace Controller {
namespace PR {

class PCPRMarkers
    : public Abstract::TVNAMarkersPage<Ui::Components::PR::PRMarkToolbox, Ui::Components::PR::PRMarkToolboxTraits>
{
    Q_OBJECT

public:
    PCPRMarkers(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRMarkers() override;

    void initDependencies() override;

protected:
    QString targetTitle() const override;
    QString targetUnits() const override;
    QString traceName(int trace_idx) const override;
    ZData::VNA::AVNADataScan* dataScan() const override;
    ZData::DS::ARangeSliced* currentScanRange() const override;
    ZData::TrM::ATracesStore* currentTracesStore() const override;

private:
    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRTraces* _pr_tr = nullptr;
};

} // namespace PR
} // namespace Controller
