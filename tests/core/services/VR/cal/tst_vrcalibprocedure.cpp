// The VR calibration service with a type-8 instrument on a pseudo-terminal (its VR scan and its
// calibration slots): the factory read at start-up, reading and writing device slots, the standards
// measured through an error box, putting standards back, files and the last used file, the range
// match, and unplugging during a measurement or a write.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/tcplink.h"
#include "core/services/VR/cal/vrcalibadjust.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibstore.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/hangbound.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/testmain.h"
#include "tests/support/vrsweepsession.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

using namespace ZData;
using ZData::VR::SVRCalibration;
using ZData::VR::CAL::EVRCalibrationType;
using ZData::VR::CAL::VRCalibData;
using ZData::VR::CAL::VRCalibTransfer;
using cf = std::complex<float>;
using Slots = TolvexTest::SimulatedVRCalibSlots;

namespace {

// Command codes as the simulated instrument records them in each received frame. The 0xFCAx codes
// read a slot; the 0xFCBx codes write one or make tables active. isSlotCommand groups them by
// their upper twelve bits.
constexpr quint16 SCAN = 0xDA00;
constexpr quint16 READ_RANGE = 0xFCA0;
constexpr quint16 READ_DATA = 0xFCA1;
constexpr quint16 READ_VCO = 0xFCA2;
constexpr quint16 WRITE_RANGE = 0xFCB0;
constexpr quint16 WRITE_DATA = 0xFCB1;
constexpr quint16 WRITE_VCO = 0xFCB2;
constexpr quint16 ACTIVE_VCO = 0xFCB3;
// Options the simulated instrument reports; makeDevice passes them unchanged to setOptions.
const QString OPTIONS = QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4");

// True for 0xFCA0 through 0xFCAF and 0xFCB0 through 0xFCBF, because the low four bits are masked
// off. SCAN (0xDA00) is never a slot command, so filters built on this keep scan requests out.
bool isSlotCommand(quint16 command)
{
    return (command & 0xFFF0u) == 0xFCA0u || (command & 0xFFF0u) == 0xFCB0u;
}

// Upper-case hex with one space between bytes, so bytes 0x0a and 0xff become "0A FF". An empty
// array gives an empty string, which slotFrames then trims away.
QString hexOf(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

// A 16-bit value as its two little-endian bytes in hexadecimal.
QString le16(int value)
{
    // Low byte first, so 300 (0x012C) gives "2C 01". Bits above the lowest sixteen are dropped.
    return hexOf(QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF)));
}

// A missing file and an empty one both give an empty array, so callers that search the contents
// cannot tell the two apart.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A fresh simulated instrument is built in init and dropped in cleanup. The calibration, data-scan
// and transfer objects reached through the accessors are process-wide instances, so their state
// carries over between tests unless init or the test itself resets it.
class TestVRCalibProcedure : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    // The instrument on the pseudo-terminal. Its scan callback reads _box and _dut at each scan
    // request, so those fields must be set before the sweep that should see them.
    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    // Slot storage built on the instrument that _device holds. It is dropped before _device in
    // both reattach and cleanup.
    std::unique_ptr<Slots> _slots;
    bool _box = false; // the instrument measures through the error box
    // Reflection the instrument returns, either directly or through the error box when _box is
    // set; init puts it back to this value.
    cf _dut{0.2f, -0.1f};

    SVRCalibration& calib() { return SVRCalibration::instance(); }
    VR::SVRDataScan& ds() { return VR::SVRDataScan::instance(); }
    // Dereferences the transfer without a check, so it can be used only while the calibration
    // service holds one; current() works the same way with the calibration record.
    VRCalibTransfer& transfer() { return *calib().getCalibTransfer(); }
    VRCalibData& current() { return *calib().getCalibData(); }
    QString calibsDir() const { return TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_VR"); }
    // Autosave of the device with id 1-2-3, the id the simulated instrument reports and under
    // which the calibration table keys its entry.
    QString autosavePath() const { return calibsDir() + QStringLiteral("/1-2-3/autosave.cbinx"); }
    // Table mapping each device id to its last used calibration file. Tests check it by searching
    // its raw text.
    QString tablePath() const { return calibsDir() + QStringLiteral("/calib_table.yaml"); }

    // A type-8 instrument (id 1-2-3) whose slot 0 holds an ideal 1-6200 MHz, 1000-point calibration.
    void makeDevice()
    {
        // The old instrument is replaced before new slots are built on it, so a caller must
        // already have dropped _slots.
        _device.reset(new TolvexTest::SimulatedInstrument());
        _device->setOptions(OPTIONS);
        // The callback ignores its argument. It reads _box and _dut each time it is called, not
        // once when the scan is enabled.
        _device->enableVRScan([this](quint64) { return _box ? TolvexTest::VRSweepSession::throughErrorBox(_dut) : _dut; });
        _slots.reset(new Slots(*_device));
        // Only slot 0 is filled, so a read of any other slot finds it empty unless the test adds
        // that slot.
        _slots->setSlot(0, Slots::ideal(1000000, 6200000000, 1000));
    }

    // Opens the instrument and waits until the calibration start-up let the sweep run.
    bool startDevice()
    {
        // Returns false at once if opening or the start-up wait fails. Because the factory read is
        // sent before the first SCAN, seeing one SCAN means the whole start-up sequence has gone
        // out.
        if (!TolvexTest::VRSweepSession::openAndAwaitStartup(*_device))
            return false;
        // HANG_MS bounds the wait, so a stalled start-up fails the test instead of hanging it.
        return QTest::qWaitFor([this] { return _device->countOf(SCAN) >= 1; }, TolvexTest::HANG_MS);
    }

    // A new instrument with the same id on a new pseudo-terminal, slot 1 as the old one held it.
    bool reattach()
    {
        // Slot 1 is copied before the old storage is destroyed. hasSlot decides whether the copy
        // is put back, so a slot that was absent stays absent on the new instrument.
        const Slots::Slot one = _slots->slot(1);
        const bool had_one = _slots->hasSlot(1);
        // _slots goes first because it was built on the instrument that _device still holds.
        _slots.reset();
        _device.reset();
        // makeDevice gives the new instrument the same id and the ideal factory slot 0, so its
        // start-up reads the factory calibration again.
        makeDevice();
        if (had_one)
            _slots->setSlot(1, one);
        return startDevice();
    }

    // Frames of the slot commands and the first scan request, "<command> <payload>" (0xFCB3 and
    // the writes by their head and length).
    QStringList slotFrames(int from = 0) const
    {
        // The walk ends at the first SCAN at or after from, so the list describes a single
        // start-up or sequence; frames past that scan are never listed.
        QStringList out;
        const QList<TolvexTest::ReceivedFrame>& frames = _device->frames();
        for (int i = from; i < frames.size(); ++i) {
            const TolvexTest::ReceivedFrame& f = frames.at(i);
            // The scan request is listed as "da00" and ends the walk.
            if (f.command == SCAN) {
                out << QStringLiteral("da00");
                break;
            }
            // Other instrument traffic is skipped without ending the walk.
            if (!isSlotCommand(f.command))
                continue;
            // Reads and range writes show their whole payload; an empty READ_RANGE payload leaves
            // "fca0 ", which trimmed gives "fca0". Data, VCO and active-table writes show only
            // their first five bytes plus the count of the bytes after them, so a 1007-byte
            // payload shows as its head and "+1002".
            if (f.command == READ_RANGE || f.command == READ_DATA || f.command == READ_VCO || f.command == WRITE_RANGE)
                out << QStringLiteral("%1 %2").arg(f.command, 0, 16).arg(hexOf(f.payload)).trimmed();
            else
                out << QStringLiteral("%1 %2 +%3").arg(f.command, 0, 16).arg(hexOf(f.payload.left(5))).arg(f.payload.size() - 5);
        }
        return out;
    }

    // The payloads of the requests for command from frame index from on, in hexadecimal.
    QStringList payloadsOf(quint16 command, int from = 0) const
    {
        // Unlike slotFrames, this does not stop at a scan; it collects every request of the
        // command from index from to the end.
        QStringList out;
        const QList<TolvexTest::ReceivedFrame>& frames = _device->frames();
        for (int i = from; i < frames.size(); ++i)
            if (frames.at(i).command == command)
                out << hexOf(frames.at(i).payload);
        return out;
    }

    // Index of the first READ_RANGE, where the start-up's factory read begins. When no range read
    // was sent it returns the frame count, for which slotFrames returns an empty list.
    int indexAfterStartup() const
    {
        const QList<TolvexTest::ReceivedFrame>& frames = _device->frames();
        for (int i = 0; i < frames.size(); ++i)
            if (frames.at(i).command == READ_RANGE)
                return i;
        return frames.size();
    }

    // The device at reflection g while one standard is measured; the scan requests of its sweep.
    int measure(EVRCalibrationType type, cf g)
    {
        // _dut is set before the sweep starts, so every scan of this standard returns g, passed
        // through the box when _box is set.
        _dut = g;
        return TolvexTest::VRSweepSession::measureStandard(*_device, type);
    }

    // OPEN, SHORT and LOAD through the error box over the scan range (1000-3000 MHz, 1000 points).
    bool calibrateFull()
    {
        // _box stays set afterwards, so later sweeps in the same test also go through the error
        // box.
        _box = true;
        // Each standard must take exactly 9 scan requests. && stops at the first standard that
        // does not, and the later ones are then never measured.
        return measure(EVRCalibrationType::OPEN, cf(1, 0)) == 9 && measure(EVRCalibrationType::SHORT, cf(-1, 0)) == 9
            && measure(EVRCalibrationType::LOAD, cf(0, 0)) == 9;
    }

    // One whole sweep of the device at reflection g; the processed points.
    QVector<TScanPoint> sweepOnce(cf g)
    {
        _dut = g;
        return TolvexTest::VRSweepSession::sweepOnce();
    }

    // The spy exists before start runs, so a finish signalled from inside start is still counted.
    // Returns false when no finish arrives within HANG_MS. finished_signal is a SIGNAL() string
    // and is matched only at run time.
    bool runTransfer(const std::function<void()>& start, const char* finished_signal)
    {
        QSignalSpy finished(&transfer(), finished_signal);
        start();
        return QTest::qWaitFor([&] { return !finished.isEmpty(); }, TolvexTest::HANG_MS);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase stops the whole case, so no test runs without a ready
        // environment.
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
    }

    void cleanupTestCase()
    {
        TolvexTest::SerialSession::reset(0);
        _env.reset();
    }

    void init()
    {
        // The sweep session is reset before every test so that no test inherits another's sweep
        // state.
        TolvexTest::VRSweepSession::resetForTest(3000);
        // Removing the calibs directory drops any autosave and the last-used table. Tests that
        // expect neither file, or an empty entry, therefore start from nothing.
        QDir(calibsDir()).removeRecursively();
        _box = false;
        _dut = cf(0.2f, -0.1f);
        // The instrument is only built here, not opened; each test calls startDevice itself, after
        // changing slots if it needs to.
        makeDevice();
    }

    void cleanup()
    {
        // The session is closed before the slot storage and the instrument are dropped, and those
        // two go in the same order as in reattach.
        TolvexTest::PRSweepSession::closeAfterTest();
        _slots.reset();
        _device.reset();
    }

    // The factory read runs before the first scan request: range, seven VCO parts, 25 data parts and
    // the factory tables made active; the current calibration is the factory copy.
    void startupReadsTheFactoryCalibration()
    {
        QVERIFY(startDevice());
        // Expected order: one range read, seven VCO reads, 25 data reads, eight active-table
        // commands and then the first scan request. That makes 1 + 7 + 25 + 8 = 41 slot commands.
        QStringList expected{"fca0"};
        for (const char* part : {"00 00 F5 01", "F5 01 F5 01", "EA 03 F5 01", "DF 05 F5 01", "D4 07 F5 01",
                                 "C9 09 F5 01", "BE 0B FB 00"})
            expected << QStringLiteral("fca2 ") + part;
        // 1000 points in parts of 40 make 25 parts; part i starts at 40 × i, so part 3 starts at
        // 120.
        for (int i = 0; i < 25; ++i)
            expected << QStringLiteral("fca1 %1 28 00").arg(le16(40 * i));
        // Each of the three larger heads is sent once for table "00" and once for "01", giving six
        // commands; the smaller last head adds two more.
        for (const char* head : {"00 00 EA 03", "EA 03 EA 03", "D4 07 EA 03"})
            for (const char* table : {"00", "01"})
                expected << QStringLiteral("fcb3 %1 %2 +1002").arg(head, table);
        expected << "fcb3 BE 0B FB 00 00 +251" << "fcb3 BE 0B FB 00 01 +251" << "da00";
        // Starting at the first range read leaves out whatever the opening sent before it.
        QCOMPARE(slotFrames(indexAfterStartup()), expected);
        // Every slot command of the start-up carries option 0, the factory slot's index.
        for (const TolvexTest::ReceivedFrame& f : _device->frames())
            if (isSlotCommand(f.command))
                QCOMPARE(f.options, quint16(0));
        // The tables active on the instrument are exactly the two held in the factory slot.
        QCOMPARE(_slots->activeTable(0), _slots->slot(0).tables[0]);
        QCOMPARE(_slots->activeTable(1), _slots->slot(0).tables[1]);

        // Type 0 and the name "none" mark the factory copy rather than a user calibration.
        QCOMPARE(int(current().getCalibrationType()), 0);
        QCOMPARE(current().displayName(), QStringLiteral("none"));
        QCOMPARE(current().getRange().points, quint16(1000));
        QCOMPARE(current().getStandardData(EVRCalibrationType::SHORT)[999], cf(-1, 0));
        // 3256 % 50 is 6, so the expected entry of table 1 at index 3256 is -6.
        QCOMPARE(calib().getFactoryCalibData()->getVCO().getTable(1)[3256], qint8(-(3256 % 50)));
        // The table file exists after start-up. It holds its description line and an empty entry
        // for 1-2-3, because no file has been used yet.
        const QByteArray table = readAll(tablePath());
        QVERIFY(table.contains("desc: device_id = path of last used calib file"));
        QVERIFY2(table.contains("1-2-3: \"\""), table.constData());

        // Ideal factory data: the processed points are the instrument's.
        const QVector<TScanPoint> points = sweepOnce(cf(0.2f, -0.1f));
        // One processed point for each of the 1000 factory points.
        QCOMPARE(points.size(), 1000);
        for (const TScanPoint& p : points)
            QVERIFY(std::abs(p.value - cf(0.2f, -0.1f)) <= 1e-6f);
    }

    // An empty factory slot ends the read with a warning and the sweep runs uncorrected.
    void emptyFactorySlot()
    {
        // Slot 0 is removed before start-up, so the range read meets an empty slot.
        _slots->removeSlot(0);
        TolvexTest::MessageCapture messages;
        QVERIFY(startDevice());
        // A single range read and no VCO read show that the read stops at the range reply.
        QCOMPARE(_device->countOf(READ_RANGE), 1);
        QCOMPARE(_device->countOf(READ_VCO), 0);
        QVERIFY(messages.texts(QtWarningMsg).contains(QStringLiteral("VRCalibTransfer >> factory calibration slot is empty")));
        QCOMPARE(int(current().getCalibrationType()), 0);
        // Three scan requests show the sweep keeps running after the failed read.
        QTRY_VERIFY(_device->countOf(SCAN) >= 3);
    }

    // Reads of user slots: commands with the slot in their options, the result in the current
    // calibration, an empty slot falling back to the factory calibration.
    void slotReads_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("fault");
        // 41 is the full read, the same count as at start-up; 1 is the range read alone, after
        // which the read falls back.
        QTest::addColumn<int>("commands"); // slot commands of the read
        // Expected calibration type afterwards: 7 for slot 2, and 0 for the factory copy.
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("name");
        // Whether a message box about the fallback is expected.
        QTest::addColumn<bool>("box");
        QTest::newRow("slot 2") << 2 << "" << 41 << 7 << "slot #2" << false;
        QTest::newRow("slot 0 again") << 0 << "" << 41 << 0 << "none" << false;
        QTest::newRow("empty slot 3") << 3 << "" << 1 << 0 << "none" << true;
        // Slot 2 exists in these rows, but a range reply announcing 1001 points, or one cut to 16
        // bytes, ends the read after the range command, just as an empty slot does.
        QTest::newRow("slot 2 announcing 1001 points") << 2 << "1001" << 1 << 0 << "none" << true;
        QTest::newRow("slot 2 with a short range reply") << 2 << "short" << 1 << 0 << "none" << true;
    }

    void slotReads()
    {
        QFETCH(int, slot);
        QFETCH(QString, fault);
        QFETCH(int, commands);
        QFETCH(int, mask);
        QFETCH(QString, name);
        QFETCH(bool, box);
        // Slot 2 covers 1000-3000 MHz with 1000 points. Its LOAD standard (index 2) is filled with
        // another value, so reading it back can be told apart from the factory values.
        Slots::Slot two = Slots::ideal(1000000000, 3000000000, 1000, 7);
        two.standards[2].fill(cf(0.01f, 0.02f));
        _slots->setSlot(2, two);
        QVERIFY(startDevice());
        // Pausing after start-up keeps scan traffic out of the frames counted below. The faults
        // are set after this point, so they act only on this read and not on the factory read.
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        if (fault == "1001")
            _slots->setAnnouncedPoints(1001);
        if (fault == "short")
            _slots->truncateReplies(READ_RANGE, 16);

        TolvexTest::RecordingBoxPresenter boxes;
        QSignalSpy started(&calib(), &SVRCalibration::signalStartedCalibration);
        QSignalSpy done(&calib(), &SVRCalibration::signalFinishedCalibration);
        // Frames before this index belong to start-up and are not counted.
        const int from = _device->frames().size();
        // The index is set before the read starts, and each slot command of the read must carry it
        // as its options.
        transfer().setTargetCalibIdx(quint16(slot));
        QVERIFY(runTransfer([this] { transfer().initRequestCalibData(); }, SIGNAL(signalFinishedRequestCalibData())));
        QTest::qWait(100); // nothing more follows
        int sent = 0;
        for (int i = from; i < _device->frames().size(); ++i) {
            const TolvexTest::ReceivedFrame& f = _device->frames().at(i);
            if (!isSlotCommand(f.command))
                continue;
            ++sent;
            QCOMPARE(int(f.options), slot);
        }
        QCOMPARE(sent, commands);
        // Exactly one start and one finish, even when the read falls back.
        QCOMPARE(started.count(), 1);
        QCOMPARE(done.count(), 1);
        // Only the fallback rows raise a box.
        QCOMPARE(boxes.count(), box ? 1 : 0);
        if (box)
            QCOMPARE(boxes.last().text, QStringLiteral("tried to request nonexistent calibration from slot: %1. "
                                                       "Falling back to factory calibration..")
                                            .arg(slot));
        QCOMPARE(int(current().getCalibrationType()), mask);
        QCOMPARE(current().displayName(), name);
        // In the slot-2 row the record is slot 2's: its start, its LOAD values and its table made
        // active. In every other row the range, the values and the active table are the factory's.
        if (slot == 2 && !box) {
            QCOMPARE(current().getRange().start_hz, quint64(1000000000));
            QCOMPARE(current().getStandardData(EVRCalibrationType::LOAD)[999], cf(0.01f, 0.02f));
            QCOMPARE(_slots->activeTable(0), two.tables[0]);
        } else {
            // The factory copy.
            QCOMPARE(current().getRange().stop_hz, quint64(6200000000));
            QCOMPARE(current().getStandardData(EVRCalibrationType::OPEN)[500], cf(1, 0));
            QCOMPARE(_slots->activeTable(0), _slots->slot(0).tables[0]);
        }
        // The transfer is idle again in every row.
        QVERIFY(!transfer().isBusy());
    }

    // A factory slot whose data replies never answer the part asked for: the part is asked for
    // twice more, then the read fails. Nothing of it is kept (the factory record holds no point,
    // it is not FULL), no tables are made active, and the sweep runs uncorrected.
    void failedFactoryRead_data()
    {
        // points is the factory slot's point count. start and count give the head that every data
        // reply carries instead of the right one.
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("bytes"); // reply cut to this many bytes, -1 whole
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("warning");
        // 41 points take two parts, (0, 40) and (40, 1); every reply to the first part carries the
        // second part's head.
        QTest::newRow("41 points, first part answered as (40, 1)")
            << 41 << 40.0 << 1.0 << -1 << "00 00 28 00"
            << "VRCalibTransfer >> reply to 0xFCA1 (start 40, count 1, 40 held) does not answer the part asked for "
               "(start 0, count 40)";
        // 2 points fit in one part. The replies keep the right head but are cut to 8 bytes, the
        // head alone, so they hold no values.
        QTest::newRow("2 points, (0, 2) without values")
            << 2 << 0.0 << 2.0 << 8 << "00 00 02 00"
            << "VRCalibTransfer >> reply to 0xFCA1 (start 0, count 2, 0 held) does not answer the part asked for "
               "(start 0, count 2)";
    }

    void failedFactoryRead()
    {
        QFETCH(int, points);
        QFETCH(double, start);
        QFETCH(double, count);
        QFETCH(int, bytes);
        QFETCH(QString, asked);
        QFETCH(QString, warning);
        // The factory slot is replaced before start-up, so the start-up read is the one that
        // fails.
        _slots->setSlot(0, Slots::ideal(1000000000, 3000000000, points));
        // 1 + PART_RETRIES spoilt replies cover the first request and every retry, so no request
        // is ever answered correctly.
        _slots->setPartReplyHead(READ_DATA, start, count, 1 + VRCalibTransfer::PART_RETRIES);
        if (bytes >= 0)
            _slots->truncateReplies(READ_DATA, bytes, 1 + VRCalibTransfer::PART_RETRIES);
        TolvexTest::MessageCapture messages;
        QVERIFY(startDevice());

        const QStringList data_requests = payloadsOf(READ_DATA);
        // Three identical requests; the rows' counts hold for PART_RETRIES of 2, the first request
        // plus two retries.
        QCOMPARE(data_requests, (QStringList{asked, asked, asked}));
        // No active-table command follows a failed read.
        QCOMPARE(_device->countOf(ACTIVE_VCO), 0);
        const QStringList warnings = messages.texts(QtWarningMsg);
        // Two "asking again" warnings, then one "read failed" warning for the last refused reply,
        // then the service's own failure warning.
        QCOMPARE(warnings.count(warning + "; asking again"), 2);
        QCOMPARE(warnings.count(warning + "; calibration read failed"), 1);
        QCOMPARE(warnings.count("SVRCalibration >> calibration read from the device failed"), 1);

        const VRCalibData& factory = *calib().getFactoryCalibData();
        // Neither the factory record nor the current copy keeps any part read before the failure:
        // both have type 0 and 0 points.
        QCOMPARE(int(factory.getCalibrationType()), 0);
        QCOMPARE(factory.getRange().points, quint16(0));
        QCOMPARE(int(current().getCalibrationType()), 0);
        QCOMPARE(current().getRange().points, quint16(0));
        QCOMPARE(current().displayName(), QStringLiteral("none"));
        QVERIFY(!transfer().isBusy());
        // With no calibration points the sweep comes back unchanged, exactly equal to the
        // instrument's value.
        const QVector<TScanPoint> swept = sweepOnce(cf(0.2f, -0.1f));
        QCOMPARE(swept.size(), 1000);
        for (const TScanPoint& p : swept)
            QCOMPARE(p.value, cf(0.2f, -0.1f));
    }

    // Reading slot 2 (100 points), replies that do not answer the part asked for store nothing and
    // the part is asked for again: once or twice the read still completes with every point and table
    // entry; a third time it fails, and the current calibration falls back to the factory copy.
    void readRefusesPartsThatDoNotAnswer_data()
    {
        // The read command whose replies are spoilt.
        QTest::addColumn<quint16>("command");
        QTest::addColumn<double>("start"); // NaN: the reply's own head
        QTest::addColumn<double>("count");
        QTest::addColumn<int>("bytes"); // reply cut to this many bytes, -1 whole
        // times is how many replies are spoilt; requests is how many requests of command the whole
        // read sends.
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("requests"); // of the command
        const double nan = std::nan("");
        // 100 points make three data parts of 40, 40 and 20. A reply cut to 8 + 24 × 10 bytes, the
        // head plus ten points of six 4-byte floats, is refused once, so the parts take 3 + 1 = 4
        // requests.
        QTest::newRow("data cut after 10 points, once") << READ_DATA << nan << nan << 8 + 24 * 10 << 1 << 4;
        // Refused twice, the first part takes three requests and the other two parts one each, 5
        // in all.
        QTest::newRow("data start not a number, twice") << READ_DATA << nan << 40.0 << -1 << 2 << 5;
        // A fractional start or a count of 41 does not answer the (0, 40) part; one refusal again
        // gives 4 requests.
        QTest::newRow("data start 40.5, once") << READ_DATA << 40.5 << 40.0 << -1 << 1 << 4;
        QTest::newRow("data count 41, once") << READ_DATA << 0.0 << 41.0 << -1 << 1 << 4;
        // The VCO parts take seven requests, as at start-up; one refused reply makes 8 and two
        // make 9.
        QTest::newRow("VCO cut short, once") << READ_VCO << nan << nan << 100 << 1 << 8;
        QTest::newRow("VCO start 1, twice") << READ_VCO << 1.0 << 501.0 << -1 << 2 << 9;
        // Spoilt three times, more than PART_RETRIES allows: the first part's three requests are
        // the only ones sent and the read fails.
        QTest::newRow("data (0, 20), three times") << READ_DATA << 0.0 << 20.0 << -1 << 3 << 3;
        QTest::newRow("VCO cut short, three times") << READ_VCO << nan << nan << 4 << 3 << 3;
    }

    void readRefusesPartsThatDoNotAnswer()
    {
        QFETCH(quint16, command);
        QFETCH(double, start);
        QFETCH(double, count);
        QFETCH(int, bytes);
        QFETCH(int, times);
        QFETCH(int, requests);
        Slots::Slot two = Slots::ideal(1000000000, 3000000000, 100, 3);
        // OPEN entry i is set to (i, 1), so every point read back can be checked against its own
        // index.
        for (int i = 0; i < 100; ++i)
            two.standards[0][i] = cf(float(i), 1);
        _slots->setSlot(2, two);
        QVERIFY(startDevice());
        // Pausing keeps the sweep out of the requests, and the faults set next act only on this
        // read.
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        // The "cut" rows leave count as NaN, so only truncation applies and no head is forced.
        if (!std::isnan(count))
            _slots->setPartReplyHead(command, start, count, times);
        if (bytes >= 0)
            _slots->truncateReplies(command, bytes, times);
        // The read fails only when more replies are spoilt than retries allow, for example 3
        // against 2.
        const bool fails = times > VRCalibTransfer::PART_RETRIES;

        QSignalSpy finished(&transfer(), &VRCalibTransfer::signalFinishedRequestCalibData);
        QSignalSpy failed(&transfer(), &VRCalibTransfer::signalFailedRequestCalibData);
        QSignalSpy done(&calib(), &SVRCalibration::signalFinishedCalibration);
        TolvexTest::MessageCapture messages;
        const int from = _device->frames().size();
        transfer().setTargetCalibIdx(2);
        transfer().initRequestCalibData();
        // The service signals its finish whether the read succeeds or fails, so that signal is the
        // one waited for.
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, TolvexTest::HANG_MS);
        QTest::qWait(100); // nothing more follows

        // Only requests of this read, from index from on, are collected; the start-up's are left
        // out.
        const QStringList asked = payloadsOf(command, from);
        QCOMPARE(asked.size(), requests);
        // The part refused is asked for again as it was.
        for (int i = 1; i <= std::min(times, VRCalibTransfer::PART_RETRIES); ++i)
            QCOMPARE(asked.at(i), asked.at(0));
        // Counts the refusal warnings, one for each spoilt reply that was asked about.
        int refused = 0;
        for (const QString& text : messages.texts(QtWarningMsg))
            if (text.contains(QStringLiteral("does not answer the part asked for")))
                ++refused;
        // One refusal warning per spoilt reply, capped at the first request plus the retries,
        // which is 3 in the failing rows.
        QCOMPARE(refused, std::min(times, VRCalibTransfer::PART_RETRIES + 1));
        QCOMPARE(finished.count(), fails ? 0 : 1);
        QCOMPARE(failed.count(), fails ? 1 : 0);
        QVERIFY(!transfer().isBusy());
        if (fails) {
            // The factory copy, and nothing of slot 2.
            QCOMPARE(int(current().getCalibrationType()), 0);
            QCOMPARE(current().displayName(), QStringLiteral("none"));
            QCOMPARE(current().getRange().stop_hz, quint64(6200000000));
            QCOMPARE(current().getStandardData(EVRCalibrationType::OPEN)[10], cf(1, 0));
            return;
        }
        // On success every value of slot 2 arrives despite the refusals: type 7, its name, each
        // OPEN entry, SHORT, and both VCO tables of VCO_POINTS bytes.
        QCOMPARE(int(current().getCalibrationType()), 7);
        QCOMPARE(current().displayName(), QStringLiteral("slot #2"));
        const cf* open = current().getStandardData(EVRCalibrationType::OPEN);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(open[i], cf(float(i), 1));
        QCOMPARE(current().getStandardData(EVRCalibrationType::SHORT)[99], cf(-1, 0));
        for (int table = 0; table < 2; ++table)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(current().getVCO().getTable(quint8(table))),
                                Slots::VCO_POINTS),
                     two.tables[table]);
        QCOMPARE(_slots->activeTable(0), two.tables[0]);
    }

    // A data reply carrying a value that is not a number answers nothing: the part is asked for again
    // as it was, twice at most, and then the read fails. No record ever holds such a value: the factory
    // read at start-up, or slot 2 (100 points) read afterwards, ends with the instrument's numbers, or
    // fails as when replies do not answer their part.
    void nonFiniteReadReplies_data()
    {
        QTest::addColumn<int>("slot");
        // Each point of a data reply holds six floats, in the order OPEN re and im, SHORT re and
        // im, LOAD re and im, so LOAD[39].im is float 6 × 39 + 5 = 239.
        QTest::addColumn<int>("index"); // float of the reply after its head; -1 every one
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("times"); // replies spoilt; -1 every one
        QTest::addColumn<int>("requests"); // 0xFCA1 requests of the read
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // The factory's 1000 points make 25 data parts. One spoilt reply adds one request (26) and
        // two add two (27). Spoilt every time, the first part is asked for three times and the
        // read stops (3).
        QTest::newRow("factory, OPEN[0].re NaN once") << 0 << 0 << nan << 1 << 26;
        QTest::newRow("factory, LOAD[39].im +inf twice") << 0 << 6 * 39 + 5 << inf << 2 << 27;
        QTest::newRow("factory, OPEN[0].re NaN every time") << 0 << 0 << nan << -1 << 3;
        // Slot 2's 100 points take three parts, so one refusal makes 4 requests; spoilt every
        // time, the read stops after three.
        QTest::newRow("slot 2, SHORT[19].re -inf once") << 2 << 6 * 19 + 2 << -inf << 1 << 4;
        QTest::newRow("slot 2, every value -inf every time") << 2 << -1 << -inf << -1 << 3;
    }

    void nonFiniteReadReplies()
    {
        QFETCH(int, slot);
        QFETCH(int, index);
        QFETCH(float, value);
        QFETCH(int, times);
        QFETCH(int, requests);
        // Only times of -1 spoils every reply, and only that case fails; there the refusals number
        // PART_RETRIES + 1.
        const bool fails = times < 0;
        const int refused = fails ? VRCalibTransfer::PART_RETRIES + 1 : times;
        const int points = slot == 0 ? 1000 : 100;
        // Slot 2 is set in every row, but only the slot-2 rows read it.
        _slots->setSlot(2, Slots::ideal(1000000000, 3000000000, 100, 3));
        TolvexTest::MessageCapture messages;
        int from = 0;
        // Factory rows spoil replies before start-up, so the start-up read meets them. Slot-2 rows
        // spoil them after start-up and pausing, so the factory read is unaffected.
        if (slot == 0) {
            _slots->overwriteDataReplyValues(index, value, times);
            QVERIFY(startDevice());
        } else {
            QVERIFY(startDevice());
            QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
            _slots->overwriteDataReplyValues(index, value, times);
            QSignalSpy done(&calib(), &SVRCalibration::signalFinishedCalibration);
            from = _device->frames().size();
            transfer().setTargetCalibIdx(2);
            transfer().initRequestCalibData();
            QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, TolvexTest::HANG_MS);
            QTest::qWait(100); // nothing more follows
        }

        const QStringList asked = payloadsOf(READ_DATA, from);
        QCOMPARE(asked.size(), requests);
        // Each retry up to the last refused one repeats the first request byte for byte.
        for (int i = 1; i < refused && i <= VRCalibTransfer::PART_RETRIES; ++i)
            QCOMPARE(asked.at(i), asked.at(0));
        // Every spoilt value lies in the first part, (start 0, count 40), so every warning names
        // that part.
        const QString part = QStringLiteral("VRCalibTransfer >> reply to 0xFCA1 (start 0, count 40) holds a value "
                                            "that is not a number");
        const QStringList warnings = messages.texts(QtWarningMsg);
        QCOMPARE(warnings.count(part + "; asking again"), std::min(refused, VRCalibTransfer::PART_RETRIES));
        QCOMPARE(warnings.count(part + "; calibration read failed"), fails ? 1 : 0);
        QCOMPARE(warnings.count("SVRCalibration >> calibration read from the device failed"), fails ? 1 : 0);
        QVERIFY(!transfer().isBusy());

        // No record holds anything but numbers.
        for (const VRCalibData* record : {calib().getFactoryCalibData(), calib().getCalibData()})
            for (const EVRCalibrationType standard :
                 {EVRCalibrationType::OPEN, EVRCalibrationType::SHORT, EVRCalibrationType::LOAD})
                for (int i = 0; i < 1000; ++i) {
                    // Both records are checked over 1000 entries of each standard, whether the
                    // read succeeded or not.
                    const cf v = record->getStandardData(standard)[i];
                    QVERIFY2(std::isfinite(v.real()) && std::isfinite(v.imag()), qPrintable(QString::number(i)));
                }
        // The factory record is checked for slot-0 rows and the current record for slot-2 rows.
        const VRCalibData& target = slot == 0 ? *calib().getFactoryCalibData() : current();
        if (fails) {
            if (slot == 0) { // as an empty factory slot leaves it
                QCOMPARE(int(target.getCalibrationType()), 0);
                QCOMPARE(target.getRange().points, quint16(0));
            } else { // the factory copy, and nothing of slot 2
                QCOMPARE(int(current().getCalibrationType()), 0);
                QCOMPARE(current().displayName(), QStringLiteral("none"));
                QCOMPARE(current().getRange().stop_hz, quint64(6200000000));
                QCOMPARE(current().getStandardData(EVRCalibrationType::OPEN)[10], cf(1, 0));
            }
            return;
        }
        QCOMPARE(int(target.getCalibrationType()), 7);
        QCOMPARE(target.getRange().points, quint16(points));
        // After a successful read every point holds the ideal values (1, 0), (-1, 0) and (0, 0)
        // for OPEN, SHORT and LOAD, which EVRCalibrationType(1 << standard) selects for standard
        // 0, 1 and 2.
        const cf ideal[3] = {cf(1, 0), cf(-1, 0), cf(0, 0)};
        for (int standard = 0; standard < 3; ++standard)
            for (int i = 0; i < points; ++i)
                QCOMPARE(target.getStandardData(EVRCalibrationType(1 << standard))[i], ideal[standard]);
    }

    // OPEN, SHORT and LOAD through the error box: one sweep each, the type before the finish, the
    // autosave after the third only; then the corrected 25-ohm device.
    void standardsThroughTheErrorBox()
    {
        QVERIFY(startDevice());
        QStringList events;
        // The connections are tied to context, so they end when it leaves scope at the end of the
        // test.
        QObject context;
        connect(&calib(), &SVRCalibration::signalFinishedCalibType, &context,
                [&](int type) { events << QStringLiteral("type %1 autosave %2").arg(type).arg(QFile::exists(autosavePath())); });
        connect(&calib(), &SVRCalibration::signalFinishedCalibration, &context, [&] { events << "finished"; });
        QVERIFY(calibrateFull());
        // The reported types are 1, 2 and 4 for OPEN, SHORT and LOAD.
        QCOMPARE(events, QStringList({"type 1 autosave 0", "finished", "type 2 autosave 0", "finished",
                                      "type 4 autosave 1", "finished"}));
        QCOMPARE(int(current().getCalibrationType()), 7);
        const QByteArray saved = readAll(autosavePath());
        // The autosave is 30596 bytes. Byte 59 holds the type mask 7, and the 18 bytes from 60 on
        // match the start of the WRITE_RANGE payload that writeAndReadBack expects.
        QCOMPARE(saved.size(), 30596);
        QCOMPARE(quint8(saved.at(59)), quint8(7));
        QCOMPARE(hexOf(saved.mid(60, 18)), QStringLiteral("00 CA 9A 3B 00 00 00 00 00 5E D0 B2 00 00 00 00 E8 03"));
        // Saving the autosave also records it as the device's last used file.
        QVERIFY(readAll(tablePath()).contains(("1-2-3: " + autosavePath()).toUtf8()));

        // A 25-ohm load measured against 50 ohms reflects (25 - 50)/(25 + 50) = -1/3.
        const cf dut(-1.0f / 3.0f, 0.0f); // 25 ohm
        const QVector<TScanPoint> points = sweepOnce(dut);
        QCOMPARE(points.size(), 1000);
        for (const TScanPoint& p : points)
            QVERIFY2(std::abs(p.value - dut) <= 1e-5f, qPrintable(QStringLiteral("%1 %2").arg(p.value.real()).arg(p.value.imag())));
    }

    // setupCalibration's type: 0 measures OPEN, 8 LOAD (reported as 4); 3 and a second call while
    // measuring are refused without a signal or a request.
    void setupTypes_data()
    {
        // type is cast straight to EVRCalibrationType. reported is the type the finish signal
        // carries, with 0 meaning the call is refused.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("reported");
        QTest::newRow("0 is OPEN") << 0 << 1;
        QTest::newRow("8 is LOAD") << 8 << 4;
        QTest::newRow("3 is refused") << 3 << 0;
    }

    void setupTypes()
    {
        QFETCH(int, type);
        QFETCH(int, reported);
        QVERIFY(startDevice());
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        QSignalSpy started(&calib(), &SVRCalibration::signalStartedCalibration);
        QSignalSpy finished(&calib(), &SVRCalibration::signalFinishedCalibType);
        const int before = _device->countOf(SCAN);
        if (reported == 0) {
            // The expected warning is declared before the call; a missing or different warning
            // fails the test.
            QTest::ignoreMessage(QtWarningMsg, "SVRCalibration >> cannot calibrate combined parts: 3");
            calib().setupCalibration(EVRCalibrationType(type));
            // The 200 ms wait gives a refused call time to show any signal or scan request it
            // would send.
            QTest::qWait(200);
            QCOMPARE(started.count(), 0);
            QCOMPARE(_device->countOf(SCAN), before);
            QCOMPARE(int(calib().getCalibratingType()), 0);
            return;
        }
        calib().setupCalibration(EVRCalibrationType(type));
        // The second call arrives while the first measurement is under way; it is refused with a
        // warning and no second start.
        QTest::ignoreMessage(QtWarningMsg, "SVRCalibration >> calibration already in progress");
        calib().setupCalibration(EVRCalibrationType::SHORT);
        QCOMPARE(started.count(), 1);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), reported);
        QCOMPARE(int(current().getCalibrationType()), reported);
        // At least 9 scan requests, the sweep of one standard.
        QCOMPARE(_device->countOf(SCAN) - before >= 9, true);
    }

    // OPEN alone over another range than the factory's: SHORT and LOAD hold the factory values at
    // the scan frequencies; removing and resetting put factory data back.
    void factoryDataAtScanFrequencies()
    {
        // Factory SHORT's imaginary part rises 0.001 per entry and LOAD's real part 0.0001 per
        // entry. An interpolated value therefore shows which fractional factory entry a scan point
        // was mapped to.
        Slots::Slot factory = Slots::ideal(1000000, 6200000000, 1000);
        for (int i = 0; i < 1000; ++i) {
            factory.standards[1][i] = cf(-1.0f, 0.001f * float(i));
            factory.standards[2][i] = cf(0.0001f * float(i), 0.0f);
        }
        _slots->setSlot(0, factory);
        QVERIFY(startDevice());
        // Only OPEN is measured here, at (0.9, 0.1).
        QCOMPARE(measure(EVRCalibrationType::OPEN, cf(0.9f, 0.1f)), 9);
        QCOMPARE(int(current().getCalibrationType()), 1);
        QCOMPARE(current().getRange().start_hz, quint64(1000000000));
        QCOMPARE(current().getStandardData(EVRCalibrationType::OPEN)[500], cf(0.9f, 0.1f));
        // Scan point i lies at 1000 MHz + i x (2000 MHz / 999): the factory entry it falls on, with
        // the fraction (factory step 6199 MHz / 999), linear between entries.
        const auto factoryIndex = [](int i) {
            // Both steps divide integers first: 2000000000 / 999 = 2002002 and 6199000000 / 999 =
            // 6205205. Scan point 0 then lies at factory index (1e9 - 1e6) / 6205205 ≈ 160.99, and
            // point 999 at about 483.30, where SHORT's imaginary part is about 0.4833.
            const double f = 1e9 + double(i) * double((3000000000ull - 1000000000ull) / 999);
            return (f - 1e6) / double((6200000000ull - 1000000ull) / 999);
        };
        // Both ends of the scan and one point inside it are checked.
        for (const int i : {0, 317, 999}) {
            QVERIFY(std::abs(current().getStandardData(EVRCalibrationType::SHORT)[i].imag() - float(0.001 * factoryIndex(i))) < 1e-4f);
            QVERIFY(std::abs(current().getStandardData(EVRCalibrationType::LOAD)[i].real() - float(0.0001 * factoryIndex(i))) < 1e-5f);
        }

        QVERIFY(measure(EVRCalibrationType::SHORT, cf(-0.9f, 0)) == 9);
        QVERIFY(measure(EVRCalibrationType::LOAD, cf(0.05f, 0)) == 9);
        QSignalSpy done(&calib(), &SVRCalibration::signalFinishedCalibration);
        // Removing SHORT clears its bit from 7, leaving 5, and puts the factory SHORT values back
        // at the scan frequencies. The finish signal has fired by the time the call returns.
        calib().removeCalibration(EVRCalibrationType::SHORT);
        QCOMPARE(done.count(), 1);
        QCOMPARE(int(current().getCalibrationType()), 5);
        QVERIFY(std::abs(current().getStandardData(EVRCalibrationType::SHORT)[999].imag() - float(0.001 * factoryIndex(999))) < 1e-4f);
        QCOMPARE(current().getStandardData(EVRCalibrationType::OPEN)[999], cf(0.9f, 0.1f));
        // Removing FACTORY leaves the type at 5 but still signals a finish.
        calib().removeCalibration(EVRCalibrationType::FACTORY);
        QCOMPARE(done.count(), 2);
        QCOMPARE(int(current().getCalibrationType()), 5);
        // Removing FULL clears all three bits, giving type 0, and OPEN returns to the factory's 1.
        calib().removeCalibration(EVRCalibrationType::FULL);
        QCOMPARE(int(current().getCalibrationType()), 0);
        QVERIFY(std::abs(current().getStandardData(EVRCalibrationType::OPEN)[999].real() - 1.0f) < 1e-6f);

        // The table still names the autosave, written when all three standards were measured.
        QVERIFY(readAll(tablePath()).contains(("1-2-3: " + autosavePath()).toUtf8()));
        // resetCalibration restores the factory copy's range and empties the device's entry in the
        // table.
        calib().resetCalibration();
        QCOMPARE(int(current().getCalibrationType()), 0);
        QCOMPARE(current().getRange().stop_hz, quint64(6200000000));
        QVERIFY(readAll(tablePath()).contains("1-2-3: \"\""));
    }

    // A FULL calibration written to slot 1 (36 commands, all with options 1) reads back the same.
    void writeAndReadBack()
    {
        QVERIFY(startDevice());
        QVERIFY(calibrateFull());
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        // Both VCO tables get patterns, so reading back proves that all 3257 entries of each went
        // to the slot and returned.
        for (int i = 0; i < 3257; ++i) {
            current().getVCO().getTable(quint8(0))[i] = qint8(i % 77);
            current().getVCO().getTable(quint8(1))[i] = qint8(-(i % 33));
        }
        QStringList events;
        QObject context;
        // The start, the finish and every slot command are gathered in one list in the order they
        // arrive.
        connect(&calib(), &SVRCalibration::signalStartedCalibration, &context, [&] { events << "started"; });
        connect(&calib(), &SVRCalibration::signalFinishedCalibration, &context, [&] { events << "finished"; });
        connect(_device.get(), &TolvexTest::SimulatedInstrument::signalFrameReceived, &context,
                [&](const TolvexTest::ReceivedFrame& f) {
                    if (isSlotCommand(f.command))
                        events << QString::number(f.command, 16);
                });
        const int from = _device->frames().size();
        transfer().setTargetCalibIdx(1);
        QVERIFY(runTransfer([this] { transfer().initSendCalibData(); }, SIGNAL(signalFinishedSendCalibData())));
        // 38 events: the start, 36 slot commands and the finish.
        QCOMPARE(events.size(), 38);
        QCOMPARE(events.first(), QStringLiteral("started"));
        QCOMPARE(events.last(), QStringLiteral("finished"));
        // The range write carries the 18-byte range head followed by six zero bytes.
        QStringList expected{QStringLiteral("fcb0 00 CA 9A 3B 00 00 00 00 00 5E D0 B2 00 00 00 00 E8 03 00 00 00 00 00 00")};
        for (const char* head : {"00 00 EA 03", "EA 03 EA 03", "D4 07 EA 03"})
            for (const char* table : {"00", "01"})
                expected << QStringLiteral("fcb2 %1 %2 +1002").arg(head, table);
        // The VCO writes follow the same head order as the start-up's active-table commands, table
        // 0 then table 1 for each head.
        expected << "fcb2 BE 0B FB 00 00 +251" << "fcb2 BE 0B FB 00 01 +251";
        // 1000 points go in parts of 124: eight full parts (992 points) and a last part of 8. Each
        // part is sent once per standard (0 OPEN, 1 SHORT, 2 LOAD), with a head of start, count
        // and standard index, and 8 bytes per complex value, so 124 points take 992 bytes. That
        // makes 9 × 3 = 27 data writes, plus 1 + 8 others, 36 in all.
        for (int part = 0; part < 9; ++part) {
            const int start = 124 * part;
            const int count = part < 8 ? 124 : 8;
            for (int standard = 0; standard < 3; ++standard)
                expected << QStringLiteral("fcb1 %1 %2 0%3 +%4").arg(le16(start), le16(count)).arg(standard).arg(count * 8);
        }
        QStringList written;
        for (int i = from; i < _device->frames().size(); ++i) {
            const TolvexTest::ReceivedFrame& f = _device->frames().at(i);
            if (!isSlotCommand(f.command))
                continue;
            // Every slot command of the write carries options 1, the target slot.
            QCOMPARE(f.options, quint16(1));
            if (f.command == WRITE_RANGE)
                written << QStringLiteral("fcb0 ") + hexOf(f.payload);
            else
                written << QStringLiteral("%1 %2 +%3").arg(f.command, 0, 16).arg(hexOf(f.payload.left(5))).arg(f.payload.size() - 5);
        }
        QCOMPARE(written, expected);

        // Read back into the current calibration.
        QVector<cf> standards[3];
        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < 1000; ++i)
                standards[s].append(current().getStandardData(EVRCalibrationType(1 << s))[i]);
        const QByteArray lo(reinterpret_cast<const char*>(current().getVCO().getTable(quint8(0))), 3257);
        // The target index is still 1, so this reads slot 1 back.
        QVERIFY(runTransfer([this] { transfer().initRequestCalibData(); }, SIGNAL(signalFinishedRequestCalibData())));
        QCOMPARE(current().displayName(), QStringLiteral("slot #1"));
        QCOMPARE(int(current().getCalibrationType()), 7);
        QCOMPARE(current().getRange().start_hz, quint64(1000000000));
        QCOMPARE(current().getRange().stop_hz, quint64(3000000000));
        QCOMPARE(current().getRange().points, quint16(1000));
        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < 1000; ++i)
                QCOMPARE(current().getStandardData(EVRCalibrationType(1 << s))[i], standards[s][i]);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(current().getVCO().getTable(quint8(0))), 3257), lo);
        // Reading slot 1 also made its table 0 active on the instrument.
        QCOMPARE(_slots->activeTable(0), lo);
    }

    void refusedWrites_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("mask");
        // Slot 0 with a FULL mask, and slot 1 with mask 6, SHORT and LOAD only.
        QTest::newRow("slot 0") << 0 << 7;
        QTest::newRow("mask 6") << 1 << 6;
    }

    void refusedWrites()
    {
        QFETCH(int, slot);
        QFETCH(int, mask);
        QVERIFY(startDevice());
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        // Forcing the type makes the mask the only reason for refusal in the second row.
        current().setCalibrationType(quint8(mask));
        TolvexTest::MessageCapture messages;
        QSignalSpy init(&transfer(), &VRCalibTransfer::signalInitSendCalibData);
        const int before = _device->frames().size();
        transfer().setTargetCalibIdx(quint16(slot));
        transfer().initSendCalibData();
        // 200 ms pass without any init signal or slot command.
        QTest::qWait(200);
        QCOMPARE(init.count(), 0);
        for (int i = before; i < _device->frames().size(); ++i)
            QVERIFY(!isSlotCommand(_device->frames().at(i).command));
        const QString warnings = messages.texts(QtWarningMsg).join('\n');
        // Each failed-expression warning appears exactly when its condition fails; the slot-0 row
        // with mask 7 shows only the index warning.
        QCOMPARE(warnings.contains("failed expression: target_calib_idx > 0"), slot == 0);
        QCOMPARE(warnings.contains("failed expression: target_calib_data->getCalibrationType() == EVRCalibrationType::FULL"),
                 mask != 7);
        QVERIFY(!transfer().isBusy());
    }

    // A sequence under way refuses another one.
    void oneSequenceAtATime()
    {
        QVERIFY(startDevice());
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        QSignalSpy init(&transfer(), &VRCalibTransfer::signalInitRequestCalibData);
        QSignalSpy finished(&transfer(), &VRCalibTransfer::signalFinishedRequestCalibData);
        // The slot-0 read, started with nothing else under way, is busy as soon as init returns.
        transfer().setTargetCalibIdx(0);
        transfer().initRequestCalibData();
        QVERIFY(transfer().isBusy());
        QTest::ignoreMessage(QtWarningMsg, "VRCalibTransfer >> calibration transfer in progress");
        transfer().initRequestCalibData();
        QTest::ignoreMessage(QtWarningMsg, "VRCalibTransfer >> calibration transfer in progress");
        // initSendCalibActiveVCO returns false when refused.
        QVERIFY(!transfer().initSendCalibActiveVCO());
        QCOMPARE(init.count(), 1);
        QTRY_COMPARE(finished.count(), 1);
        QTest::qWait(100);
        // Still one finish after 100 ms, so neither refused call started a second sequence.
        QCOMPARE(finished.count(), 1);
        // Two range reads: the start-up's and this one.
        QCOMPARE(_device->countOf(READ_RANGE), 2);
    }

    // No file replaces the calibration a write or a measurement is working on.
    void fileReadRefusedWhileBusy_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::newRow("write to slot 1") << true;
        QTest::newRow("measuring LOAD") << false;
    }

    void fileReadRefusedWhileBusy()
    {
        QFETCH(bool, writing);
        QVERIFY(startDevice());
        QVERIFY(calibrateFull());
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        // The file is saved from the FULL calibration before the write or the measurement starts.
        const QString path = TolvexTest::testRoot() + QStringLiteral("/other.cbinx");
        QVERIFY(calib().saveCalibrationFile(path));
        QSignalSpy sent(&transfer(), &VRCalibTransfer::signalFinishedSendCalibData);
        QSignalSpy types(&calib(), &SVRCalibration::signalFinishedCalibType);
        // The current record's address is kept to prove that no file replaced it.
        VRCalibData* before = &current();
        if (writing) {
            transfer().setTargetCalibIdx(1);
            transfer().initSendCalibData();
        } else {
            calib().setupCalibration(EVRCalibrationType::LOAD);
        }
        QTest::ignoreMessage(QtWarningMsg,
                             "SVRCalibration >> cannot read a calibration file while a calibration is in progress");
        QVERIFY(!calib().readCalibrationFile(path));
        // After the refused read, the write or the measurement runs to its end.
        if (writing)
            QTRY_COMPARE(sent.count(), 1);
        else
            QTRY_COMPARE(types.count(), 1);
        QCOMPARE(&current(), before);
        // The name stays "none", so the file's name never takes over.
        QCOMPARE(current().displayName(), QStringLiteral("none"));
        if (writing)
            QCOMPARE(_device->countOf(WRITE_DATA), 27);
    }

    // A file takes over at once while the scan is paused, loads its kit and makes the target
    // record's tables active; an empty path is refused.
    void readingFiles()
    {
        QVERIFY(startDevice());
        QVERIFY(calibrateFull());
        // A kit file is created and loaded so the saved file records it. The kit is unloaded
        // before the read, so the read must load it again.
        const QString kit_path = calib().getCalibAdjust()->getStandardsDir() + QStringLiteral("/mykit.yaml");
        QVERIFY(calib().getCalibAdjust()->createCalibKitFile(kit_path));
        QVERIFY(calib().getCalibAdjust()->loadCalibKitFile(kit_path));
        const QString path = TolvexTest::testRoot() + QStringLiteral("/bench.cbinx");
        QVERIFY(calib().saveCalibrationFile(path));
        // Saving records the file as the device's last used.
        QVERIFY(readAll(tablePath()).contains(("1-2-3: " + path).toUtf8()));
        // Reset and unload leave the factory copy and no kit before the file is read back.
        calib().resetCalibration();
        calib().getCalibAdjust()->unloadCalibKit();
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());

        QSignalSpy kit(calib().getCalibAdjust(), &VR::CAL::VRCalibAdjust::signalLoadedNewStandards);
        QSignalSpy done(&calib(), &SVRCalibration::signalFinishedCalibration);
        const int from = _device->frames().size();
        // With the scan paused, the read takes over at once: name, type and kit are in place when
        // it returns, while the finish comes only after the active-table commands.
        QVERIFY(calib().readCalibrationFile(path));
        QCOMPARE(current().displayName(), QStringLiteral("bench.cbinx"));
        QCOMPARE(int(current().getCalibrationType()), 7);
        QCOMPARE(kit.count(), 1);
        QVERIFY(calib().getCalibAdjust()->isCalibKitLoaded());
        QCOMPARE(done.count(), 0);
        QTRY_COMPARE(done.count(), 1);
        int active = 0;
        for (int i = from; i < _device->frames().size(); ++i)
            if (_device->frames().at(i).command == ACTIVE_VCO) {
                ++active;
                QCOMPARE(_device->frames().at(i).options, quint16(0));
            }
        // Eight active-table commands with options 0, the same as at start-up.
        QCOMPARE(active, 8);
        QCOMPARE(_slots->activeTable(1), _slots->slot(0).tables[1]);

        // An empty path is refused with a warning for reading and for saving.
        QTest::ignoreMessage(QtWarningMsg, "SVRCalibration >> given path is emtpy thus cannot read calibration file");
        QVERIFY(!calib().readCalibrationFile(QString()));
        QTest::ignoreMessage(QtWarningMsg, "SVRCalibration >> given path is emtpy thus cannot save calibration file");
        QVERIFY(!calib().saveCalibrationFile(QString()));
    }

    // A file saved by the application whose OPEN[0] real part became NaN, or whose start was put
    // above its stop, is refused as damaged; the calibration in use stays as it was.
    void damagedFileChangesNothing_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        const float nan = std::nanf("");
        QByteArray nan_bytes(4, 0);
        std::memcpy(nan_bytes.data(), &nan, 4);
        QByteArray start(8, 0);
        // 6200000001 is one above the stop of 6200000000 that the saved factory copy carries.
        qToLittleEndian<qint64>(6200000001ll, start.data());
        // The range head fills offsets 60-77, so OPEN[0].re starts at 78.
        QTest::newRow("OPEN[0].re NaN") << 78 << nan_bytes;
        QTest::newRow("start above stop") << 60 << start;
    }

    void damagedFileChangesNothing()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QVERIFY(startDevice());
        const QString path = TolvexTest::testRoot() + QStringLiteral("/damaged.cbinx");
        // Saved straight after start-up, the file holds the factory copy and has the same size as
        // the autosave.
        QVERIFY(calib().saveCalibrationFile(path));
        QByteArray file = readAll(path);
        QCOMPARE(file.size(), 30596);
        // The replacement has the same size, so the file length stays unchanged and only its
        // content is damaged.
        file.replace(offset, bytes.size(), bytes);
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(file), qint64(file.size()));
        }
        const VRCalibData* before = &current();
        // Revision and type are captured to show that the refused read altered nothing.
        const quint64 revision = current().revision();
        const quint8 type = current().getCalibrationType();
        TolvexTest::RecordingBoxPresenter boxes;
        QSignalSpy done(&calib(), &SVRCalibration::signalFinishedCalibration);
        QVERIFY(!calib().readCalibrationFile(path));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("calibration file is damaged or incomplete: %1").arg(path));
        const int scans = _device->countOf(SCAN);
        // More than two further scans show the sweep running on.
        QTRY_VERIFY(_device->countOf(SCAN) > scans + 2);
        QCOMPARE(&current(), before);
        QCOMPARE(current().revision(), revision);
        QCOMPARE(current().getCalibrationType(), type);
        QCOMPARE(current().displayName(), QStringLiteral("none"));
        // A refused file raises no finish signal.
        QCOMPARE(done.count(), 0);
    }

    // At start-up a last used file that is missing or belongs to another device leaves the factory
    // copy, the entry empty and the sweep running.
    void unusableLastFile_data()
    {
        QTest::addColumn<bool>("other_device");
        QTest::newRow("missing file") << false;
        QTest::newRow("file of device 9-9-9") << true;
    }

    void unusableLastFile()
    {
        QFETCH(bool, other_device);
        const QString path = TolvexTest::testRoot() + QStringLiteral("/last.cbinx");
        // Removing the file ensures it never exists in the missing-file row.
        QFile::remove(path);
        if (other_device) {
            QVERIFY(startDevice());
            // The id is changed only while saving, so the file carries 9-9-9 while the device is
            // 1-2-3 again.
            MDevice::instance().deviceInfo().setId(QStringLiteral("9-9-9"));
            QVERIFY(calib().saveCalibrationFile(path));
            MDevice::instance().deviceInfo().setId(QStringLiteral("1-2-3"));
        } else {
            QVERIFY(startDevice());
        }
        // The entry points at that file whatever its state.
        calib().getCalibStore()->setLastUsedCalibFile(QStringLiteral("1-2-3"), path);
        TolvexTest::RecordingBoxPresenter boxes;
        TolvexTest::SerialSession::reset(3000);
        // The new instrument's start-up tries the last used file.
        QVERIFY(reattach());
        // One box appears in both rows; for another device's file it names that id.
        QCOMPARE(boxes.count(), 1);
        if (other_device)
            QVERIFY2(boxes.last().text.contains(QStringLiteral("9-9-9")), qPrintable(boxes.last().text));
        QCOMPARE(int(current().getCalibrationType()), 0);
        QCOMPARE(current().getRange().stop_hz, quint64(6200000000));
        // The unusable entry is emptied.
        QVERIFY(readAll(tablePath()).contains("1-2-3: \"\""));
        const int scans = _device->countOf(SCAN);
        QTRY_VERIFY(_device->countOf(SCAN) > scans + 2);
    }

    // Unplugged during the LOAD sweep: nothing saved, no type reported; re-attached, the factory
    // read runs again and the sweep resumes with the factory copy.
    void unplugDuringMeasurement()
    {
        QVERIFY(startDevice());
        _box = true;
        QCOMPARE(measure(EVRCalibrationType::OPEN, cf(1, 0)), 9);
        QCOMPARE(measure(EVRCalibrationType::SHORT, cf(-1, 0)), 9);
        QSignalSpy types(&calib(), &SVRCalibration::signalFinishedCalibType);
        QObject context;
        int parsed = 0;
        // The hang-up comes on the third parsed slice of the LOAD sweep, before that sweep ends.
        connect(&ds(), &VR::SVRDataScan::signalParsedScanChannelData, &context, [&] {
            if (++parsed == 3)
                _device->hangUp();
        });
        calib().setupCalibration(EVRCalibrationType::LOAD);
        QTRY_VERIFY(parsed >= 3);
        // The service drops the measurement on its own.
        QTRY_COMPARE(int(calib().getCalibratingType()), 0);
        // Disconnecting prevents a later sweep from hanging up again.
        context.disconnect();
        QCOMPARE(types.count(), 0);
        // No autosave exists, because only the third standard writes it and it never finished.
        QVERIFY(!QFile::exists(autosavePath()));
        QCOMPARE(int(current().getCalibrationType()), 0);

        QVERIFY(reattach());
        // The new instrument counts only its own frames, so 1 means one factory read at re-attach.
        QCOMPARE(_device->countOf(READ_RANGE), 1);
        QCOMPARE(types.count(), 0);
        QCOMPARE(int(current().getCalibrationType()), 0);
        QTRY_VERIFY(_device->countOf(SCAN) >= 3);
    }

    // The TCP link closing is handled like the serial port: a measurement or a file take-over in
    // progress is dropped and both calibrations are cleared.
    void linkClosedDropsPendingWork_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("measurement") << false;
        QTest::newRow("file take-over") << true;
    }

    void linkClosedDropsPendingWork()
    {
        QFETCH(bool, file);
        QVERIFY(startDevice());
        const QString path = TolvexTest::testRoot() + QStringLiteral("/pending.cbinx");
        // The file is saved from the factory copy right after start-up.
        QVERIFY(calib().saveCalibrationFile(path));
        QTRY_VERIFY(_device->countOf(SCAN) >= 2); // sweeping: a take-over waits for the slice in flight
        QSignalSpy types(&calib(), &SVRCalibration::signalFinishedCalibType);
        QSignalSpy done(&calib(), &SVRCalibration::signalFinishedCalibration);
        // Index 2 is set so that its reset to 0 can be seen.
        transfer().setTargetCalibIdx(2);
        if (file)
            QVERIFY(calib().readCalibrationFile(path));
        else
            calib().setupCalibration(EVRCalibrationType::OPEN);
        // The signal is emitted directly, and the checks right after it run without waiting, so
        // the clearing happens inside the emit.
        emit ZData::DM::TcpLink::instance().signalClosed();
        QCOMPARE(int(calib().getCalibratingType()), 0);
        QCOMPARE(int(transfer().getTargetCalibIdx()), 0);
        QCOMPARE(current().getRange().points, quint16(0));
        QCOMPARE(calib().getFactoryCalibData()->getRange().points, quint16(0));
        // 300 ms give any late type or finish signal, or any take-over command, time to appear.
        QTest::qWait(300);
        QCOMPARE(types.count(), 0);
        QCOMPARE(done.count(), 0);
        QCOMPARE(_device->countOf(ACTIVE_VCO), 8); // the start-up's only
        QCOMPARE(current().displayName(), QStringLiteral("none"));
    }

    // Unplugged during a write: re-attached, the autosave is restored and a new write sends all 36
    // commands.
    void unplugDuringWrite()
    {
        QVERIFY(startDevice());
        QVERIFY(calibrateFull());
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        QObject context;
        // The write is cut on the third VCO write; the test then waits for the transfer to go
        // idle, whichever way the write ended.
        connect(_device.get(), &TolvexTest::SimulatedInstrument::signalFrameReceived, &context,
                [&](const TolvexTest::ReceivedFrame& f) {
                    // Not from inside the instrument's own read handler.
                    if (f.command == WRITE_VCO && _device->countOf(WRITE_VCO) == 3)
                        QMetaObject::invokeMethod(_device.get(), [this] { _device->hangUp(); }, Qt::QueuedConnection);
                });
        transfer().setTargetCalibIdx(1);
        transfer().initSendCalibData();
        QTRY_VERIFY(!transfer().isBusy());
        context.disconnect();

        QSignalSpy done(&calib(), &SVRCalibration::signalFinishedCalibration);
        // reattach keeps slot 1 as the old instrument held it, and the new start-up restores the
        // autosave, named autosave.cbinx.
        QVERIFY(reattach());
        QTRY_VERIFY(int(current().getCalibrationType()) == 7 && !transfer().isBusy() && !done.isEmpty());
        QCOMPARE(current().displayName(), QStringLiteral("autosave.cbinx"));
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        const int from = _device->frames().size();
        transfer().setTargetCalibIdx(1);
        QVERIFY(runTransfer([this] { transfer().initSendCalibData(); }, SIGNAL(signalFinishedSendCalibData())));
        int sent = 0;
        for (int i = from; i < _device->frames().size(); ++i)
            sent += isSlotCommand(_device->frames().at(i).command) ? 1 : 0;
        // 36 = 1 range write + 8 VCO writes + 27 data writes, the same as in writeAndReadBack.
        QCOMPARE(sent, 36);
        // Slot 1 now holds all 1000 points.
        QCOMPARE(_slots->slot(1).points, qint64(1000));
    }

    // The range match follows the scan range; the bandwidth index outlives a class switch.
    void rangeMatchAndBandwidth()
    {
        QVERIFY(startDevice());
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        // The current record's range is set to 1000-3000 MHz with 1000 points, which each case is
        // matched against.
        current().initRange(1000000000ull, 3000000000ull, 1000);
        VR::DS::VRRangeSliced* range = ds().getScanRange();
        QSignalSpy updated(&calib(), &SVRCalibration::signalUpdatedRangeMatches);
        struct Case
        {
            double start, stop;
            int match;
        };
        // Expected matches: 1 for the equal range, 2 for a range inside it, 3 for one reaching
        // below its start.
        for (const Case& c : {Case{1e9, 3e9, 1}, Case{1.5e9, 2.5e9, 2}, Case{0.5e9, 2e9, 3}}) {
            const int before = updated.count();
            // The stop is first set 1 MHz past its target, so the final call, the only one passing
            // true, always changes the stop.
            range->setStart(ZCommon::TFrequency::fromHz(c.start), false);
            range->setStop(ZCommon::TFrequency::fromHz(c.stop + 1e6), false);
            range->setStop(ZCommon::TFrequency::fromHz(c.stop), true);
            QVERIFY(updated.count() > before);
            QCOMPARE(int(current().getRange().getRangeMatch()), c.match);
        }

        calib().setBandwidthIdx(2);
        // Switching to another class and back must keep the bandwidth index at 2.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QCOMPARE(int(calib().getBandwidthIdx()), 2);
        // The calibration service is process-wide, so the index is put back to 0 for later tests.
        calib().setBandwidthIdx(0);
    }
};

TOLVEX_TEST_MAIN(TestVRCalibProcedure)
#include "tst_vrcalibprocedure.moc"
