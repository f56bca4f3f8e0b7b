#pragma once

// Controller::Abstract::TVNAMarkersPage<Toolbox, Traits> — the typed half of a vector class's (or the
// SSA class's) markers page over AVNAMarkersPage: the class's view, marks store, marks and toolboxes (Traits are the
// class's mark-toolbox traits: View, Mark, MarksStore, DataScan, Traces). The class's page (the leaf,
// a Qt class) derives from it and adds its widgets, services, the view's X range and the target
// texts. Include it with the class's view, marks store, mark, toolbox and traces headers first.

#include "ui/controllers/abstract/avnamarkerspage.h"

namespace Controller {
namespace Abstract {

template <typename Toolbox, typename Traits>
class TVNAMarkersPage : public AVNAMarkersPage
{
public:
    using View = typename Traits::View;
    using Mark = typename Traits::Mark;
    using MarksStore = typename Traits::MarksStore;
    using ToolboxesPool = ObjectPool<Toolbox>;

    // For tests and neighbours: null while nothing is bound or the page is not loaded.
    View* getChartView() const { return static_cast<View*>(boundView()); }
    MarksStore* getMarksStore() const { return static_cast<MarksStore*>(boundMarksStore()); }
    const ToolboxesPool* getToolboxesPool() const
    {
        auto* pool = static_cast<Pool*>(toolboxPool());
        return pool ? &pool->typed() : nullptr;
    }

protected:
    using Pool = TEntryPool<Ui::Components::AMarkToolbox, Toolbox>;

    TVNAMarkersPage(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
        : AVNAMarkersPage(parent, target_page, std::move(page_header_tr_id))
    {
    }

    ZChart::Abstract::AChartView* castChartView(ZChart::Abstract::AChartView* view) const override
    {
        return qobject_cast<View*>(view);
    }
    QList<QMetaObject::Connection> connectChartView() override
    {
        QList<QMetaObject::Connection> connections;
        if (View* view = getChartView()) {
            connections << QObject::connect(view, &View::signalChangedChartType, this,
                                            &AVNAMarkersPage::slotChangedChartType)
                        << QObject::connect(view, &View::signalAxesRangeChanged, this,
                                            &AVNAMarkersPage::slotRangeUpdated)
                        << QObject::connect(view, &View::signalConfigChangesApplied, this,
                                            &AVNAMarkersPage::slotChartConfigChangesApplied)
                        << QObject::connect(view, &View::signalRemovingTrace, this,
                                            &AVNAMarkersPage::slotRemovingChartTrace);
        }
        return connections;
    }
    int viewTargetSeriesIdx() const override
    {
        View* view = getChartView();
        return view ? int(view->getTargetSeriesIdx()) : 0;
    }
    void setViewTargetSeries(int idx, const QString& /*text*/) override
    {
        if (View* view = getChartView())
            view->setTargetSeriesIdx(quint16(idx));
    }
    QObject* viewMarksStore() const override
    {
        View* view = getChartView();
        return view ? view->getMarksStore() : nullptr;
    }
    QList<QMetaObject::Connection> connectMarksStore() override
    {
        QList<QMetaObject::Connection> connections;
        if (MarksStore* store = getMarksStore()) {
            connections << QObject::connect(store, &MarksStore::signalCleared, this, &AVNAMarkersPage::slotClearedMarks)
                        << QObject::connect(store, &MarksStore::signalCreated, this, &AVNAMarkersPage::slotCreatedMark)
                        << QObject::connect(store, &MarksStore::signalRemoving, this,
                                            &AVNAMarkersPage::slotRemovingMark);
        }
        return connections;
    }
    int marksCount() const override
    {
        MarksStore* store = getMarksStore();
        return store ? store->getMarks().size() : 0;
    }
    bool marksVisible() const override
    {
        MarksStore* store = getMarksStore();
        return store && store->areMarksVisible();
    }
    void setMarksVisible(bool visible) override
    {
        if (MarksStore* store = getMarksStore())
            store->setMarksVisible(visible);
    }
    void createMark(double target_x) override
    {
        if (MarksStore* store = getMarksStore())
            store->createMark(true, target_x);
    }
    void clearMarks() override
    {
        if (MarksStore* store = getMarksStore())
            store->clearMarks();
    }
    void viewXRange(double& min, double& max) const override
    {
        if (View* view = getChartView())
            Traits::xRange(*view, min, max);
    }
    ToolboxPool* createToolboxPool() const override { return new Pool(TOOLBOXES_COUNT); }
    void bindToolbox(Ui::Components::AMarkToolbox* toolbox, int mark_idx) override
    {
        MarksStore* store = getMarksStore();
        Mark* mark = store ? store->getMark(mark_idx) : nullptr;
        auto* typed = static_cast<Toolbox*>(toolbox);
        typed->setChartView(getChartView());
        typed->setMark(mark);
    }
    int toolboxMarkIndex(Ui::Components::AMarkToolbox* toolbox) const override
    {
        Mark* mark = static_cast<Toolbox*>(toolbox)->getMark();
        return mark ? int(mark->getIndex()) : -1;
    }
};

} // namespace Abstract
} // namespace Controller
