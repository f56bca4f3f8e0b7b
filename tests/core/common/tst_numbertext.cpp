/*
 * Checks the Utility::ZMath numeric helpers and the Utility::ZString text helpers, mostly through
 * data-driven Qt Test slots. Results that depend on language, such as unit prefixes and
 * engineering text, are checked inside a TolvexTest::ScopedCatalogue that keeps the "en" or "ru"
 * catalogue loaded for one scope. NaN and infinity constants feed the edge-case rows. The hash
 * rows tie option keys to ZData::EDeviceOptions values, so those enum values stand or fall with
 * the string hash.
 */
#include "core/common/enums.h"
#include "core/common/modules/zmath.h"
#include "core/common/modules/zstring.h"
#include "tests/support/catalogue.h"
#include "tests/support/testmain.h"

#include <limits>

using ZData::TScanPoint;
namespace ZMath = Utility::ZMath;
namespace ZString = Utility::ZString;

using Complex = std::complex<float>;
// Registering std::complex<float> as a metatype is what lets QTest::addColumn<Complex> and QFETCH
// carry complex values.
Q_DECLARE_METATYPE(Complex)

class TestNumberText : public QObject
{
    Q_OBJECT

private:
    // The NaN rows compare NaN results with QCOMPARE, which QtTest treats as equal when both sides
    // are NaN.
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double Inf = std::numeric_limits<double>::infinity();

private Q_SLOTS:
    void tags()
    {
        QCOMPARE(ZMath::tag(), QStringLiteral("Utility::ZMath"));
        QCOMPARE(ZString::tag(), QStringLiteral("Utility::ZString"));
    }

    void unitPrefixText_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        // Eleven prefixes run from pico at index 0 up to exa at index 10. Index 4 is the empty,
        // unprefixed step.
        const char* en[] = {"p", "n", "μ", "m", "", "k", "M", "G", "T", "P", "E"};
        const char* ru[] = {"п", "н", "мк", "м", "", "к", "М", "Г", "Т", "П", "Э"};
        for (int i = 0; i < 11; ++i)
            QTest::addRow("%d", i) << i << QString::fromUtf8(en[i]) << QString::fromUtf8(ru[i]);
        // Indices past the table, up to the largest quint16, give an empty string.
        QTest::newRow("beyond the table") << 11 << QString() << QString();
        QTest::newRow("far beyond") << 65535 << QString() << QString();
    }

    void unitPrefixText()
    {
        QFETCH(int, index);
        {
            // Each row is checked under both languages, and each catalogue's scope closes before
            // the next one opens, so the translations never overlap.
            TolvexTest::ScopedCatalogue catalogue(QStringLiteral("en"));
            QVERIFY(catalogue.isLoaded());
            QTEST(ZMath::unitPrefixText(quint16(index)), "english");
        }
        {
            TolvexTest::ScopedCatalogue catalogue(QStringLiteral("ru"));
            QVERIFY(catalogue.isLoaded());
            QTEST(ZMath::unitPrefixText(quint16(index)), "russian");
        }
    }

    void engineeringSplit_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("mantissa");
        QTest::addColumn<QString>("prefix");

        QTest::newRow("giga") << 1.5e9 << 7 << 1.5 << "G";
        QTest::newRow("milli") << 0.5 << 3 << 500.0 << "m";
        // Exactly 1000 moves up to kilo with mantissa 1, while 999 stays unprefixed.
        QTest::newRow("exact kilo") << 1000.0 << 5 << 1.0 << "k";
        QTest::newRow("hundred kilo") << 100000.0 << 5 << 100.0 << "k";
        QTest::newRow("no prefix") << 999.0 << 4 << 999.0 << "";
        QTest::newRow("one") << 1.0 << 4 << 1.0 << "";
        QTest::newRow("pico") << 1e-12 << 0 << 1.0 << "p";
        // Below pico the index stays 0 and the mantissa drops under 1, so 2e-17 / 1e-12 = 2e-5.
        QTest::newRow("below pico") << 5e-13 << 0 << 0.5 << "p";
        QTest::newRow("lowest pico rule") << 1e-14 << 0 << 0.01 << "p";
        QTest::newRow("far below pico stays pico") << 2e-17 << 0 << 2e-5 << "p";
        QTest::newRow("exa") << 9.5e20 << 10 << 950.0 << "E";
        // Above exa the index stays 10 and the mantissa passes 1000, so 2.5e24 / 1e18 = 2.5e6.
        QTest::newRow("above exa clamps") << 1e21 << 10 << 1000.0 << "E";
        QTest::newRow("far above exa") << 2.5e24 << 10 << 2.5e6 << "E";
        // Zero, the infinities and NaN all keep index 4 and come back unchanged as the mantissa.
        QTest::newRow("zero") << 0.0 << 4 << 0.0 << "";
        // Negative values pick the prefix by magnitude and keep their sign in the mantissa.
        QTest::newRow("negative kilo") << -1500.0 << 5 << -1.5 << "k";
        QTest::newRow("negative milli") << -0.002 << 3 << -2.0 << "m";
        QTest::newRow("infinite") << Inf << 4 << Inf << "";
        QTest::newRow("minus infinite") << -Inf << 4 << -Inf << "";
        QTest::newRow("nan") << NaN << 4 << NaN << "";
    }

    void engineeringSplit()
    {
        QFETCH(double, value);
        QFETCH(double, mantissa);
        // The output is seeded with 12345, so every row, including zero and NaN, proves that the
        // mantissa is actually written.
        double split_mantissa = 12345.0;
        QTEST(ZMath::engineeringSplit(value, &split_mantissa), "index");
        QCOMPARE(split_mantissa, mantissa);

        TolvexTest::ScopedCatalogue catalogue(QStringLiteral("en"));
        double text_mantissa = 12345.0;
        // toEngineering returns the prefix text for the same split and needs a loaded catalogue
        // for it.
        QTEST(ZMath::toEngineering(value, &text_mantissa), "prefix");
        QCOMPARE(text_mantissa, mantissa);
        // The mantissa pointer is optional.
        QTEST(ZMath::engineeringSplit(value, nullptr), "index");
    }

    void engineeringText_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");

        // The text is the mantissa, a space, then the prefix joined to the unit. Whole mantissas
        // such as 2 and 0 show no decimals.
        QTest::newRow("giga hertz") << "en" << 1.5e9 << "Hz" << "1.5 GHz";
        QTest::newRow("kilo hertz") << "en" << 2e3 << "Hz" << "2 kHz";
        QTest::newRow("no prefix") << "en" << 50.0 << "Ω" << "50 Ω";
        // 123456789 splits to 123.456789 mega, which is rounded to six digits as 123.457.
        QTest::newRow("six digits") << "en" << 123456789.0 << "Hz" << "123.457 MHz";
        QTest::newRow("micro") << "en" << 4.7e-6 << "F" << "4.7 μF";
        QTest::newRow("zero") << "en" << 0.0 << "Hz" << "0 Hz";
        QTest::newRow("russian") << "ru" << 1.5e9 << "Гц" << "1.5 ГГц";
    }

    void engineeringText()
    {
        QFETCH(QString, lang);
        QFETCH(double, value);
        QFETCH(QString, unit);
        TolvexTest::ScopedCatalogue catalogue(lang);
        QVERIFY(catalogue.isLoaded());
        QTEST(ZString::engineeringText(value, unit), "expected");
    }

    void byteSwaps()
    {
        QCOMPARE(ZMath::swapBytes16(0x1234), quint16(0x3412));
        QCOMPARE(ZMath::swapBytes16(0x00FF), quint16(0xFF00));
        QCOMPARE(ZMath::swapBytes32(0x12345678u), quint32(0x78563412u));
        QCOMPARE(ZMath::swapBytes32(0x000000FFu), quint32(0xFF000000u));
    }

    void nextPowerOfTwo_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<qint64>("expected");
        // The result is the smallest power of two at or above n, and zero or negative input gives
        // 0.
        QTest::newRow("0") << qint64(0) << qint64(0);
        QTest::newRow("negative") << qint64(-3) << qint64(0);
        QTest::newRow("1") << qint64(1) << qint64(1);
        QTest::newRow("2") << qint64(2) << qint64(2);
        QTest::newRow("5") << qint64(5) << qint64(8);
        QTest::newRow("8") << qint64(8) << qint64(8);
        QTest::newRow("1000") << qint64(1000) << qint64(1024);
        // Rows stay at or below 2^30 so that the int overload sees the same values as the 64-bit
        // one.
        QTest::newRow("2^30") << (qint64(1) << 30) << (qint64(1) << 30);
        QTest::newRow("2^29 + 1") << (qint64(1) << 29) + 1 << (qint64(1) << 30);
    }

    void nextPowerOfTwo()
    {
        QFETCH(qint64, n);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(ZMath::nextPowerOfTwo(int(n))), expected);
        QCOMPARE(ZMath::nextPowerOfTwo64(n), expected);
    }

    void nextPowerOfTwoLimits()
    {
        // No power of two fits: 0 rather than an overflow.
        QCOMPARE(ZMath::nextPowerOfTwo((1 << 30) + 1), 0);
        QCOMPARE(ZMath::nextPowerOfTwo(std::numeric_limits<int>::max()), 0);
        QCOMPARE(ZMath::nextPowerOfTwo64((qint64(1) << 40) + 1), qint64(1) << 41);
        QCOMPARE(ZMath::nextPowerOfTwo64(qint64(1) << 62), qint64(1) << 62);
        QCOMPARE(ZMath::nextPowerOfTwo64((qint64(1) << 62) + 1), qint64(0));
        QCOMPARE(ZMath::nextPowerOfTwo64(std::numeric_limits<qint64>::max()), qint64(0));
    }

    void fuzzyCompare_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("epsilon");
        QTest::addColumn<bool>("expected");
        // The bound is inclusive: |1.0 − 1.5| = 0.5 is within epsilon 0.5, in either order.
        QTest::newRow("inclusive bound") << 1.0 << 1.5 << 0.5 << true;
        QTest::newRow("order does not matter") << 1.5 << 1.0 << 0.5 << true;
        QTest::newRow("outside") << 1.0 << 1.6 << 0.5 << false;
        QTest::newRow("equal, zero epsilon") << 2.0 << 2.0 << 0.0 << true;
        // NaN in any argument makes the result false.
        QTest::newRow("nan a") << NaN << 1.0 << 10.0 << false;
        QTest::newRow("nan b") << 1.0 << NaN << 10.0 << false;
        QTest::newRow("nan epsilon") << 1.0 << 1.0 << NaN << false;
        // Equal infinities do not count as close, since their difference is NaN rather than zero.
        QTest::newRow("infinities") << Inf << Inf << 1.0 << false;
    }

    void fuzzyCompare()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, epsilon);
        QTEST(ZMath::fuzzyCompare(a, b, epsilon), "expected");
    }

    void roundingAndIndices()
    {
        // Flooring works toward minus infinity at the given decimals, so −1.231 becomes −1.24.
        QCOMPARE(ZMath::floorToDecimals(2, 1.239), 1.23);
        QCOMPARE(ZMath::floorToDecimals(2, -1.231), -1.24);
        QCOMPARE(ZMath::floorToDecimals(0, 7.9), 7.0);
        // Negative decimals floor to tens, so 123 becomes 120.
        QCOMPARE(ZMath::floorToDecimals(-1, 123.0), 120.0);

        // lastIndex(n) is n − 1 but never below 0, so sizes 0, 1 and negatives all give 0.
        QCOMPARE(ZMath::lastIndex(0), 0);
        QCOMPARE(ZMath::lastIndex(-3), 0);
        QCOMPARE(ZMath::lastIndex(1), 0);
        QCOMPARE(ZMath::lastIndex(10), 9);
    }

    void interpolateScanPoint_data()
    {
        QTest::addColumn<quint64>("frequency");
        QTest::addColumn<bool>("extrapolate");
        QTest::addColumn<Complex>("expected");

        // Points: 100 Hz -> 1+2i, 200 Hz -> 3+6i, 400 Hz -> 3+2i.
        QTest::newRow("first segment") << quint64(150) << false << Complex(2, 4);
        QTest::newRow("last segment") << quint64(300) << false << Complex(3, 4);
        QTest::newRow("on a point") << quint64(200) << false << Complex(3, 6);
        QTest::newRow("first point") << quint64(100) << false << Complex(1, 2);
        QTest::newRow("last point") << quint64(400) << false << Complex(3, 2);
        // Without extrapolation, a frequency outside the points takes the nearest end value.
        QTest::newRow("below, held") << quint64(50) << false << Complex(1, 2);
        // Extrapolation extends the end segment. The first slope is (2+4i) per 100 Hz, so 50 Hz
        // gives 0 and 0 Hz gives −1−2i. The last slope is (0−4i) per 200 Hz, so 500 Hz gives 3+0i.
        QTest::newRow("below, extrapolated") << quint64(50) << true << Complex(0, 0);
        QTest::newRow("zero frequency, extrapolated") << quint64(0) << true << Complex(-1, -2);
        QTest::newRow("above, held") << quint64(500) << false << Complex(3, 2);
        QTest::newRow("above, extrapolated") << quint64(500) << true << Complex(3, 0);
    }

    void interpolateScanPoint()
    {
        QFETCH(quint64, frequency);
        QFETCH(bool, extrapolate);
        QFETCH(Complex, expected);
        const QVector<TScanPoint> points = {
            TScanPoint(100, Complex(1, 2)), TScanPoint(200, Complex(3, 6)), TScanPoint(400, Complex(3, 2))};
        // The value is seeded with 99+99i so each row proves it was overwritten, while the
        // frequency must stay as given.
        TScanPoint target(frequency, Complex(99, 99));
        ZMath::interpolateScanPoint(points, target, extrapolate);
        QCOMPARE(target.frequency_hz, frequency);
        QCOMPARE(target.value.real(), expected.real());
        QCOMPARE(target.value.imag(), expected.imag());
    }

    void interpolateScanPointDegenerate()
    {
        const Complex untouched(7, 8);
        TScanPoint target(150, untouched);
        // With no points, or with a single point, the target is left untouched even when
        // extrapolation is asked for.
        ZMath::interpolateScanPoint({}, target, true);
        QCOMPARE(target.value, untouched);
        ZMath::interpolateScanPoint({TScanPoint(100, Complex(1, 1))}, target, true);
        QCOMPARE(target.value, untouched);

        // Equal end frequencies: the left value, never a division by zero.
        const QVector<TScanPoint> flat = {TScanPoint(100, Complex(1, 2)), TScanPoint(100, Complex(5, 6))};
        for (quint64 f : {quint64(50), quint64(100), quint64(150)}) {
            for (bool extrapolate : {false, true}) {
                TScanPoint point(f, untouched);
                ZMath::interpolateScanPoint(flat, point, extrapolate);
                QCOMPARE(point.value, Complex(1, 2));
            }
        }
    }

    void scaleAndSpreadX()
    {
        QVector<QPointF> points = {QPointF(1e6, 1.0), QPointF(1e6, 2.0), QPointF(3e6, 3.0)};
        // The x values are divided by the scale, then each point adds its index times the step, so
        // offsets are 0, 1e-9 and 2e-9. The y values are not changed.
        ZMath::scaleAndSpreadX(points, 1000000, 1e-9);
        double offset = 0.0;
        const double xs[] = {1.0, 1.0, 3.0};
        for (int i = 0; i < points.size(); ++i) {
            QCOMPARE(points.at(i).x(), xs[i] + offset);
            QCOMPARE(points.at(i).y(), double(i + 1));
            offset += 1e-9;
        }
        // The two points that shared x = 1e6 now have strictly increasing x.
        QVERIFY(points.at(1).x() > points.at(0).x());

        QVector<QPointF> empty;
        // An empty vector stays empty.
        ZMath::scaleAndSpreadX(empty, 1, 1e-9);
        QVERIFY(empty.isEmpty());
    }

    void leftJustifiedWithTail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tail1");
        QTest::addColumn<QString>("tail2");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // The fill character goes between the text and the tails until the whole reaches width, so
        // "ab" + ".." + "c" + "d" makes 6.
        QTest::newRow("padded") << "ab" << "c" << "d" << 6 << "ab..cd";
        QTest::newRow("exact") << "abcd" << "e" << "f" << 6 << "abcdef";
        // Text and tails are never cut, so when they exceed the width the result is simply longer:
        // "abcdef" + "xy" gives 8 for width 4.
        QTest::newRow("never cut") << "abcdef" << "x" << "y" << 4 << "abcdefxy";
        QTest::newRow("tails wider than width") << "ab" << "xyz" << "uvw" << 4 << "abxyzuvw";
        QTest::newRow("empty tails") << "a" << "" << "" << 3 << "a..";
    }

    void leftJustifiedWithTail()
    {
        QFETCH(QString, text);
        QFETCH(QString, tail1);
        QFETCH(QString, tail2);
        QFETCH(int, width);
        QTEST(ZString::leftJustifiedWithTail(text, tail1, tail2, QLatin1Char('.'), width), "expected");
    }

    void formatDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<char>("format");
        QTest::addColumn<int>("precision");
        QTest::addColumn<bool>("forceSign");
        QTest::addColumn<QString>("expected");
        QTest::newRow("signed positive") << 1.5 << 'f' << 2 << true << "+1.50";
        // With forceSign, zero and positive values get a leading '+'.
        QTest::newRow("signed zero") << 0.0 << 'f' << 2 << true << "+0.00";
        QTest::newRow("signed negative") << -2.26 << 'f' << 1 << true << "-2.3";
        // In signed mode the format character is not applied: 1234.5 with 'e' and precision 1
        // still prints as "+1234.5", with precision giving the decimals.
        QTest::newRow("signed ignores format") << 1234.5 << 'e' << 1 << true << "+1234.5";
        QTest::newRow("plain fixed") << 1234.5678 << 'f' << 1 << false << "1234.6";
        // Without a forced sign, the format and precision are used, so 'e' gives "1.50e+00" and
        // 'g' with 3 gives "0.000125".
        QTest::newRow("plain exponent") << 1.5 << 'e' << 2 << false << "1.50e+00";
        QTest::newRow("plain general") << 0.000125 << 'g' << 3 << false << "0.000125";
        QTest::newRow("plain negative") << -3.0 << 'f' << 0 << false << "-3";
    }

    void formatDouble()
    {
        QFETCH(double, value);
        QFETCH(char, format);
        QFETCH(int, precision);
        QFETCH(bool, forceSign);
        QTEST(ZString::formatDouble(value, format, precision, forceSign), "expected");
    }

    void formatInt_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("forceSign");
        QTest::addColumn<bool>("unsignedZero");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << 42 << false << false << "42";
        QTest::newRow("plain negative") << -42 << false << false << "-42";
        // unsignedZero affects only zero, and only when a sign is forced; there it suppresses the
        // '+'.
        QTest::newRow("plain zero") << 0 << false << true << "0";
        QTest::newRow("signed positive") << 7 << true << false << "+7";
        QTest::newRow("signed zero") << 0 << true << false << "+0";
        QTest::newRow("unsigned zero") << 0 << true << true << "0";
        QTest::newRow("signed negative") << -3 << true << false << "-3";
        QTest::newRow("signed negative, unsigned zero") << -3 << true << true << "-3";
        QTest::newRow("signed positive, unsigned zero") << 5 << true << true << "+5";
    }

    void formatInt()
    {
        QFETCH(int, value);
        QFETCH(bool, forceSign);
        QFETCH(bool, unsignedZero);
        QTEST(ZString::formatInt(value, forceSign, unsignedZero), "expected");
    }

    void optionToText()
    {
        const QString key = QStringLiteral("BW");
        // The layout is "[ key ] = { values }" with ", " between values, so no values leaves two
        // spaces inside the braces.
        QCOMPARE(ZString::optionToText(key.midRef(0), {}), QStringLiteral("[ BW ] = {  }"));

        const QString reply = QStringLiteral("SR:100") + QChar(0) + QStringLiteral(",6000");
        // reply.midRef(3, 4) covers "100" plus the NUL at index 6, and the expected text has no
        // NUL, so the NUL does not reach the output.
        const QVector<QStringRef> values = {reply.midRef(3, 4), reply.midRef(8)};
        QCOMPARE(ZString::optionToText(reply.leftRef(2), values), QStringLiteral("[ SR ] = { 100, 6000 }"));

        // Place markers in the device's text stay text.
        const QString odd = QStringLiteral("K%2 v%1");
        QCOMPARE(ZString::optionToText(odd.leftRef(3), {odd.midRef(4)}), QStringLiteral("[ K%2 ] = { v%1 }"));
    }

    void splitNameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The string is split on ";;" and empty parts are dropped.
        QTest::newRow("two entries") << "Touchstone (*.s1p);;All files (*)"
                                     << QStringList{"Touchstone (*.s1p)", "All files (*)"};
        QTest::newRow("empty parts dropped") << ";;Text (*.txt);;;;"
                                             << QStringList{"Text (*.txt)"};
        // Entries without a parenthesised pattern are not kept, so this input gives an empty list.
        QTest::newRow("no parenthesis") << "*.s1p;;*.s2p" << QStringList();
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("single") << "Calibration (*.cbinx *.cbin)" << QStringList{"Calibration (*.cbinx *.cbin)"};
    }

    void splitNameFilters()
    {
        QFETCH(QString, filter);
        QTEST(ZString::splitNameFilters(filter), "expected");
    }

    void boolToText()
    {
        QCOMPARE(ZString::boolToText(true), QStringLiteral("true"));
        QCOMPARE(ZString::boolToText(false), QStringLiteral("false"));
    }

    void hash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("expected");
        // Rows pin the hash of each option key to its ZData::EDeviceOptions value, and the empty
        // string hashes to 0.
        QTest::newRow("abc") << "abc" << 26499u;
        QTest::newRow("BW") << "BW" << uint(ZData::EDeviceOptions::BANDWIDTH);
        QTest::newRow("PC") << "PC" << uint(ZData::EDeviceOptions::MAX_SLICE_POINTS);
        QTest::newRow("PR") << "PR" << uint(ZData::EDeviceOptions::PRESETS_COUNT);
        QTest::newRow("SR") << "SR" << uint(ZData::EDeviceOptions::SCAN_RANGE);
        QTest::newRow("RFI") << "RFI" << uint(ZData::EDeviceOptions::RF_INPUT);
        QTest::newRow("RFO") << "RFO" << uint(ZData::EDeviceOptions::RF_OUTPUT);
        QTest::newRow("MSCAN") << "MSCAN" << uint(ZData::EDeviceOptions::MSCAN);
        QTest::newRow("empty") << "" << 0u;
        // UTF-8 bytes above 0x7F count as negative numbers.
        QTest::newRow("non-ASCII") << QString::fromUtf8("é") << 268427321u;
        // Hashing stops at the first NUL, so "ab\0c" hashes like "ab", the same as the C-string
        // form.
        QTest::newRow("stops at NUL") << (QStringLiteral("ab") + QChar(0) + QStringLiteral("c"))
                                      << Utility::ZString::hashCString("ab");
    }

    void hash()
    {
        QFETCH(QString, text);
        QFETCH(uint, expected);
        QCOMPARE(ZString::hashString(text), expected);
        const QString padded = QStringLiteral("[") + text + QStringLiteral("]");
        // The slice sits between brackets, which proves the QStringRef overload reads only the
        // referenced range.
        QCOMPARE(ZString::hashStringRef(padded.midRef(1, text.size())), expected);
        // The C-string form hashes the UTF-8 bytes, so the QString forms must treat non-ASCII text
        // as those same bytes.
        QCOMPARE(ZString::hashCString(text.toUtf8().constData()), expected);
    }

    void hashValuesOfOptionKeys()
    {
        // The enum values are pinned as literals as well, so changing the hash function would
        // change these option codes; a null C string hashes to 0.
        QCOMPARE(uint(ZData::EDeviceOptions::BANDWIDTH), 1143u);
        QCOMPARE(uint(ZData::EDeviceOptions::MAX_SLICE_POINTS), 1347u);
        QCOMPARE(uint(ZData::EDeviceOptions::PRESETS_COUNT), 1362u);
        QCOMPARE(uint(ZData::EDeviceOptions::SCAN_RANGE), 1410u);
        QCOMPARE(uint(ZData::EDeviceOptions::RF_INPUT), 22185u);
        QCOMPARE(uint(ZData::EDeviceOptions::RF_OUTPUT), 22191u);
        QCOMPARE(uint(ZData::EDeviceOptions::MSCAN), 5404510u);
        QCOMPARE(ZString::hashCString(nullptr), 0u);
    }
};

// The moc output included after this is required because TestNumberText declares Q_OBJECT inside a
// .cpp file.
TOLVEX_TEST_MAIN(TestNumberText)
#include "tst_numbertext.moc"
