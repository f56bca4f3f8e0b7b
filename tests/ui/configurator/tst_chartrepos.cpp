// The chart repositories: the arrangement table of every class with its pictures (ChartsRepo) and
// the four chart views of every class (PFCharts).

#include "charts/achartview.h"
#include "charts/znullchartview.h"
#include "tests/support/testmain.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "charts/PR/zprchartview.h"
#include "charts/VR/zvrchartview.h"

#include <QImage>

using ZData::EDeviceClasses;
using UI::UIConfig::ChartArrange;
using UI::UIConfig::ChartArrangeCell;

// Lets the four-corner cell list be a QTest data column, so that addColumn and QFETCH accept it.
// Without this declaration the data-driven arrangement test does not compile.
Q_DECLARE_METATYPE(ChartArrange::Cells)

namespace {

// Builds an expected cell from plain ints, narrowed to the qint8 fields in the order row, column,
// row span, column span. All the values used here are small, so the narrowing keeps them
// unchanged.
ChartArrangeCell cell(int row, int column, int row_span, int column_span)
{
    return ChartArrangeCell{qint8(row), qint8(column), qint8(row_span), qint8(column_span)};
}
// The expected value of a corner that takes no place in an arrangement: row -1 with no spans.
const ChartArrangeCell HIDDEN{-1, 0, 0, 0};

} // namespace

// Checks the two chart singletons after one init each. Both keep their state across all slots, so
// later slots rely on what initTestCase built.
class TestChartRepos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void arrangementSets_data();
    void arrangementSets();
    void configIds();
    void picturesAre64AndTurned();
    void chartViewsByIdAndCount_data();
    void chartViewsByIdAndCount();
    void chartViewsAreCreatedOnce();
    void chartViewsWaitToBePolished();
};

// Both repositories must be initialised before any slot reads arrangements or views. A false init
// aborts the whole test case here.
void TestChartRepos::initTestCase()
{
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
}

// Each row names a class id, the number of arrangements that id should have, one position in that
// list, and the four corner cells expected there.
void TestChartRepos::arrangementSets_data()
{
    QTest::addColumn<int>("config_id");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("position");
    QTest::addColumn<ChartArrange::Cells>("cells");

    // The names follow the arrangement table rows. In row 1, for example, the UL chart spans both
    // columns of grid row 0 and the UR chart spans both columns of grid row 1, so the two are
    // stacked.
    const ChartArrange::Cells row0{cell(0, 0, 1, 1), HIDDEN, HIDDEN, HIDDEN};
    const ChartArrange::Cells row1{cell(0, 0, 1, 2), cell(1, 0, 1, 2), HIDDEN, HIDDEN};
    const ChartArrange::Cells row3{cell(0, 0, 1, 3), cell(1, 0, 1, 3), cell(2, 0, 1, 3), HIDDEN};
    // Three side-by-side columns, each spanning three grid rows.
    const ChartArrange::Cells row4{cell(0, 0, 3, 1), cell(0, 1, 3, 1), cell(0, 2, 3, 1), HIDDEN};
    // The UL chart is wide across the top, UR is left out, and BL and BR share the bottom row.
    const ChartArrange::Cells row5{cell(0, 0, 1, 2), HIDDEN, cell(1, 0, 1, 1), cell(1, 1, 1, 1)};
    const ChartArrange::Cells row6{cell(0, 0, 1, 1), cell(0, 1, 2, 1), cell(1, 0, 1, 1), HIDDEN};
    const ChartArrange::Cells row8{cell(0, 0, 2, 1), cell(0, 1, 1, 1), HIDDEN, cell(1, 1, 1, 1)};
    // Four columns, each spanning four grid rows; row 11 below is the plain two-by-two grid.
    const ChartArrange::Cells row10{cell(0, 0, 4, 1), cell(0, 1, 4, 1), cell(0, 2, 4, 1), cell(0, 3, 4, 1)};
    const ChartArrange::Cells row11{cell(0, 0, 1, 1), cell(0, 1, 1, 1), cell(1, 0, 1, 1), cell(1, 1, 1, 1)};

    QTest::newRow("DEFAULT: one chart") << 0 << 1 << 0 << row0;
    QTest::newRow("VR: two over each other by default") << 1 << 12 << 1 << row1;
    QTest::newRow("PR: row 4 spans across") << 2 << 12 << 4 << row4;
    QTest::newRow("PR: row 5 wide over two") << 2 << 12 << 5 << row5;
    QTest::newRow("PR: row 8") << 2 << 12 << 8 << row8;
    QTest::newRow("PR: row 11 two by two") << 2 << 12 << 11 << row11;
    QTest::newRow("LINNET_TEST: row 3 only") << 3 << 1 << 0 << row3;
    // SSA has 11 arrangements because row 5 is missing. From position 5 on, the position is one
    // less than the table row: 5 gives row 6, 9 gives row 10, and the last position, 10, gives row
    // 11.
    QTest::newRow("SSA: no row 5, position 5 is row 6") << 4 << 11 << 5 << row6;
    QTest::newRow("SSA: position 9 is row 10") << 4 << 11 << 9 << row10;
    QTest::newRow("SSA: last is row 11") << 4 << 11 << 10 << row11;
    QTest::newRow("ALT: row 11 only") << 5 << 1 << 0 << row11;
    // An id with no preset of its own (7) gets DEFAULT's single one-chart arrangement.
    QTest::newRow("unknown id: DEFAULT's") << 7 << 1 << 0 << row0;
}

void TestChartRepos::arrangementSets()
{
    QFETCH(int, config_id);
    QFETCH(int, size);
    QFETCH(int, position);
    QFETCH(ChartArrange::Cells, cells);

    // The id is narrowed to quint16, the type the repository takes.
    const QVector<ChartArrange> set = UI::UIConfig::ChartsRepo::instance().chartArranges(quint16(config_id));
    QCOMPARE(set.size(), size);
    // The cells are compared corner by corner, so a failure names the corner. The message prints
    // the four values actually found, because the cell type has no QTest text form.
    for (int corner = 0; corner < ChartArrange::CORNERS; ++corner) {
        const ChartArrangeCell& got = set.at(position).cells.at(std::size_t(corner));
        const ChartArrangeCell& want = cells.at(std::size_t(corner));
        QVERIFY2(got == want, qPrintable(QStringLiteral("corner %1: %2,%3,%4,%5")
                                             .arg(corner)
                                             .arg(got.row)
                                             .arg(got.column)
                                             .arg(got.row_span)
                                             .arg(got.column_span)));
    }
}

// Each device class maps to the config id equal to its enum value, over the whole valid range. An
// out-of-range class (9) maps to 0.
void TestChartRepos::configIds()
{
    const auto& repo = UI::UIConfig::ChartsRepo::instance();
    for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i)
        QCOMPARE(repo.configId(EDeviceClasses(i)), quint16(i));
    QCOMPARE(repo.configId(EDeviceClasses(9)), quint16(0));
}

// Every PR arrangement carries a non-null 64×64 picture.
void TestChartRepos::picturesAre64AndTurned()
{
    const QVector<ChartArrange> set = UI::UIConfig::ChartsRepo::instance().chartArranges(2);
    for (const ChartArrange& arrange : set) {
        QVERIFY(!arrange.picture.isNull());
        QCOMPARE(arrange.picture.size(), QSize(64, 64));
    }

    // Row 7 is row 5's picture turned half a turn: the wide frame goes to the bottom.
    const QImage upright = set.at(5).picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // Both images are converted to ARGB32 so that pixel() returns comparable values whatever
    // format the pixmaps use.
    const QImage turned = set.at(7).picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // A half turn sends pixel (x, y) to (63 − x, 63 − y). For example, turned (0, 0) must equal
    // upright (63, 63), and turned (10, 5) must equal upright (53, 58).
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            QCOMPARE(turned.pixel(x, y), upright.pixel(63 - x, 63 - y));
    // Not a blank picture: the frame is drawn black on a transparent ground.
    QCOMPARE(qAlpha(upright.pixel(2, 2)), 255);
    // Pixel (2, 2) lies on the opaque frame near the edge and (16, 16) on the transparent ground
    // inside it. This proves the mirrored comparison above was not made between two empty images.
    QCOMPARE(qAlpha(upright.pixel(16, 16)), 0);
    // Row 2 (turned a quarter) differs from row 1.
    QVERIFY(set.at(2).picture.toImage() != set.at(1).picture.toImage());
}

// The requested count is kept within 1..4: 0 and −3 give one view, and 10 gives four. The unknown
// id 9 is still expected to return four views.
void TestChartRepos::chartViewsByIdAndCount_data()
{
    QTest::addColumn<int>("config_id");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");

    QTest::newRow("four") << 2 << 4 << 4;
    QTest::newRow("two") << 2 << 2 << 2;
    QTest::newRow("zero gives one") << 2 << 0 << 1;
    QTest::newRow("negative gives one") << 2 << -3 << 1;
    QTest::newRow("more than four") << 2 << 10 << 4;
    QTest::newRow("unknown id") << 9 << 4 << 4;
}

void TestChartRepos::chartViewsByIdAndCount()
{
    QFETCH(int, config_id);
    QFETCH(int, count);
    QFETCH(int, expected);

    const auto& repo = UI::UIConfig::PFCharts::instance();
    const QVector<ZChart::Abstract::AChartView*> views = repo.chartViews(quint16(config_id), count);
    QCOMPARE(views.size(), expected);
    // The view at index i must report arrangement corner i, so the list order is UL, UR, BL, BR.
    for (int i = 0; i < views.size(); ++i)
        QCOMPARE(views.at(i)->getChartArrange(), i);
    // For the unknown id, the very same view pointers as DEFAULT's are returned, not new views.
    if (config_id == 9)
        QCOMPARE(views, repo.chartViews(0, 4));
}

// Six ids with four views each yield 24 distinct pointers, so no view is shared between classes.
// Repeated calls, even after a second init, return the same pointers.
void TestChartRepos::chartViewsAreCreatedOnce()
{
    auto& repo = UI::UIConfig::PFCharts::instance();
    QSet<ZChart::Abstract::AChartView*> all;
    for (quint16 id = 0; id < 6; ++id)
        for (ZChart::Abstract::AChartView* view : repo.chartViews(id, 4))
            all.insert(view);
    QCOMPARE(all.size(), 24);
    QCOMPARE(repo.chartViews(2, 4), repo.chartViews(2, 4));
    // A second init creates nothing new.
    QVERIFY(repo.init());
    QCOMPARE(repo.chartViews(2, 4), repo.chartViews(2, 4));
    // DEFAULT's views are null-implementation views, and PR's are PR views without a parent
    // widget.
    QVERIFY(qobject_cast<ZChart::NullImpl::ZNullChartView*>(repo.chartViews(0, 1).first()));
    for (ZChart::Abstract::AChartView* view : repo.chartViews(2, 4))
        QVERIFY(qobject_cast<ZChart::PR::ZPRChartView*>(view) && !view->parent());
    // VNA_VR: four VR views without parent, corners UL, UR, BL, BR.
    const QVector<ZChart::Abstract::AChartView*> vr_views = repo.chartViews(1, 4);
    QCOMPARE(vr_views.size(), 4);
    for (int i = 0; i < vr_views.size(); ++i) {
        QVERIFY(qobject_cast<ZChart::VR::ZVRChartView*>(vr_views.at(i)) && !vr_views.at(i)->parent());
        QCOMPARE(vr_views.at(i)->getChartArrange(), i);
    }
    // The DEFAULT view is also checked to be unparented.
    QVERIFY(!repo.chartViews(0, 1).first()->parent());
}

// The views are kept hidden for later: an event-loop turn polishes none of them (that would only
// delay the window's first drawing); a view is polished when it is first shown.
void TestChartRepos::chartViewsWaitToBePolished()
{
    // One event-loop turn runs first, so that any polish queued for the stored views would have
    // happened by the checks below.
    QCoreApplication::processEvents();
    const QVector<ZChart::Abstract::AChartView*> views = UI::UIConfig::PFCharts::instance().chartViews(2, 4);
    for (ZChart::Abstract::AChartView* view : views) {
        // Both the view and its viewport are checked, since each is polished separately.
        QVERIFY(!view->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(!view->viewport()->testAttribute(Qt::WA_WState_Polished));
    }
    // Showing the first view polishes it and its viewport at once. It is hidden again so the
    // shared singleton's view is left hidden, as the other slots found it.
    views.first()->show();
    QVERIFY(views.first()->testAttribute(Qt::WA_WState_Polished));
    QVERIFY(views.first()->viewport()->testAttribute(Qt::WA_WState_Polished));
    views.first()->hide();
}

TOLVEX_TEST_MAIN(TestChartRepos)
#include "tst_chartrepos.moc"
