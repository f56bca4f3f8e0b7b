/*
 * Checks the device-option parsers, each of which reads the values of one option key into typed
 * outputs and returns the option code together with a success flag. runParser picks a parser by
 * its key, pre-fills the outputs with marker values and renders them as text. The data table can
 * thus tell whether a parse cleared, reset, kept or filled each output. A second table checks that
 * each option code equals the hash of its key text.
 */
#include "core/common/modules/zstring.h"
#include "core/services/abstract/dpparsebw.h"
#include "core/services/abstract/dpparsepc.h"
#include "core/services/abstract/dpparsepr.h"
#include "core/services/abstract/dpparserfi.h"
#include "core/services/abstract/dpparserfo.h"
#include "core/services/abstract/dpparsesr.h"
#include "tests/support/testmain.h"

#include <optional>

using ZData::EDeviceOptions;

namespace {

// An empty optional renders as "unset", which tells a parser that reset its output apart from one
// that kept the pre-filled marker.
template <typename T>
QString optionalText(const std::optional<T>& value)
{
    return value ? QString::number(*value) : QStringLiteral("unset");
}

// An empty vector gives an empty string, which is what rows expect when a failed parse clears the
// list.
template <typename T>
QString listText(const QVector<T>& list)
{
    QStringList parts;
    for (const T& v : list)
        parts << QString::number(v);
    return parts.join(QLatin1Char(','));
}

// Runs one parser over values with its outputs pre-filled by a marker value, and renders the
// outputs afterwards, so an untouched output shows the marker.
ZData::TOptionParseResult runParser(const QString& parser, const QVector<QStringRef>& values, QString& output)
{
    // An unknown parser name leaves this default-constructed result and an untouched output.
    ZData::TOptionParseResult result;
    if (parser == QLatin1String("BW")) {
        // Marker 1.5: a parse with no values leaves it in place, while any other failure leaves
        // the list empty. Values are read in kHz and stored in Hz, so "0.5" becomes 500.
        QVector<float> out{1.5f};
        result = ZData::DP::DPParseBW().parse(values, out);
        output = listText(out);
    } else if (parser == QLatin1String("PC")) {
        // Marker 9 stays only when there are no values; an unreadable or out-of-range value resets
        // the optional to unset.
        std::optional<quint16> out = 9;
        result = ZData::DP::DPParsePC().parse(values, out);
        output = optionalText(out);
    } else if (parser == QLatin1String("PR")) {
        std::optional<quint32> out = 9;
        result = ZData::DP::DPParsePR().parse(values, out);
        output = optionalText(out);
    } else if (parser == QLatin1String("SR")) {
        // Start and stop are set together or reset together; the markers 1 and 2 survive only an
        // empty value list.
        std::optional<quint64> start = 1;
        std::optional<quint64> stop = 2;
        result = ZData::DP::DPParseSR().parse(values, start, stop);
        output = optionalText(start) + QStringLiteral("..") + optionalText(stop);
    } else if (parser == QLatin1String("RFI")) {
        // Marker 5 survives only an empty value list; a failed parse leaves the vector empty.
        QVector<qint8> out{5};
        result = ZData::DP::DPParseRFI().parse(values, out);
        output = listText(out);
    } else if (parser == QLatin1String("RFO")) {
        QVector<qint8> out{5};
        result = ZData::DP::DPParseRFO().parse(values, out);
        output = listText(out);
    }
    return result;
}

} // namespace

class TestDPParsers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("parser");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("output");

        QTest::newRow("BW khz to hz") << "BW" << QStringList{"10", "100"} << true << "10000,100000";
        QTest::newRow("BW fraction") << "BW" << QStringList{"0.5"} << true << "500";
        QTest::newRow("BW bad middle") << "BW" << QStringList{"10", "x", "30"} << false << "";
        QTest::newRow("BW nan") << "BW" << QStringList{"10", "nan"} << false << "";
        QTest::newRow("BW inf") << "BW" << QStringList{"inf"} << false << "";
        // 3e37 fits in a float, but 3e37 kHz is 3e40 Hz, which is above the float maximum of about
        // 3.4e38, so the conversion is refused.
        QTest::newRow("BW overflow in hz") << "BW" << QStringList{"3e37"} << false << "";
        QTest::newRow("BW empty text") << "BW" << QStringList{""} << false << "";
        QTest::newRow("BW no values") << "BW" << QStringList() << false << "1.5";

        // Only the first value is read. 65535 is the 16-bit unsigned maximum, and 70000 lies
        // beyond it.
        QTest::newRow("PC first only") << "PC" << QStringList{"255", "7"} << true << "255";
        QTest::newRow("PC max") << "PC" << QStringList{"65535"} << true << "65535";
        QTest::newRow("PC beyond 16 bits") << "PC" << QStringList{"70000"} << false << "unset";
        QTest::newRow("PC negative") << "PC" << QStringList{"-1"} << false << "unset";
        QTest::newRow("PC hex is not decimal") << "PC" << QStringList{"0x10"} << false << "unset";
        QTest::newRow("PC no values") << "PC" << QStringList() << false << "9";

        QTest::newRow("PR") << "PR" << QStringList{"4000000000"} << true << "4000000000";
        // 4294967296 is 2^32, one past the largest 32-bit unsigned value.
        QTest::newRow("PR beyond 32 bits") << "PR" << QStringList{"4294967296"} << false << "unset";
        QTest::newRow("PR no values") << "PR" << QStringList() << false << "9";

        QTest::newRow("SR range") << "SR" << QStringList{"1000000", "3000000"} << true << "1000000..3000000";
        // Only the first two values are read: the third, unreadable one is ignored, and start may
        // exceed stop.
        QTest::newRow("SR start above stop") << "SR" << QStringList{"5", "3", "x"} << true << "5..3";
        QTest::newRow("SR single value") << "SR" << QStringList{"1000000"} << false << "unset..unset";
        QTest::newRow("SR bad stop") << "SR" << QStringList{"1000000", "y"} << false << "unset..unset";
        QTest::newRow("SR bad start") << "SR" << QStringList{"-5", "10"} << false << "unset..unset";
        QTest::newRow("SR no values") << "SR" << QStringList() << false << "1..2";

        // Each value is read as a signed 16-bit number and stored as its low 8 bits, signed. 300
        // is 0x12C, which keeps 0x2C, that is 44, and 128 becomes -128. 40000 is above 32767, so
        // the whole parse fails.
        QTest::newRow("RFI low 8 bits") << "RFI" << QStringList{"300"} << true << "44";
        QTest::newRow("RFI negative") << "RFI" << QStringList{"-1", "0", "127", "128"} << true << "-1,0,127,-128";
        QTest::newRow("RFI beyond 16 bits") << "RFI" << QStringList{"1", "40000"} << false << "";
        QTest::newRow("RFI no values") << "RFI" << QStringList() << false << "5";
        QTest::newRow("RFO") << "RFO" << QStringList{"2", "3"} << true << "2,3";
        QTest::newRow("RFO bad") << "RFO" << QStringList{"2", "z"} << false << "";
        QTest::newRow("RFO no values") << "RFO" << QStringList() << false << "5";
    }

    void parse()
    {
        QFETCH(QString, parser);
        QFETCH(QStringList, values);
        QFETCH(bool, ok);

        // The device manager hands over references into the option text.
        const QString text = values.join(QLatin1Char(','));
        // Splitting an empty string yields one empty reference, which would turn the "no values"
        // rows into "empty text" rows; an empty list therefore maps to an empty vector. The
        // references point into text, which outlives the call.
        const QVector<QStringRef> refs = values.isEmpty() ? QVector<QStringRef>() : text.splitRef(QLatin1Char(','));

        QString output;
        const ZData::TOptionParseResult result = runParser(parser, refs, output);
        QCOMPARE(result.second, ok);
        QTEST(output, "output");
        // The code is checked only on success; it must equal the key's hash, so the "BW" parser
        // reports the hash of "BW".
        if (ok)
            QCOMPARE(result.first, EDeviceOptions(Utility::ZString::hashString(parser)));
    }

    // The option codes are the hashes of the keys the instrument sends.
    void codesAreKeyHashes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<EDeviceOptions>("option");
        QTest::newRow("BW") << "BW" << EDeviceOptions::BANDWIDTH;
        QTest::newRow("PC") << "PC" << EDeviceOptions::MAX_SLICE_POINTS;
        QTest::newRow("PR") << "PR" << EDeviceOptions::PRESETS_COUNT;
        QTest::newRow("SR") << "SR" << EDeviceOptions::SCAN_RANGE;
        QTest::newRow("RFI") << "RFI" << EDeviceOptions::RF_INPUT;
        QTest::newRow("RFO") << "RFO" << EDeviceOptions::RF_OUTPUT;
        QTest::newRow("MSCAN") << "MSCAN" << EDeviceOptions::MSCAN;
    }

    void codesAreKeyHashes()
    {
        QFETCH(QString, key);
        QFETCH(EDeviceOptions, option);
        // The key is hashed through a reference to its prefix within a whole option line. That
        // prefix hash must match both the enum value and the whole-string hash that parse compares
        // against.
        const QString line = key + QStringLiteral("=1,2");
        QCOMPARE(EDeviceOptions(Utility::ZString::hashStringRef(line.leftRef(key.size()))), option);
    }
};

TOLVEX_TEST_MAIN(TestDPParsers)
#include "tst_dpparsers.moc"
