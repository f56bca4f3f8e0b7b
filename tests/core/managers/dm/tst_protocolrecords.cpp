/*
 * Pins down the protocol record types without a link. It covers the TCommandHeader wire layout,
 * checksum, verification and static frame counter, the split of a fulltype into type and
 * bootloader state, TDeviceInfo state, markers and reset, text forms, the TDeviceReply metatype
 * and scan point serialisation. toWire and fromWire move a header through a little-endian
 * QDataStream, so the byte layout under test is the one the header's stream operators produce. The
 * frame counter is static, shared by every header, so init resets it before each test.
 */
#include "core/common/enumprinter.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdeviceinfo.h"
#include "core/common/tdevicereply.h"
#include "core/common/tscanpoint.h"
#include "tests/support/protocolframes.h"
#include "tests/support/testmain.h"

#include <QDataStream>

using ZData::TCommandHeader;
using ZData::TDeviceInfo;

namespace {

QByteArray toWire(const TCommandHeader& header)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << header;
    return bytes;
}

TCommandHeader fromWire(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    TCommandHeader header;
    stream >> header;
    return header;
}

} // namespace

class TestProtocolRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // After the reset the counter reads 0xFFFF, and the next advance yields 0.
    void init() { TCommandHeader::resetFrameCounter(); }

    void wireOrderDiffersFromFieldOrder()
    {
        // constructor order: command, fulltype, options, length, frame, checksum
        const TCommandHeader header(0x1122, 0x3344, 0x5566, 0x7788, 0x99AA, 0xBBCC);
        QCOMPARE(header.length(), quint16(0x7788));
        QCOMPARE(header.frame(), quint16(0x99AA));
        // bytesAfterHeader is the length plus 4: 0x7788 + 4.
        QCOMPARE(header.bytesAfterHeader(), quint32(0x7788 + 4));
        // On the wire the order is command, frame, fulltype, options, length, checksum, each
        // little-endian: 0x1122 is written as "2211", and the frame 0x99AA comes second.
        QCOMPARE(toWire(header), QByteArray::fromHex("2211 AA99 4433 6655 8877 CCBB"));
        QCOMPARE(fromWire(toWire(header)), header);
    }

    void preparedHeaderVerifies_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<quint16>("fulltype");
        QTest::addColumn<quint16>("options");
        QTest::addColumn<quint16>("length");
        QTest::addColumn<int>("frames_before");

        QTest::newRow("device id") << quint16(0xD008) << quint16(0xFFFF) << quint16(0) << quint16(0) << 0;
        QTest::newRow("scan with payload") << quint16(0xDA00) << quint16(0x0064) << quint16(3) << quint16(40) << 17;
        QTest::newRow("firmware chunk") << quint16(0xB005) << quint16(0x1064) << quint16(513) << quint16(512) << 1000;
        QTest::newRow("all ones") << quint16(0xFFFF) << quint16(0xFFFF) << quint16(0xFFFF) << quint16(0xFFFF) << 65000;
    }

    void preparedHeaderVerifies()
    {
        QFETCH(quint16, command);
        QFETCH(quint16, fulltype);
        QFETCH(quint16, options);
        QFETCH(quint16, length);
        QFETCH(int, frames_before);
        // Each advance uses up one frame number, so prepareForSending then assigns frame
        // frames_before. With 0 advances it gets frame 0.
        for (int i = 0; i < frames_before; ++i)
            TCommandHeader::advanceFrameCounter();

        TCommandHeader header(command, fulltype, options, length, 0, 0);
        // With a zero checksum, prepareForSending computes it. nonZeroChecksumKept shows that a
        // non-zero checksum is left as it is.
        header.prepareForSending();
        QCOMPARE(header.frame(), quint16(frames_before));
        QCOMPARE(header.checksum(), TolvexTest::referenceChecksum(command, header.frame(), fulltype,
                                                                  options, length));
        const TCommandHeader received = fromWire(toWire(header));
        QVERIFY(received.verify());

        // Any single changed field breaks the check.
        QByteArray wire = toWire(header);
        // Flips the low bit of the first byte of each 16-bit field, the checksum field included.
        // Each change alone must make verify fail.
        for (int field = 0; field < 6; ++field) {
            QByteArray changed = wire;
            changed[field * 2] = static_cast<char>(changed.at(field * 2) ^ 0x01);
            QVERIFY2(!fromWire(changed).verify(), qPrintable(QString::number(field)));
        }
    }

    void carryFoldedOnceHeaderAccepted()
    {
        // The sender's checksum of (DA00, frame 0x2600, FFFF, 0, 0) is FFFF, which does not fold
        // the six fields to FFFF; the receiver still accepts it.
        const TCommandHeader header =
            fromWire(QByteArray::fromHex("00DA 0026 FFFF 0000 0000 FFFF"));
        QCOMPARE(header.command(), quint16(0xDA00));
        QCOMPARE(header.frame(), quint16(0x2600));
        QCOMPARE(header.checksum(), quint16(0xFFFF));
        QVERIFY(header.verify());
        // FFFE is what the six-field rule wants; anything else fails.
        QVERIFY(TCommandHeader(0xDA00, 0xFFFF, 0, 0, 0x2600, 0xFFFE).verify());
        QVERIFY(!TCommandHeader(0xDA00, 0xFFFF, 0, 0, 0x2600, 0xFFFD).verify());
        QVERIFY(!TCommandHeader(0xDA00, 0xFFFF, 0, 0, 0x2600, 0x0000).verify());
    }

    // The preset checksum 0x1234 survives prepareForSending, but each call still takes the next
    // frame: 0, then 1.
    void nonZeroChecksumKept()
    {
        TCommandHeader header(0xD001, 0xFFFF, 0, 0, 0, 0x1234);
        header.prepareForSending();
        QCOMPARE(header.checksum(), quint16(0x1234));
        QCOMPARE(header.frame(), quint16(0));
        header.prepareForSending();
        QCOMPARE(header.frame(), quint16(1));
    }

    void frameCounterWraps()
    {
        // The counter cycles through 65536 values. From 0, a further 0xFFFF advances land on
        // 0xFFFF, and one more wraps to 0.
        QCOMPARE(TCommandHeader::frameCounter(), quint16(0xFFFF));
        QCOMPARE(TCommandHeader::advanceFrameCounter(), quint16(0));
        for (int i = 0; i < 0xFFFF; ++i)
            TCommandHeader::advanceFrameCounter();
        QCOMPARE(TCommandHeader::frameCounter(), quint16(0xFFFF));
        QCOMPARE(TCommandHeader::advanceFrameCounter(), quint16(0));
        TCommandHeader::resetFrameCounter();
        QCOMPARE(TCommandHeader(0xD008, 0xFFFF, 0, 0, 0, 0).prepareForSending().frame(), quint16(0));
    }

    void fulltypeSplit_data()
    {
        QTest::addColumn<quint16>("fulltype");
        QTest::addColumn<quint16>("type");
        QTest::addColumn<bool>("bootloader");
        // The type is the low 12 bits. The rows with a bit above 0x0FFF set (0x1000, 0x1064,
        // 0xFFFF) count as bootloader.
        QTest::newRow("main app") << quint16(0x0064) << quint16(100) << false;
        QTest::newRow("highest main") << quint16(0x0FFF) << quint16(0x0FFF) << false;
        QTest::newRow("lowest bootloader") << quint16(0x1000) << quint16(0) << true;
        QTest::newRow("bootloader type") << quint16(0x1064) << quint16(100) << true;
        // Setting 0xFFFF explicitly yields BOOTLOADER. A default-constructed TDeviceInfo holding
        // the same value reports UNDEFINED instead.
        QTest::newRow("unset") << quint16(0xFFFF) << quint16(0x0FFF) << true;
    }

    void fulltypeSplit()
    {
        QFETCH(quint16, fulltype);
        QTEST(TCommandHeader::typeOf(fulltype), "type");
        QTEST(TCommandHeader::isBootloader(fulltype), "bootloader");

        TDeviceInfo info;
        info.setFulltype(fulltype);
        QFETCH(bool, bootloader);
        QTEST(info.type(), "type");
        QCOMPARE(info.state(), bootloader ? ZData::EDeviceStates::BOOTLOADER
                                          : ZData::EDeviceStates::MAINAPP);
    }

    void headerText()
    {
        const TCommandHeader header(0xD008, 0x0064, 7, 12, 3, 0x2F87);
        // Numbers print in decimal: frame 3, options 7, length 12 and checksum 0x2F87 as 12167.
        // Fulltype 0x0064 prints as its type display name and its state.
        QCOMPARE(header.toString(),
                 QStringLiteral("\nCommand:      EDeviceCommands::D_GET_DEVICE_ID\nFrame count:  3\n"
                                "Device type:  %1\nDevice state: %2\nOptions:      7\n"
                                "Data length:  12\nChecksum:     12167\n")
                     .arg(EnumPrinter::toDisplayString(ZData::EDeviceTypes::PLOVER_1),
                          EnumPrinter::toString(ZData::EDeviceStates::MAINAPP)));
    }

    void deviceInfoUpdateMarker_data()
    {
        QTest::addColumn<quint16>("previous_fulltype"); // 0 = none (state undefined)
        QTest::addColumn<quint16>("fulltype");
        QTest::addColumn<bool>("marker_after");
        // setFulltype keeps the update marker only when the state changes into BOOTLOADER from
        // UNDEFINED or MAINAPP. Any other change, or none, clears it.
        QTest::newRow("undefined -> bootloader") << quint16(0) << quint16(0x1064) << true;
        QTest::newRow("main -> bootloader") << quint16(0x0064) << quint16(0x1064) << true;
        QTest::newRow("bootloader -> bootloader") << quint16(0x1064) << quint16(0x1064) << false;
        QTest::newRow("main -> main") << quint16(0x0064) << quint16(0x0064) << false;
        QTest::newRow("bootloader -> main") << quint16(0x1064) << quint16(0x0064) << false;
    }

    void deviceInfoUpdateMarker()
    {
        QFETCH(quint16, previous_fulltype);
        QFETCH(quint16, fulltype);
        TDeviceInfo info;
        QCOMPARE(info.fulltype(), quint16(0xFFFF));
        QCOMPARE(info.state(), ZData::EDeviceStates::UNDEFINED);
        if (previous_fulltype != 0)
            info.setFulltype(previous_fulltype);
        info.setUpdateMarker(true);
        info.setFulltype(fulltype);
        QTEST(info.updateMarker(), "marker_after");
        QCOMPARE(info.fulltype(), fulltype);
    }

    void deviceInfoResetKeepsIdAndMarker()
    {
        TDeviceInfo info;
        info.setId(QStringLiteral("1-2-3"));
        info.setFirmware(ZCommon::TVersion(2, 1, 0));
        info.setFulltype(0x1064);
        info.setUpdateMarker(true);
        info.setClassInfo(ZData::TDeviceClassInfo(ZData::EDeviceClasses::VNA_PR,
                                                  ZCommon::TVersion(1, 0, 0)));
        // reset keeps the ID and the update marker. Firmware, class info and fulltype return to
        // their defaults, so the state is UNDEFINED.
        info.reset();
        QCOMPARE(info.id(), QStringLiteral("1-2-3"));
        QVERIFY(info.updateMarker());
        QCOMPARE(info.firmware(), ZCommon::TVersion(0, 0, 0));
        QCOMPARE(info.classInfo(), ZData::TDeviceClassInfo());
        QCOMPARE(info.fulltype(), quint16(0xFFFF));
        QCOMPARE(info.type(), quint16(0xFFFF));
        QCOMPARE(info.state(), ZData::EDeviceStates::UNDEFINED);
    }

    void deviceInfoText()
    {
        TDeviceInfo info;
        info.setId(QStringLiteral("1-2-3"));
        info.setFulltype(0x006B);
        info.setFirmware(ZCommon::TVersion(2, 7, 1));
        // The type prints both as its display name and in lower-case hex: 0x006B as "0x6b".
        QCOMPARE(info.toString(),
                 QStringLiteral("\nID:      1-2-3\nClass:   %1\nType:    %2 [ 0x6b ]\nState:   %3\n"
                                "Version: 2.7.1\n")
                     .arg(EnumPrinter::toDisplayString(ZData::EDeviceClasses::DEFAULT),
                          EnumPrinter::toDisplayString(ZData::EDeviceTypes::PLOVER_1M),
                          EnumPrinter::toString(ZData::EDeviceStates::MAINAPP)));
    }

    void deviceReplyMetaType()
    {
        // The id returned must match the lookup by name, so a TDeviceReply carried in a QVariant,
        // as signal spies do, can be read back.
        const int id = ZData::TDeviceReply::registerMetaType();
        QCOMPARE(QMetaType::type("ZData::TDeviceReply"), id);
        ZData::TDeviceReply reply;
        reply.header = TCommandHeader(0xD008, 0x64, 0, 2, 5, 0);
        reply.data = QByteArray("\x01\x02", 2);
        reply.crc = QByteArray("abcd");
        const QVariant variant = QVariant::fromValue(reply);
        QCOMPARE(variant.userType(), id);
        QCOMPARE(variant.value<ZData::TDeviceReply>().header, reply.header);
        QCOMPARE(variant.value<ZData::TDeviceReply>().data, reply.data);
    }

    void scanPoints()
    {
        const ZData::TScanPoint point(1500000000ull, {0.125f, -2.5f});
        QCOMPARE(point.toString(), QStringLiteral("1500000000Hz : ( 0.125, -2.5 )\n"));
        QCOMPARE(ZData::TScanPoint(7).value, std::complex<float>(0.0f, 0.0f));

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::LittleEndian);
            // Single precision on both streams keeps each float at 4 bytes. QDataStream's default
            // double precision would make the record 24 bytes.
            out.setFloatingPointPrecision(QDataStream::SinglePrecision);
            out << point;
        }
        // 8 bytes of frequency plus two 4-byte floats. 1500000000 is 0x59682F00, so little-endian
        // it starts 00 2f 68 59 followed by four zero bytes.
        QCOMPARE(bytes.size(), 16);
        QCOMPARE(bytes.left(8), QByteArray::fromHex("002f685900000000"));
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        in.setFloatingPointPrecision(QDataStream::SinglePrecision);
        ZData::TScanPoint back;
        in >> back;
        QCOMPARE(back, point);

        // The scalar value prints with six significant digits: 1/3 appears as 0.333333.
        QCOMPARE(ZData::TScanScalarPoint(10, 1.0f / 3.0f).toString(),
                 QStringLiteral("10Hz : ( 0.333333 )\n"));
        QCOMPARE(ZData::TScanScalarPoint(10).value, 0.0f);
    }
};

TOLVEX_TEST_MAIN(TestProtocolRecords)
#include "tst_protocolrecords.moc"
