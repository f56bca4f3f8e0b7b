/*
 * Checks the enumeration-to-text printer against fixed tables. The print helper turns a type name
 * and a raw value into a call to the printer, so data rows for every enumeration can share one
 * test function. The known values must print their name with no log message. Unknown values must
 * print their number and log exactly one warning that contains the type string and the same
 * number. Device types have both a code-side name and a display name. The translated texts are
 * read through whichever catalogue is loaded at the time of the call.
 */
#include "core/common/enumprinter.h"
#include "tests/support/catalogue.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

using namespace ZData;
using ZApp::Updater::EUpdateChannel;
using ZCommon::EChartArrangeCorners;
using ZCore::ESettingsGroups;

class TestEnumPrinter : public QObject
{
    Q_OBJECT

private:
    // Prints a raw value of the named enumeration (the value is cast to the enumeration's type).
    static QString print(const QString& type, qint64 raw)
    {
        // Each branch first narrows raw to the width the enumeration is built from, so
        // out-of-range rows wrap the same way a real value of that type would; for example, -1
        // cast through qint32 to EDeviceClasses.
        if (type == QLatin1String("EUpdateChannel"))
            return EnumPrinter::toString(EUpdateChannel(quint32(raw)));
        if (type == QLatin1String("ESettingsGroups"))
            return EnumPrinter::toString(ESettingsGroups(qint32(raw)));
        if (type == QLatin1String("EDeviceCommands"))
            return EnumPrinter::toString(EDeviceCommands(quint16(raw)));
        if (type == QLatin1String("EDeviceOptions"))
            return EnumPrinter::toString(EDeviceOptions(quint32(raw)));
        if (type == QLatin1String("EDeviceClasses"))
            return EnumPrinter::toString(EDeviceClasses(qint32(raw)));
        if (type == QLatin1String("EDeviceClasses/display"))
            return EnumPrinter::toDisplayString(EDeviceClasses(qint32(raw)));
        if (type == QLatin1String("EDeviceStates"))
            return EnumPrinter::toString(EDeviceStates(quint8(raw)));
        if (type == QLatin1String("EServerCommands"))
            return EnumPrinter::toString(EServerCommands(qint32(raw)));
        if (type == QLatin1String("DMM::EStates"))
            return EnumPrinter::toString(DMM::EStates(quint16(raw)));
        if (type == QLatin1String("EChartArrangeCorners"))
            return EnumPrinter::toString(EChartArrangeCorners(quint32(raw)));
        // A misspelt type in a data row gives this marker text instead of failing at compile time,
        // so a typo shows up as a text mismatch in the comparison.
        return QStringLiteral("<no printer for %1>").arg(type);
    }

private Q_SLOTS:
    void knownTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");

        // Names each row "<type> <value>", for example "EUpdateChannel 0". fromLatin1 copies the
        // text while the caller's qPrintable temporary is still alive, because that temporary
        // lasts to the end of the row(...) statement.
        auto row = [](const char* type, qint64 value, const char* text) {
            QTest::addRow("%s %lld", type, static_cast<long long>(value))
                << QString::fromLatin1(type) << value << QString::fromLatin1(text);
        };

        row("EUpdateChannel", 0, "dev");
        row("EUpdateChannel", 1, "release");

        // The values are 0 to 10 in this order, and 11 is kept for the unknown-value table. These
        // two enumerations print as a bare name, while the device and server tables below expect a
        // "<Enum>::" prefix.
        const char* groups[] = {"General", "Device", "Scan", "Charts", "Marks", "Calibration",
                                "Traces", "Window", "Main", "Connection", "Log"};
        for (int i = 0; i < 11; ++i)
            row("ESettingsGroups", i, groups[i]);

        // The codes are sparse 16-bit values and are listed explicitly rather than counted from
        // zero. Gaps such as 0xD000 and 0xFFFF are tested in unknownValues.
        const struct { qint64 value; const char* name; } commands[] = {
            {0x0000, "UNDEFINED"}, {0x00AA, "FRAME_START"}, {0x57A7, "STARTUP_FINISHED"},
            {0xA001, "A_REBOOT_TO_UPDATE_MODE"}, {0xB004, "B_INIT_UPDATE"},
            {0xB005, "B_SEND_MAINAPP_CHUNK"}, {0xC350, "O_RESEND_PACKET_FROM_DEVICE"},
            {0xD001, "D_GET_DEVICE_TYPE"}, {0xD002, "D_GET_FIRMWARE_VERSION"},
            {0xD003, "D_GET_OPTIONS"}, {0xD008, "D_GET_DEVICE_ID"}, {0xDA00, "DA_GET_SCAN_DATA"},
            {0xDA01, "DA_SET_GENERATOR"}, {0xDA0D, "DA_GET_DBG_DATA"}, {0xDEAD, "DISCONNECT"}, {0xEA60, "E_HEAD_CRC_TIMEOUT"},
            {0xEA61, "E_CRC32"}, {0xEA62, "E_TIMEOUT"}, {0xEA63, "E_UNDEFINED_COMMAND"},
            {0xEAFF, "E_RESEND_PACKET_TO_DEVICE"}, {0xFAC0, "TEST"}, {0xFCA0, "F_READ_CALIB_RANGE"},
            {0xFCA1, "F_READ_CALIB_DATA"}, {0xFCA2, "F_READ_CALIB_VCO"},
            {0xFCB0, "F_WRITE_CALIB_RANGE"}, {0xFCB1, "F_WRITE_CALIB_DATA"},
            {0xFCB2, "F_WRITE_CALIB_VCO"}, {0xFCB3, "F_SEND_ACTIVE_CALIB_VCO"},
            {0xFFF1, "S_GET_ACTUAL_VERSION"}, {0xFFF2, "S_GET_UPDATE"},
            {0xFFF3, "S_CLEAR_UPDATE_CACHE"}, {0xFFF4, "S_UPDATE_ACTUAL_VERSION"},
        };
        for (const auto& c : commands)
            row("EDeviceCommands", c.value, qPrintable(QStringLiteral("EDeviceCommands::") + QLatin1String(c.name)));

        // The option values are far apart and not contiguous, so each one is listed with its
        // number, for example 1143 gives EDeviceOptions::BANDWIDTH.
        const struct { qint64 value; const char* name; } options[] = {
            {1143, "BANDWIDTH"}, {1347, "MAX_SLICE_POINTS"}, {1362, "PRESETS_COUNT"},
            {1410, "SCAN_RANGE"}, {22185, "RF_INPUT"}, {22191, "RF_OUTPUT"}, {5404510, "MSCAN"},
        };
        for (const auto& o : options)
            row("EDeviceOptions", o.value, qPrintable(QStringLiteral("EDeviceOptions::") + QLatin1String(o.name)));

        const char* modules[] = {"DEFAULT", "VNA_VR", "VNA_PR", "LINNET_TEST", "SSA", "ALT"};
        const char* displays[] = {"Default", "Tolvex VNA VR", "Tolvex VNA PR", "Tolvex Linnet [TEST]",
                                  "Tolvex SSA", "Tolvex ALT"};
        // The same index feeds two rows: toString gives the code-side name and toDisplayString
        // gives the user-facing name, for example 1 gives VNA_VR and "Tolvex VNA VR".
        for (int i = 0; i < 6; ++i) {
            row("EDeviceClasses", i, modules[i]);
            row("EDeviceClasses/display", i, displays[i]);
        }

        // -1 is a valid, named value here. 4 is left out, along with 7 and 8, which have
        // translated texts checked in translatedTexts.
        const struct { qint64 value; const char* name; } server[] = {
            {-1, "UNDEFINED"}, {0, "E_UNKNOWN"}, {1, "E_SIGNATURE"}, {2, "E_EMPTY_DATA"},
            {3, "E_UNKOWN_PROGRAM_TYPE"}, {5, "E_UPDATE_NOT_AVAILABLE"}, {6, "E_BIN_NOT_FOUND"},
            {10, "GET_UPDATE"}, {11, "GET_ACTUAL_VERSION"}, {12, "SEND_ACTUAL_VERSION"},
        };
        for (const auto& s : server)
            row("EServerCommands", s.value, qPrintable(QStringLiteral("EServerCommands::") + QLatin1String(s.name)));

        const char* states[] = {"FREE", "E_COMMAND_MISMATCH", "E_REPLY_TIMEOUT", "E_HEAD_CRC_TIMEOUT",
                                "E_RECEIVE_TIMEOUT", "E_HEADER_FAILED", "E_PACKET_FAILED",
                                "E_REPLY_FAILED", "E_UNREACHABLE", "E_UNKNOWN_STATE", "RECEIVE_REPLY",
                                "RECEIVE_BUSY", "RECEIVE_HEADER", "RECEIVE_BODY", "RECEIVE_COMPLETE",
                                "SEND_BUSY"};
        // The namespaced DMM::EStates is expected to print with an "EStates::" prefix only,
        // without the "DMM::" part.
        for (int i = 0; i < 16; ++i)
            row("DMM::EStates", i, qPrintable(QStringLiteral("EStates::") + QLatin1String(states[i])));

        const char* corners[] = {"UL", "UR", "BL", "BR"};
        for (int i = 0; i < 4; ++i)
            row("EChartArrangeCorners", i, corners[i]);
    }

    void knownTexts()
    {
        QFETCH(QString, type);
        QFETCH(qint64, value);
        // The capture must stay empty, so a known value has to print without producing any log
        // message.
        TolvexTest::MessageCapture capture;
        QTEST(print(type, value), "expected");
        QVERIFY(capture.isEmpty());
    }

    void unknownValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("mangled");
        QTest::addColumn<QString>("expected");

        // The mangled column is the type string the warning must contain. The expected column is
        // used twice: once as the printed result and once inside the warning text.
        QTest::newRow("channel") << "EUpdateChannel" << qint64(2) << "N4ZApp7Updater14EUpdateChannelE" << "2";
        QTest::newRow("group 11") << "ESettingsGroups" << qint64(11) << "N5ZCore15ESettingsGroupsE" << "11";
        // ESettingsGroups is printed as signed, so -2 stays "-2". Compare the EServerCommands row
        // below, where -2 comes out as 4294967294, which is 2^32 - 2.
        QTest::newRow("group -2 (signed)") << "ESettingsGroups" << qint64(-2) << "N5ZCore15ESettingsGroupsE" << "-2";
        QTest::newRow("keep-alive command") << "EDeviceCommands" << qint64(0xD000) << "N5ZData15EDeviceCommandsE" << "53248";
        QTest::newRow("command 0xFFFF") << "EDeviceCommands" << qint64(0xFFFF) << "N5ZData15EDeviceCommandsE" << "65535";
        QTest::newRow("option") << "EDeviceOptions" << qint64(1) << "N5ZData14EDeviceOptionsE" << "1";
        QTest::newRow("option 0xFFFFFFFF") << "EDeviceOptions" << qint64(0xFFFFFFFF) << "N5ZData14EDeviceOptionsE" << "4294967295";
        // -1 becomes "4294967295" (2^32 - 1), so EDeviceClasses values are printed as unsigned
        // 32-bit even though they are cast from qint32. Both printer functions are expected to log
        // the same warning.
        QTest::newRow("no class") << "EDeviceClasses" << qint64(-1) << "N5ZData14EDeviceClassesE" << "4294967295";
        QTest::newRow("class count") << "EDeviceClasses" << qint64(6) << "N5ZData14EDeviceClassesE" << "6";
        QTest::newRow("no class, display") << "EDeviceClasses/display" << qint64(-1) << "N5ZData14EDeviceClassesE" << "4294967295";
        QTest::newRow("class count, display") << "EDeviceClasses/display" << qint64(6) << "N5ZData14EDeviceClassesE" << "6";
        QTest::newRow("device state 2") << "EDeviceStates" << qint64(2) << "N5ZData13EDeviceStatesE" << "2";
        QTest::newRow("device state 254") << "EDeviceStates" << qint64(254) << "N5ZData13EDeviceStatesE" << "254";
        QTest::newRow("server 4") << "EServerCommands" << qint64(4) << "N5ZData15EServerCommandsE" << "4";
        QTest::newRow("server -2 (unsigned)") << "EServerCommands" << qint64(-2) << "N5ZData15EServerCommandsE" << "4294967294";
        QTest::newRow("receiver state") << "DMM::EStates" << qint64(16) << "N5ZData3DMM7EStatesE" << "16";
        QTest::newRow("receiver state 0xFFFF") << "DMM::EStates" << qint64(0xFFFF) << "N5ZData3DMM7EStatesE" << "65535";
        QTest::newRow("corner") << "EChartArrangeCorners" << qint64(4) << "N7ZCommon20EChartArrangeCornersE" << "4";
    }

    void unknownValues()
    {
        QFETCH(QString, type);
        QFETCH(qint64, value);
        QFETCH(QString, mangled);
        QFETCH(QString, expected);
        // ignoreMessage needs the exact warning once; a missing or extra warning fails the row.
        // That makes this row check both the returned text and the logged message.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("EnumPrinter >> got unknown value of [ %1 ]: %2")
                                                          .arg(mangled, expected)));
        QCOMPARE(print(type, value), expected);
    }

    void deviceTypes_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("display");
        // Several device types share the code-side name DEFAULT but have different display names,
        // so only the display text tells them apart.
        QTest::newRow("8") << 8 << "KESTREL_1" << "Tolvex Kestrel 1";
        QTest::newRow("9") << 9 << "KESTREL_2" << "Tolvex Kestrel 2";
        QTest::newRow("10") << 10 << "DEFAULT" << "Tolvex Shrike Hunt";
        QTest::newRow("11") << 11 << "DEFAULT" << "Tolvex Shrike Hunt [K]";
        QTest::newRow("12") << 12 << "DEFAULT" << "Tolvex Shrike TG";
        QTest::newRow("20") << 20 << "DEFAULT" << "Tolvex Siskin S";
        QTest::newRow("21") << 21 << "DEFAULT" << "Tolvex Siskin R";
        QTest::newRow("22") << 22 << "DEFAULT" << "Tolvex Fulmar";
        QTest::newRow("23") << 23 << "LINNET" << "Tolvex Linnet";
        QTest::newRow("100") << 100 << "PLOVER_1" << "Tolvex Plover 1";
        QTest::newRow("102") << 102 << "DEFAULT" << "Tolvex Dunlin 1";
        QTest::newRow("103") << 103 << "DEFAULT" << "Tolvex Dunlin 2";
        QTest::newRow("104") << 104 << "WREN" << "Tolvex Wren";
        QTest::newRow("107") << 107 << "PLOVER_1M" << "Tolvex Plover 1M";
        QTest::newRow("108") << 108 << "WREN_MK2" << "Tolvex Wren Mk2";
        // For these values both functions return the display text itself rather than an upper-case
        // name.
        QTest::newRow("124") << 124 << "Tolvex Wren m" << "Tolvex Wren m";
        QTest::newRow("131") << 131 << "Tolvex Wren LC" << "Tolvex Wren LC";
        QTest::newRow("133") << 133 << "Tolvex Wren E" << "Tolvex Wren E";
        // Values 0, 1, 101 and 0xFFFF have no entry and fall back to DEFAULT / "Default" without
        // any warning (the capture below must stay empty), unlike the other enumerations.
        QTest::newRow("0") << 0 << "DEFAULT" << "Default";
        QTest::newRow("1") << 1 << "DEFAULT" << "Default";
        QTest::newRow("101") << 101 << "DEFAULT" << "Default";
        QTest::newRow("0xFFFF") << 0xFFFF << "DEFAULT" << "Default";
    }

    void deviceTypes()
    {
        QFETCH(int, value);
        TolvexTest::MessageCapture capture;
        QTEST(EnumPrinter::toString(EDeviceTypes(quint16(value))), "text");
        QTEST(EnumPrinter::toDisplayString(EDeviceTypes(quint16(value))), "display");
        QVERIFY(capture.isEmpty());
    }

    void translatedTexts_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("expected"); // mainapp, bootloader, undefined, lost, timeout
        QTest::newRow("en") << "en"
                            << QStringList{"Main app", "Bootloader", "Undefined", "lost internet connection", "reply timeout"};
        QTest::newRow("ru") << "ru"
                            << QStringList{QString::fromUtf8("Основная программа"), QString::fromUtf8("Загрузчик"),
                                           QString::fromUtf8("Не определено"),
                                           QString::fromUtf8("потеряно подключение к интернету"),
                                           QString::fromUtf8("истекло время ожидания ответа")};
    }

    void translatedTexts()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, expected);
        // Loads the catalogue for lang for the lifetime of this scope, so each row reads its own
        // language.
        TolvexTest::ScopedCatalogue catalogue(lang);
        QVERIFY(catalogue.isLoaded());
        // Looked up at every call, so the loaded language decides.
        const QStringList actual = {EnumPrinter::toString(EDeviceStates::MAINAPP),
                                    EnumPrinter::toString(EDeviceStates::BOOTLOADER),
                                    EnumPrinter::toString(EDeviceStates(0xFF)),
                                    EnumPrinter::toString(EServerCommands(7)),
                                    EnumPrinter::toString(EServerCommands(8))};
        // The third entry, EDeviceStates(0xFF), must give the translated "Undefined", and
        // EServerCommands 7 and 8 give the two translated error texts.
        QCOMPARE(actual, expected);
    }
};

TOLVEX_TEST_MAIN(TestEnumPrinter)
#include "tst_enumprinter.moc"
