/*
 * Provides a traces-list row bound to one chart view and to that view's series store. Its action
 * button shows or hides the curve of the view's scan channel, and the store's visibility and
 * colour signals are mirrored back onto the button. The button's first look is taken in
 * setSeriesStore only when a chart view is already set, so setChartView should come first. Both
 * objects are weak pointers, and resetItem or a rebind disconnects the old store so a pooled row
 * stops following it.
 */
#include "ui/components/PR/prcharttraceslistentry.h"

#include "charts/PR/prtraceseriesstore.h"
#include "charts/PR/zprchartview.h"
#include "core/common/modules/ui.h"

#include <QPushButton>

using ZData::PR::EPRScanChannels;

namespace Ui {
namespace Components {
namespace PR {

PRChartTracesListEntry::PRChartTracesListEntry(quint32 pool_index) : PRTracesListEntry(pool_index)
{
    setTag(QStringLiteral("PRChartTracesListEntry"));
}

PRChartTracesListEntry::~PRChartTracesListEntry() = default;

void PRChartTracesListEntry::init()
{
    PRTracesListEntry::init();
    // Runs after the base init; chart rows offer no saving.
    dropSaving();
}

void PRChartTracesListEntry::slotUiActionButtonPressed()
{
    // Either weak pointer may be null before binding or after its object is destroyed; the press
    // then does nothing.
    if (!_series_store || !_chart_view)
        return;
    const EPRScanChannels channel = _chart_view->getScanChannel();
    // Flips the store's current state for the view's channel; the button's look is not set here
    // but follows the store's visibility signal.
    _series_store->setSeriesVisible(channel, !_series_store->isSeriesVisible(channel));
}

void PRChartTracesListEntry::resetItem()
{
    PRTracesListEntry::resetItem();
    unbindSeriesStore();
}

void PRChartTracesListEntry::setChartView(ZChart::PR::ZPRChartView* chart_view)
{
    _chart_view = chart_view;
}

ZChart::PR::PRTraceSeriesStore* PRChartTracesListEntry::getSeriesStore() const
{
    return _series_store.data();
}

void PRChartTracesListEntry::unbindSeriesStore()
{
    // Removes every connection from the old store to this row, so its signals no longer reach the
    // slots.
    if (_series_store)
        disconnect(_series_store, nullptr, this, nullptr);
    _series_store = nullptr;
}

void PRChartTracesListEntry::setSeriesStore(ZChart::PR::PRTraceSeriesStore* series_store)
{
    // Unbinding first means repeated calls, even with the same store, never stack duplicate
    // connections.
    unbindSeriesStore();
    _series_store = series_store;
    if (!_series_store)
        return;
    connect(_series_store, &ZChart::PR::PRTraceSeriesStore::signalChangedSeriesColor, this,
            &PRChartTracesListEntry::slotSeriesColorChanged);
    connect(_series_store, &ZChart::PR::PRTraceSeriesStore::signalChangedSeriesVisibility, this,
            &PRChartTracesListEntry::slotSeriesVisibilityChanged);
    // Without a view the channel is unknown, so the button keeps its look until the store signals
    // a change.
    if (_chart_view) {
        const EPRScanChannels channel = _chart_view->getScanChannel();
        setActionLook(_series_store->isSeriesVisible(channel), _series_store->getSeriesColor(channel));
    }
}

void PRChartTracesListEntry::slotSeriesVisibilityChanged(EPRScanChannels channel)
{
    // Applies the channel carried by the signal as given, without comparing it with the view's
    // channel.
    if (_series_store)
        setActionLook(_series_store->isSeriesVisible(channel));
}

void PRChartTracesListEntry::slotSeriesColorChanged(EPRScanChannels channel)
{
    if (_series_store)
        Utility::UI::setButtonColor(getActionButton(), _series_store->getSeriesColor(channel));
}

} // namespace PR
} // namespace Components
} // namespace Ui
