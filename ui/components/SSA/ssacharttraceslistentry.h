#pragma once

// Ui::Components::SSA::SSAChartTracesListEntry — one row of the SSA plots page's list of stored
// traces for the selected chart view: the trace's name and a button that shows and hides the trace's
// series on that view, in the series' colour with the icon ":/ui/shown" or ":/ui/hidden" (it follows
// the series store's colour and visibility signals, also when the page shows or hides all traces).
// No save button, no save dialog, no retranslation.
//
// Pooled like its base (SSATracesListEntry): take it from the pool, setIndex (the trace's store
// position), setChartView, setTraceData, setSeriesStore (the view's series store at that position),
// show. resetItem drops the series store (the view stays). The view and the store are held weakly: a
// destroyed store unbinds the row; a press without a view or a store does nothing.

#include "ui/components/SSA/ssatraceslistentry.h"

#include <QPointer>

namespace ZChart {
namespace SSA {
class SSATraceSeriesStore;
class ZSSAChartView;
} // namespace SSA
} // namespace ZChart

namespace Ui {
namespace Components {
namespace SSA {

class SSAChartTracesListEntry : public SSATracesListEntry
{
    Q_OBJECT

public:
    explicit SSAChartTracesListEntry(quint32 pool_index);
    ~SSAChartTracesListEntry() override;

    void resetItem() override;

    void setChartView(ZChart::SSA::ZSSAChartView* chart_view);
    void setSeriesStore(ZChart::SSA::SSATraceSeriesStore* series_store);
    ZChart::SSA::SSATraceSeriesStore* getSeriesStore() const;

public Q_SLOTS:
    void slotUiActionButtonPressed() override;

protected:
    void init() override;

private:
    void unbindSeriesStore();

    QPointer<ZChart::SSA::ZSSAChartView> _chart_view;
    QPointer<ZChart::SSA::SSATraceSeriesStore> _series_store;
};

} // namespace SSA
} // namespace Components
} // namespace Ui
