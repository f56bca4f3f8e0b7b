// The SSA range slicer: its window and limits, its steps, the slice walk of both generator
// profiles, and the range's settings (validation on restore, whole-Hz frequencies on save).

#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <cmath>

#include <memory>

using ZCommon::TFrequency;
using ZData::SSA::ESSAGeneratorMode;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::DS::SSARangeSliced;

namespace {

// Converts megahertz to a TFrequency through hertz, so mhz(100.0) is 1e8 Hz and mhz(0.5) is 500000
// Hz.
TFrequency mhz(double value)
{
    return TFrequency::fromHz(value * 1e6);
}

// A slicer of range FIRST holding start..stop (MHz) with 1000 points.
std::unique_ptr<SSARangeSliced> slicerWith(double start_mhz, double stop_mhz)
{
    // Point count, start and stop all go through the public setters, start before stop. Every
    // window the tests build here lies inside 24 MHz..12 GHz, and the checks that follow read back
    // exactly the start asked for, e.g. 7500 MHz for slicerWith(7500, 9000).
    std::unique_ptr<SSARangeSliced> slicer(new SSARangeSliced(ESSARangeNo::FIRST));
    slicer->setPoints(1000, false);
    slicer->setStart(mhz(start_mhz), false);
    slicer->setStop(mhz(stop_mhz), false);
    return slicer;
}

// The signals of a slicer in the order they come.
struct SignalLog
{
    // Names are appended in emission order. Tests compare the whole list, so an extra, missing or
    // reordered signal fails the check.
    QStringList names;
    // Each of the six signals appends one fixed name and ignores any signal arguments. A single
    // QStringList comparison therefore checks which signals fired, how often, and in what order.
    explicit SignalLog(SSARangeSliced* slicer)
    {
        QObject::connect(slicer, &SSARangeSliced::signalUpdated, [this] { names << "Updated"; });
        QObject::connect(slicer, &SSARangeSliced::signalRangeChanged, [this] { names << "RangeChanged"; });
        QObject::connect(slicer, &SSARangeSliced::signalReachedEnd, [this] { names << "ReachedEnd"; });
        QObject::connect(slicer, &SSARangeSliced::signalChangedBWIndex, [this] { names << "BWIndex"; });
        QObject::connect(slicer, &SSARangeSliced::signalChangedRFIIndex, [this] { names << "RFIIndex"; });
        QObject::connect(slicer, &SSARangeSliced::signalChangedScanMode, [this] { names << "ScanMode"; });
    }
};

// These templates must match the slicer's warnings character for character, because they feed
// QTest::ignoreMessage and are compared with the captured text. The prefix is the tag() format
// checked in newSlicer, and %1 gets the stored Hz value via QString::arg.
const char* const START_WARNING = "SSARangeSliced [ ESSARangeNo::FIRST ] >> invalid start frequency in settings: %1 Hz, "
                                  "resetting to default";
const char* const STOP_WARNING = "SSARangeSliced [ ESSARangeNo::FIRST ] >> invalid stop frequency in settings: %1 Hz, "
                                 "resetting to default";
// Used when start and stop each pass their own check but the pair does not. The half-MHz row
// (100000000..100500000 Hz) triggers it, as does a start above the stop.
const char* const RANGE_WARNING = "SSARangeSliced [ ESSARangeNo::FIRST ] >> invalid frequency range: start=%1 Hz, "
                                  "stop=%2 Hz (start >= stop or span < 1 MHz), resetting to defaults";
// Expected as the last warning after any of the three above, and never on its own in the rows
// below.
const char* const RESET_WARNING =
    "SSARangeSliced [ ESSARangeNo::FIRST ] >> SSA range was reset to defaults due to invalid settings";

} // namespace

class TestSSARangeSliced : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A freshly built slicer reports the default limits of 24 MHz..12 GHz for start, stop and
    // center. Its start is 0 Hz, its point count 0 and its slice size 0xFFFF; later tests see 1020
    // or 100 once a generator mode is applied.
    void newSlicer()
    {
        SSARangeSliced slicer(ESSARangeNo::SECOND);
        QCOMPARE(slicer.tag(), QStringLiteral("SSARangeSliced [ ESSARangeNo::SECOND ]"));
        QCOMPARE(slicer.getRangeNo(), ESSARangeNo::SECOND);
        TFrequency lo, hi;
        slicer.getStartLimits(lo, hi);
        QCOMPARE(lo.toHz(), 24e6);
        QCOMPARE(hi.toHz(), 12e9);
        slicer.getStopLimits(lo, hi);
        QCOMPARE(lo.toHz(), 24e6);
        QCOMPARE(hi.toHz(), 12e9);
        slicer.getCenterLimits(lo, hi);
        QCOMPARE(lo.toHz(), 24e6);
        QCOMPARE(hi.toHz(), 12e9);
        slicer.getSpanLimits(lo, hi);
        QCOMPARE(lo.toHz(), 0.0);
        // The span limit is the maximum frequency minus the minimum: 12000 - 24 = 11976 MHz.
        QCOMPARE(hi.toHz(), 11976e6);
        QCOMPARE(slicer.getMinFreq().toHz(), 24e6);
        QCOMPARE(slicer.getMaxFreq().toHz(), 12e9);
        QCOMPARE(slicer.getStart().toHz(), 0.0);
        QCOMPARE(slicer.getPoints(), 0);
        QCOMPARE(slicer.getSliceSize(), quint16(0xFFFF));
        // The three indexes are compared as quint8 values widened to int. None can be negative, so
        // a zero sum proves all three are zero.
        QCOMPARE(int(slicer.getBWIndex()) + int(slicer.getRFIIndex()) + int(slicer.getScanMode()), 0);
        QVERIFY(!slicer.isReachedEnd());
    }

    // One setter on a window; the window afterwards (MHz).
    void setters_data()
    {
        // The window before the call (MHz), then the setter name and the value passed to it.
        QTest::addColumn<double>("from_start");
        QTest::addColumn<double>("from_stop");
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value");
        // The expected window after the call, in MHz.
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("center");
        // Worked rows: start 250 passes stop 200, so the stop moves to keep the 100 MHz span
        // (350). Start 11950 cannot keep that span under 12000, so the stop clamps and the span
        // shrinks to 50.
        QTest::newRow("start past the stop") << 100.0 << 200.0 << "start" << 250.0 << 250.0 << 350.0 << 100.0 << 300.0;
        QTest::newRow("start near the maximum") << 100.0 << 200.0 << "start" << 11950.0 << 11950.0 << 12000.0 << 50.0
                                                << 11975.0;
        QTest::newRow("start inside") << 100.0 << 200.0 << "start" << 150.0 << 150.0 << 200.0 << 50.0 << 175.0;
        // Start 1 clamps to the 24 MHz minimum while the stop stays put. A stop of 50 below start
        // 100 pulls the start down, but only to the 24 minimum, leaving a 26 MHz span.
        QTest::newRow("start below the minimum") << 100.0 << 200.0 << "start" << 1.0 << 24.0 << 200.0 << 176.0 << 112.0;
        QTest::newRow("stop below the start") << 100.0 << 200.0 << "stop" << 50.0 << 24.0 << 50.0 << 26.0 << 37.0;
        QTest::newRow("stop above the maximum") << 100.0 << 200.0 << "stop" << 20000.0 << 100.0 << 12000.0 << 11900.0
                                                << 6050.0;
        // Center 30 with the old 976 MHz span would cross 24 MHz, so the span shrinks to 2·(30-24)
        // = 12. Likewise center 11900 keeps a span of 2·(12000-11900) = 200.
        QTest::newRow("center near the minimum") << 24.0 << 1000.0 << "center" << 30.0 << 24.0 << 36.0 << 12.0 << 30.0;
        QTest::newRow("center near the maximum") << 24.0 << 1000.0 << "center" << 11900.0 << 11800.0 << 12000.0
                                                 << 200.0 << 11900.0;
        // A 2000 MHz span around the old center would push the start below 24, so the start stays
        // at 24 and the center moves to 1024. A 20000 MHz span clamps to the full 11976.
        QTest::newRow("span moves the center") << 24.0 << 1000.0 << "span" << 2000.0 << 24.0 << 2024.0 << 2000.0
                                               << 1024.0;
        QTest::newRow("span past the maximum") << 24.0 << 1000.0 << "span" << 20000.0 << 24.0 << 12000.0 << 11976.0
                                               << 6012.0;
        // A negative span clamps to 0 around the unchanged 150 MHz center.
        QTest::newRow("span below zero") << 100.0 << 200.0 << "span" << -5.0 << 150.0 << 150.0 << 0.0 << 150.0;
    }
    // Whatever the setter and however much clamping happened, a notifying call emits exactly
    // Updated then RangeChanged, once each.
    void setters()
    {
        QFETCH(double, from_start);
        QFETCH(double, from_stop);
        QFETCH(QString, setter);
        QFETCH(double, value);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, span);
        QFETCH(double, center);
        auto slicer = slicerWith(from_start, from_stop);
        SignalLog log(slicer.get());
        // The setter is picked by the string column. Any name other than start, stop or center
        // falls through to setSpan.
        if (setter == QLatin1String("start"))
            slicer->setStart(mhz(value), true);
        else if (setter == QLatin1String("stop"))
            slicer->setStop(mhz(value), true);
        else if (setter == QLatin1String("center"))
            slicer->setCenter(mhz(value), true);
        else
            slicer->setSpan(mhz(value), true);
        // QCOMPARE on doubles is a fuzzy compare, so the MHz values obtained by dividing Hz need
        // not be bit-exact.
        QCOMPARE(slicer->getStart().toMHz(), start);
        QCOMPARE(slicer->getStop().toMHz(), stop);
        QCOMPARE(slicer->getSpan().toMHz(), span);
        QCOMPARE(slicer->getCenter().toMHz(), center);
        QCOMPARE(log.names, (QStringList{"Updated", "RangeChanged"}));
    }

    // A zero span is a span below 1 Hz; a span of a multiple of 2^32 Hz is a real one.
    void zeroSpan()
    {
        // A stop 2^33 Hz above 24 MHz reads back exactly as 8613934592 Hz. Its span, and the 2^32
        // Hz one, must not count as zero, as they would if only the low 32 bits of a hertz count
        // were kept.
        auto slicer = slicerWith(24.0, 1000.0);
        slicer->setStop(TFrequency::fromHz(24e6 + 8589934592.0), false);
        QCOMPARE(slicer->getStop().toHz(), 8613934592.0);
        QVERIFY(!slicer->isZeroSpan());
        slicer->setStop(TFrequency::fromHz(24e6 + 4294967296.0), false);
        QVERIFY(!slicer->isZeroSpan());
        // A 0.5 Hz span reads back as 0.5 Hz and counts as zero span, while 1 Hz does not, so the
        // threshold lies between them.
        slicer->setStop(TFrequency::fromHz(24e6 + 0.5), false);
        QCOMPARE(slicer->getSpan().toHz(), 0.5);
        QVERIFY(slicer->isZeroSpan());
        slicer->setStop(TFrequency::fromHz(24e6 + 1.0), false);
        QVERIFY(!slicer->isZeroSpan());
    }

    void pointsAndStep_data()
    {
        // The requested count, the count the slicer keeps, and the expected step in Hz over the
        // 100..200 MHz window.
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("stored");
        QTest::addColumn<double>("step_hz");
        // Step = span / (points - 1): 100e6 / 999 = 100100.1001001 Hz, and 100e6 / 499 =
        // 200400.8016032 Hz. One point is kept as 2 (step 100 MHz), and 5000 comes back as 1000.
        QTest::newRow("1000") << 1000 << 1000 << 100100.1001001;
        QTest::newRow("500") << 500 << 500 << 200400.8016032;
        QTest::newRow("1") << 1 << 2 << 100e6;
        QTest::newRow("5000") << 5000 << 1000 << 100100.1001001;
    }
    void pointsAndStep()
    {
        QFETCH(int, points);
        QFETCH(int, stored);
        QFETCH(double, step_hz);
        auto slicer = slicerWith(100.0, 200.0);
        slicer->setPoints(points, false);
        QCOMPARE(slicer->getPoints(), stored);
        // The step is checked to within 1e-6 Hz. On failure the message prints the actual value
        // with nine decimals.
        QVERIFY2(std::abs(slicer->getStep().toHz() - step_hz) < 1e-6, qPrintable(QString::number(slicer->getStep().toHz(), 'f', 9)));
        QVector<quint64> frequencies;
        // One quint64 per kept point. The first and last equal the window edges exactly in whole
        // Hz.
        slicer->fillFrequencies(frequencies);
        QCOMPARE(frequencies.size(), stored);
        QCOMPARE(frequencies.first(), quint64(100000000));
        QCOMPARE(frequencies.last(), quint64(200000000));
    }

    // The 1000-point profile: every request is the whole range.
    void wholeRangeSlices()
    {
        // In DISABLED mode the slice size is 1020, which exceeds the 1000 points, so one slice
        // covers everything. Every getNextSlice returns the whole window, sets the reached-end
        // flag, and emits signalReachedEnd, three times over three passes.
        auto slicer = slicerWith(100.0, 200.0);
        slicer->applyGeneratorMode(ESSAGeneratorMode::DISABLED);
        QCOMPARE(slicer->getSliceSize(), quint16(1020));
        QCOMPARE(slicer->getPoints(), 1000);
        QCOMPARE(slicer->getSlicesCount(), quint16(1));
        QSignalSpy reached(slicer.get(), &SSARangeSliced::signalReachedEnd);
        for (int pass = 0; pass < 3; ++pass) {
            qint64 start = 0, stop = 0;
            qint16 points = 0;
            slicer->getNextSlice(start, stop, points);
            QCOMPARE(start, qint64(100000000));
            QCOMPARE(stop, qint64(200000000));
            QCOMPARE(points, qint16(1000));
            QVERIFY(slicer->isReachedEnd());
            // Both indexes stay at 0 after every whole-range slice.
            QCOMPARE(slicer->getSliceStartIndex(), quint16(0));
            QCOMPARE(slicer->getNextPointIndex(), quint16(0));
        }
        QCOMPARE(reached.count(), 3);
        // Switching to another generator mode clears the reached-end flag left by the passes.
        slicer->applyGeneratorMode(ESSAGeneratorMode::POINT);
        QVERIFY(!slicer->isReachedEnd());
    }

    // The S21 profile: five slices of 100 points, each stopping one step past its last point.
    void s21Slices()
    {
        // Applying S21 notifies like a setter and cuts the window to 500 points in five slices of
        // 100.
        auto slicer = slicerWith(100.0, 200.0);
        SignalLog log(slicer.get());
        slicer->applyGeneratorMode(ESSAGeneratorMode::S21);
        QCOMPARE(log.names, (QStringList{"Updated", "RangeChanged"}));
        QCOMPARE(slicer->getSliceSize(), quint16(100));
        QCOMPARE(slicer->getPoints(), 500);
        QCOMPARE(slicer->getSlicesCount(), quint16(5));
        // edges[k] is start + 100·k·step, with step = 100e6/499 ≈ 200400.8 Hz, so k = 1 gives
        // 120040080 after dropping the fraction. Each slice stops at the next one's start, and the
        // last stops at the window's stop.
        const qint64 edges[] = {100000000, 120040080, 140080160, 160120240, 180160320, 200000000};
        log.names.clear();
        for (int i = 0; i < 5; ++i) {
            qint64 start = 0, stop = 0;
            qint16 points = 0;
            slicer->getNextSlice(start, stop, points);
            QCOMPARE(slicer->getSliceStartIndex(), quint16(i * 100));
            QCOMPARE(start, edges[i]);
            QCOMPARE(stop, edges[i + 1]);
            QCOMPARE(points, qint16(100));
            // Only the fifth call sets the flag, and it emits nothing but one ReachedEnd. The four
            // calls before it emit no signals at all.
            QCOMPARE(slicer->isReachedEnd(), i == 4);
            QCOMPARE(log.names.size(), i == 4 ? 1 : 0);
        }
        QCOMPARE(log.names, QStringList{"ReachedEnd"});
        qint64 start = 0, stop = 0;
        qint16 points = 0;
        // A sixth call wraps back to index 0 and the first edge. The flag stays set until
        // clearReachedEnd.
        slicer->getNextSlice(start, stop, points);
        QCOMPARE(slicer->getSliceStartIndex(), quint16(0));
        QCOMPARE(start, edges[0]);
        QVERIFY(slicer->isReachedEnd());
        slicer->clearReachedEnd();
        QVERIFY(!slicer->isReachedEnd());
    }

    // A reply the scan did not wait for: the slice handed out last is asked for again.
    void revertAndRewind()
    {
        // Three slices are handed out, leaving the next point index at 300 and the last slice
        // starting at 200.
        auto slicer = slicerWith(100.0, 200.0);
        slicer->applyGeneratorMode(ESSAGeneratorMode::S21);
        qint64 start = 0, stop = 0;
        qint16 points = 0;
        for (int i = 0; i < 3; ++i)
            slicer->getNextSlice(start, stop, points);
        // The warning must match exactly, or the test fails on an unexpected message.
        QTest::ignoreMessage(QtWarningMsg, "SSARangeSliced >> reverting from point index: 300 to last point index: 200");
        // Reverting returns the start index of the last slice handed out, so the next call repeats
        // the slice at 140080160 Hz.
        QCOMPARE(slicer->revertPointIndex(), quint16(200));
        QCOMPARE(slicer->getNextPointIndex(), quint16(200));
        slicer->getNextSlice(start, stop, points);
        QCOMPARE(start, qint64(140080160));

        // Finishing the pass, then rewinding: resetSlices signals, rewindSlices does not; only a
        // full one clears the end flag and the slice start.
        slicer->getNextSlice(start, stop, points);
        // The re-fetched slice 2 is followed by slices 3 and 4, which sets the flag. Two more
        // calls wrap round to slices 0 and 1, leaving the slice start at 100.
        slicer->getNextSlice(start, stop, points);
        QVERIFY(slicer->isReachedEnd());
        slicer->getNextSlice(start, stop, points);
        slicer->getNextSlice(start, stop, points);
        SignalLog log(slicer.get());
        // A non-full rewind only resets the next point index. The slice start of 100 and the
        // reached-end flag survive, and no signal is emitted.
        slicer->rewindSlices(false);
        QCOMPARE(slicer->getNextPointIndex(), quint16(0));
        QCOMPARE(slicer->getSliceStartIndex(), quint16(100));
        QVERIFY(slicer->isReachedEnd());
        slicer->getNextSlice(start, stop, points);
        // A full reset zeroes both indexes, clears the flag, and emits only Updated, never
        // RangeChanged.
        slicer->resetSlices(true);
        QCOMPARE(log.names, QStringList{"Updated"});
        QCOMPARE(slicer->getNextPointIndex(), quint16(0));
        QCOMPARE(slicer->getSliceStartIndex(), quint16(0));
        QVERIFY(!slicer->isReachedEnd());

        // updateStep with notify restarts the walk without a range change.
        slicer->getNextSlice(start, stop, points);
        slicer->getNextSlice(start, stop, points);
        log.names.clear();
        // After two more slices (slice start 100), updateStep with notify restarts the next point
        // index at 0 and emits Updated. It leaves the slice start at 100.
        slicer->updateStep(true);
        QCOMPARE(log.names, QStringList{"Updated"});
        QCOMPARE(slicer->getNextPointIndex(), quint16(0));
        QCOMPARE(slicer->getSliceStartIndex(), quint16(100));
    }

    // The index setters store any value and signal every time.
    void indexSetters()
    {
        // Setting the same BW index twice emits twice, so there is no equality check. A value of
        // 200 fits quint8 and is stored as is.
        SSARangeSliced slicer(ESSARangeNo::THIRD);
        SignalLog log(&slicer);
        slicer.setBWIndex(7);
        slicer.setBWIndex(7);
        slicer.setRFIIndex(200);
        slicer.setScanMode(1);
        QCOMPARE(log.names, (QStringList{"BWIndex", "BWIndex", "RFIIndex", "ScanMode"}));
        QCOMPARE(slicer.getBWIndex(), quint8(7));
        QCOMPARE(slicer.getRFIIndex(), quint8(200));
        QCOMPARE(slicer.getScanMode(), quint8(1));
    }

    // The stored window, validated against the default limits; the window after the restore (Hz).
    void restore_data()
    {
        // The YAML the slicer restores from, and the warnings it must print, in order.
        QTest::addColumn<QByteArray>("yaml");
        QTest::addColumn<QStringList>("warnings");
        // The expected window in Hz and the three expected indexes after the restore.
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<int>("bw_index");
        QTest::addColumn<int>("scan_mode");
        QTest::addColumn<int>("rfi_index");
        const QString reset = QString::fromLatin1(RESET_WARNING);
        QTest::newRow("valid") << QByteArray("start_hz: 1200000000\nstop_hz: 4000000000\nbw_index: 3\nscan_mode: 1\n"
                                             "rfi_index: 2\n")
                               << QStringList{} << 1200e6 << 4000e6 << 3 << 1 << 2;
        // Start 5 Hz is below the 24 MHz minimum. After the two warnings the window is FIRST's
        // default 24..1000 MHz, as revalidateDefaultWindows also uses.
        QTest::newRow("start 5 Hz") << QByteArray("start_hz: 5\n")
                                    << QStringList{QString::fromLatin1(START_WARNING).arg(5), reset} << 24e6 << 1000e6
                                    << 0 << 0 << 0;
        QTest::newRow("span of half a MHz")
            << QByteArray("start_hz: 100000000\nstop_hz: 100500000\n")
            << QStringList{QString::fromLatin1(RANGE_WARNING).arg(100000000).arg(100500000), reset} << 24e6 << 1000e6
            << 0 << 0 << 0;
        // A stop of 15 GHz is above 12 GHz. Only the stop falls back to 1000 MHz, while the valid
        // 100 MHz start is kept even though the reset warning still follows.
        QTest::newRow("stop 15 GHz") << QByteArray("start_hz: 100000000\nstop_hz: 15000000000\n")
                                     << QStringList{QString::fromLatin1(STOP_WARNING).arg(15000000000LL), reset} << 100e6
                                     << 1000e6 << 0 << 0 << 0;
        // Each edge passes its own check, but start ≥ stop, so only the range warning fires and
        // both edges revert.
        QTest::newRow("start above stop") << QByteArray("start_hz: 3000000000\nstop_hz: 2000000000\n")
                                          << QStringList{QString::fromLatin1(RANGE_WARNING).arg(3000000000LL).arg(2000000000LL), reset}
                                          << 24e6 << 1000e6 << 0 << 0 << 0;
        // Both edges fail: the start warning comes first, then the stop warning, then the reset.
        QTest::newRow("both outside") << QByteArray("start_hz: 13000000000\nstop_hz: 14000000000\n")
                                      << QStringList{QString::fromLatin1(START_WARNING).arg(13000000000LL),
                                                     QString::fromLatin1(STOP_WARNING).arg(14000000000LL), reset}
                                      << 24e6 << 1000e6 << 0 << 0 << 0;
        // A fraction does not read as a whole number: the default, without a word.
        QTest::newRow("fractional start") << QByteArray("start_hz: 24000000.5\nstop_hz: 500000000\n") << QStringList{}
                                          << 24e6 << 500e6 << 0 << 0 << 0;
        // An empty map restores the defaults with no warning.
        QTest::newRow("nothing stored") << QByteArray("{}") << QStringList{} << 24e6 << 1000e6 << 0 << 0 << 0;
        // bw_index 258 reads back as 2, its low byte. scan_mode "x" and rfi_index 70000 both read
        // back as 0.
        QTest::newRow("indexes keep their low byte") << QByteArray("bw_index: 258\nscan_mode: x\nrfi_index: 70000\n")
                                                     << QStringList{} << 24e6 << 1000e6 << 2 << 0 << 0;
    }
    // Before the restore the slicer is in S21 and has walked two slices. The checks after it show
    // the walk restarting from index 0 with the flag clear.
    void restore()
    {
        QFETCH(QByteArray, yaml);
        QFETCH(QStringList, warnings);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(int, bw_index);
        QFETCH(int, scan_mode);
        QFETCH(int, rfi_index);
        ZCore::ZSettings document;
        QVERIFY(document.loadFromString(yaml.toStdString()));
        SSARangeSliced slicer(ESSARangeNo::FIRST);
        slicer.applyGeneratorMode(ESSAGeneratorMode::S21);
        qint64 a = 0, b = 0;
        qint16 n = 0;
        slicer.getNextSlice(a, b, n);
        slicer.getNextSlice(a, b, n);
        SignalLog log(&slicer);
        // Expected warnings are ignored so they neither print nor fail the run. The capture then
        // checks that exactly these were emitted, in this order, with nothing extra.
        for (const QString& warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));

        TolvexTest::MessageCapture capture;
        slicer.restoreSettings(document);
        QCOMPARE(capture.texts(QtWarningMsg), warnings);

        QCOMPARE(slicer.getStart().toHz(), start);
        QCOMPARE(slicer.getStop().toHz(), stop);
        QCOMPARE(int(slicer.getBWIndex()), bw_index);
        QCOMPARE(int(slicer.getScanMode()), scan_mode);
        QCOMPARE(int(slicer.getRFIIndex()), rfi_index);
        // Restoring leaves 1000 points, which with S21's 100-point slices gives ten slices.
        QCOMPARE(slicer.getPoints(), 1000);
        QCOMPARE(slicer.getSlicesCount(), quint16(10));
        QCOMPARE(slicer.getNextPointIndex(), quint16(0));
        QCOMPARE(slicer.getSliceStartIndex(), quint16(0));
        QVERIFY(!slicer.isReachedEnd());
        // The signal order is the same in every row, including rows where nothing is stored.
        QCOMPARE(log.names, (QStringList{"BWIndex", "ScanMode", "RFIIndex", "Updated", "RangeChanged"}));
    }

    // Frequencies are saved in whole Hz, so a window whose edge fell on half a hertz comes back.
    void saveAndRestore()
    {
        // Center 100 MHz with a 1000001 Hz span puts the edges at 100e6 ± 500000.5, i.e.
        // 99499999.5 and 100500000.5 Hz.
        auto slicer = slicerWith(24.0, 1000.0);
        slicer->setCenter(mhz(100.0), false);
        slicer->setSpan(TFrequency::fromHz(1000001.0), false);
        QCOMPARE(slicer->getStart().toHz(), 99499999.5);
        slicer->setBWIndex(4);
        slicer->setScanMode(1);
        slicer->setRFIIndex(2);
        ZCore::ZSettings document;
        // The keys are written inside the range group, and are read back below while that group is
        // still open.
        document.beginGroup(QStringLiteral("range"));
        slicer->saveSettings(document);
        const QString text = document.toString();
        // Saved edges lose their half hertz: 99499999.5 is written as 99499999, and 100500000.5 as
        // 100500000.
        QVERIFY2(text.contains(QLatin1String("start_hz: 99499999\n")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("stop_hz: 100500000\n")), qPrintable(text));
        QCOMPARE(document.value(QStringLiteral("bw_index")).as<int>(-1), 4);
        QCOMPARE(document.value(QStringLiteral("scan_mode")).as<int>(-1), 1);
        QCOMPARE(document.value(QStringLiteral("rfi_index")).as<int>(-1), 2);

        SSARangeSliced restored(ESSARangeNo::FIRST);
        TolvexTest::MessageCapture capture;
        // Restoring the saved whole-Hz window passes validation silently, giving
        // 99499999..100500000 Hz.
        restored.restoreSettings(document);
        QVERIFY(capture.texts(QtWarningMsg).isEmpty());
        QCOMPARE(restored.getStart().toHz(), 99499999.0);
        QCOMPARE(restored.getStop().toHz(), 100500000.0);
        QCOMPARE(restored.getBWIndex(), quint8(4));

        // A separate document without a group. The default edges must be saved as plain integer
        // text, with no decimal point or exponent.
        ZCore::ZSettings defaults;
        auto first = slicerWith(24.0, 1000.0);
        first->saveSettings(defaults);
        QCOMPARE(defaults.value(QStringLiteral("start_hz")).as<std::string>(), std::string("24000000"));
        QCOMPARE(defaults.value(QStringLiteral("stop_hz")).as<std::string>(), std::string("1000000000"));
    }

    // The restore clamps into the current limits, which may be the instrument's.
    void restoreIntoInstrumentLimits()
    {
        // With limits of 100..6000 MHz, a stored 7.5..9 GHz window has both edges clamped to 6000
        // MHz, which leaves a zero span.
        SSARangeSliced slicer(ESSARangeNo::FOURTH);
        slicer.setLimits(mhz(100.0), mhz(6000.0));
        ZCore::ZSettings document;
        QVERIFY(document.loadFromString("start_hz: 7500000000\nstop_hz: 9000000000\n"));
        slicer.restoreSettings(document);
        QCOMPARE(slicer.getStart().toMHz(), 6000.0);
        QCOMPARE(slicer.getStop().toMHz(), 6000.0);
        QVERIFY(slicer.isZeroSpan());
    }

    // The instrument's limits reach the four default windows through revalidate.
    void revalidateDefaultWindows_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("new_start");
        QTest::addColumn<double>("new_stop");
        // Each row is a default window and where revalidate puts it under 100..6000 MHz limits.
        // FIRST's start rises to 100, THIRD's stop drops to 6000, and FOURTH's window, wholly
        // above, becomes 3000..6000.
        QTest::newRow("FIRST") << 24.0 << 1000.0 << 100.0 << 1000.0;
        QTest::newRow("SECOND") << 1200.0 << 4000.0 << 1200.0 << 4000.0;
        QTest::newRow("THIRD") << 4100.0 << 7200.0 << 4100.0 << 6000.0;
        QTest::newRow("FOURTH") << 7500.0 << 9000.0 << 3000.0 << 6000.0;
    }
    void revalidateDefaultWindows()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, new_start);
        QFETCH(double, new_stop);
        auto slicer = slicerWith(start, stop);
        SignalLog log(slicer.get());
        // setLimits alone neither emits nor moves the window, yet the span limit already reads
        // 6000 - 100 = 5900 MHz.
        slicer->setLimits(mhz(100.0), mhz(6000.0));
        QVERIFY(log.names.isEmpty());
        QCOMPARE(slicer->getStart().toMHz(), start);
        TFrequency lo, hi;
        slicer->getSpanLimits(lo, hi);
        QCOMPARE(hi.toMHz(), 5900.0);
        // A notifying revalidate emits Updated and RangeChanged even for SECOND, whose window does
        // not change.
        slicer->revalidate(true);
        QCOMPARE(slicer->getStart().toMHz(), new_start);
        QCOMPARE(slicer->getStop().toMHz(), new_stop);
        QCOMPARE(log.names, (QStringList{"Updated", "RangeChanged"}));
    }

    void clampSpan()
    {
        // clampSpan returns the distance between its arguments, held to the span limits: 300 - 100
        // = 200, while 20000 - 0 is cut to 11976.
        auto slicer = slicerWith(24.0, 1000.0);
        QCOMPARE(slicer->clampSpan(mhz(100.0), mhz(300.0)).toMHz(), 200.0);
        QCOMPARE(slicer->clampSpan(mhz(0.0), mhz(20000.0)).toMHz(), 11976.0);
    }
};

// The test class declares Q_OBJECT inside this .cpp, so the generated moc file is included after
// it.
TOLVEX_TEST_MAIN(TestSSARangeSliced)
#include "tst_ssarangesliced.moc"
