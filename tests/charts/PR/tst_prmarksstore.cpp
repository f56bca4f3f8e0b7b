// The marks store, the readout panel and the view's mark hosting, on four real PR chart views over the
// real PR services and notification bus. Marks sit on stored traces (the traces store is filled in
// memory), so no instrument is needed; live-data behaviour is in tst_prmarks_live.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/prchartenums.h"
#include "charts/PR/prmarkntf.h"
#include "charts/PR/prpointmath.h"
#include "charts/PR/prtraceseriesstore.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "charts/PR/zprmarkstate.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/mnotify.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/assertexpect.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prclassviews.h"
#include "tests/support/prmemorytrace.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QSignalSpy>

#include <cmath>
#include <complex>
#include <functional>

using namespace QtCharts;
using namespace ZChart::PR;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;

namespace {

// n S11 points from f0 to f1 MHz; point i is shape(i) (a reflection coefficient).
PRTraceData* makeTrace(double f0_mhz, double f1_mhz, int n, const std::function<std::complex<float>(int)>& shape)
{
    QVector<TScanPoint> s11;
    for (int i = 0; i < n; ++i) {
        const double f = (f0_mhz + (f1_mhz - f0_mhz) * i / (n - 1)) * 1e6;
        s11.append(TScanPoint(quint64(std::llround(f)), shape(i)));
    }
    return TolvexTest::newMemoryTrace(TFrequency::fromHz(f0_mhz * 1e6), TFrequency::fromHz(f1_mhz * 1e6), s11);
}

float flatShape(int)
{
    return 0.3f;
}

QStringList labels(const ZPRMarksStore* store)
{
    QStringList out;
    for (const ZPRMark* mark : store->getMarks())
        out << mark->getLabel();
    return out;
}

} // namespace

class TestPRMarksStore : public QObject
{
    Q_OBJECT

    static constexpr int VIEWS = 4;
    TolvexTest::PRClassViews _views;

    ZPRChartView& view(int i = 0) { return *_views[i]; }
    ZPRMarksStore& marks(int i = 0) { return *_views[i]->getMarksStore(); }
    PRTracesStore& traces() { return *SPRTraces::instance().getTracesStore(); }

    // Every view follows the traces store again, as after a settings restore.
    void restoreAll() { emit ZCore::MSettings::instance().signalRestoreCurrentSettings(); }

    // A mark on view v's target series at x (MHz).
    ZPRMark* create(int v, double x)
    {
        marks(v).createMark(true, x);
        return marks(v).getMarks().last();
    }

    double valueOf(const ZPRMark* mark) { return mark->getMoveStrategy()->getValue(); }

    // The viewport position of point idx of a view's series.
    QPoint pixelOf(int v, quint16 series_idx, int idx)
    {
        QLineSeries* series = series_idx == 0 ? view(v).getMainSeries()
                                              : view(v).getTraceSeriesStore(series_idx - 1)->getSeries(view(v).getScanChannel());
        const QPointF scene = view(v).chart()->mapToScene(view(v).chart()->mapToPosition(view(v).getSeriesPoint(series_idx, idx), series));
        return view(v).mapFromScene(scene);
    }

    // Writes the "Marks" array of Charts / <corner> in the current profile.
    void writeStoredMarks(const QString& corner, const QList<QList<QPair<QString, QString>>>& elements)
    {
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(corner);
        settings->remove(QStringLiteral("Marks"));
        settings->beginWriteArray(QStringLiteral("Marks"));
        for (int i = 0; i < elements.size(); ++i) {
            settings->setArrayIndex(i);
            for (const auto& key : elements.at(i))
                settings->setValue(key.first, key.second);
        }
        settings->endArray();
        settings->endAllGroups();
    }

    static void setScanRange(double start_mhz, double stop_mhz, int points)
    {
        ZData::PR::DS::PRRangeSliced* range = ZData::PR::SPRDataScan::instance().getScanRange();
        range->setStart(TFrequency::fromHz(start_mhz * 1e6), false);
        range->setStop(TFrequency::fromHz(stop_mhz * 1e6), false);
        range->setPoints(points, true);
    }

    void setKey(const QString& corner, const QString& key, const QString& value)
    {
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(corner);
        settings->setValue(key, value);
        settings->endAllGroups();
    }

    // Pixels of a grab of the panel in (nearly) the given colour.
    static int inkCount(QWidget* widget, const QColor& colour)
    {
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 200 && qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                    qAbs(c.blue() - colour.blue()) < 40)
                    ++count;
            }
        }
        return count;
    }

    // Warnings other than the offscreen platform's note on size hints of shown panels.
    static QStringList ownWarnings(const TolvexTest::MessageCapture& capture)
    {
        QStringList out;
        for (const QString& text : capture.texts(QtWarningMsg)) {
            if (!text.contains(QLatin1String("propagateSizeHints")))
                out << text;
        }
        return out;
    }

    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture for a look by eye.
    void saveGrab(QWidget* widget, const QString& name)
    {
        if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            widget->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath(name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<ZChart::PR::ZPRMark*>();
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        QTest::ignoreMessage(QtInfoMsg, "ZPRChartView [ UL ] >> first setChartArrange(UL)");
        _views.create(VIEWS, QSize(640, 480));
        for (ZPRChartView* v : _views)
            v->show();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        for (ZPRChartView* v : _views) {
            QVERIFY(v->isLoaded());
            QVERIFY(v->getMarksStore());
            QVERIFY(v->getMarksTable());
        }
    }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        for (ZPRChartView* v : _views)
            QVERIFY(!v->getMarksStore());
        _views.clear();
    }

    void init()
    {
        traces().clearTraces();
        for (int i = 0; i < VIEWS; ++i) {
            if (!view(i).isActive())
                view(i).switchOn();
            marks(i).clearMarks();
            marks(i).setMarksVisible(true);
            QVERIFY2(marks(i).getChainedIdxs().isEmpty(), "a coupled index survived the previous test");
        }
        // Chart type and channel from the profile, trace tracking on.
        restoreAll();
        setScanRange(100, 3000, 101);
        for (int i = 0; i < VIEWS; ++i) {
            view(i).setChartType(EPRChartType::LOG_MAG);
            view(i).setTargetSeriesIdx(0);
        }
        // Let the charts lay out their plot areas, so marks land where they are drawn.
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        // Uncouple whatever a test coupled, on every view.
        for (int i = 0; i < VIEWS; ++i) {
            for (ZPRMark* mark : marks(i).getMarks())
                marks(i).setMarkChained(mark, false);
        }
        for (int i = 0; i < VIEWS; ++i) {
            for (quint16 idx : marks(i).getChainedIdxs()) {
                ZCore::TSome payload(Ntf::MarkSetChainedMode{idx, false});
                ZCore::MNotify::instance().notify(Ntf::markKey(Ntf::EMarkSubtopic::SET_CHAINED_MODE), payload);
            }
        }
    }

    // The tenth mark fills the store after it is announced; an eleventh is refused with the value it
    // asked for and changes nothing.
    void fullStoreRefusesTheEleventh()
    {
        QStringList events;
        connect(&marks(), &ZPRMarksStore::signalCreated, this, [&](int i) { events << QStringLiteral("created %1").arg(i); });
        connect(&marks(), &ZPRMarksStore::signalBecameFull, this, [&] { events << QStringLiteral("full"); });
        for (int i = 0; i < 10; ++i)
            marks().createMark(false, 0.0);
        disconnect(&marks(), nullptr, this, nullptr);
        QCOMPARE(events.mid(8), QStringList({"created 8", "created 9", "full"}));
        QVERIFY(marks().isFull());
        QCOMPARE(labels(&marks()).last(), QStringLiteral("M10"));
        QCOMPARE(marks().getSelectedMark(), marks().getMark(9));
        // Palette colours by index; the selected mark is drawn in the selected colour.
        QCOMPARE(marks().getMark(0)->getState()->getOutlineColor(), QColor(0, 153, 255));
        QCOMPARE(marks().getMark(8)->getState()->getOutlineColor(), QColor(40, 160, 120));
        QCOMPARE(marks().getMark(9)->getState()->getOutlineColor(), QColor(255, 0, 0));

        QSignalSpy created(&marks(), &ZPRMarksStore::signalCreated);
        QSignalSpy selected(&marks(), &ZPRMarksStore::signalSelectedMark);
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> tried to create mark by target value [1234.50], but repo is full");
        marks().createMark(true, 1234.5);
        QCOMPARE(marks().getMarksCount(), 10);
        QCOMPARE(created.count(), 0);
        QCOMPARE(selected.count(), 0);

        // getMark outside the marks: the assertion, then null.
        TolvexTest::expectAssert(QStringLiteral("idx >= 0 && idx < _marks.size()"));
        QVERIFY(!marks().getMark(10));
    }

    // Delta numbers follow the order of the delta marks and are renumbered after a removal.
    void deltaLabelsFollowRemoval()
    {
        for (int i = 0; i < 4; ++i)
            marks().createMark(false, 0.0);
        ZPRMark* m4 = marks().getMark(3);
        marks().setMarkDelta(marks().getMark(1), true);
        marks().setMarkDelta(m4, true);
        QCOMPARE(labels(&marks()), QStringList({"M1", "D1", "M3", "D2"}));
        marks().removeMark(marks().getMark(1), true);
        QCOMPARE(marks().getMark(2), m4);
        QCOMPARE(m4->getIndex(), qint16(2));
        QCOMPARE(m4->getState()->getDeltaNumber(), qint16(0));
        QCOMPARE(labels(&marks()), QStringList({"M1", "M2", "D1"}));
        marks().setMarkDelta(m4, false);
        QCOMPARE(labels(&marks()), QStringList({"M1", "M2", "M3"}));
    }

    void removalSelectsThePreviousMark_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("selected_after"); // index of the old mark that ends selected
        QTest::newRow("first of three") << 0 << 1;
        QTest::newRow("second of three") << 1 << 0;
        QTest::newRow("third of three") << 2 << 1;
    }

    void removalSelectsThePreviousMark()
    {
        QFETCH(int, removed);
        QFETCH(int, selected_after);
        for (int i = 0; i < 3; ++i)
            marks().createMark(false, 0.0);
        const QVector<ZPRMark*> before = marks().getMarks();
        QSignalSpy removing(&marks(), &ZPRMarksStore::signalRemoving);
        QSignalSpy selected(&marks(), &ZPRMarksStore::signalSelectedMark);
        marks().removeMark(before.at(removed), true);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.at(0).at(0).toInt(), removed);
        QCOMPARE(marks().getSelectedMark(), before.at(selected_after));
        QCOMPARE(selected.count(), 1);
        QVERIFY(marks().getSelectedMark()->getState()->isSelected());
        int selected_count = 0;
        for (const ZPRMark* m : marks().getMarks())
            selected_count += m->getState()->isSelected() ? 1 : 0;
        QCOMPARE(selected_count, 1);
        QCOMPARE(labels(&marks()), QStringList({"M1", "M2"}));
    }

    // One reference per store: a new reference demotes the old one, and the reference cannot be a
    // delta mark of itself.
    void oneReferenceMark()
    {
        for (int i = 0; i < 3; ++i)
            marks().createMark(false, 0.0);
        ZPRMark* m1 = marks().getMark(0);
        ZPRMark* m2 = marks().getMark(1);
        QSignalSpy new_ref(&marks(), &ZPRMarksStore::signalNewRefMark);
        marks().setRefMark(m1, true);
        marks().setRefMark(m2, true);
        QCOMPARE(new_ref.count(), 2);
        QCOMPARE(labels(&marks()), QStringList({"M1", "R", "M3"}));
        QCOMPARE(m1->getModType(), EPRMarkModType::NONE);
        for (const ZPRMark* m : marks().getMarks())
            QCOMPARE(m->getState()->getRefMark(), m2);

        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> refused to make reference mark [1] a delta mark");
        marks().setMarkDelta(m2, true);
        QCOMPARE(m2->getModType(), EPRMarkModType::REFERENCE);

        // Removing the old reference (now plain) leaves the real one alone.
        QSignalSpy removed_ref(&marks(), &ZPRMarksStore::signalRemovedRefMark);
        marks().removeMark(m1, true);
        QCOMPARE(removed_ref.count(), 0);
        QCOMPARE(m2->getState()->getRefMark(), m2);
        QCOMPARE(labels(&marks()), QStringList({"R", "M2"}));
        // A mark created later shares the reference.
        marks().createMark(false, 0.0);
        QCOMPARE(marks().getMark(2)->getState()->getRefMark(), m2);

        // Removing the reference while marks remain announces it and clears it everywhere.
        marks().removeMark(m2, true);
        QCOMPARE(removed_ref.count(), 1);
        for (const ZPRMark* m : marks().getMarks())
            QVERIFY(!m->getState()->getRefMark());
        // As the only mark: the store is empty when the reference goes, nothing is announced.
        marks().clearMarks();
        marks().createMark(false, 0.0);
        marks().setRefMark(marks().getMark(0), true);
        removed_ref.clear();
        QSignalSpy empty(&marks(), &ZPRMarksStore::signalBecameEmpty);
        marks().removeMark(marks().getMark(0), true);
        QCOMPARE(removed_ref.count(), 0);
        QCOMPARE(empty.count(), 1);
    }

    // Only a mark of this store, at its own index, is removed.
    void removalRefusesStaleOrForeignMarks()
    {
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> tried to remove mark from empty repo");
        marks().removeMark(nullptr, true);
        marks().createMark(false, 0.0);
        marks().createMark(false, 0.0);
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> tried to remove empty mark");
        marks().removeMark(nullptr, true);

        marks(1).createMark(false, 0.0);
        ZPRMark* foreign = marks(1).getMark(0);
        QSignalSpy removing(&marks(), &ZPRMarksStore::signalRemoving);
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> refused to remove mark [0]: it is not a mark of this repo");
        marks().removeMark(foreign, true);
        QCOMPARE(marks().getMarksCount(), 2);
        QCOMPARE(marks(1).getMarksCount(), 1);
        QCOMPARE(removing.count(), 0);

        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> refused to select mark [0]: it is not a mark of this repo");
        marks().selectMark(foreign);
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> tried to select empty mark");
        marks().selectMark(nullptr);
        QCOMPARE(marks().getSelectedMark(), marks().getMark(1));
    }

    // Visibility changes once per change; marks created while hidden stay hidden; hiding the
    // selected mark logs nothing (no keyboard grab by a hidden item), showing it grabs again.
    void visibilityAndKeyboard()
    {
        TolvexTest::MessageCapture capture;
        marks().createMark(false, 0.0);
        QSignalSpy visibility(&marks(), &ZPRMarksStore::signalVisibilityChanged);
        marks().setMarksVisible(false);
        marks().setMarksVisible(false);
        QCOMPARE(visibility.count(), 1);
        QCOMPARE(visibility.at(0).at(0).toBool(), false);
        QVERIFY(!marks().areMarksVisible());
        marks().createMark(false, 0.0);
        QVERIFY(!marks().getMark(0)->isVisible());
        QVERIFY(!marks().getMark(1)->isVisible());
        marks().selectMark(marks().getMark(0));
        marks().removeMark(marks().getMark(0), true);
        QVERIFY2(ownWarnings(capture).isEmpty(), qPrintable(ownWarnings(capture).join('|')));
        marks().setMarksVisible(true);
        QCOMPARE(visibility.count(), 2);
        QVERIFY(marks().getMark(0)->isVisible());
        QVERIFY(ownWarnings(capture).isEmpty());
    }

    // Removing a trace takes the marks on it away and moves the marks of later traces down; clearing
    // the traces keeps only the marks on the live scan, renumbered from M1.
    void marksFollowTheTraces()
    {
        for (int t = 0; t < 3; ++t)
            traces().addTrace(makeTrace(100 + t * 100, 200 + t * 100, 11, flatShape));
        QCOMPARE(view().getTraceSeriesStoresCount(), 3);
        // Series 0, 1, 2, 3, 2, 0 in mark order.
        const QVector<quint16> series = {0, 1, 2, 3, 2, 0};
        for (quint16 s : series) {
            view().setTargetSeriesIdx(s);
            marks().createMark(false, 0.0);
        }
        ZPRMark* on_third = marks().getMark(3);
        traces().removeTrace(1);
        QCOMPARE(marks().getMarksCount(), 4);
        QVector<quint16> after;
        for (const ZPRMark* m : marks().getMarks())
            after << m->getSeriesIdx();
        QCOMPARE(after, QVector<quint16>({0, 1, 2, 0}));
        QCOMPARE(marks().getMark(2), on_third);
        QCOMPARE(labels(&marks()), QStringList({"M1", "M2", "M3", "M4"}));
        // The mark moved with its trace: it reads the points of the old third trace.
        QCOMPARE(valueOf(on_third), 300.0);

        traces().clearTraces();
        QCOMPARE(marks().getMarksCount(), 2);
        QCOMPARE(labels(&marks()), QStringList({"M1", "M2"}));
        for (const ZPRMark* m : marks().getMarks())
            QCOMPARE(m->getSeriesIdx(), quint16(0));
    }

    // Saving writes the marks' array (and removes an old one when there are no marks); restoring
    // creates at most ten, keeps the first reference only and checks the two numeric keys.
    void settingsRoundTrip()
    {
        writeStoredMarks(QStringLiteral("UL"), {{{"freq", "1"}}});
        emit ZCore::MSettings::instance().signalSaveCurrentSettings();
        ZCore::ZSettings copy;
        QVERIFY(ZCore::MSettings::instance().copyCurrentSettings(copy));
        copy.beginGroup(QStringLiteral("Charts"));
        copy.beginGroup(QStringLiteral("UL"));
        QVERIFY(!copy.value(QStringLiteral("Marks")).IsDefined());
        QCOMPARE(copy.value(QStringLiteral("marks_table_font_size")).as<int>(), 9);
        QCOMPARE(copy.value(QStringLiteral("marks_freq_decimal_precision")).as<int>(), 2);
        copy.endAllGroups();

        QList<QList<QPair<QString, QString>>> stored;
        for (int i = 0; i < 12; ++i)
            stored.append(QList<QPair<QString, QString>>(
                {{"freq", "0"}, {"mod_type", i == 1 || i == 4 ? "0" : "65535"}}));
        writeStoredMarks(QStringLiteral("UL"), stored);
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> tried to create mark by target value [0.00], but repo is full");
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> tried to create mark by target value [0.00], but repo is full");
        QSignalSpy cleared(&marks(), &ZPRMarksStore::signalCleared);
        marks().restoreMarks();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(marks().getMarksCount(), 10);
        QCOMPARE(marks().getSelectedMark(), marks().getMark(9));
        QCOMPARE(marks().getMark(1)->getModType(), EPRMarkModType::REFERENCE);
        QCOMPARE(marks().getMark(4)->getModType(), EPRMarkModType::NONE);
        for (const ZPRMark* m : marks().getMarks())
            QCOMPARE(m->getState()->getRefMark(), marks().getMark(1));
        QCOMPARE(labels(&marks()).mid(0, 5), QStringList({"M1", "R", "M3", "M4", "M5"}));

        // The stored visibility holds for the restored marks.
        setKey(QStringLiteral("UL"), QStringLiteral("marks_visible"), QStringLiteral("false"));
        restoreAll();
        QSignalSpy visibility(&marks(), &ZPRMarksStore::signalVisibilityChanged);
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> tried to create mark by target value [0.00], but repo is full");
        QTest::ignoreMessage(QtWarningMsg, "ZPRMarksStore >> tried to create mark by target value [0.00], but repo is full");
        view().restoreSeriesDependent();
        QCOMPARE(visibility.count(), 1);
        QCOMPARE(visibility.at(0).at(0).toBool(), false);
        QVERIFY(!marks().areMarksVisible());
        QCOMPARE(marks().getMarksCount(), 10);
        for (const ZPRMark* m : marks().getMarks())
            QVERIFY(!m->isVisible());
        marks().setMarksVisible(true);

        // Save and read back: element i is mark i.
        emit ZCore::MSettings::instance().signalSaveCurrentSettings();
        QVERIFY(ZCore::MSettings::instance().copyCurrentSettings(copy));
        copy.beginGroup(QStringLiteral("Charts"));
        copy.beginGroup(QStringLiteral("UL"));
        QCOMPARE(copy.beginReadArray(QStringLiteral("Marks")), 10);
        copy.setArrayIndex(1);
        QCOMPARE(copy.value(QStringLiteral("mod_type")).as<int>(), 0);
        copy.setArrayIndex(4);
        QCOMPARE(copy.value(QStringLiteral("mod_type")).as<int>(), 65535);
        copy.endArray();
        copy.endAllGroups();
    }

    void settingsOutOfRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("font_size");
        QTest::addColumn<int>("decimals");
        QTest::newRow("font 0") << "marks_table_font_size" << "0"
                                << "ZPRMarksTable >> restored \"marks_table_font_size\" 0 is outside 1..72, using 9" << 9 << 2;
        QTest::newRow("font 73") << "marks_table_font_size" << "73"
                                 << "ZPRMarksTable >> restored \"marks_table_font_size\" 73 is outside 1..72, using 9" << 9 << 2;
        QTest::newRow("font 72") << "marks_table_font_size" << "72" << QString() << 72 << 2;
        QTest::newRow("decimals 10") << "marks_freq_decimal_precision" << "10"
                                     << "ZPRMarksStore >> restored \"marks_freq_decimal_precision\" 10 is outside 0..9, using 2"
                                     << 9 << 2;
        QTest::newRow("decimals 9") << "marks_freq_decimal_precision" << "9" << QString() << 9 << 9;
    }

    void settingsOutOfRange()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, warning);
        QFETCH(int, font_size);
        QFETCH(int, decimals);
        writeStoredMarks(QStringLiteral("UL"), {{{"freq", "150000000"}}});
        setKey(QStringLiteral("UL"), key, value);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
        ZCore::ZSettings copy;
        QVERIFY(ZCore::MSettings::instance().copyCurrentSettings(copy));
        copy.beginGroup(QStringLiteral("Charts"));
        copy.beginGroup(QStringLiteral("UL"));
        view().getMarksTable()->restoreSettings(copy);
        copy.endAllGroups();
        // What the first live data after a settings restore does.
        view().restoreSeriesDependent();
        QCOMPARE(int(view().getMarksTable()->getFontSize()), font_size);
        QCOMPARE(int(marks().getMarksFreqDecimalPrecision()), decimals);
        QCOMPARE(marks().getMarksCount(), 1);
        QCOMPARE(int(marks().getMark(0)->getState()->getDecimals()), decimals);
        // Back to the defaults for the tests that follow.
        setKey(QStringLiteral("UL"), key, key.startsWith(QLatin1String("marks_table")) ? "9" : "2");
        restoreAll();
        view().restoreSeriesDependent();
        QCOMPARE(int(marks().getMarksFreqDecimalPrecision()), 2);
    }

    // Coupling across four switched-on views: every store records the index, every mark of it is
    // coupled and moves to the same fraction of its own range.
    void couplingAcrossFourViews()
    {
        traces().addTrace(makeTrace(100, 200, 101, flatShape));   // series 1
        traces().addTrace(makeTrace(1000, 3000, 91, flatShape));  // series 2
        const quint16 target[VIEWS] = {1, 2, 2, 1};
        for (int v = 0; v < VIEWS; ++v) {
            view(v).setTargetSeriesIdx(target[v]);
            create(v, v == 0 ? 100 : 1000);
        }
        ZPRMark* m2[VIEWS];
        for (int v = 0; v < VIEWS; ++v)
            m2[v] = create(v, v == 0 ? 133 : 1200);
        // View 3 lacks M3; it still records a coupled index 2 and a later M3 joins.
        ZPRMark* m3 = create(0, 150);

        QSignalSpy moved1(m2[1], &ZPRMark::signalChangedPos);
        marks(0).setMarkChained(m2[0], true);
        for (int v = 0; v < VIEWS; ++v) {
            QCOMPARE(marks(v).getChainedIdxs(), QSet<quint16>({1}));
            QVERIFY(m2[v]->isChained());
            QVERIFY(!marks(v).getMark(0)->isChained());
        }
        // 133 MHz is 0.33 of 100..200; on 1000..3000 in 91 points that is point 29.7 -> 30.
        QVERIFY(std::fabs(valueOf(m2[1]) - (1000.0 + 30 * 2000.0 / 90)) < 1e-3);
        QCOMPARE(valueOf(m2[2]), valueOf(m2[1]));
        QCOMPARE(valueOf(m2[3]), 133.0);
        QCOMPARE(moved1.count(), 1);

        // Coupling again does nothing, not even a position broadcast.
        m2[1]->getMoveStrategy()->moveToValue(2500);
        const double parked = valueOf(m2[1]);
        moved1.clear();
        marks(0).setMarkChained(m2[0], true);
        QCOMPARE(valueOf(m2[1]), parked);
        QCOMPARE(moved1.count(), 0);

        // Moving the first one (as the toolbox does) pulls the others: 150 of 100..200 -> 2000.
        m2[0]->getMoveStrategy()->moveToValue(150);
        m2[0]->notifyPosChanged();
        QCOMPARE(valueOf(m2[1]), 2000.0);
        QCOMPARE(valueOf(m2[3]), 150.0);

        // A user-created mark at a coupled index joins and takes the chain's position.
        marks(0).setMarkChained(m3, true);
        QVERIFY(marks(3).getChainedIdxs().contains(2));
        ZPRMark* late = create(3, 110);
        QVERIFY(late->isChained());
        QCOMPARE(valueOf(late), 150.0);

        // Removing a coupled mark uncouples its index everywhere; later marks keep their own flag.
        marks(1).removeMark(m2[1], true);
        for (int v = 0; v < VIEWS; ++v)
            QVERIFY(!marks(v).getChainedIdxs().contains(1));
        QVERIFY(!m2[0]->isChained());
        QVERIFY(!m2[3]->isChained());
        QVERIFY(late->isChained());

        // A restored mark at a coupled index joins the chain where it was stored, without jumping.
        writeStoredMarks(QStringLiteral("UR"), {{{"series_index", "2"}, {"freq", "1000000000"}},
                                                {{"series_index", "2"}, {"freq", "1000000000"}},
                                                {{"series_index", "2"}, {"freq", "1100000000"}}});
        marks(1).restoreMarks();
        QCOMPARE(marks(1).getMarksCount(), 3);
        QVERIFY(marks(1).getMark(2)->isChained());
        QVERIFY(!marks(1).getMark(1)->isChained());
        QCOMPARE(valueOf(marks(1).getMark(2)), 1100.0);
        QCOMPARE(valueOf(late), 150.0);
    }

    // A store switched on later takes the coupled indices of the first switched-on store and its
    // marks take up the chain's position; a lone store keeps its own set.
    void switchOnTakesTheChain()
    {
        traces().addTrace(makeTrace(100, 200, 101, flatShape));
        for (int v = 0; v < 2; ++v) {
            view(v).setTargetSeriesIdx(1);
            create(v, v == 0 ? 120 : 180);
        }
        view(1).switchOff();
        marks(0).setMarkChained(marks(0).getMark(0), true);
        QCOMPARE(marks(1).getChainedIdxs(), QSet<quint16>());
        QVERIFY(!marks(1).getMark(0)->isChained());
        QCOMPARE(valueOf(marks(1).getMark(0)), 180.0);

        view(1).switchOn();
        QCOMPARE(marks(1).getChainedIdxs(), QSet<quint16>({0}));
        QVERIFY(marks(1).getMark(0)->isChained());
        QCOMPARE(valueOf(marks(1).getMark(0)), 120.0);

        // Switch-off drops the set and the marks' coupling, posts nothing; the others keep theirs.
        view(1).switchOff();
        QVERIFY(marks(1).getChainedIdxs().isEmpty());
        QVERIFY(!marks(1).getMark(0)->isChained());
        QVERIFY(marks(0).getMark(0)->isChained());
        QCOMPARE(marks(2).getChainedIdxs(), QSet<quint16>({0}));

        // A store alone on the bus answers its own request and keeps its set.
        for (int v : {0, 2, 3})
            view(v).switchOff();
        view(0).switchOn();
        QVERIFY(marks(0).getChainedIdxs().isEmpty()); // cleared by its switch-off
        marks(0).setMarkChained(marks(0).getMark(0), true);
        marks(0).requestSyncChainedList();
        QCOMPARE(marks(0).getChainedIdxs(), QSet<quint16>({0}));
        for (int v : {1, 2, 3})
            view(v).switchOn();
    }

    // A coupled MAX_VALUE mark holds its partners: an arrow-key step of a coupled movable mark on
    // another view springs back to the maximum's fraction. A mark whose point did not change
    // posts nothing.
    void automaticMarkHoldsTheChain()
    {
        // Maximum at point 70 of 101 on 100..200 MHz.
        traces().addTrace(makeTrace(100, 200, 101, [](int i) { return i == 70 ? 0.9f : 0.1f; }));
        traces().addTrace(makeTrace(1000, 3000, 101, flatShape));
        view(0).setTargetSeriesIdx(1);
        view(1).setTargetSeriesIdx(2);
        ZPRMark* max = create(0, 100);
        ZPRMark* partner = create(1, 1000);
        max->setType(EPRMarkType::MAX_VALUE);
        QCOMPARE(max->getMoveStrategy()->getIdx(), 70);
        QCOMPARE(valueOf(max), 170.0);
        // The selected mark holds the keyboard: an arrow key steps it by one point.
        QTest::keyClick(&view(1), Qt::Key_Right);
        QCOMPARE(valueOf(partner), 1020.0);
        marks(0).setMarkChained(max, true);
        QCOMPARE(valueOf(partner), 2400.0);

        QSignalSpy max_moved(max, &ZPRMark::signalChangedPos);
        QSignalSpy updated(view(0).getMarksTable(), &ZPRMarksTable::signalMarksUpdatedPos);
        view(0).getMarksTable()->updateMarksPos();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(max_moved.count(), 0);

        QCOMPARE(marks(1).getSelectedMark(), partner);
        QTest::keyClick(&view(1), Qt::Key_Right);
        QCOMPARE(valueOf(partner), 2400.0);
        QCOMPARE(valueOf(max), 170.0);
    }

    // The panel: hidden until the first mark and whenever the store empties; 22 "w" wide in its
    // font; black text on the light theme, white otherwise; one block per mark.
    void readoutPanel()
    {
        ZPRMarksTable* table = view().getMarksTable();
        QVERIFY(!table->isVisible());
        QFont nine = table->getFont();
        QCOMPARE(nine.pointSize(), 9);
        QCOMPARE(nine.styleHint(), QFont::TypeWriter);
        QCOMPARE(table->width(), QFontMetrics(nine).horizontalAdvance(QString(22, QLatin1Char('w'))));
        QCOMPARE(table->findChild<QLabel*>()->palette().color(QPalette::WindowText), QColor(Qt::white));

        traces().addTrace(makeTrace(100, 200, 101, flatShape));
        view().setTargetSeriesIdx(1);
        create(0, 150);
        create(0, 175.5);
        QVERIFY(table->isVisible());
        // One block per mark: the padded title line (20 characters), the readout, a blank line.
        const QStringList lines = table->getText().split(QLatin1Char('\n'));
        QCOMPARE(lines, QStringList({"M1        150.00 MHz", "LMg:       -10.46 dB", "Ph:            0.00\u00b0", "",
                                     "M2        176.00 MHz", "LMg:       -10.46 dB", "Ph:            0.00\u00b0"}));
        QCOMPARE(table->x(), view().width() - table->width() - 10);
        QCOMPARE(table->y(), 10);

        // The grab of the transparent panel shows only the text, in the theme's colour.
        QVERIFY(inkCount(table, Qt::white) > 100);
        QCOMPARE(inkCount(table, Qt::black), 0);
        view().slotThemeChanged(0);
        QCOMPARE(table->findChild<QLabel*>()->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(inkCount(table, Qt::black) > 100);
        QCOMPARE(inkCount(table, Qt::white), 0);
        saveGrab(table, QStringLiteral("marks_table_light.png"));
        saveGrab(&view(), QStringLiteral("marks_view_light.png"));
        view().slotThemeChanged(1);
        QCOMPARE(table->findChild<QLabel*>()->palette().color(QPalette::WindowText), QColor(Qt::white));
        saveGrab(&view(), QStringLiteral("marks_view_dark.png"));

        setKey(QStringLiteral("UL"), QStringLiteral("marks_table_font_size"), QStringLiteral("12"));
        restoreAll();
        QCOMPARE(table->getFont().pointSize(), 12);
        QCOMPARE(table->width(), QFontMetrics(table->getFont()).horizontalAdvance(QString(22, QLatin1Char('w'))));
        QVERIFY(table->width() > QFontMetrics(nine).horizontalAdvance(QString(22, QLatin1Char('w'))));
        setKey(QStringLiteral("UL"), QStringLiteral("marks_table_font_size"), QStringLiteral("9"));

        // Removing the last mark hides the panel.
        view().setTargetSeriesIdx(0);
        marks().clearMarks();
        QVERIFY(!table->isVisible());
        marks().createMark(false, 0.0);
        QVERIFY(table->isVisible());
        marks().removeMark(marks().getMark(0), true);
        QVERIFY(!table->isVisible());
    }

    // Mouse: a press on a mark selects it and the view; a left double-click creates a mark at the
    // nearest point of the target series; a right double-click or an empty series only runs the
    // default handling.
    void pressAndDoubleClick()
    {
        setScanRange(100, 200, 101);
        traces().addTrace(makeTrace(100, 200, 101, flatShape));
        view().setTargetSeriesIdx(1);
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(0, 1, 10) + QPoint(1, 40));
        QCOMPARE(marks().getMarksCount(), 1);
        QCOMPARE(valueOf(marks().getMark(0)), 110.0);

        QTest::mouseDClick(view().viewport(), Qt::RightButton, Qt::NoModifier, pixelOf(0, 1, 20));
        QCOMPARE(marks().getMarksCount(), 1);
        view().setTargetSeriesIdx(0); // the live series is empty
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(0, 1, 20));
        QCOMPARE(marks().getMarksCount(), 1);

        view().setTargetSeriesIdx(1);
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(0, 1, 30));
        QCOMPARE(marks().getMarksCount(), 2);
        ZPRMark* first = marks().getMark(0);
        QCOMPARE(marks().getSelectedMark(), marks().getMark(1));

        view(1).select();
        view().setSelected(false);
        QSignalSpy view_selected(&view(), &ZPRChartView::signalWasSelected);
        const QPoint on_first = view().mapFromScene(first->scenePos()) + QPoint(0, -8);
        QTest::mousePress(view().viewport(), Qt::LeftButton, Qt::NoModifier, on_first);
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, Qt::NoModifier, on_first);
        QCOMPARE(marks().getSelectedMark(), first);
        QCOMPARE(view_selected.count(), 1);
        QVERIFY(view().isSelected());

        // On a Smith chart the nearest point in the plane gives its frequency, also on a trace.
        marks().clearMarks();
        traces().addTrace(makeTrace(300, 400, 51, [](int i) { return std::polar(0.6f, float(-i * 0.1)); }));
        view().setChartType(EPRChartType::SMITH);
        view().setTargetSeriesIdx(2);
        QCoreApplication::processEvents();
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(0, 2, 10));
        QCOMPARE(marks().getMarksCount(), 1);
        QCOMPARE(valueOf(marks().getMark(0)), 320.0);
    }

    // Delete released on the selected mark removes it from inside its own key handler; the mark
    // is out of the store and the scene at once and is deleted later, with no use after free.
    void deleteKeyRemovesTheSelectedMark()
    {
        traces().addTrace(makeTrace(100, 200, 101, flatShape));
        view().setTargetSeriesIdx(1);
        create(0, 120);
        ZPRMark* second = create(0, 160);
        QPointer<ZPRMark> watched(second);
        QSignalSpy removing(&marks(), &ZPRMarksStore::signalRemoving);
        QTest::keyClick(&view(), Qt::Key_Delete);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(marks().getMarksCount(), 1);
        QVERIFY(watched);
        QVERIFY(!watched->scene());
        QCOMPARE(marks().getSelectedMark(), marks().getMark(0));
        QTRY_VERIFY(!watched);
        // The key now reaches the remaining selected mark.
        QTest::keyClick(&view(), Qt::Key_Backspace);
        QVERIFY(marks().isEmpty());
        QVERIFY(!view().getMarksTable()->isVisible());
    }

    // DTF_PEAK marks take the peaks of their series in mark order; a series without peaks leaves
    // the mark on its point.
    void dtfPeakMarks()
    {
        traces().addTrace(makeTrace(100, 1100, 201, [](int i) { return float(0.5 + 0.4 * std::cos(i * 0.37) * std::cos(i * 0.05)); }));
        view().setChartType(EPRChartType::DTF);
        view().setTargetSeriesIdx(1);
        const QVector<int> peaks = view().getDtfPeaksIdxs().value(1);
        QVERIFY2(peaks.size() >= 3, "the trace gives at least three DTF peaks");
        for (int i = 0; i < 3; ++i) {
            ZPRMark* mark = create(0, 0.0);
            mark->setType(EPRMarkType::DTF_PEAK);
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(marks().getMark(i)->getMoveStrategy()->getIdx(), peaks.at(i));
        QCOMPARE(view().getDtfPeaksIdxs().value(1), peaks); // the view's table is untouched

        // On the live series there is no peak: the mark keeps its point.
        view().setTargetSeriesIdx(0);
        ZPRMark* live = create(0, 0.0);
        const int before = live->getMoveStrategy()->getIdx();
        live->setType(EPRMarkType::DTF_PEAK);
        QCOMPARE(live->getMoveStrategy()->getIdx(), before);
    }
};

TOLVEX_TEST_MAIN(TestPRMarksStore)
#include "tst_prmarksstore.moc"
