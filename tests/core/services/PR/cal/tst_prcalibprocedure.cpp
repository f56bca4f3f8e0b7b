// The PR calibration procedure end to end: a simulated PR instrument on a pseudo-terminal with
// calibration presets; start-up with the factory read-back, read-back of user presets, calibration
// sweeps of each part, validation with the factory fallback, files and the restore at start-up.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedcalibpresets.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace ZData;
using ZData::PR::SPRCalibration;
using ZData::PR::CAL::EPRCalibrationType;
using cf = std::complex<float>;
namespace Session = TolvexTest::SerialSession;
using Presets = TolvexTest::SimulatedCalibPresets;

namespace TolvexTest {
// The calibration state as a fresh application has it (the service outlives every test).
class PRCalibrationPeer
{
public:
    static void setState(SPRCalibration::ECalibrationState state) { SPRCalibration::instance().setCalibState(state); }
};
} // namespace TolvexTest

namespace {

// Command codes of the instrument protocol; the simulated instrument counts, records and answers
// frames by these values, and readBackFrames sorts its output with them.
constexpr quint16 SCAN = 0xDA00;
constexpr quint16 RANGE = 0xFCA0;
constexpr quint16 DATA = 0xFCA1;
constexpr quint16 VCO = 0xFCA2;

// Simulated S11 whose real part rises with frequency and wraps every 1 GHz: for f = 1.5 GHz, f %
// 1e9 = 5e8 and the real part is 0.2 + 0.05 = 0.25. The imaginary part stays at -0.1.
cf s11At(quint64 f)
{
    // The modulo keeps the real part within [0.2, 0.3), so nearby scan points still differ by more
    // than the 1e-6 tolerances the tests use.
    return {float(0.2 + 1e-10 * double(f % 1000000000ull)), -0.1f};
}
cf s21At(quint64 f)
{
    // For f = 2.25 GHz, f % 1e9 = 2.5e8, which gives an imaginary part of -0.025.
    return {0.5f, float(-1e-10 * double(f % 1000000000ull))};
}

// Answers scan requests by their options (1 S11, 2 S21, 0 both) with values of the frequencies.
QByteArray scanReply(const TolvexTest::ReceivedFrame& frame, const std::function<cf(quint64)>& s11,
                     const std::function<cf(quint64)>& s21)
{
    // The request payload starts with a bandwidth byte and a count byte, followed by count
    // little-endian quint64 frequencies. Because count is a quint8, a single request carries at
    // most 255 points.
    QDataStream in(frame.payload);
    in.setByteOrder(QDataStream::LittleEndian);
    quint8 bandwidth = 0;
    quint8 count = 0;
    in >> bandwidth >> count;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The reply floats are written as 32-bit values, matching the single-precision complex values
    // the calibration stores.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // The reply head holds the count as a float followed by a zero; the value pairs come after it
    // in request order.
    out << float(count) << 0.0f;
    for (int i = 0; i < count; ++i) {
        quint64 f = 0;
        in >> f;
        // With options 2 no S11 pair is written, and with options 1 no S21 pair is written. With
        // any other value (0 in practice) each frequency gets both pairs, S11 first.
        if (frame.options != 2)
            out << s11(f).real() << s11(f).imag();
        if (frame.options != 1)
            out << s21(f).real() << s21(f).imag();
    }
    return payload;
}

QString hexOf(const QByteArray& bytes)
{
    // toHex(' ') yields lowercase pairs separated by spaces; upper-casing turns bytes 0x0a 0xff
    // into "0A FF", the form the expected read-back frames use.
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

} // namespace

// Each test starts from a fresh simulated instrument and an empty calibration directory. The
// SPRCalibration singleton and the managers persist across tests, so init and cleanup reset the
// session and the configurator preset around every test.
class TestPRCalibProcedure : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // The simulated instrument; makeDevice recreates it for every test, so frame counts begin at
    // zero.
    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    // Calibration presets served through _device, which is held by reference. cleanup therefore
    // destroys this before the device.
    std::unique_ptr<Presets> _presets;
    // The SCAN responder reads these members each time a request arrives, so a test can replace
    // them mid-session (as nanSweepFallsBackToFactory does). init restores both.
    std::function<cf(quint64)> _s11 = s11At;
    std::function<cf(quint64)> _s21 = s21At;

    SPRCalibration& calib() { return SPRCalibration::instance(); }
    PR::SPRDataScan& ds() { return *calib().getDataScan(); }
    // The directory holds one subdirectory per instrument ("1-2-3" in these sessions, containing
    // autosave.cbinx) and calib_table.yaml, which maps that name to the last calibration file
    // used.
    QString calibsDir() const { return TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_PR"); }

    void makeDevice()
    {
        // The options string gives the device its frequency span, bandwidths and the PR entry of
        // the session.
        _device.reset(new TolvexTest::SimulatedInstrument());
        _device->setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
        _presets.reset(new Presets(*_device));
        // Slot 0 is the one the factory read-back asks for: an ideal calibration over 1 MHz to 8.8
        // GHz with 1000 points. Tests that need different factory values overwrite it before
        // startDevice.
        _presets->setPreset(0, Presets::ideal(1000000, 8800000000, 1000));
        // The lambda captures this rather than the current functions, so a later change to _s11 or
        // _s21 affects subsequent replies.
        _device->setResponder(SCAN, [this](const TolvexTest::ReceivedFrame& f) { return scanReply(f, _s11, _s21); });
    }

    // Opens the instrument and waits for the sweep that follows the factory read-back.
    bool startDevice()
    {
        // Session::open alone does not mean the read-back succeeded; the SCAN count and the state
        // checked below confirm it.
        if (!Session::open(*_device))
            return false;
        (void)QTest::qWaitFor([this] { return _device->countOf(SCAN) >= 1; }, TolvexTest::HANG_MS);
        // The result of qWaitFor is discarded because both conditions are tested again here. This
        // returns false if no sweep arrived within HANG_MS, or if the read-back ended in any state
        // other than Success.
        return _device->countOf(SCAN) >= 1 && calib().getCalibState() == SPRCalibration::ECalibrationState::Success;
    }

    // Frames of the read-back commands, "<command> <payload>".
    QStringList readBackFrames() const
    {
        // Frames are listed in the order the instrument received them, so comparing the list
        // checks the order of the read-back as well as its content.
        QStringList out;
        for (const TolvexTest::ReceivedFrame& f : _device->frames()) {
            if (f.command == RANGE || f.command == DATA || f.command == VCO)
                out << QStringLiteral("%1 %2").arg(f.command, 0, 16).arg(hexOf(f.payload)).trimmed();
            // A SCAN frame appears only as "da00", because sweep payloads change with the scan
            // range; this marks where the first sweep falls relative to the read-back.
            if (f.command == SCAN)
                out << QStringLiteral("da00");
        }
        return out;
    }

    void sweepPart(EPRCalibrationType type)
    {
        // The spy must exist before setupCalibration: a part that finishes quickly would otherwise
        // emit before anything is listening.
        QSignalSpy finished(&calib(), &SPRCalibration::signalFinishedCalibType);
        calib().setupCalibration(type);
        // Waiting for exactly one emission also ensures a single sweep did not finish the part
        // twice.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The managers are created once; each test after this only opens and resets sessions.
        Session::initManagers();
        // No profile is restored in these sessions: the sweep measures S11 as after a default restore.
        connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalPostChangedPreset, this, [] {
            if (ZCore::AppConfigurator::instance().getActiveDeviceClass() != EDeviceClasses::VNA_PR)
                return;
            PR::SPRDataScan& scan = PR::SPRDataScan::instance();
            scan.setActiveChannel(PR::EPRScanChannels::S11);
            // Start and stop are given false and the points true, so the last of the three calls
            // is the one that passes true.
            scan.getScanRange()->setStart(ZCommon::TFrequency::fromHz(1e9), false);
            scan.getScanRange()->setStop(ZCommon::TFrequency::fromHz(3e9), false);
            scan.getScanRange()->setPoints(1000, true);
        });
    }

    void init()
    {
        // The instrument is closed and the session reset before the configurator preset and the
        // calibration files are cleared, so nothing from the previous test is still running
        // against them.
        Session::reset(3000);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        // Removing the directory deletes autosaves and calib_table.yaml, so no calibration file
        // from an earlier test is restored when the instrument opens.
        QDir(calibsDir()).removeRecursively();
        // Restores the responses a previous test may have replaced.
        _s11 = s11At;
        _s21 = s21At;
        makeDevice();
    }

    void cleanup()
    {
        // Closing the session first stops sweeps and read-back requests before the preset is
        // reloaded and the simulated instrument that answers them is destroyed.
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        // _presets refers to *_device, so it is released first.
        _presets.reset();
        _device.reset();
    }

    void startupReadsTheFactoryCalibration()
    {
        QVERIFY(startDevice());
        // The expected order is one RANGE request, two VCO requests, eight DATA requests, and only
        // after these the first sweep.
        const QStringList expected{
            "fca0",
            "fca2 00 00 F5 07",
            "fca2 F5 07 C4 04",
            "fca1 00 00 FC 01 00 00",
            "fca1 00 00 FC 01 01 00",
            "fca1 00 00 FC 01 02 00",
            "fca1 00 00 FC 01 03 00",
            "fca1 FC 01 EC 01 00 00",
            "fca1 FC 01 EC 01 01 00",
            "fca1 FC 01 EC 01 02 00",
            "fca1 FC 01 EC 01 03 00",
            "da00",
        };
        // Only the prefix is compared, because sweeps keep adding "da00" entries after the
        // read-back.
        QCOMPARE(readBackFrames().mid(0, expected.size()), expected);
        // Every RANGE request, including any made after start-up, must carry options 0.
        for (const TolvexTest::ReceivedFrame& f : _device->frames())
            if (f.command == RANGE)
                QCOMPARE(f.options, quint16(0));
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Success);
        // Mask 0 means no user part is present: the calibration in use is the factory read-back.
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 0);
        // The simulated VCO table 1 holds -(i % 50) at index i. At 3256, 3256 % 50 = 6 gives -6,
        // which confirms the read-back reached far into the table.
        QCOMPARE(calib().getFactoryCalibData()->getVCO().getTable(1)[3256], qint8(-(3256 % 50)));
        // The read-back creates the instrument's own directory even though nothing has been saved
        // yet.
        QVERIFY(QDir(calibsDir() + QStringLiteral("/1-2-3")).exists());

        // Ideal calibration: the processed points are the instrument's.
        QTRY_VERIFY_WITH_TIMEOUT(ds().getProcessedPointsCount(PR::EPRScanChannels::S11) == 1000, TolvexTest::HANG_MS);
        const QVector<TScanPoint> points = ds().getProcessedPoints(PR::EPRScanChannels::S11);
        for (const TScanPoint& p : points) {
            // With ideal standards the correction changes nothing, so each processed value must
            // equal the simulated S11 at its frequency, within float rounding.
            QVERIFY(std::abs(p.value.real() - s11At(p.frequency_hz).real()) <= 1e-6f);
            QVERIFY(std::abs(p.value.imag() - s11At(p.frequency_hz).imag()) <= 1e-6f);
        }
    }

    void userPresets_data()
    {
        // The target slot passed to setTargetCalibIdx.
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("data_requests"); // 0xFCA1 requests of the read-back
        // Calibration type bits as the tests below show them: OPEN 1, SHORT 2, LOAD 4, THROUGH 8,
        // so 7 is the three basic parts and 15 is all four.
        QTest::addColumn<int>("mask");
        // Message boxes shown during the read-back; only the factory fallback shows one.
        QTest::addColumn<int>("box_count");
        // An empty slot sends no DATA request at all, shows one box and falls back to mask 0.
        QTest::newRow("no calibration in slot 3") << 3 << 0 << 0 << 1;
        // In slot 2 the second marker is cleared, which drops THROUGH: six requests instead of
        // seven, with mask 7.
        QTest::newRow("slot 2 without through") << 2 << 6 << 7 << 0;
        QTest::newRow("slot 1 with 1000 and 300 points") << 1 << 7 << 15 << 0;
        // A THROUGH of 1001 points is not taken, so the mask stays at 7 and range 1 keeps the
        // factory's 1000 points.
        QTest::newRow("slot 4 through of 1001 points") << 4 << 6 << 7 << 0;
        // The replies claim an unknown standard; the row still counts seven requests and mask 15,
        // but values are not stored.
        QTest::newRow("slot 5 replies naming standard 9") << 5 << 7 << 15 << 0;
    }

    void userPresets()
    {
        QFETCH(int, preset);
        QFETCH(int, data_requests);
        QFETCH(int, mask);
        QFETCH(int, box_count);
        // Slots 1, 2, 4 and 5 are all filled on every row so that the answer depends only on the
        // slot requested.
        Presets::Preset two = Presets::ideal(1000000000, 2000000000, 1000);
        two.marker[1] = 0;
        _presets->setPreset(2, two);
        Presets::Preset one = Presets::ideal(1000000000, 2000000000, 1000);
        one.points[1] = 300;
        _presets->setPreset(1, one);
        // Copied from slot 1 before its own points change, so slot 4 differs from slot 1 only in
        // THROUGH's 1001 points.
        Presets::Preset four = one;
        four.points[1] = 1001;
        _presets->setPreset(4, four);
        Presets::Preset five = Presets::ideal(1000000000, 2000000000, 1000);
        five.points[1] = 300;
        // A value that differs from the ideal OPEN, so a stored reply would show up in standard 0.
        five.value = [](int, int) { return cf(0.25f, 0); };
        _presets->setPreset(5, five);
        // The override lives in this test's Presets, which init rebuilds, so it does not reach
        // other rows.
        if (preset == 5)
            _presets->setDataReplyStandard([](quint16) { return quint16(9); });
        // Both markers are set so that slot 3 holds no calibration at all.
        _presets->preset(3).marker[0] = Presets::NO_CALIBRATION;
        _presets->preset(3).marker[1] = Presets::NO_CALIBRATION;
        QVERIFY(startDevice());

        // Created after start-up, so boxes from the factory read-back are not counted.
        TolvexTest::RecordingBoxPresenter boxes;
        QSignalSpy finished(calib().getCalibTransfer(), &PR::CAL::PRCalibTransfer::signalFinishedRequestCalibData);
        // DATA requests from the start-up read-back are subtracted, leaving only those of this
        // read-back.
        const int before = _device->countOf(DATA);
        calib().getCalibTransfer()->setTargetCalibIdx(quint16(preset));
        calib().getCalibTransfer()->initRequestCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
        // Gives any request or box that arrives after the finish signal time to be counted before
        // the comparisons.
        QTest::qWait(50);
        QCOMPARE(_device->countOf(DATA) - before, data_requests);
        QCOMPARE(boxes.count(), box_count);
        if (box_count)
            QCOMPARE(boxes.last().text,
                     QStringLiteral("tried to request nonexistent calibration from slot: 3. Falling back to factory calibration.."));
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), mask);
        if (preset == 2) {
            // THROUGH comes from the factory data.
            QCOMPARE(calib().getCalibData()->getRange(1).stop_hz, quint64(8800000000ull));
            QCOMPARE(calib().getCalibData()->getStandard(3)[999], cf(1, 0));
        }
        if (preset == 1)
            QCOMPARE(calib().getCalibData()->displayName(), QStringLiteral("slot #1"));
        if (preset == 4)
            QCOMPARE(calib().getCalibData()->getRange(1).points, quint16(1000)); // the factory's
        if (preset == 5) // replies for an unknown standard store nothing but end the read-back
            QCOMPARE(calib().getCalibData()->getStandard(0)[0], cf(0, 0));
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Success);
    }

    void basicPartsAutosaveAfterTheThird()
    {
        QVERIFY(startDevice());
        // The autosave path that calib_table.yaml is expected to list under "1-2-3".
        const QString autosave = calibsDir() + QStringLiteral("/1-2-3/autosave.cbinx");
        const QList<EPRCalibrationType> parts{EPRCalibrationType::OPEN, EPRCalibrationType::SHORT,
                                              EPRCalibrationType::LOAD};
        for (int i = 0; i < parts.size(); ++i) {
            sweepPart(parts[i]);
            // No file exists after OPEN or SHORT; the autosave is written only once LOAD completes
            // the three basic parts.
            QCOMPARE(QFile::exists(autosave), i == 2);
        }
        // 7 = OPEN 1 + SHORT 2 + LOAD 4.
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 7);
        // OPEN holds the instrument's S11 values at the scan frequencies.
        const PR::DS::PRRangeSliced* range = ds().getScanRange();
        // Scan point 10 lies at start + 10 steps of the scan range, the frequency at which the
        // OPEN sweep stored index 10.
        const quint64 f10 = quint64(range->getStart().toHz() + 10 * range->getStep().toHz());
        QVERIFY(std::abs(calib().getCalibData()->getStandard(0)[10].real() - s11At(f10).real()) < 1e-6f);
        QFile table(calibsDir() + QStringLiteral("/calib_table.yaml"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        // The table maps the instrument's directory name to the full autosave path.
        QVERIFY(table.readAll().contains(("1-2-3: " + autosave).toUtf8()));
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Success);

        // removeCalibration(OPEN): mask 6, OPEN back at factory values.
        calib().removeCalibration(EPRCalibrationType::OPEN);
        // Removing OPEN clears its bit: 7 - 1 = 6.
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 6);
        // The factory's ideal OPEN is (1, 0); the measured value at point 10 is no longer present.
        QCOMPARE(calib().getCalibData()->getStandard(0)[10], cf(1, 0));
    }

    // OPEN measured over another range than range 0 held: SHORT and LOAD follow with the factory
    // values at the new frequencies and leave the mask; setupCalibration(0) measures OPEN.
    void basicPartOverAnotherRange()
    {
        // Factory values encode standard and index: SHORT (standard 1) at entry 5 is 1005, which
        // lets the test read back the interpolation position.
        Presets::Preset factory = Presets::ideal(1000000, 8800000000, 1000);
        factory.value = [](int standard, int index) { return cf(float(standard * 1000 + index), 0); };
        _presets->setPreset(0, factory);
        QVERIFY(startDevice());
        // The data starts marked BASIC, so the FACTORY sweep below must reduce the mask to 1 (OPEN
        // alone), because SHORT and LOAD no longer belong to the measured range.
        calib().getCalibData()->setCalibrationType(EPRCalibrationType::BASIC);
        QSignalSpy type(&calib(), &SPRCalibration::signalFinishedCalibType);
        sweepPart(EPRCalibrationType::FACTORY);
        QCOMPARE(type.count(), 1);
        // The finished signal carries the mask of the finished part, which is 1 here.
        QCOMPARE(type.first().first().toInt(), 1);
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 1);
        // Scan point 10 lies at 1000 MHz + 10 steps; the factory step is (8800 - 1) MHz / 999.
        const PR::DS::PRRangeSliced* range = ds().getScanRange();
        const double f = range->getStart().toHz() + 10 * range->getStep().toHz();
        // Integer division: 8799000000 / 999 truncates to 8807807 Hz.
        const double factory_step = double((8800000000ull - 1000000ull) / 999);
        // The fractional factory entry at frequency f. For f = 1 GHz, (1e9 - 1e6) / 8807807 is
        // about 113.42, so SHORT is expected near 1113.42.
        const double k = (f - 1e6) / factory_step;
        const float expected = float(1000 + k); // SHORT, linear between its entries
        QVERIFY2(std::abs(calib().getCalibData()->getStandard(1)[10].real() - expected) < 0.01f,
                 qPrintable(QString::number(double(calib().getCalibData()->getStandard(1)[10].real()))));
        // Range 0 now starts at the scan's 1 GHz, replacing the factory's 1 MHz.
        QCOMPARE(calib().getCalibData()->getRange(0).start_hz, quint64(1000000000));
    }

    void throughWithOnlyS11Shown()
    {
        QVERIFY(startDevice());
        // Starting from an empty calibration makes THROUGH the only part, which triggers the
        // immediate save checked below.
        calib().resetCalibration();
        QCOMPARE(ds().getActiveChannel(), PR::EPRScanChannels::S11);
        const int scans_before = _device->countOf(SCAN);
        sweepPart(EPRCalibrationType::THROUGH);
        bool through_options = false;
        for (int i = 0; i < _device->frames().size(); ++i)
            if (_device->frames()[i].command == SCAN && _device->frames()[i].options == 2)
                through_options = true;
        QVERIFY(through_options);
        QVERIFY(_device->countOf(SCAN) > scans_before);
        // The shown channel is unchanged after the part.
        QCOMPARE(ds().getActiveChannel(), PR::EPRScanChannels::S11);
        const PR::DS::PRRangeSliced* range = ds().getScanRange();
        const quint64 f5 = quint64(range->getStart().toHz() + 5 * range->getStep().toHz());
        // Standard 3 is THROUGH; its entry 5 must hold the simulated S21 at scan point 5.
        QVERIFY(std::abs(calib().getCalibData()->getStandard(3)[5].imag() - s21At(f5).imag()) < 1e-6f);

        // A fresh calibration with THROUGH alone is saved at once.
        QFile file(calibsDir() + QStringLiteral("/1-2-3/autosave.cbinx"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The byte at offset 59 holds the mask, 8 for THROUGH alone.
        QCOMPARE(int(bytes[59]), 8);
        // 18 bytes from offset 78: two little-endian qint64 values (start and stop in Hz) and a
        // qint16 point count, which must match the scan range THROUGH was measured over.
        QDataStream in(bytes.mid(78, 18));
        in.setByteOrder(QDataStream::LittleEndian);
        qint64 start = 0;
        qint64 stop = 0;
        qint16 points = 0;
        in >> start >> stop >> points;
        QCOMPARE(start, qint64(range->getStart().toHz()));
        QCOMPARE(stop, qint64(range->getStop().toHz()));
        QCOMPARE(int(points), range->getPoints());

        // Combined parts are refused.
        QSignalSpy started(&calib(), &SPRCalibration::signalStartedCalibration);
        QSignalSpy finished(&calib(), &SPRCalibration::signalFinishedCalibration);
        const int mask = calib().getCalibData()->getCalibrationType();
        // The message must match the emitted warning character for character, or QTest reports it
        // as unexpected.
        QTest::ignoreMessage(QtWarningMsg, "SPRCalibration >> cannot calibrate combined parts: 7");
        calib().setupCalibration(EPRCalibrationType(7));
        QCOMPARE(started.count(), 0);
        // A refused setup neither starts a calibration scan nor changes the mask.
        QVERIFY(!ds().isCalibrationScanActive());
        // Gives a finish signal time to arrive if one had been queued.
        QTest::qWait(100);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), mask);
    }

    void nanSweepFallsBackToFactory()
    {
        QVERIFY(startDevice());
        // Every S11 value of the coming sweep is NaN.
        _s11 = [](quint64) { return cf(std::nanf(""), 0.0f); };
        sweepPart(EPRCalibrationType::OPEN);
        // The measured OPEN is discarded and the mask returns to 0, so the factory data stays in
        // use with its ideal OPEN at (1, 0).
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 0);
        QCOMPARE(calib().getCalibData()->getStandard(0)[0], cf(1, 0));
        // A discarded sweep does not put the service into the Failed state.
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Success);
    }

    void fileTakenOverWhilePaused()
    {
        QVERIFY(startDevice());
        sweepPart(EPRCalibrationType::THROUGH);
        // The file is saved outside the calibration directory, under the test root.
        const QString path = TolvexTest::testRoot() + QStringLiteral("/lab.cbinx");
        calib().saveCalibrationFile(path);
        QVERIFY(QFile::exists(path));
        calib().resetCalibration();
        // Reading a file must still succeed while the scan is paused.
        ds().setIsPaused(true, true);
        QSignalSpy finished(&calib(), &SPRCalibration::signalFinishedCalibration);
        calib().readCalibrationFile(path);
        // Checked without waiting: reading a file emits the finish signal before
        // readCalibrationFile returns.
        QCOMPARE(finished.count(), 1);
        // The display name is the file name without its directory.
        QCOMPARE(calib().getCalibData()->displayName(), QStringLiteral("lab.cbinx"));
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 8);

        // The message must match the emitted warning character for character.
        QTest::ignoreMessage(QtWarningMsg, "SPRCalibration >> given path is emtpy thus cannot read calibration file");
        calib().readCalibrationFile(QString());
    }

    // A closed port cancels the pending restore retries.
    void portClosedCancelsRetries()
    {
        // The table entry names a file that does not exist, which starts the restore retries on
        // opening.
        QDir().mkpath(calibsDir());
        QFile table(calibsDir() + QStringLiteral("/calib_table.yaml"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("1-2-3: /nowhere/gone.cbinx\n");
        table.close();
        TolvexTest::RecordingBoxPresenter boxes;
        QVERIFY(Session::open(*_device));
        // The first failed attempt shows its box.
        QTRY_VERIFY_WITH_TIMEOUT(boxes.count() == 1, TolvexTest::HANG_MS);
        // Closing the port here, before any retry runs, must cancel the retries still pending.
        Session::reset(3000);
        // No second box appears within 2500 ms of the close.
        QTest::qWait(2500);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Failed);
    }

    void missingLastFileIsRetriedThenForgotten()
    {
        // The table names a file that does not exist.
        QDir().mkpath(calibsDir());
        QFile table(calibsDir() + QStringLiteral("/calib_table.yaml"));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write("1-2-3: /nowhere/gone.cbinx\n");
        table.close();
        // The service outlives tests, and portClosedCancelsRetries leaves it Failed; Idle restores
        // the state of a fresh application before opening.
        TolvexTest::PRCalibrationPeer::setState(SPRCalibration::ECalibrationState::Idle);
        TolvexTest::RecordingBoxPresenter boxes;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(Session::open(*_device));
        QTRY_VERIFY_WITH_TIMEOUT(boxes.count() == 3, TolvexTest::HANG_MS);
        const qint64 elapsed = clock.elapsed();
        // The three boxes, one for each attempt, must span at least 3900 ms, so the retries are
        // spaced in time rather than run back to back.
        QVERIFY2(elapsed >= 3900, qPrintable(QString::number(elapsed)));
        // After the last attempt the service falls back to factory data and the sweep starts.
        QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) >= 1, TolvexTest::HANG_MS);
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Success);
        QVERIFY(table.open(QIODevice::ReadOnly));
        // The entry is cleared to an empty quoted string, so the missing file is not retried at
        // the next start.
        QVERIFY(table.readAll().contains("1-2-3: \"\""));
        table.close();

        // After a reconnection with the same entry (the closed port left the state Failed) the
        // service does what it does at a fresh start: factory data, Success, the sweep runs.
        Session::reset(3000);
        // Writes the same missing entry back, so the reconnection faces the same table as the
        // first connection.
        QVERIFY(calib().getCalibStore()->setLastUsedCalibFile(QStringLiteral("1-2-3"), QStringLiteral("/nowhere/gone.cbinx")));
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Failed);
        // A request written just before the port closed may still be read by the instrument.
        QTest::qWait(300);
        // Frames and boxes from the first connection and the close are dropped, so the counts
        // below cover only the reconnection.
        _device->clearFrames();
        boxes.clear();
        QVERIFY(Session::open(*_device));
        QTRY_VERIFY_WITH_TIMEOUT(boxes.count() == 3, TolvexTest::HANG_MS);
        // The last box names the missing file.
        QVERIFY2(boxes.last().text.contains(QStringLiteral("gone.cbinx")), qPrintable(boxes.last().text));
        QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) >= 1, TolvexTest::HANG_MS);
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Success);
        QCOMPARE(calib().getCalibData()->getStandard(0)[0], cf(1, 0)); // the factory's OPEN
        QVERIFY(table.open(QIODevice::ReadOnly));
        QVERIFY(table.readAll().contains("1-2-3: \"\""));
        table.close();

        // Finishing in the Failed state keeps it.
        TolvexTest::PRCalibrationPeer::setState(SPRCalibration::ECalibrationState::Failed);
        QSignalSpy matches(&calib(), &SPRCalibration::signalUpdatedRangeMatches);
        QSignalSpy finished(&calib(), &SPRCalibration::signalFinishedCalibration);
        calib().finishCalibration();
        // Both signals are still emitted once each even though the state stays Failed.
        QCOMPARE(matches.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Failed);
    }

    // A VCO or data reply holding fewer values than it announces stores nothing: the factory data
    // keep what an earlier read-back put there, and the read-back fails.
    void shortReadBackReplies_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("payload");
        // A DATA reply head of two floats, 0 and 2, with no values following it.
        QByteArray open_without_values;
        {
            QDataStream out(&open_without_values, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out.setFloatingPointPrecision(QDataStream::SinglePrecision);
            out << 0.0f << 2.0f;
        }
        QTest::newRow("OPEN, start 0, count 2, no values") << int(DATA) << open_without_values;
        // The VCO reply for this row, as its name reads it.
        QTest::newRow("VCO start 0, count 2037, two pairs") << int(VCO) << QByteArray::fromHex("0000F50705060708");
    }
    void shortReadBackReplies()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, payload);
        QVERIFY(startDevice());
        PR::CAL::PRCalibData* factory = calib().getFactoryCalibData();
        // Values from the start-up read-back: the ideal OPEN and VCO table 0 at index 1 (i % 100 =
        // 1). The short reply must leave them in place.
        QCOMPARE(factory->getStandard(0)[0], cf(1, 0));
        QCOMPARE(factory->getVCO().getTable(0)[1], qint8(1));
        // Read the factory calibration again, from its first part.
        factory->resetTransferCursor();
        factory->getVCO().resetTransferCursor();
        // Only the row's command is replaced; the other commands still get the presets' replies.
        _device->setResponder(quint16(command), [payload](const TolvexTest::ReceivedFrame&) { return payload; });
        QSignalSpy failed(calib().getCalibTransfer(), &PR::CAL::PRCalibTransfer::signalFailedRequestCalibData);
        QSignalSpy finished(calib().getCalibTransfer(), &PR::CAL::PRCalibTransfer::signalFinishedRequestCalibData);
        // DATA counts values as announced by the head; the VCO count is 2037 against two pairs
        // actually held.
        const QString held = command == DATA ? QStringLiteral("2 values announced, 0 held")
                                             : QStringLiteral("2037 values announced, 2 held");
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("PRCalibTransfer >> short reply to 0x%1: %2; read-back failed")
                                            .arg(QString::number(command, 16).toUpper(), held)));
        // Both warnings must occur, in this order, or QTest reports them as unexpected.
        QTest::ignoreMessage(QtWarningMsg, "SPRCalibration [CalibrationState] => Failed (read-back)");
        calib().getCalibTransfer()->initRequestFactoryCalibData();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, TolvexTest::HANG_MS);
        // Requests queued before the failure are still sent; waiting until the queue is empty
        // keeps them from reaching the next test.
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Failed);
        // The first two entries keep the start-up values: OPEN (1, 0), table 0 i % 100 = 0, 1 and
        // table 1 -(i % 50) = 0, -1.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(factory->getStandard(0)[i], cf(1, 0));
            QCOMPARE(factory->getVCO().getTable(0)[i], qint8(i % 100));
            QCOMPARE(factory->getVCO().getTable(1)[i], qint8(-(i % 50)));
        }
    }

    // A data reply carrying a value that is not a number stores nothing: its part is asked for again
    // (twice at most), and when it keeps coming the read-back fails as after a short reply. The
    // factory data keep numbers only, the instrument's.
    void nonFiniteReadBackReplies_data()
    {
        // Counts floats after the head in (re, im) pairs: THROUGH[507].im is float 2 × 507 + 1 =
        // 1015.
        QTest::addColumn<int>("index"); // float of the reply after its head; -1 every one
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("times"); // replies spoilt; -1 every one
        QTest::addColumn<int>("standard"); // of the replies spoilt; -1 any
        // A clean factory read-back sends eight DATA requests, so each part asked for again adds
        // one.
        QTest::addColumn<int>("requests"); // 0xFCA1 requests of the read-back (8 when clean)
        QTest::addColumn<QStringList>("warnings");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // Every refused reply is the first data request of its standard, at start 0 with count
        // 508.
        const auto refused = [](int standard, const char* outcome) {
            return QStringLiteral("PRCalibTransfer >> reply to 0xFCA1 (standard %1, start 0, count 508) holds a value "
                                  "that is not a number; %2")
                .arg(standard)
                .arg(QLatin1String(outcome));
        };
        // One spoilt OPEN reply: one retry, 8 + 1 = 9 requests, and the read-back succeeds.
        QTest::newRow("OPEN[0].re NaN once") << 0 << nan << 1 << 0 << 9 << QStringList{refused(0, "asking again")};
        // Two spoilt THROUGH replies: two retries, 8 + 2 = 10 requests, still a success.
        QTest::newRow("THROUGH[507].im +inf twice")
            << 1015 << inf << 2 << 3 << 10 << QStringList{refused(3, "asking again"), refused(3, "asking again")};
        QTest::newRow("every SHORT value -inf, every time")
            << -1 << -inf << -1 << 1 << 6
            << QStringList{refused(1, "asking again"), refused(1, "asking again"), refused(1, "read-back failed")};
        // Every reply is spoilt: each of the four standards is asked again twice, then OPEN's
        // third reply fails the read-back. That gives 12 requests, four parts sent three times
        // each.
        QStringList every;
        for (int round = 0; round < 2; ++round)
            for (int standard = 0; standard < 4; ++standard)
                every << refused(standard, "asking again");
        every << refused(0, "read-back failed");
        // The parts asked again a second time are still sent once the read-back failed.
        QTest::newRow("NaN in every reply") << 0 << nan << -1 << -1 << 12 << every;
    }

    void nonFiniteReadBackReplies()
    {
        QFETCH(int, index);
        QFETCH(float, value);
        QFETCH(int, times);
        QFETCH(int, standard);
        QFETCH(int, requests);
        QFETCH(QStringList, warnings);
        // The final warning decides whether the row expects a failure or a success.
        const bool fails = warnings.last().endsWith(QLatin1String("read-back failed"));
        QVERIFY(startDevice());
        PR::CAL::PRCalibData* factory = calib().getFactoryCalibData();
        // Read the factory calibration again, from its first part.
        factory->resetTransferCursor();
        factory->getVCO().resetTransferCursor();
        // Spoils the chosen float in the chosen number of DATA replies, for the chosen standard or
        // for all of them.
        _presets->overwriteDataReplyValues(index, value, times, standard);
        QSignalSpy failed(calib().getCalibTransfer(), &PR::CAL::PRCalibTransfer::signalFailedRequestCalibData);
        QSignalSpy finished(calib().getCalibTransfer(), &PR::CAL::PRCalibTransfer::signalFinishedRequestCalibData);
        // The warnings are expected in list order; any warning missing or extra fails the test.
        for (const QString& warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        if (fails)
            QTest::ignoreMessage(QtWarningMsg, "SPRCalibration [CalibrationState] => Failed (read-back)");
        const int before = _device->countOf(DATA);
        calib().getCalibTransfer()->initRequestFactoryCalibData();
        // Exactly one of the two outcomes must be signalled.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count() + finished.count(), 1, TolvexTest::HANG_MS);
        if (fails) // the sweep stays stopped; what was queued before the failure is still sent
            QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(_device->countOf(DATA) - before, requests);
        QCOMPARE(failed.count(), fails ? 1 : 0);
        QCOMPARE(finished.count(), fails ? 0 : 1);
        QCOMPARE(calib().getCalibState(),
                 fails ? SPRCalibration::ECalibrationState::Failed : SPRCalibration::ECalibrationState::Success);
        // Numbers only, the instrument's: OPEN 1, SHORT -1, LOAD 0, THROUGH 1.
        const float ideal[4] = {1.0f, -1.0f, 0.0f, 1.0f};
        // Every entry of every standard is checked, so a single stored spoilt value fails the
        // test, whether or not the read-back failed.
        for (quint8 s = 0; s < 4; ++s)
            for (int i = 0; i < 1000; ++i)
                if (factory->getStandard(s)[i] != cf(ideal[s], 0))
                    QFAIL(qPrintable(QStringLiteral("standard %1 at %2: %3, %4")
                                         .arg(s)
                                         .arg(i)
                                         .arg(double(factory->getStandard(s)[i].real()))
                                         .arg(double(factory->getStandard(s)[i].imag()))));
        // The VCO table stays intact: -(3256 % 50) = -6.
        QCOMPARE(factory->getVCO().getTable(1)[3256], qint8(-(3256 % 50)));
    }

    // A file saved by the application with one standard value of its THROUGH part patched to a value
    // that is not a number is refused as damaged and changes nothing: the calibration in use stays and
    // the sweep goes on. The same file unpatched (also in the older .cbin layout) is taken over as saved.
    void nonFiniteFileKeepsTheCalibration_data()
    {
        QTest::addColumn<QString>("suffix");
        // Index of the THROUGH entry whose real part is patched.
        QTest::addColumn<int>("index"); // THROUGH entry patched; -1 none
        QTest::addColumn<float>("value");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow(".cbinx unpatched") << "cbinx" << -1 << 0.0f;
        QTest::newRow(".cbinx THROUGH[0].re NaN") << "cbinx" << 0 << nan;
        QTest::newRow(".cbinx THROUGH[999].re +inf") << "cbinx" << 999 << inf;
        QTest::newRow(".cbin unpatched") << "cbin" << -1 << 0.0f;
        QTest::newRow(".cbin THROUGH[500].re -inf") << "cbin" << 500 << -inf;
    }

    void nonFiniteFileKeepsTheCalibration()
    {
        QFETCH(QString, suffix);
        QFETCH(int, index);
        QFETCH(float, value);
        QVERIFY(startDevice());
        // Makes the calibration in use a THROUGH-only one with mask 8, which the damaged file must
        // leave as it is.
        sweepPart(EPRCalibrationType::THROUGH);
        const QString saved = TolvexTest::testRoot() + QStringLiteral("/through.cbinx");
        calib().saveCalibrationFile(saved);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray cbinx = file.readAll();
        file.close();
        // The saved .cbinx is 38614 bytes long; the offsets below rely on this layout.
        QCOMPARE(cbinx.size(), 38614);
        // The .cbin form is the .cbinx without its 44-byte head and its last 4 bytes: 38614 - 48 =
        // 38566 bytes.
        QByteArray bytes = suffix == QLatin1String("cbinx") ? cbinx : cbinx.mid(44, cbinx.size() - 44 - 4);
        if (index >= 0) {
            QByteArray patch;
            QDataStream out(&patch, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            out.setFloatingPointPrecision(QDataStream::SinglePrecision);
            out << value;
            // Standards from byte 96 of a .cbinx (52 of a .cbin): record i of four (re, im) pairs.
            bytes.replace((suffix == QLatin1String("cbinx") ? 96 : 52) + 32 * index + 24, 4, patch);
        }
        const QString path = TolvexTest::testRoot() + QStringLiteral("/patched.") + suffix;
        QFile patched(path);
        QVERIFY(patched.open(QIODevice::WriteOnly));
        QCOMPARE(patched.write(bytes), qint64(bytes.size()));
        patched.close();

        const PR::CAL::PRCalibData* before = calib().getCalibData();
        // The revision, together with the pointer, shows that the calibration in use was not
        // replaced or modified.
        const quint64 revision = before->revision();
        QCOMPARE(int(before->getCalibrationType()), 8);
        TolvexTest::RecordingBoxPresenter boxes;
        QSignalSpy done(&calib(), &SPRCalibration::signalFinishedCalibration);
        calib().readCalibrationFile(path);
        if (index >= 0) {
            QCOMPARE(boxes.count(), 1);
            // The box names the full path of the refused file.
            QCOMPARE(boxes.last().text, QStringLiteral("calibration file is damaged or incomplete: %1").arg(path));
            const int scans = _device->countOf(SCAN);
            // More than two further sweeps show that the scan carries on after the refusal.
            QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) > scans + 2, TolvexTest::HANG_MS);
            // A refused file never signals a finished calibration.
            QCOMPARE(done.count(), 0);
            QCOMPARE(calib().getCalibData(), before);
            QCOMPARE(calib().getCalibData()->revision(), revision);
            QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 8);
            QCOMPARE(calib().getCalibState(), SPRCalibration::ECalibrationState::Success);
            return;
        }
        // An accepted file finishes through the signal; the test waits for it.
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(calib().getCalibData()->displayName(), QStringLiteral("patched.") + suffix);
        QCOMPARE(int(calib().getCalibData()->getCalibrationType()), 8);
        // Bit for bit: saved again, the calibration taken over gives the bytes first saved.
        const QString again = TolvexTest::testRoot() + QStringLiteral("/again.cbinx");
        calib().saveCalibrationFile(again);
        QFile back(again);
        QVERIFY(back.open(QIODevice::ReadOnly));
        // Saving the loaded data again must reproduce the original .cbinx bytes, even when it was
        // read from the .cbin form.
        QCOMPARE(back.readAll(), cbinx);
    }
};

TOLVEX_TEST_MAIN(TestPRCalibProcedure)
#include "tst_prcalibprocedure.moc"
