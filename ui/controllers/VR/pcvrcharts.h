#pragma once

// Controller::VR::PCVRCharts — the "Plots" page of the VNA_VR class (p_vr_charts): the shared plots
// page (Controller::Abstract::AVNAChartsPage) over ZVRChartView with its 11 chart types, the VR
// chart settings panels (ui/controllers/VR/pccharts) and VRChartTracesListEntry rows in
// gl_vr_chart_traces. A stored trace without points gets no row.

#include "charts/VR/vrchartenums.h"
#include "ui/controllers/abstract/avnachartspage.h"

namespace ZData {
namespace VR {
class SVRDataScan;
class SVRTraces;
} // namespace VR
} // namespace ZData

namespace ZChart {
namespace VR {
class ZVRChartView;
} // namespace VR
} // namespace ZChart

namespace Ui {
namespace Components {
namespace VR {
class VRChartTracesListEntry;
}
} // namespace Components
namespace VR {
namespace PgCharts_Page {
class VRChartsBasePage;
}
} // namespace VR
} // namespace Ui

namespace Controller {
namespace VR {

class PCVRCharts : public Abstract::AVNAChartsPage
{
    Q_OBJECT

public:
    PCVRCharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCVRCharts() override;

    void initDependencies() override;
    void initPage() override;

    // For inspection: the panel of a chart type (null when unloaded), the rows in use, the view.
    Ui::VR::PgCharts_Page::VRChartsBasePage* chartPage(ZChart::VR::EVRChartType type) const;
    QList<Ui::Components::VR::VRChartTracesListEntry*> usedTraceEntries() const;
    ZChart::VR::ZVRChartView* boundChartView() const;

protected:
    ZData::EDeviceClasses deviceClass() const override { return ZData::EDeviceClasses::VNA_VR; }
    ZChart::Abstract::AVNAChartView* castChartView(ZChart::Abstract::AChartView* view) const override;
    QVector<uint> offeredChartTypes() const override;
    QString chartTypeText(uint type) const override;
    uint viewChartType() const override;
    void setViewChartType(uint type) override;
    uint dtfChartType() const override { return uint(ZChart::VR::EVRChartType::DTF); }
    QList<QPair<uint, Ui::PgCharts_Page::AChartsBasePage*>> createChartPages() override;
    ZData::VNA::AVNADataScan* dataScan() const override;
    ZData::DS::ARangeSliced* currentScanRange() const override;
    ZData::TrM::ATracesService* tracesService() const override;
    ZData::TrM::ATracesStore* currentTracesStore() const override;
    EntryPool* createEntryPool() const override;
    bool traceHasRow(int idx) const override;
    void bindTraceRow(Ui::Components::ATracesListEntry* row, int idx) override;
    void showAllTraces(bool visible) override;

private:
    ZData::VR::SVRDataScan* _vr_ds = nullptr;
    ZData::VR::SVRTraces* _vr_traces = nullptr;
};

} // namespace VR
} // namespace Controller
