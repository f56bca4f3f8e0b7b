/*
 * Implements the VR plots page's trace row, whose button shows and hides one trace series on a
 * chart view and does not save. setSeriesStore ties the button's colour and look to the store's
 * signals, and unbindSeriesStore removes those ties before a rebind or a reset. This keeps a
 * pooled row from following a store it no longer stands for. The view and the store are held by
 * QPointer, so their destruction reads as null.
 */
#include "ui/components/VR/vrcharttraceslistentry.h"

#include "charts/VR/vrtraceseriesstore.h"
#include "charts/VR/zvrchartview.h"
#include "core/common/modules/ui.h"

#include <QPushButton>

namespace Ui {
namespace Components {
namespace VR {

VRChartTracesListEntry::VRChartTracesListEntry(quint32 pool_index) : VRTracesListEntry(pool_index)
{
    setTag(QStringLiteral("VRChartTracesListEntry"));
}

VRChartTracesListEntry::~VRChartTracesListEntry() = default;

void VRChartTracesListEntry::init()
{
    VRTracesListEntry::init();
    // Comes after the base init, so the row loses saving and keeps its button for visibility.
    dropSaving();
}

void VRChartTracesListEntry::slotUiActionButtonPressed()
{
    // Does nothing unless both a view and a store are bound. It flips the store's visibility, and
    // the button's look follows through the visibility connection.
    if (!_series_store || !_chart_view)
        return;
    _series_store->setSeriesVisible(!_series_store->isSeriesVisible());
}

void VRChartTracesListEntry::resetItem()
{
    VRTracesListEntry::resetItem();
    // Resets the base first, then releases the series store; the view binding is kept.
    unbindSeriesStore();
}

void VRChartTracesListEntry::setChartView(ZChart::VR::ZVRChartView* chart_view)
{
    _chart_view = chart_view;
}

ZChart::VR::VRTraceSeriesStore* VRChartTracesListEntry::getSeriesStore() const
{
    return _series_store.data();
}

void VRChartTracesListEntry::unbindSeriesStore()
{
    // Removes all of the store's connections to this row, including both lambdas.
    if (_series_store)
        disconnect(_series_store, nullptr, this, nullptr);
    _series_store = nullptr;
}

void VRChartTracesListEntry::setSeriesStore(ZChart::VR::VRTraceSeriesStore* series_store)
{
    using ZChart::VR::VRTraceSeriesStore;
    unbindSeriesStore();
    _series_store = series_store;
    if (!_series_store)
        return;
    // The row is the context object, so the connection ends with the row as well as with the
    // store.
    connect(_series_store, &VRTraceSeriesStore::signalChangedSeriesColor, this, [this] {
        if (_series_store)
            Utility::UI::setButtonColor(getActionButton(), _series_store->getSeriesColor());
    });
    connect(_series_store, &VRTraceSeriesStore::signalChangedSeriesVisibility, this, [this] {
        if (_series_store)
            setActionLook(_series_store->isSeriesVisible());
    });
    // Without a view the button keeps its look until the store next signals.
    if (_chart_view)
        setActionLook(_series_store->isSeriesVisible(), _series_store->getSeriesColor());
}

} // namespace VR
} // namespace Components
} // namespace Ui
