#pragma once

// Ui::PR::PgCharts_Page::PRChartsBasePage — base of the PR charts page's per-chart-type settings
// panels, and the panel itself for chart types with nothing to set ("No settings available.").
//
// Life cycle (driven by the charts page): new panel(main window, key), then create() = buildUI,
// loadConnections, slotRetranslate. A panel binds itself to every MainWindow::signalSelectedNewChartView
// (its connection is made at creation, before the page's own, so it is bound before it is shown).
// Showing a panel runs loadConfig then updateState; loading blocks each input's signals, so it never
// writes. Every user change of an input applies at once (applyConfig or a per-field handler), which
// writes the section of the bound view's ZPRChartConfig and notifies the chart type. All of them do
// nothing while no PR chart view is bound. Widgets built in buildUI are deleted by the destructors.

#include "charts/PR/prchartenums.h"
#include "core/common/ifactorymethod.h"
#include "core/common/itaggable.h"

#include <QWidget>

class QLabel;
class QShowEvent;

namespace ZChart {
namespace PR {
class ZPRChartView;
class ZPRChartConfig;
} // namespace PR
} // namespace ZChart

namespace Ui {
namespace PR {
namespace PgCharts_Page {

class PRChartsBasePage : public QWidget, public ZCore::IFactoryMethod, public ZCore::ITaggable
{
    Q_OBJECT

public:
    PRChartsBasePage(QWidget* main_window, const QString& key);
    ~PRChartsBasePage() override;

    QString tag() const override;
    bool create() override;

    ZChart::PR::ZPRChartView* chartView() const { return _chart_view; }

public Q_SLOTS:
    virtual void slotRetranslate();

protected:
    virtual void buildUI();
    virtual void loadConnections();
    virtual void applyConfig() {}
    virtual void loadConfig() {}
    virtual void updateState() {}
    virtual void retranslate();

    void showEvent(QShowEvent* event) override;

    // The configuration of the bound view; null while none is bound.
    ZChart::PR::ZPRChartConfig* chartConfig() const;

    static QLabel* createLabel(const QString& text, Qt::Alignment alignment, int point_size);
    static void styleInput(QWidget* input);

    QLabel* _l_info = nullptr;
    QString _tag;
    QWidget* _main_window = nullptr;
    ZChart::PR::ZPRChartView* _chart_view = nullptr;
};

// Sets a widget's value with its signals blocked (the previous blocking state is restored).
template <typename W, typename F>
void setBlocked(W* widget, F&& set)
{
    const bool was_blocked = widget->blockSignals(true);
    set(widget);
    widget->blockSignals(was_blocked);
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
