/*
 * Implements the SSA plots page's trace row, whose action button toggles the visibility of one
 * trace series on a chart view instead of saving the trace. setSeriesStore connects the store's
 * colour and visibility signals to the button. unbindSeriesStore cuts those connections before a
 * new store is bound and when the row is reset, so a recycled row never reacts to an earlier
 * trace's store. The view and the store sit in QPointer fields, so a destroyed one reads as null.
 */
#include "ui/components/SSA/ssacharttraceslistentry.h"

#include "charts/SSA/ssatraceseriesstore.h"
#include "charts/SSA/zssachartview.h"
#include "core/common/modules/ui.h"

#include <QPushButton>

namespace Ui {
namespace Components {
namespace SSA {

SSAChartTracesListEntry::SSAChartTracesListEntry(quint32 pool_index) : SSATracesListEntry(pool_index)
{
    setTag(QStringLiteral("SSAChartTracesListEntry"));
}

SSAChartTracesListEntry::~SSAChartTracesListEntry() = default;

void SSAChartTracesListEntry::init()
{
    SSATracesListEntry::init();
    // Runs after the base init, so this row ends up without saving and its button serves
    // visibility only.
    dropSaving();
}

void SSAChartTracesListEntry::slotUiActionButtonPressed()
{
    // Needs both a view and a store. The new visibility is the inverse of the store's current one,
    // and the button's look follows through the signalChangedSeriesVisibility connection made in
    // setSeriesStore.
    if (!_series_store || !_chart_view)
        return;
    _series_store->setSeriesVisible(!_series_store->isSeriesVisible());
}

void SSAChartTracesListEntry::resetItem()
{
    SSATracesListEntry::resetItem();
    // The base reset runs first, then the store is dropped; the chart view stays bound for the
    // next use of the row.
    unbindSeriesStore();
}

void SSAChartTracesListEntry::setChartView(ZChart::SSA::ZSSAChartView* chart_view)
{
    _chart_view = chart_view;
}

ZChart::SSA::SSATraceSeriesStore* SSAChartTracesListEntry::getSeriesStore() const
{
    return _series_store.data();
}

void SSAChartTracesListEntry::unbindSeriesStore()
{
    // Removes every connection from the store to this row, which covers both lambdas, so an old
    // store's signals can't repaint a reused row.
    if (_series_store)
        disconnect(_series_store, nullptr, this, nullptr);
    _series_store = nullptr;
}

void SSAChartTracesListEntry::setSeriesStore(ZChart::SSA::SSATraceSeriesStore* series_store)
{
    using ZChart::SSA::SSATraceSeriesStore;
    unbindSeriesStore();
    _series_store = series_store;
    if (!_series_store)
        return;
    // With this row as the context object, the connection also ends when the row is destroyed.
    connect(_series_store, &SSATraceSeriesStore::signalChangedSeriesColor, this, [this] {
        if (_series_store)
            Utility::UI::setButtonColor(getActionButton(), _series_store->getSeriesColor());
    });
    connect(_series_store, &SSATraceSeriesStore::signalChangedSeriesVisibility, this, [this] {
        if (_series_store)
            setActionLook(_series_store->isSeriesVisible());
    });
    // The initial look is set only when a view is bound; without one, the button waits for the
    // store's next signal.
    if (_chart_view)
        setActionLook(_series_store->isSeriesVisible(), _series_store->getSeriesColor());
}

} // namespace SSA
} // namespace Components
} // namespace Ui
