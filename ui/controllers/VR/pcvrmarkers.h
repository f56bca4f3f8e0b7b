#pragma once

// Controller::VR::PCVRMarkers — the markers page of the VNA_VR class (p_vr_markers): the shared
// markers page (Controller::Abstract::AVNAMarkersPage) over ZVRChartView, its ZVRMarksStore and ten
// pooled VRMarkToolbox panels in gl_vr_marks_list. The add field's title and unit follow the bound
// view's chart type ("Frequency:" MHz, or on a DTF chart "Time:" ns / "Distance:" m).

#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "ui/components/VR/vrmarktoolbox.h"
#include "ui/controllers/abstract/tvnamarkerspage.h"

namespace ZData {
namespace VR {
class SVRDataScan;
class SVRTraces;
} // namespace VR
} // namespace ZData

namespace Controller {
namespace VR {

class PCVRMarkers
    : public Abstract::TVNAMarkersPage<Ui::Components::VR::VRMarkToolbox, Ui::Components::VR::VRMarkToolboxTraits>
{
    Q_OBJECT

public:
    PCVRMarkers(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCVRMarkers() override;

    void initDependencies() override;

protected:
    QString targetTitle() const override;
    QString targetUnits() const override;
    QString traceName(int trace_idx) const override;
    ZData::VNA::AVNADataScan* dataScan() const override;
    ZData::DS::ARangeSliced* currentScanRange() const override;
    ZData::TrM::ATracesStore* currentTracesStore() const override;

private:
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    ZData::VR::SVRTraces* _vr_tr = nullptr;
};

} // namespace VR
} // namespace Controller
