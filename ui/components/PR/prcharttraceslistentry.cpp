#include "ui/components/PR/prcharttraceslistentry.h"

#include "charts/PR/prtraceseriesstore.h"
#include "charts/PR/zprchartview.h"
#include "core/common/modules/ui.h"
#include "core/managers/mlocalization.h"

#include <QFileDialog>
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
    // A chart entry saves nothing.
    delete _save_dialog;
    _save_dialog = nullptr;
}

void PRChartTracesListEntry::buildUI()
{
    PRTracesListEntry::buildUI();
    setActionIcon(true);
    _save_button->hide();
}

void PRChartTracesListEntry::loadConnections()
{
    PRTracesListEntry::loadConnections();
    disconnect(_save_button, &QPushButton::released, this, nullptr);
    if (_save_dialog)
        disconnect(_save_dialog, nullptr, this, nullptr);
    disconnect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this, nullptr);
}

void PRChartTracesListEntry::slotUiActionButtonPressed()
{
    if (!_series_store || !_chart_view)
        return;
    const EPRScanChannels channel = _chart_view->getScanChannel();
    _series_store->setSeriesVisible(channel, !_series_store->isSeriesVisible(channel));
}

void PRChartTracesListEntry::setTraceData(ZData::PR::TrM::PRTraceData* trace_data)
{
    PRTracesListEntry::setTraceData(trace_data);
    if (_save_button)
        _save_button->hide();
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
    if (_series_store)
        disconnect(_series_store, nullptr, this, nullptr);
    _series_store = nullptr;
}

void PRChartTracesListEntry::setSeriesStore(ZChart::PR::PRTraceSeriesStore* series_store)
{
    unbindSeriesStore();
    _series_store = series_store;
    if (!_series_store)
        return;
    connect(_series_store, &ZChart::PR::PRTraceSeriesStore::signalChangedSeriesColor, this,
            &PRChartTracesListEntry::slotSeriesColorChanged);
    connect(_series_store, &ZChart::PR::PRTraceSeriesStore::signalChangedSeriesVisibility, this,
            &PRChartTracesListEntry::slotSeriesVisibilityChanged);
    if (_chart_view) {
        const EPRScanChannels channel = _chart_view->getScanChannel();
        setActionIcon(_series_store->isSeriesVisible(channel));
        Utility::UI::setButtonColor(_action_button, _series_store->getSeriesColor(channel));
    }
}

void PRChartTracesListEntry::slotSeriesVisibilityChanged(EPRScanChannels channel)
{
    if (_series_store)
        setActionIcon(_series_store->isSeriesVisible(channel));
}

void PRChartTracesListEntry::slotSeriesColorChanged(EPRScanChannels channel)
{
    if (_series_store)
        Utility::UI::setButtonColor(_action_button, _series_store->getSeriesColor(channel));
}

void PRChartTracesListEntry::setActionIcon(bool visible)
{
    _action_icon = visible ? QStringLiteral(":/ui/shown") : QStringLiteral(":/ui/hidden");
    if (_action_button)
        _action_button->setIcon(QIcon(_action_icon));
}

} // namespace PR
} // namespace Components
} // namespace Ui
