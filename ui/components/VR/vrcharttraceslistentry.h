#pragma once

// One row of the VR plots page's list of stored traces for the selected chart view: the trace's
// name and a button that shows and hides the trace's series on that view, in the series' colour
// with the icon ":/ui/shown" or ":/ui/hidden" (it follows the series store's colour and visibility
// signals, also when the page hides all traces). No save button, no save dialog, no retranslation.
//
// Pooled like its base: take it from the pool, setIndex, setChartView, setTraceData, setSeriesStore
// (the view's series store of that trace), show. resetItem drops the series store (the view stays).
// The view and the store are held weakly: a destroyed store unbinds the row; a press without a view
// or a store does nothing.

#include "ui/components/VR/vrtraceslistentry.h"

namespace ZChart {
namespace VR {
class VRTraceSeriesStore;
class ZVRChartView;
} // namespace VR
} // namespace ZChart

namespace Ui {
namespace Components {
namespace VR {

class VRChartTracesListEntry : public VRTracesListEntry
{
    Q_OBJECT

public:
    explicit VRChartTracesListEntry(quint32 pool_index);
    ~VRChartTracesListEntry() override;

    void resetItem() override;

    void setChartView(ZChart::VR::ZVRChartView* chart_view);
    void setSeriesStore(ZChart::VR::VRTraceSeriesStore* series_store);
    ZChart::VR::VRTraceSeriesStore* getSeriesStore() const;

public Q_SLOTS:
    void slotUiActionButtonPressed() override;

protected:
    void init() override;

private:
    void unbindSeriesStore();

    QPointer<ZChart::VR::ZVRChartView> _chart_view;
    QPointer<ZChart::VR::VRTraceSeriesStore> _series_store;
};

} // namespace VR
} // namespace Components
} // namespace Ui
