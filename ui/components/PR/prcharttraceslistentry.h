#pragma once

// One row of the charts page's list of stored PR traces for the chart view it configures: the
// trace's name and a button that shows and hides the trace's curve (of the view's scan channel) on
// that view, in the curve's colour with the icon ":/ui/shown" or ":/ui/hidden". No save button, no
// save dialog.
//
// Pooled like its base: take it from the pool, setIndex, setChartView, setTraceData, setSeriesStore
// (the view's store of that trace), show. resetItem drops the series store (the view stays). The
// view and the store are held weakly: a destroyed store simply unbinds the row.

#include "ui/components/PR/prtraceslistentry.h"

namespace ZChart {
namespace PR {
class PRTraceSeriesStore;
class ZPRChartView;
} // namespace PR
} // namespace ZChart

namespace Ui {
namespace Components {
namespace PR {

class PRChartTracesListEntry : public PRTracesListEntry
{
    Q_OBJECT

public:
    explicit PRChartTracesListEntry(quint32 pool_index);
    ~PRChartTracesListEntry() override;

    void resetItem() override;

    void setChartView(ZChart::PR::ZPRChartView* chart_view);
    void setSeriesStore(ZChart::PR::PRTraceSeriesStore* series_store);
    ZChart::PR::PRTraceSeriesStore* getSeriesStore() const;

public Q_SLOTS:
    void slotUiActionButtonPressed() override;

protected:
    void init() override;

private:
    void slotSeriesVisibilityChanged(ZData::PR::EPRScanChannels channel);
    void slotSeriesColorChanged(ZData::PR::EPRScanChannels channel);
    void unbindSeriesStore();

    QPointer<ZChart::PR::ZPRChartView> _chart_view;
    QPointer<ZChart::PR::PRTraceSeriesStore> _series_store;
};

} // namespace PR
} // namespace Components
} // namespace Ui
