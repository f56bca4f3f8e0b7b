// The SSA plots page's trace row on the real main window with the real SSA services and spectrum
// views; traces come from a sweep of a simulated type-104 instrument (range FIRST at 100..200 MHz).
// The page's own use of the rows (store positions, the holder, show/hide all) is in tst_pcssacharts.

#include "charts/SSA/ssatraceseriesstore.h"
#include "charts/SSA/zssachartview.h"
#include "core/common/objectpool.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/SSA/ssaswept.h"
#include "ui/components/SSA/ssacharttraceslistentry.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using TolvexTest::SSASwept;
using Ui::Components::SSA::SSAChartTracesListEntry;
using ZChart::SSA::SSATraceSeriesStore;
using ZData::SSA::ESSARangeNo;

class TestSSAChartTracesListEntry : public QObject
{
    Q_OBJECT

    SSASwept _bench;

    static std::unique_ptr<SSAChartTracesListEntry> makeRow()
    {
        auto row = std::make_unique<SSAChartTracesListEntry>(0);
        row->create();
        return row;
    }
    static QColor buttonColor(const SSAChartTracesListEntry& row)
    {
        return row.getActionButton()->palette().color(QPalette::Button);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(_bench.start()); }
    void cleanupTestCase() { _bench.stop(); }
    void init() { SSASwept::store()->clearTraces(); }

    // A plots row never saves: no dialog, and no save button for a memory trace or a file trace.
    void noSaving_data()
    {
        QTest::addColumn<bool>("from_file");
        QTest::newRow("memory trace") << false;
        QTest::newRow("file trace") << true;
    }
    void noSaving()
    {
        QFETCH(bool, from_file);
        QVERIFY(from_file ? _bench.fileTrace(QStringLiteral("t0")) : SSASwept::traces().saveToMemory(ESSARangeNo::FIRST));
        auto row = makeRow();
        QCOMPARE(row->tag(), QStringLiteral("SSAChartTracesListEntry"));
        QVERIFY(!row->getSaveDialog());
        row->setTraceData(SSASwept::store()->getTrace(0));
        row->show();
        QCOMPARE(row->getNameLabel()->text(), SSASwept::store()->getTrace(0)->getName());
        QVERIFY(row->getSaveButton()->isHidden());
    }

    // Bound, the button wears the series colour and the eye of its visibility, flips the series and
    // follows changes made elsewhere; unbound (no view or no store) a press does nothing.
    void togglesAndFollowsTheSeries()
    {
        QVERIFY(_bench.fileTrace(QStringLiteral("t0")));
        ZChart::SSA::ZSSAChartView* view = _bench.view(0);
        SSATraceSeriesStore* series = view->getTraceSeriesStore(0);
        QVERIFY(series && series->isSeriesVisible());

        auto unbound = makeRow();
        unbound->setTraceData(SSASwept::store()->getTrace(0));
        unbound->setSeriesStore(series);
        QTest::mouseClick(unbound->getActionButton(), Qt::LeftButton);
        QVERIFY(series->isSeriesVisible());

        auto row = makeRow();
        row->setIndex(0);
        row->setChartView(view);
        row->setTraceData(SSASwept::store()->getTrace(0));
        row->setSeriesStore(series);
        row->show();
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/shown"));
        QCOMPARE(buttonColor(*row), series->getSeriesColor());
        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        QVERIFY(!series->isSeriesVisible());
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/hidden"));
        view->setAllTracesVisible(true);
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/shown"));
    }

    // Given back, the row is free (index -1, no name, hidden, no series) and no longer follows its
    // former series; handed out again it shows only the new trace.
    void releaseAndReuse()
    {
        QVERIFY(_bench.fileTrace(QStringLiteral("t0")));
        QVERIFY(_bench.fileTrace(QStringLiteral("t1")));
        ZChart::SSA::ZSSAChartView* view = _bench.view(0);
        ObjectPool<SSAChartTracesListEntry> pool(1);
        SSAChartTracesListEntry* row = pool.acquire();
        row->create();
        row->setIndex(0);
        row->setChartView(view);
        row->setTraceData(SSASwept::store()->getTrace(0));
        row->setSeriesStore(view->getTraceSeriesStore(0));
        row->show();
        pool.release(row);
        QCOMPARE(row->getIndex(), -1);
        QVERIFY(row->getNameLabel()->text().isEmpty());
        QVERIFY(row->isHidden());
        QVERIFY(!row->getSeriesStore());
        view->getTraceSeriesStore(0)->setSeriesVisible(false);
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/shown"));

        row = pool.acquire();
        row->setIndex(1);
        row->setTraceData(SSASwept::store()->getTrace(1));
        row->setSeriesStore(view->getTraceSeriesStore(1));
        QCOMPARE(row->getNameLabel()->text(), QStringLiteral("t1"));
        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        QVERIFY(!view->getTraceSeriesStore(1)->isSeriesVisible());
        QVERIFY(!view->getTraceSeriesStore(0)->isSeriesVisible());
        view->setAllTracesVisible(true);
    }
};

TOLVEX_TEST_MAIN(TestSSAChartTracesListEntry)
#include "tst_ssacharttraceslistentry.moc"
