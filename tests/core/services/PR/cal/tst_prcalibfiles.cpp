// PR calibration files, store and kits on disk: the .cbinx layout byte by byte, crafted and damaged
// files, the older .cbin, every refusal with its box, the calibration table and the kit files.

#include "core/common/modules/path.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibformatter.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtEndian>

#include <cstring>
#include <limits>
#include <memory>

using namespace ZData::PR::CAL;
using cf = std::complex<float>;

namespace {

// A file that cannot be opened yields an empty array, so missing files compare as empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening WriteOnly truncates any existing file before the bytes are written.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Little-endian field writers, independent of QDataStream.
QByteArray u32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray i64(qint64 v)
{
    QByteArray b(8, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray i16(qint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
// The float's bit pattern is copied as is, so NaN and infinity reach the file exactly as chosen.
QByteArray f32(float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}
QByteArray text(const QString& s)
{
    // The length prefix counts bytes (two per UTF-16 unit), followed by each unit as little-endian
    // 16 bits. "VNA_PR" therefore takes 4 + 12 = 16 bytes, and "1.0.0" takes 4 + 10 = 14.
    QByteArray b = u32(quint32(s.size() * 2));
    for (const QChar c : s)
        b += i16(qint16(c.unicode()));
    return b;
}

// A .cbin body (after the header strings): bandwidth, mask, ranges, standards, VCO pairs.
QByteArray body(qint8 bandwidth, qint8 mask, qint16 points0, qint16 points1)
{
    // The body size is 2 bytes, plus two 18-byte range records, plus 1000 x 4 x 8 = 32000 standard
    // bytes, plus 3257 x 2 = 6514 VCO bytes, for 38552 in all.
    QByteArray b;
    b += char(bandwidth);
    b += char(mask);
    b += i64(1000000000) + i64(3000000000) + i16(points0);
    b += i64(2000000000) + i64(2500000000) + i16(points1);
    // Record i holds the four standards in order, each as (0.001 * i + s, -0.5 * s). For example,
    // standard 2 at index 999 is (2.999, -1.0).
    for (int i = 0; i < 1000; ++i)
        for (int s = 0; s < 4; ++s)
            b += f32(0.001f * i + s) + f32(-0.5f * s);
    // Each VCO point is one table 0 byte (i % 100) followed by one table 1 byte (-(i % 50)).
    for (int i = 0; i < 3257; ++i)
        b += char(i % 100) + QByteArray(1, char(-(i % 50)));
    return b;
}

QByteArray craftedCbinx(const QString& tag, const QString& module, const QString& device, const QString& kit,
                        qint16 points0 = 1000)
{
    // The four header strings come before the body: tag, module, version and device id. The body
    // has bandwidth 3, mask 15, range 0 with points0 points and range 1 with 300. The kit name
    // comes last.
    return text(tag) + text(module) + text(QStringLiteral("1.0.0")) + text(device) + body(3, 15, points0, 300)
        + text(kit);
}

// This is the exact text createCalibKitFile writes for a new kit, with every key present and
// default values.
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
                         "  Offset delay (ps): 0\n"
                         "Through:\n"
                         "  Offset delay (ps): 0\n";

} // namespace

class TestPRCalibFiles : public QObject
{
    Q_OBJECT

private:
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // Both objects are created once in initTestCase and shared by every slot. _adjust is built on
    // _store.
    std::unique_ptr<PRCalibStore> _store;
    std::unique_ptr<PRCalibAdjust> _adjust;
    QString _dir;

    QString path(const QString& name) const { return _dir + QLatin1Char('/') + name; }

    // The FULL mask and two ranges are set, and marker values go at the first and last positions
    // of the standards and the VCO tables so their byte offsets can be located. The caller owns
    // the returned object.
    static PRCalibData* sample()
    {
        auto* data = new PRCalibData();
        data->setBandwidthIdx(2);
        data->setCalibrationType(EPRCalibrationType::FULL);
        data->initRange(0, 1000000000ull, 3000000000ull, 1000);
        data->initRange(1, 2000000000ull, 2500000000ull, 300);
        data->setStandardValue(0, 0, cf(1.0f, -1.0f));
        data->setStandardValue(3, 999, cf(0.25f, 0.5f));
        data->getVCO().getTable(0)[0] = 7;
        data->getVCO().getTable(1)[3256] = -3;
        return data;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The device id is set before the store is built. Every crafted file and refusal text
        // below expects "1-2-3" as the device's own id.
        ZData::MDevice::instance().deviceInfo().setId(QStringLiteral("1-2-3"));
        _store.reset(new PRCalibStore(QStringLiteral("VNA_PR")));
        _adjust.reset(new PRCalibAdjust(_store.get()));
        _dir = TolvexTest::testRoot() + QStringLiteral("/files");
        QVERIFY(QDir().mkpath(_dir));
    }

    void cbinxLayout()
    {
        std::unique_ptr<PRCalibData> data(sample());
        PRCalibFormatter formatter;
        QVERIFY(formatter.save(path(QStringLiteral("a.cbinx")), data.get(), nullptr));
        const QByteArray bytes = readAll(path(QStringLiteral("a.cbinx")));
        // The header is 14 + 16 + 14 + 14 = 58 bytes, so the bandwidth sits at 58 and the mask at
        // 59. The ranges start at 60 and 78, the standards at 96 and the VCO bytes at 96 + 32000 =
        // 32096. An empty kit name adds 4 bytes, for 38610 + 4 = 38614 in all.
        QCOMPARE(bytes.size(), 38614);
        QCOMPARE(bytes.mid(0, 14), QByteArray::fromHex("0A000000430042004900 4E005800"));
        QCOMPARE(bytes.mid(14, 16), text(QStringLiteral("VNA_PR")));
        QCOMPARE(bytes.mid(30, 14), text(QStringLiteral("1.0.0")));
        QCOMPARE(bytes.mid(44, 14), QByteArray::fromHex("0A000000 31002D00 32002D00 3300"));
        QCOMPARE(int(bytes[58]), 2);
        QCOMPARE(int(bytes[59]), 15);
        QCOMPARE(bytes.mid(60, 18), i64(1000000000) + i64(3000000000) + i16(1000));
        QCOMPARE(bytes.mid(78, 18), i64(2000000000) + i64(2500000000) + i16(300));
        QCOMPARE(bytes.mid(96, 8), f32(1.0f) + f32(-1.0f));
        // Record 999 starts at 96 + 999 * 32, and standard 3 sits 24 bytes into it.
        QCOMPARE(bytes.mid(96 + 999 * 32 + 24, 8), f32(0.25f) + f32(0.5f));
        QCOMPARE(bytes.mid(32096, 2), QByteArray::fromHex("0700"));
        // Point 3256 is at 32096 + 2 * 3256 = 38608: table 0 holds 0 and table 1 holds -3, which
        // is 0xFD.
        QCOMPARE(bytes.mid(38608, 2), QByteArray::fromHex("00FD"));
        QCOMPARE(bytes.mid(38610), QByteArray::fromHex("00000000"));
        // Saving without a kit stores an empty string, not a null one, in the data.
        QCOMPARE(data->getCalibKitName(), QString(""));
    }

    void kitNameInFile_data()
    {
        QTest::addColumn<QString>("kit_file");
        QTest::addColumn<QString>("kit_name");
        QTest::addColumn<int>("size");
        // The kit name is the file name up to its first dot. "lab_kit" takes 4 + 14 bytes (38628
        // in all), and "lab" from "lab.v2.yaml" takes 4 + 6 bytes (38620 in all).
        QTest::newRow("plain") << QStringLiteral("lab_kit.yaml") << QStringLiteral("lab_kit") << 38628;
        QTest::newRow("dotted") << QStringLiteral("lab.v2.yaml") << QStringLiteral("lab") << 38620;
    }

    void kitNameInFile()
    {
        QFETCH(QString, kit_file);
        QFETCH(QString, kit_name);
        QFETCH(int, size);
        const QString kit_path = _adjust->getStandardsDir() + QLatin1Char('/') + kit_file;
        QVERIFY(_adjust->createCalibKitFile(kit_path));
        QVERIFY(_adjust->loadCalibKitFile(kit_path));
        std::unique_ptr<PRCalibData> data(sample());
        PRCalibFormatter formatter;
        QVERIFY(formatter.save(path(QStringLiteral("kit.cbinx")), data.get(), _adjust->getCalibKit()));
        const QByteArray bytes = readAll(path(QStringLiteral("kit.cbinx")));
        QCOMPARE(bytes.size(), size);
        QCOMPARE(bytes.mid(38610), text(kit_name));
    }

    // A file written elsewhere loads and, with the kit it names in use, saves back unchanged.
    void craftedFileRoundTrip()
    {
        // bench.yaml must exist in the standards directory so that the "bench" row can load it by
        // name. With the empty name no kit is loaded, and the save writes a zero-length name,
        // which is again what the crafted file holds.
        QVERIFY(_adjust->createCalibKitFile(_adjust->getStandardsDir() + QStringLiteral("/bench.yaml")));
        for (const QString& kit : {QString(), QStringLiteral("bench")}) {
            const QByteArray crafted = craftedCbinx(QStringLiteral("CBINX"), QStringLiteral("VNA_PR"),
                                                    QStringLiteral("1-2-3"), kit);
            writeAll(path(QStringLiteral("crafted.cbinx")), crafted);
            PRCalibFormatter formatter;
            std::unique_ptr<PRCalibData> data(formatter.load(path(QStringLiteral("crafted.cbinx"))));
            QVERIFY(data);
            QCOMPARE(data->displayName(), QStringLiteral("crafted.cbinx"));
            // 500000000 / 299 is integer division, matching range 1's span and its 300 points.
            QCOMPARE(data->getRange(1).step_hz, quint64(500000000 / 299));
            QCOMPARE(data->getCalibKitName(), kit);
            _adjust->loadLocalCalibKitFile(data->getCalibKitName());
            QCOMPARE(_adjust->isKitLoaded(), !kit.isEmpty());
            QVERIFY(formatter.save(path(QStringLiteral("back.cbinx")), data.get(), _adjust->getCalibKit()));
            QCOMPARE(readAll(path(QStringLiteral("back.cbinx"))), crafted);
        }
    }

    void oldFormat()
    {
        // The older .cbin is the device id followed by the body, with no tag, module, version or
        // kit name. Loading reports version 1.0.0 and an empty kit name.
        writeAll(path(QStringLiteral("old.cbin")), text(QStringLiteral("1-2-3")) + body(1, 7, 1000, 300));
        PRCalibFormatter formatter;
        std::unique_ptr<PRCalibData> data(formatter.load(path(QStringLiteral("old.cbin"))));
        QVERIFY(data);
        QCOMPARE(data->getVersion().toString(), QStringLiteral("1.0.0"));
        QVERIFY(data->getCalibKitName().isEmpty());
        QCOMPARE(int(data->getCalibrationType()), 7);
        // 2000000000 / 999 follows from range 0's 1000 points.
        QCOMPARE(data->getRange(0).step_hz, quint64(2000000000 / 999));
        QCOMPARE(data->getStandard(2)[999], cf(0.999f + 2, -1.0f));
        QCOMPARE(int(data->getVCO().getTable(1)[3256]), -(3256 % 50));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("box");

        // In refusals(), a %1 in the expected text is replaced by the full file path.
        const QString id = QStringLiteral("1-2-3");
        const QString cbinx = QStringLiteral("CBINX");
        const QString module = QStringLiteral("VNA_PR");
        const QByteArray good = craftedCbinx(cbinx, module, id, QString());
        QTest::newRow("other device") << "other.cbinx" << craftedCbinx(cbinx, module, QStringLiteral("9-9-9"), QString())
                                      << "given calibration file cannot be loaded because it was saved for another "
                                         "device (device ID mismatch):\nDevice ID: 1-2-3\nFile device ID: 9-9-9";
        // The tag check is case sensitive, so both "cbinx" and the older "CBIN" are refused as a
        // wrong format.
        QTest::newRow("lower-case tag") << "lower.cbinx" << craftedCbinx(QStringLiteral("cbinx"), module, id, QString())
                                        << "wrong file format. This calib file cannot be loaded:\nTarget format: "
                                           "CBINX\nFile format: cbinx";
        QTest::newRow("old tag") << "tag.cbinx" << craftedCbinx(QStringLiteral("CBIN"), module, id, QString())
                                 << "wrong file format. This calib file cannot be loaded:\nTarget format: CBINX\nFile "
                                    "format: CBIN";
        QTest::newRow("other module") << "module.cbinx" << craftedCbinx(cbinx, QStringLiteral("VNA_VR"), id, QString())
                                      << "wrong file module. This calib file cannot be loaded:\nTarget module: "
                                         "VNA_PR\nFile module: VNA_VR";
        // The suffix check is case sensitive too: "CBINX" counts as an unsupported format even
        // though the bytes are good.
        QTest::newRow("upper-case suffix") << "calib.CBINX" << good
                                           << "cannot load calib data using unsupported file format: CBINX";
        QTest::newRow("missing file") << "missing.cbinx" << QByteArray()
                                      << "cannot open given file to load calibration data: %1.\nPlease, check its "
                                         "path and try again.";
        QTest::newRow("cut after 1000 bytes") << "cut.cbinx" << good.left(1000)
                                              << "calibration file is damaged or incomplete: %1";
        // Dropping the last byte cuts into the 4-byte length of the empty kit name, so even the
        // trailing field must be whole.
        QTest::newRow("cut in the kit name") << "cutkit.cbinx" << good.left(good.size() - 1)
                                             << "calibration file is damaged or incomplete: %1";
        QTest::newRow("cut in the header") << "cuthead.cbinx" << good.left(20)
                                           << "calibration file is damaged or incomplete: %1";
        // Range 0 declaring 1001 points exceeds the 1000 entries per standard and is treated as
        // damage.
        QTest::newRow("range above 1000 points") << "big.cbinx" << craftedCbinx(cbinx, module, id, QString(), 1001)
                                                 << "calibration file is damaged or incomplete: %1";
        QTest::newRow("old file of another device")
            << "other.cbin" << text(QStringLiteral("9-9-9")) + body(1, 7, 10, 10)
            << "given calibration file cannot be loaded because it was saved for another device (device ID "
               "mismatch):\nDevice ID: 1-2-3\nFile device ID: 9-9-9";
        QTest::newRow("old file cut") << "cut.cbin" << (text(id) + body(1, 7, 10, 10)).left(5000)
                                      << "calibration file is damaged or incomplete: %1";
    }

    void refusals()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, box);
        const QString file_path = path(file);
        // An empty byte array writes nothing, so "missing.cbinx" stays absent on disk.
        if (!bytes.isEmpty())
            writeAll(file_path, bytes);
        TolvexTest::RecordingBoxPresenter boxes;
        PRCalibFormatter formatter;
        // Every refused load returns null and shows exactly one box.
        QVERIFY(formatter.load(file_path) == nullptr);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, box.contains(QLatin1String("%1")) ? box.arg(file_path) : box);
    }

    // A file the application saved, with one standard value patched (the older .cbin made of the same
    // bytes): a value that is not a number in a part the file declares, within its range's points,
    // makes the file damaged; past the points or in a part not declared it is read as stored, and an
    // unpatched file loads back bit for bit.
    void nonFiniteStandardValues_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("standard"); // -1: not patched
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("part"); // 0 real, 1 imaginary
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("loads");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        for (const QString& suffix : {QStringLiteral("cbinx"), QStringLiteral("cbin")}) {
            const QByteArray s = suffix.toLatin1();
            const auto row = [&s](const char* what) -> QTestData& { return QTest::newRow((s + ", " + what).constData()); };
            // The patched standard's index and its (re or im) part pick one float. Mask 7 declares
            // three parts and lacks THROUGH, mask 8 declares THROUGH alone, and mask 5 declares
            // OPEN and LOAD but not SHORT.
            row("not patched") << suffix << 15 << -1 << 0 << 0 << 0.0f << true;
            row("OPEN[0].re NaN") << suffix << 15 << 0 << 0 << 0 << nan << false;
            row("SHORT[500].im +inf") << suffix << 15 << 1 << 500 << 1 << inf << false;
            row("LOAD[999].re -inf") << suffix << 15 << 2 << 999 << 0 << -inf << false;
            row("THROUGH[299].im NaN") << suffix << 15 << 3 << 299 << 1 << nan << false;
            // Range 1 has 300 points (0 to 299), so index 300 lies past it and is not checked.
            row("THROUGH[300].re NaN, past its 300 points") << suffix << 15 << 3 << 300 << 0 << nan << true;
            row("THROUGH[0].re +inf, BASIC declared") << suffix << 7 << 3 << 0 << 0 << inf << true;
            row("OPEN[0].im -inf, THROUGH declared") << suffix << 8 << 0 << 0 << 1 << -inf << true;
            row("SHORT[10].re NaN, OPEN and LOAD declared") << suffix << 5 << 1 << 10 << 0 << nan << true;
            row("LOAD[10].re NaN, OPEN and LOAD declared") << suffix << 5 << 2 << 10 << 0 << nan << false;
        }
    }

    void nonFiniteStandardValues()
    {
        QFETCH(QString, suffix);
        QFETCH(int, mask);
        QFETCH(int, standard);
        QFETCH(int, index);
        QFETCH(int, part);
        QFETCH(float, value);
        QFETCH(bool, loads);
        std::unique_ptr<PRCalibData> data(sample());
        data->setCalibrationType(EPRCalibrationType(mask));
        // Every one of the 1000 records is filled with finite values, so only the patched float
        // can be non-finite.
        for (int i = 0; i < 1000; ++i)
            for (quint8 s = 0; s < 4; ++s)
                data->setStandardValue(s, i, cf(0.001f * i + s, -0.25f * s));
        PRCalibFormatter formatter;
        const QString saved = path(QStringLiteral("saved.cbinx"));
        QVERIFY(formatter.save(saved, data.get(), nullptr));
        QByteArray cbinx = readAll(saved);
        // The patch offset is 96 + 32 * index + 8 * standard + 4 * part. For example,
        // THROUGH[299].im is at 96 + 9568 + 24 + 4 = 9692.
        QCOMPARE(cbinx.size(), 38614);
        // Standards from byte 96: record i of four (re, im) pairs.
        if (standard >= 0)
            cbinx.replace(96 + 32 * index + 8 * standard + 4 * part, 4, f32(value));
        // The .cbin layout: the device id and the body, without the three leading strings and the kit name.
        const QByteArray bytes = suffix == QLatin1String("cbinx") ? cbinx : cbinx.mid(44, cbinx.size() - 44 - 4);
        const QString file_path = path(QStringLiteral("patched.") + suffix);
        writeAll(file_path, bytes);

        TolvexTest::RecordingBoxPresenter boxes;
        std::unique_ptr<PRCalibData> loaded(formatter.load(file_path));
        if (!loads) {
            QVERIFY(!loaded);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, QStringLiteral("calibration file is damaged or incomplete: %1").arg(file_path));
            return;
        }
        QVERIFY(loaded);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(int(loaded->getCalibrationType()), mask);
        // What was read is what the file holds: saved again it gives the same bytes.
        const QString back = path(QStringLiteral("back.cbinx"));
        QVERIFY(formatter.save(back, loaded.get(), nullptr));
        // A .cbin load is compared with the .cbinx bytes as well, since saving always writes
        // .cbinx with an empty kit name. A non-finite value that was accepted comes back with the
        // same bits.
        QCOMPARE(readAll(back), cbinx);
    }

    void refusedSaveTouchesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("box");
        // Suffixes other than cbinx are refused, including the older cbin, and a path in a missing
        // directory fails when the file is created.
        QTest::newRow("txt") << "x.txt" << "cannot save calib data using unsupported file format: txt";
        QTest::newRow("old format") << "x.cbin" << "cannot save calib data using unsupported file format: cbin";
        QTest::newRow("no directory") << "nodir/x.cbinx"
                                      << "failed to create calib file at: %1.\nPlease, check its path and try again.";
    }

    void refusedSaveTouchesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, box);
        const QString file_path = path(file);
        std::unique_ptr<PRCalibData> data(sample());
        PRCalibFormatter formatter;
        // Each row runs twice, without and then with a file already at the path. A path with a
        // directory part cannot hold one, so for it both passes expect no file.
        for (const bool existing : {false, true}) {
            // Files left by earlier rows or the previous pass are removed first, so the final
            // count sees only this pass.
            for (const QString& old : QDir(_dir).entryList(QStringList{QStringLiteral("x.*")}, QDir::Files))
                QFile::remove(path(old));
            if (existing && !file.contains(QLatin1Char('/')))
                writeAll(file_path, "keep me");
            TolvexTest::RecordingBoxPresenter boxes;
            QVERIFY(!formatter.save(file_path, data.get(), nullptr));
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, box.contains(QLatin1String("%1")) ? box.arg(file_path) : box);
            if (existing && !file.contains(QLatin1Char('/')))
                QCOMPARE(readAll(file_path), QByteArray("keep me"));
            else
                QVERIFY(!QFile::exists(file_path));
            // No temporary file stays behind either.
            const bool kept = existing && !file.contains(QLatin1Char('/'));
            QCOMPARE(QDir(_dir).entryList(QStringList{QStringLiteral("x.*")}, QDir::Files).size(), kept ? 1 : 0);
        }
    }

    // ---- store ----

    void storeTable()
    {
        // The table lives under the application data directory in calibs/<module>. The first init
        // writes only the description line.
        const QString calibs = TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_PR");
        QCOMPARE(_store->getCalibsDir(), calibs);
        QVERIFY(Utility::Path::isExistingDir(calibs));
        _store->initCalibTable();
        QCOMPARE(readAll(calibs + QStringLiteral("/calib_table.yaml")),
                 QByteArray("desc: device_id = path of last used calib file\n"));
        QVERIFY(_store->makeCalibDeviceDir(QStringLiteral("1-2-3")));
        QVERIFY(Utility::Path::isExistingDir(calibs + QStringLiteral("/1-2-3")));
        // The autosave file is autosave.cbinx inside the device's own directory.
        QCOMPARE(_store->getAutosavePath(), calibs + QStringLiteral("/1-2-3/autosave.cbinx"));

        QVERIFY(_store->setLastUsedCalibFile(QStringLiteral("1-2-3"), QStringLiteral("/x/a.cbinx")));
        // An empty path is written as a quoted "" entry, which the raw-text check below finds.
        QVERIFY(_store->setLastUsedCalibFile(QStringLiteral("4-5-6"), QString("")));
        // A later run keeps the entries.
        PRCalibStore later(QStringLiteral("VNA_PR"));
        later.initCalibTable();
        QCOMPARE(later.getLastUsedCalibFile(QStringLiteral("1-2-3")), QStringLiteral("/x/a.cbinx"));
        QVERIFY(readAll(later.getCalibTablePath()).contains("4-5-6: \"\""));
    }

    // A table that does not parse, or holds text that is not UTF-8, is kept aside untouched (never
    // rewritten with replacement characters); a new one takes its name.
    void brokenTableIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("unclosed") << QByteArray("1-2-3: [unclosed\n");
        QTest::newRow("Latin-1 path") << QByteArray("1-2-3: \"/home/user/M\xFCller: bench #2.cbinx\"\n");
    }
    void brokenTableIsKeptAside()
    {
        QFETCH(QByteArray, content);
        // A separate module name keeps the shared store's table untouched. Removing every
        // calib_table.yaml* first, including rejected copies from the previous row, leaves exactly
        // one copy set aside afterwards.
        PRCalibStore store(QStringLiteral("VNA_PR_BROKEN"));
        const QString table = store.getCalibTablePath();
        for (const QString& name : QDir(store.getCalibsDir()).entryList(QStringList{QStringLiteral("calib_table.yaml*")}))
            QFile::remove(store.getCalibsDir() + QLatin1Char('/') + name);
        writeAll(table, content);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^ZSettings >> ")));
        store.initCalibTable();
        const QStringList aside = QDir(store.getCalibsDir())
                                      .entryList(QStringList{QStringLiteral("calib_table.yaml.rejected-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        // The set-aside name ends with the date and time in the form yyyy-mm-dd_hh.mm.ss.
        QVERIFY(QRegularExpression(QStringLiteral("^calib_table\\.yaml\\.rejected-\\d{4}-\\d\\d-\\d\\d_\\d\\d\\.\\d\\d\\.\\d\\d$"))
                    .match(aside.first())
                    .hasMatch());
        QCOMPARE(readAll(store.getCalibsDir() + QLatin1Char('/') + aside.first()), content);
        // The first write after that creates a new table under the original name.
        QVERIFY(store.setLastUsedCalibFile(QStringLiteral("1-2-3"), QStringLiteral("/y.cbinx")));
        QVERIFY(readAll(table).contains("1-2-3: /y.cbinx"));
    }

    // ---- kits ----

    void newKitFile()
    {
        const QString kit_path = path(QStringLiteral("new.yaml"));
        // Creating a kit file does not change the kit in use, so the pointer stays the same.
        const TPRCalibKit* in_use = _adjust->getCalibKit();
        QVERIFY(_adjust->createCalibKitFile(kit_path));
        QCOMPARE(readAll(kit_path), QByteArray(kKitLines));
        QCOMPARE(_adjust->getCalibKit(), in_use);
        // A file in a missing directory cannot be written, so the create fails with a critical
        // log.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^ZSettings >> failed to write")));
        QVERIFY(!_adjust->createCalibKitFile(path(QStringLiteral("nodir/new.yaml"))));
    }

    void kitValues()
    {
        const QString kit_path = path(QStringLiteral("values.yaml"));
        // The file holds a lowercase "offset delay" key, an "abc" value and no Load group.
        writeAll(kit_path, "Short:\n  L0 (E-12) H: 12.5\n  offset delay (ps): 3\nOpen:\n  C0 (E-15) F: abc\n");
        TPRCalibKit kit;
        QVERIFY(kit.load(kit_path));
        // 12.5 in E-12 units becomes 1.25e-11. Keys are matched exactly, unparsable text and
        // missing groups leave 0, and saving converts back to the file's units.
        QCOMPARE(kit.short_l0, 1.25e-11);
        QCOMPARE(kit.short_offset_delay, 0.0); // keys match exactly
        QCOMPARE(kit.open_c0, 0.0);
        QCOMPARE(kit.load_resistance, 0.0); // no Load group
        QCOMPARE(kit.getFilePath(), kit_path);
        // Saved in the file's units.
        QVERIFY(kit.save(path(QStringLiteral("values2.yaml"))));
        QVERIFY(readAll(path(QStringLiteral("values2.yaml"))).contains("  L0 (E-12) H: 12.5\n"));
    }

    void kitInUse()
    {
        const QString good = path(QStringLiteral("good.yaml"));
        writeAll(good, "Load:\n  Resistance (Ohm): 50\n");
        const QString broken = path(QStringLiteral("broken.yaml"));
        writeAll(broken, "Short: [");
        // The four loads below (good, broken, good, missing) include two failures and yield four
        // signals. A failed load leaves no kit in use and a null kit pointer.
        QSignalSpy loaded(_adjust.get(), &PRCalibAdjust::signalLoadedNewStandards);

        QVERIFY(_adjust->loadCalibKitFile(good));
        QCOMPARE(_adjust->getCalibKit()->load_resistance, 50.0);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^ZSettings >> ")));
        QTest::ignoreMessage(QtWarningMsg, "PRCalibAdjust >> failed to load calib kit file");
        QVERIFY(!_adjust->loadCalibKitFile(broken));
        QVERIFY(!_adjust->isKitLoaded());
        QVERIFY(_adjust->getCalibKit() == nullptr);
        QVERIFY(_adjust->loadCalibKitFile(good));
        QVERIFY(!_adjust->loadCalibKitFile(path(QStringLiteral("missing.yaml"))));
        QVERIFY(!_adjust->isKitLoaded());
        QCOMPARE(loaded.count(), 4);

        // Names read from a calibration file stay inside the standards directory.
        QVERIFY(_adjust->createCalibKitFile(_adjust->getStandardsDir() + QStringLiteral("/lab_kit.yaml")));
        QVERIFY(_adjust->loadLocalCalibKitFile(QStringLiteral("lab_kit")));
        // outside.yaml sits one level above the standards directory, so "../outside" would name a
        // real file if it were accepted.
        QVERIFY(QFile::copy(good, _adjust->getStandardsDir() + QStringLiteral("/../outside.yaml")));
        // Both slash kinds, "..", "." and the empty name are refused, and each refusal leaves no
        // kit loaded.
        for (const QString& name : {QStringLiteral("../outside"), QStringLiteral("sub/x"), QStringLiteral("..\\outside"),
                                    QStringLiteral(".."), QStringLiteral("."), QString()}) {
            QVERIFY2(!_adjust->loadLocalCalibKitFile(name), qPrintable(name));
            QVERIFY(!_adjust->isKitLoaded());
        }
    }
};

TOLVEX_TEST_MAIN(TestPRCalibFiles)
#include "tst_prcalibfiles.moc"
