// Per-request point limits of the PR instruments and the texts of the PR enumerations.

#include "core/services/PR/prtypes.h"
#include "tests/support/testmain.h"

using namespace ZData::PR;
using ZData::PR::CAL::EPRCalibrationType;

// The limits are globals changed by updateScanLimits, so slot order matters: limitsStartAtZero
// must run before scanLimits.
class TestPRTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing has set the limits yet.
    void limitsStartAtZero()
    {
        QCOMPARE(scan_packet_size, 0);
        QCOMPARE(scan_points_limit, 0);
        QCOMPARE(scan_points_limit_both, 0);
    }

    // Each row continues from the limits the previous row left.
    void scanLimits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("packet");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("both");
        // A type it does not know, with nothing set yet, leaves the packet at 0 and gives -1 for
        // the single-channel limit.
        QTest::newRow("unknown before any PR device") << 5 << 0 << -1 << 0;
        // In every row the both-channels limit is the integer half of the single one: 63/2 = 31,
        // 509/2 = 254, -1/2 = 0.
        QTest::newRow("LINNET") << 23 << 512 << 63 << 31;
        // An unknown type leaves the limits of the last known device in place.
        QTest::newRow("other type keeps 512") << 5 << 512 << 63 << 31;
        QTest::newRow("PLOVER_1") << 100 << 4079 << 509 << 254;
        QTest::newRow("other type keeps 4079") << 77 << 4079 << 509 << 254;
        QTest::newRow("PLOVER_1M") << 107 << 4079 << 509 << 254;
        // Going back to LINNET lowers the limits again.
        QTest::newRow("LINNET again") << 23 << 512 << 63 << 31;
    }
    void scanLimits()
    {
        QFETCH(int, type);
        QFETCH(int, packet);
        QFETCH(int, points);
        QFETCH(int, both);
        updateScanLimits(quint16(type));
        QCOMPARE(scan_packet_size, packet);
        QCOMPARE(scan_points_limit, points);
        QCOMPARE(scan_points_limit_both, both);
    }

    void channelTexts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("unknown");
        // 0 prints both channels.
        QTest::newRow("0") << 0 << "S11, S21" << false;
        QTest::newRow("1") << 1 << "S11" << false;
        QTest::newRow("2") << 2 << "S21" << false;
        // Values without a name print as the bare number and log a warning.
        QTest::newRow("3") << 3 << "3" << true;
        QTest::newRow("65535") << 65535 << "65535" << true;
    }
    void channelTexts()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(bool, unknown);
        // The warning names the enumeration type as the printer reports it, with the value
        // appended.
        if (unknown)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral(
                "EnumPrinter >> got unknown value of [ N5ZData2PR15EPRScanChannelsE ]: %1").arg(value)));
        QCOMPARE(EnumPrinter::toString(EPRScanChannels(value)), text);
    }

    void calibrationTypeTexts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text"); // empty: unknown
        // Sixteen slots indexed by value; nullptr marks a value with no name.
        const char* names[16] = {"FACTORY", "OPEN", "SHORT", nullptr, "LOAD", nullptr, nullptr, "BASIC",
                                 "THROUGH", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "FULL"};
        for (int v = 0; v < 16; ++v)
            QTest::newRow(qPrintable(QString::number(v)))
                << v << (names[v] ? QStringLiteral("EPRCalibrationType::") + QLatin1String(names[v]) : QString());
        QTest::newRow("255") << 255 << QString();
    }
    void calibrationTypeTexts()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        // An empty text means unknown: the warning is expected, and the number itself becomes the
        // expected text.
        if (text.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral(
                "EnumPrinter >> got unknown value of [ N5ZData2PR3CAL18EPRCalibrationTypeE ]: %1").arg(value)));
            text = QString::number(value);
        }
        QCOMPARE(EnumPrinter::toString(EPRCalibrationType(value)), text);
    }
};

TOLVEX_TEST_MAIN(TestPRTypes)
#include "tst_prtypes.moc"
