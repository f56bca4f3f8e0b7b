// VR calibration files, store and kits on disk: the .cbinx layout byte by byte, read-back, the older
// .cbin, every refusal with its box (foreign, damaged, unsupported), refused saves that touch
// nothing, the calibration table and device directories, and the kit files.

#include "core/common/modules/path.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/VR/cal/vrcalibadjust.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibformatter.h"
#include "core/services/VR/cal/vrcalibstore.h"
#include "tests/support/catalogue.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace ZData::VR::CAL;
using cf = std::complex<float>;

namespace {

// Yields an empty array when the file cannot be opened, so a missing file and an empty file read
// back the same.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY inside this void helper can only return from the helper. A failed open therefore does
// not stop the calling test at this point.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Produces the 4-byte little-endian form used for every count and length in the file layouts
// tested here.
QByteArray u32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// Builds a string field the way the tests expect it stored: a u32 byte count (two per character),
// then each UTF-16 unit low byte first. "CBINX" becomes 4 + 10 = 14 bytes, which is why
// good.mid(14) skips exactly that field.
QByteArray text(const QString& s)
{
    QByteArray b = u32(quint32(s.size() * 2));
    for (const QChar c : s) {
        b += char(c.unicode() & 0xFF);
        b += char(c.unicode() >> 8);
    }
    return b;
}

// Little-endian 8-byte form, used to overwrite the 64-bit range start at offset 60.
QByteArray le64(qint64 v)
{
    QByteArray b(8, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// bytes with the float at offset replaced by value.
QByteArray withFloat(QByteArray bytes, int offset, float value)
{
    // The float's raw bits are copied rather than converted, so NaN and infinity reach the file
    // exactly as produced. Replacing 4 bytes with 4 bytes keeps the file size unchanged.
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    QByteArray b(4, 0);
    qToLittleEndian(bits, b.data());
    bytes.replace(offset, 4, b);
    return bytes;
}

// Bandwidth 1, mask 7, 1e9–3e9, 3 points, OPEN 1, SHORT -1, LOAD 0 at entries 0–2 (the rest 0),
// LO[i] = i % 100, RF[i] = -(i % 50).
VRCalibData* sample()
{
    // The caller owns the result; every user wraps it in a unique_ptr. The LOAD values are never
    // set, so they stay zero.
    auto* data = new VRCalibData();
    data->setBandwidthIdx(1);
    data->setCalibrationType(EVRCalibrationType::FULL);
    // Three points from 1 GHz to 3 GHz give a step of 1 GHz, which readBack checks.
    data->initRange(1000000000ull, 3000000000ull, 3);
    for (int i = 0; i < 3; ++i) {
        data->setStandardValue(EVRCalibrationType::OPEN, i, cf(1, 0));
        data->setStandardValue(EVRCalibrationType::SHORT, i, cf(-1, 0));
    }
    // Both VCO tables are filled over the whole capacity, not just the three range points, so the
    // read-back comparison covers every stored byte.
    for (int i = 0; i < VRCalibVCO::POINTS_CAPACITY; ++i) {
        data->getVCO().getTable(VRCalibVCO::EVCOType::LO)[i] = qint8(i % 100);
        data->getVCO().getTable(VRCalibVCO::EVCOType::RF)[i] = qint8(-(i % 50));
    }
    return data;
}

const char kKitLines[] = "Short:\n"
                         "  L0 (E-12) H: 0\n"
                         "  L1 (E-24) H: 0\n"
                         "  L2 (E-33) H: 0\n"
                         "  L3 (E-42) H: 0\n"
                         "  Offset delay (ps): 0\n"
                         "Open:\n"
                         "  C0 (E-15) F: 0\n"
                         "  C1 (E-27) F: 0\n"
                         "  C2 (E-36) F: 0\n"
                         "  C3 (E-45) F: 0\n"
                         "  Offset delay (ps): 0\n"
                         "Load:\n"
                         "  Resistance (Ohm): 50\n"
                         "  Inductance (E-12) H: 0\n"
                         "  Offset delay (ps): 0\n";

} // namespace

class TestVRCalibFiles : public QObject
{
    Q_OBJECT

private:
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // _store is declared before _adjust, so it is destroyed after it. _adjust is built from
    // _store.get() and may outlive nothing it points to.
    std::unique_ptr<VRCalibStore> _store;
    std::unique_ptr<VRCalibAdjust> _adjust;
    QString _dir;

    // Joins a bare name onto the per-run test directory made in initTestCase.
    QString path(const QString& name) const { return _dir + QLatin1Char('/') + name; }

    // The sample saved as .cbinx (no kit), its bytes.
    QByteArray savedSample()
    {
        // Each call saves the file again instead of caching it, so a test that overwrites
        // sample.cbinx or edits the bytes cannot affect the next test.
        std::unique_ptr<VRCalibData> data(sample());
        VRCalibFormatter formatter;
        // Returns an empty array on a refused save, which readBack turns into a clear failure.
        if (!formatter.save(path(QStringLiteral("sample.cbinx")), data.get(), nullptr))
            return QByteArray();
        return readAll(path(QStringLiteral("sample.cbinx")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // "1-2-3" is the device ID that loaded files are checked against. The device-mismatch
        // boxes quote it back.
        ZData::MDevice::instance().deviceInfo().setId(QStringLiteral("1-2-3"));
        // The module name here must match the module string the formatter writes and expects.
        _store.reset(new VRCalibStore(QStringLiteral("VNA_VR")));
        _adjust.reset(new VRCalibAdjust(_store.get()));
        // Every file the formatter tests write lives in this directory.
        _dir = TolvexTest::testRoot() + QStringLiteral("/files");
        QVERIFY(QDir().mkpath(_dir));
    }

    void cbinxLayout()
    {
        const QByteArray bytes = savedSample();
        // The size and digest pin the whole file. The comparisons below only show which fields sit
        // where when one of them changes.
        QCOMPARE(bytes.size(), 30596);
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
                 QByteArray("1b7b4c523396c8fd727a6157de9550c3f5e6842f1b7915b988928fd3c34683c6"));
        // The first 58 bytes are the four text() fields. By size they are the format (14 bytes),
        // the module (16), the version (14) and the device ID (14), ending at 14 + 16 + 14 + 14 =
        // 58.
        QCOMPARE(bytes.mid(0, 58), QByteArray::fromHex("0A000000430042004900 4E005800 0C000000 56004E00 41005F00"
                                                       "56005200 0A000000 31002E00 30002E00 3000 0A000000 31002D00"
                                                       "32002D00 3300"));
        // The data starts at offset 58. The band index comes first, then the mask at 59, the
        // 64-bit start at 60, the stop at 68, and a 16-bit point count at 76.
        QCOMPARE(bytes.mid(58, 20), QByteArray::fromHex("0107 00CA9A3B00000000 005ED0B200000000 0300"));
        // With no kit, the trailer is a text() field of length zero, four zero bytes.
        QCOMPARE(bytes.right(4), QByteArray::fromHex("00000000"));
    }

    void kitNameTrailer()
    {
        // The kit must sit in the standards directory, because only its base name is written into
        // the calibration file.
        const QString kit_path = _adjust->getStandardsDir() + QStringLiteral("/lab_kit.yaml");
        QVERIFY(_adjust->createCalibKitFile(kit_path));
        QVERIFY(_adjust->loadCalibKitFile(kit_path));
        std::unique_ptr<VRCalibData> data(sample());
        VRCalibFormatter formatter;
        QVERIFY(formatter.save(path(QStringLiteral("kit.cbinx")), data.get(), _adjust->getCalibKit()));
        const QByteArray bytes = readAll(path(QStringLiteral("kit.cbinx")));
        // 30596 - 4 + 18: the empty trailer is replaced by "lab_kit" as 4 + 7 × 2 bytes.
        QCOMPARE(bytes.size(), 30610);
        QCOMPARE(bytes.right(18), QByteArray::fromHex("0E0000006C0061006200 5F006B0069007400"));
        std::unique_ptr<VRCalibData> back(formatter.load(path(QStringLiteral("kit.cbinx"))));
        QVERIFY(back);
        // The name comes back without the directory or the .yaml suffix.
        QCOMPARE(back->getCalibKitName(), QStringLiteral("lab_kit"));
        QTest::ignoreMessage(QtWarningMsg, "VRCalibAdjust >> failed to load calib kit file");
        QVERIFY(!_adjust->loadCalibKitFile(QString())); // an empty path switches the kit off
    }

    void readBack()
    {
        QVERIFY(!savedSample().isEmpty());
        VRCalibFormatter formatter;
        std::unique_ptr<VRCalibData> back(formatter.load(path(QStringLiteral("sample.cbinx"))));
        QVERIFY(back);
        std::unique_ptr<VRCalibData> want(sample());
        QCOMPARE(int(back->getBandwidthIdx()), 1);
        // The FULL type set in sample() is stored and read back as the mask value 7.
        QCOMPARE(back->getCalibrationType(), quint8(7));
        QCOMPARE(back->getRange().getStart(), quint64(1000000000));
        QCOMPARE(back->getRange().getStop(), quint64(3000000000));
        QCOMPARE(int(back->getRange().getPoints()), 3);
        QCOMPARE(back->getRange().getStep(), quint64(1000000000));
        for (const EVRCalibrationType t : {EVRCalibrationType::OPEN, EVRCalibrationType::SHORT, EVRCalibrationType::LOAD})
            QVERIFY(std::equal(back->getStandardData(t), back->getStandardData(t) + 1000, want->getStandardData(t)));
        for (const VRCalibVCO::EVCOType t : {VRCalibVCO::EVCOType::LO, VRCalibVCO::EVCOType::RF})
            QVERIFY(std::equal(back->getVCO().getTable(t), back->getVCO().getTable(t) + VRCalibVCO::POINTS_CAPACITY,
                               want->getVCO().getTable(t)));
        QCOMPARE(back->getCalibKitName(), QString(""));
        QCOMPARE(back->displayName(), QStringLiteral("sample.cbinx"));
        // A file load reports slot -1.
        QCOMPARE(back->getLoadedSlot(), -1);
    }

    void oldFormatLoads()
    {
        const QByteArray cbinx = savedSample();
        // The .cbin body: the .cbinx one without the three leading strings and the kit name.
        const QByteArray cbin = cbinx.mid(44, cbinx.size() - 44 - 4);
        QCOMPARE(cbin.size(), 30548);
        writeAll(path(QStringLiteral("old.cbin")), cbin);
        VRCalibFormatter formatter;
        std::unique_ptr<VRCalibData> back(formatter.load(path(QStringLiteral("old.cbin"))));
        QVERIFY(back);
        QCOMPARE(back->getCalibrationType(), quint8(7));
        QCOMPARE(int(back->getRange().getPoints()), 3);
        // Entry 2 is the last range point. It checks that the older body keeps the same entry
        // offsets after the header shift.
        QCOMPARE(back->getStandardData(EVRCalibrationType::SHORT)[2], cf(-1, 0));
        QVERIFY(back->getCalibKitName().isEmpty());
        QCOMPARE(back->displayName(), QStringLiteral("old.cbin"));
    }

    void refusedLoads_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("box");
        const QByteArray good = savedSample();
        // Everything after the device ID, trailer included. Rows prepend their own header to it.
        const QByteArray body = good.mid(58);
        QByteArray too_many = good;
        // The point count at 76–77 is little-endian, so 0xE9, 0x03 is 0x03E9 = 1001, one more than
        // the 1000 entries compared in readBack.
        too_many[76] = char(0xE9); // 1001 points
        too_many[77] = char(0x03);
        const QString damaged = QStringLiteral("calibration file is damaged or incomplete: %1");
        // The header is rebuilt field by field, so only the device ID differs from a good file.
        QTest::newRow("other device") << "dev.cbinx"
                                      << text("CBINX") + text("VNA_VR") + text("1.0.0") + text("9-9-9") + body
                                      << "given calibration file cannot be loaded because it was saved for another "
                                         "device (device ID mismatch):\nDevice ID: 1-2-3\nFile device ID: 9-9-9";
        // The lowercase format string has the same length as the original, so good.mid(14) still
        // lines up with the next field. This shows the format check is case-sensitive.
        QTest::newRow("format") << "fmt.cbinx" << text("cbinx") + good.mid(14)
                                << "wrong file format. This calib file cannot be loaded:\nTarget format: CBINX\nFile "
                                   "format: cbinx";
        // good.mid(30) drops the first two fields (14 + 16 bytes). The version and device ID stay
        // as saved.
        QTest::newRow("module") << "pr.cbinx" << text("CBINX") + text("VNA_PR") + good.mid(30)
                                << "wrong file module. This calib file cannot be loaded:\nTarget module: VNA_VR\nFile "
                                   "module: VNA_PR";
        // The bytes are a valid file. Only the upper-case suffix is refused, so suffix matching is
        // case-sensitive.
        QTest::newRow("suffix case") << "calib.CBINX" << good
                                     << "cannot load calib data using unsupported file format: %1";
        QTest::newRow("cut after 1000 bytes") << "cut.cbinx" << good.left(1000) << damaged;
        // 20 bytes ends inside the module field, which runs to byte 30.
        QTest::newRow("cut in the header") << "short.cbinx" << good.left(20) << damaged;
        // Dropping the 4-byte trailer makes a file that would otherwise be complete count as
        // damaged. The trailer is required in .cbinx.
        QTest::newRow("no kit name") << "nokit.cbinx" << good.left(good.size() - 4) << damaged;
        QTest::newRow("1001 points") << "many.cbinx" << too_many << damaged;
        // Offset 78 is the first entry's OPEN real part. Each entry is 24 bytes: OPEN, SHORT and
        // LOAD as two floats each.
        QTest::newRow("OPEN 0 real not a number") << "nan.cbinx" << withFloat(good, 78, std::nanf("")) << damaged;
        QTest::newRow("LOAD 2 imaginary infinite")
            << "inf.cbinx" << withFloat(good, 78 + 2 * 24 + 20, -std::numeric_limits<float>::infinity()) << damaged;
        QByteArray reversed = good;
        reversed.replace(60, 8, le64(3000000001ll)); // start above the stop of 3 GHz
        QTest::newRow("start above stop") << "reversed.cbinx" << reversed << damaged;
        // The older layout starts with the device ID and has no trailer, hence body minus 4 bytes.
        QTest::newRow("old, other device") << "dev.cbin" << text("9-9-9") + body.left(body.size() - 4)
                                           << "given calibration file cannot be loaded because it was saved for "
                                              "another device (device ID mismatch):\nDevice ID: 1-2-3\nFile device "
                                              "ID: 9-9-9";
        // With empty bytes, refusedLoads writes nothing, so the file does not exist.
        QTest::newRow("missing") << "missing.cbinx" << QByteArray()
                                 << "cannot open given file to load calibration data: %1.\nPlease, check its path and "
                                    "try again.";
    }

    void refusedLoads()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, box);
        const QString file_path = path(file);
        // An empty byte array means "leave the path absent". Every other row writes its bytes
        // first.
        if (!bytes.isEmpty())
            writeAll(file_path, bytes);
        TolvexTest::RecordingBoxPresenter boxes;
        VRCalibFormatter formatter;
        QVERIFY(formatter.load(file_path) == nullptr);
        // Each refusal must raise exactly one box, not one per failed check.
        QCOMPARE(boxes.count(), 1);
        // Boxes holding "%1" expect the full file path in its place. The others must match word
        // for word.
        QCOMPARE(boxes.last().text, box.contains(QLatin1String("%1")) ? box.arg(file_path) : box);
    }

    // Entries past the range's points are never read as measured: a value there that is not a
    // number does not refuse the file.
    void nonFiniteBeyondRangeLoads()
    {
        // 78 + 3 × 24 is entry 3's OPEN real part, the first entry past the 3 points.
        writeAll(path(QStringLiteral("beyond.cbinx")), withFloat(savedSample(), 78 + 3 * 24, std::nanf("")));
        VRCalibFormatter formatter;
        std::unique_ptr<VRCalibData> back(formatter.load(path(QStringLiteral("beyond.cbinx"))));
        QVERIFY(back);
        QCOMPARE(back->getRange().points, quint16(3));
        QCOMPARE(back->getStandardData(EVRCalibrationType::OPEN)[2], cf(1, 0));
        // The value is loaded unchanged, not cleared.
        QVERIFY(std::isnan(back->getStandardData(EVRCalibrationType::OPEN)[3].real()));
    }

    void maskKeptAsStored()
    {
        QByteArray bytes = savedSample();
        // Byte 59 is the mask. 0x83 is 131, the value the warning pattern below expects.
        bytes[59] = char(0x83);
        writeAll(path(QStringLiteral("mask.cbinx")), bytes);
        VRCalibFormatter formatter;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^EnumPrinter >> .*: 131$")));
        std::unique_ptr<VRCalibData> back(formatter.load(path(QStringLiteral("mask.cbinx"))));
        QVERIFY(back);
        // The unknown mask bits are kept as stored rather than cut down to known types.
        QCOMPARE(back->getCalibrationType(), quint8(0x83));
    }

    void refusedSaveTouchesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("box");
        QTest::newRow("txt") << "x.txt" << "cannot save calib data using unsupported file format: %1";
        // For the older suffix the box names the suffix itself rather than the path, so this row
        // has no "%1".
        QTest::newRow("old format") << "x.cbin" << "cannot save calib data using unsupported file format: cbin";
        QTest::newRow("upper case") << "x.CBINX" << "cannot save calib data using unsupported file format: %1";
        // The subdirectory is never created, so the save cannot open its target.
        QTest::newRow("no directory") << "nodir/x.cbinx"
                                      << "failed to create calib file at: %1.\nPlease, check its path and try again.";
    }

    void refusedSaveTouchesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, box);
        const QString file_path = path(file);
        std::unique_ptr<VRCalibData> data(sample());
        VRCalibFormatter formatter;
        // Each name is tried twice: once with no file at the target and once over an existing one.
        // A refused save must neither create nor overwrite.
        for (const bool existing : {false, true}) {
            // Clears leftovers from the previous pass or row, so the count below sees only this
            // attempt.
            for (const QString& old : QDir(_dir).entryList(QStringList{QStringLiteral("x.*")}, QDir::Files))
                QFile::remove(path(old));
            // A file cannot be pre-written inside the missing directory, so that row only runs the
            // no-file case.
            const bool kept = existing && !file.contains(QLatin1Char('/'));
            if (kept)
                writeAll(file_path, "keep me");
            TolvexTest::RecordingBoxPresenter boxes;
            QVERIFY(!formatter.save(file_path, data.get(), nullptr));
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, box.contains(QLatin1String("%1")) ? box.arg(file_path) : box);
            if (kept)
                QCOMPARE(readAll(file_path), QByteArray("keep me"));
            else
                QVERIFY(!QFile::exists(file_path));
            // The count also catches any other x.* file the refused save might have left beside
            // the target.
            QCOMPARE(QDir(_dir).entryList(QStringList{QStringLiteral("x.*")}, QDir::Files).size(), kept ? 1 : 0);
        }
    }

    // ---- store ----

    void storeTableAndDeviceDir()
    {
        // The store puts its files under the app data directory in calibs/<module>.
        const QString calibs = TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_VR");
        QCOMPARE(_store->getCalibsDir(), calibs);
        QVERIFY(Utility::Path::isExistingDir(calibs));
        VRCalibStore fresh(QStringLiteral("VNA_VR"));
        // A store has no table until initTable is called. Device-directory queries return empty
        // before initDeviceDir.
        QVERIFY(fresh.getCalibTable() == nullptr);
        QVERIFY(fresh.getCalibDeviceDir().isEmpty());
        fresh.initTable();
        QVERIFY(fresh.getCalibTable() != nullptr);
        // A new table file holds just this description line.
        QCOMPARE(readAll(calibs + QStringLiteral("/calib_table.yaml")),
                 QByteArray("desc: device_id = path of last used calib file\n"));

        TolvexTest::MessageCapture messages;
        QVERIFY(fresh.initDeviceDir(QStringLiteral("1-2-3")));
        QVERIFY(Utility::Path::isExistingDir(calibs + QStringLiteral("/1-2-3")));
        // Creating the device directory logs an info message naming CALIB_<device id>.
        QVERIFY(messages.texts(QtInfoMsg).join(QLatin1Char('\n')).contains(QStringLiteral("CALIB_1-2-3")));
        QCOMPARE(fresh.getCalibDeviceDir(), calibs + QStringLiteral("/1-2-3"));
        // The autosave file lives in the device directory.
        QCOMPARE(fresh.getAutosavePath(), calibs + QStringLiteral("/1-2-3/autosave.cbinx"));

        QVERIFY(fresh.setLastUsedCalibFile(QStringLiteral("1-2-3"), QStringLiteral("/x/a.cbinx")));
        // A second store reading the same file proves setLastUsedCalibFile writes to disk, not
        // only to memory.
        VRCalibStore later(QStringLiteral("VNA_VR"));
        later.initTable();
        QCOMPARE(later.getLastUsedCalibFile(QStringLiteral("1-2-3")), QStringLiteral("/x/a.cbinx"));
    }

    void brokenTableIsKeptAside()
    {
        // A separate module name keeps the broken table away from the VNA_VR table other tests
        // use.
        VRCalibStore store(QStringLiteral("VNA_VR_BROKEN"));
        const QString table = store.getCalibTablePath();
        writeAll(table, "1-2-3: [unclosed\n");
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^ZSettings >> ")));
        store.initTable();
        const QStringList aside = QDir(store.getCalibsDir())
                                      .entryList(QStringList{QStringLiteral("calib_table.yaml.rejected-*")}, QDir::Files);
        // The unreadable table is renamed aside once, with its bytes intact, and a fresh table
        // takes its place.
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readAll(store.getCalibsDir() + QLatin1Char('/') + aside.first()), QByteArray("1-2-3: [unclosed\n"));
        QCOMPARE(readAll(table), QByteArray("desc: device_id = path of last used calib file\n"));
        // After the reset, writes go to the new table as usual.
        QVERIFY(store.setLastUsedCalibFile(QStringLiteral("1-2-3"), QStringLiteral("/y.cbinx")));
        QVERIFY(readAll(table).contains("1-2-3: /y.cbinx"));
    }

    // ---- kits ----

    void newKitFileIsIdeal()
    {
        const QString kit_path = path(QStringLiteral("new.yaml"));
        const TVRCalibKit* in_use = _adjust->getCalibKit();
        QVERIFY(_adjust->createCalibKitFile(kit_path));
        // A new kit file lists all three standards with zero values except the 50 Ohm load.
        QCOMPARE(readAll(kit_path), QByteArray(kKitLines));
        // Creating a kit file does not load it or change the kit in use.
        QCOMPARE(_adjust->getCalibKit(), in_use);
        QCOMPARE(_adjust->getStandardsDir(), _store->getCalibsDir() + QStringLiteral("/standards"));
    }

    void kitValues_data()
    {
        QTest::addColumn<QByteArray>("yaml");
        QTest::addColumn<double>("short_l1");
        QTest::addColumn<double>("open_delay");
        QTest::addColumn<double>("load_r");
        QTest::addColumn<QString>("warning");
        // Each label's exponent scales the value: 1 at (E-24) becomes 1e-24, and 100 ps becomes
        // 1e-10 s. Keys that are absent read as 0.
        QTest::newRow("scaled") << QByteArray("Short:\n  L1 (E-24) H: 1\nOpen:\n  Offset delay (ps): 100\n")
                                << 1e-24 << 1e-10 << 0.0 << QString();
        QTest::newRow("load only") << QByteArray("Load:\n  Resistance (Ohm): 50\n") << 0.0 << 0.0 << 50.0 << QString();
        // "abc" is read as 0 with a warning. A scalar "Load: 7" in place of a map leaves the load
        // resistance at 0.
        QTest::newRow("not a number") << QByteArray("Short:\n  L1 (E-24) H: abc\nLoad: 7\n") << 0.0 << 0.0 << 0.0
                                      << QStringLiteral("TVRCalibKit >> Short / L1 (E-24) H: \"abc\" is not a number, "
                                                        "read as 0");
        // "inf" is treated like text that is not a number: warned about and read as 0.
        QTest::newRow("not finite") << QByteArray("Open:\n  Offset delay (ps): inf\nLoad:\n  Resistance (Ohm): 50\n")
                                    << 0.0 << 0.0 << 50.0
                                    << QStringLiteral("TVRCalibKit >> Open / Offset delay (ps): \"inf\" is not a "
                                                      "number, read as 0");
    }

    void kitValues()
    {
        QFETCH(QByteArray, yaml);
        QFETCH(double, short_l1);
        QFETCH(double, open_delay);
        QFETCH(double, load_r);
        QFETCH(QString, warning);
        // Written into the standards directory, because loadLocalCalibKitFile takes only the base
        // name.
        const QString kit_path = _adjust->getStandardsDir() + QStringLiteral("/values.yaml");
        writeAll(kit_path, yaml);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QVERIFY(_adjust->loadLocalCalibKitFile(QStringLiteral("values")));
        const TVRCalibKit* kit = _adjust->getCalibKit();
        QVERIFY(kit);
        QCOMPARE(kit->short_l1, short_l1);
        QCOMPARE(kit->open_offset_delay, open_delay);
        QCOMPARE(kit->load_resistance, load_r);
        // The kit remembers the full path it was read from.
        QCOMPARE(kit->getFilePath(), kit_path);
        QVERIFY(_adjust->isCalibKitLoaded());
    }

    void kitRefusals()
    {
        const QString good = path(QStringLiteral("good.yaml"));
        writeAll(good, "Load:\n  Resistance (Ohm): 50\n");
        const QString broken = path(QStringLiteral("broken.yaml"));
        writeAll(broken, "Short: [");
        // Counts every kit load attempt made below.
        QSignalSpy loaded(_adjust.get(), &VRCalibAdjust::signalLoadedNewStandards);

        QVERIFY(_adjust->loadCalibKitFile(good));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^ZSettings >> ")));
        QTest::ignoreMessage(QtWarningMsg, "VRCalibAdjust >> failed to load calib kit file");
        // A failed load drops the kit loaded just before it rather than keeping it.
        QVERIFY(!_adjust->loadCalibKitFile(broken));
        QVERIFY(!_adjust->isCalibKitLoaded());
        QVERIFY(_adjust->getCalibKit() == nullptr);

        // Names read from a calibration file stay inside the standards directory.
        writeAll(_adjust->getStandardsDir() + QStringLiteral("/../x.yaml"), "Load:\n  Resistance (Ohm): 50\n");
        // "../x" fails although ../x.yaml exists, so the refusal comes from the name rule and not
        // from a missing file.
        for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(".."), QString()}) {
            QVERIFY(_adjust->loadCalibKitFile(good));
            QTest::ignoreMessage(QtWarningMsg, "VRCalibAdjust >> failed to load calib kit file");
            QVERIFY(!_adjust->loadLocalCalibKitFile(name));
            QVERIFY(!_adjust->isCalibKitLoaded());
        }
        // 1 + 1 + 4 × 2 = 10: each load call emits the signal once, failed calls included.
        QCOMPARE(loaded.count(), 10);
        // An empty path cannot be created.
        QVERIFY(!_adjust->createCalibKitFile(QString()));
    }
};

TOLVEX_TEST_MAIN(TestVRCalibFiles)
#include "tst_vrcalibfiles.moc"
