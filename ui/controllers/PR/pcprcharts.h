#pragma once

// Controller::PR::PCPRCharts — the "Plots" page of the VNA_PR class (p_pr_charts), the shared plots
// page (Controller::Abstract::AVNAChartsPage) over ZPRChartView, the PR panels and
// PRChartTracesListEntry rows, plus the scan channel of the selected view: the type box offers the
// chart types of the view's channel, and the trace list the stored traces with data in that channel.
// A scan-channel change waits for the sweep to come to rest (Controller::Abstract::runWhenSweepRests)
// and resumes the sweep.

#include "charts/PR/prchartenums.h"
#include "charts/PR/zprchartview.h"
#include "core/common/objectpool.h"
#include "ui/controllers/abstract/avnachartspage.h"

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
} // namespace PR
} // namespace ZData

namespace Ui {
namespace Components {
namespace PR {
class PRChartTracesListEntry;
}
} // namespace Components
namespace PR {
namespace PgCharts_Page {
class PRChartsBasePage;
}
} // namespace PR
} // namespace Ui

namespace Controller {
namespace PR {

class PCPRCharts : public Abstract::AVNAChartsPage
{
    Q_OBJECT

public:
    PCPRCharts(MainWindow* parent, QWidget* target_page, QString page_header_tr_id);
    ~PCPRCharts() override;

    void initDependencies() override;
    void initPage() override;

    // For inspection: the panel of a chart type (null when unloaded) and the entries in use.
    Ui::PR::PgCharts_Page::PRChartsBasePage* chartPage(ZChart::PR::EPRChartType type) const;
    QList<Ui::Components::PR::PRChartTracesListEntry*> usedTraceEntries() const;
    ZChart::PR::ZPRChartView* boundChartView() const;

public Q_SLOTS:
    void slotUIChartScanChannelChanged(int target_idx);

protected:
    bool loadUIConnections() override;
    bool unloadUIConnections() override;

    ZData::EDeviceClasses deviceClass() const override { return ZData::EDeviceClasses::VNA_PR; }
    ZChart::Abstract::AVNAChartView* castChartView(ZChart::Abstract::AChartView* view) const override;
    QVector<uint> offeredChartTypes() const override;
    QString chartTypeText(uint type) const override;
    uint viewChartType() const override;
    void setViewChartType(uint type) override;
    uint dtfChartType() const override { return uint(ZChart::PR::EPRChartType::DTF); }
    QList<QPair<uint, Ui::PgCharts_Page::AChartsBasePage*>> createChartPages() override;
    ZData::VNA::AVNADataScan* dataScan() const override;
    ZData::DS::ARangeSliced* currentScanRange() const override;
    ZData::TrM::ATracesService* tracesService() const override;
    ZData::TrM::ATracesStore* currentTracesStore() const override;
    EntryPool* createEntryPool() const override;
    bool traceHasRow(int idx) const override;
    void bindTraceRow(Ui::Components::ATracesListEntry* row, int idx) override;
    void showAllTraces(bool visible) override;
    void viewBound() override;

private:
    void fillScanChannels();
    void applyScanChannel(int target_idx);

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    ZData::PR::SPRTraces* _pr_traces = nullptr;
};

} // namespace PR
} // namespace Controller
