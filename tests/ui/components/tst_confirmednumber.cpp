// Reading a confirmed number: the three separators, the C locale whatever the default locale, no
// number for empty or non-numeric text, and clamping into the field's range before narrowing.

#include "tests/support/testmain.h"

#include "ui/components/confirmednumber.h"
#include "ui/components/zdoublevalidator.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>

#include <limits>

using namespace Ui::Components;

// Tests of parseConfirmedNumber, readConfirmedNumber and readConfirmedInteger under a Russian
// default locale.
class TestConfirmedNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A locale whose decimal point is "," and group separator is a space must not matter.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    // The default locale is reset to C, not to the one in force before initTestCase.
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has_value");
        QTest::addColumn<double>("value");
        // Each of the three separators gives the same 1500.5.
        QTest::newRow("point") << "1500.5" << true << 1500.5;
        QTest::newRow("comma") << "1500,5" << true << 1500.5;
        QTest::newRow("apostrophe") << "1500'5" << true << 1500.5;
        // Blanks around the number are dropped.
        QTest::newRow("blanks around") << "  -12,25 " << true << -12.25;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // More than one separator gives no number, whichever separators they are.
        QTest::newRow("two separators") << "1,000.5" << false << 0.0;
        // The space is not a group separator here, although it is the locale's.
        QTest::newRow("group space") << "1 000" << false << 0.0;
        // Non-finite results give no number, including the infinity that 1e999 overflows to.
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }
    // The value is compared only when a number is read.
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, has_value);
        QFETCH(double, value);
        const std::optional<double> read = parseConfirmedNumber(text);
        QCOMPARE(read.has_value(), has_value);
        if (has_value)
            QCOMPARE(*read, value);
    }

    void integerFields_data()
    {
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has_value");
        QTest::addColumn<qint64>("value");
        // 65561 narrowed to 16 bits first would be 25.
        QTest::newRow("beyond 16 bits") << 25 << 100 << "65561" << true << qint64(100);
        QTest::newRow("pasted above") << 25 << 100 << "150" << true << qint64(100);
        QTest::newRow("below") << 25 << 100 << "0" << true << qint64(25);
        QTest::newRow("negative below") << -9999 << 9999 << "-12345" << true << qint64(-9999);
        // 1e30 does not fit in 64 bits, yet is clamped to top 9999.
        QTest::newRow("beyond 64 bits") << -9999 << 9999 << "1e30" << true << qint64(9999);
        // The decimal is rounded to the nearest integer: 60.6 gives 61.
        QTest::newRow("decimal rounds") << 25 << 100 << "60,6" << true << qint64(61);
        QTest::newRow("inside") << -9999 << 9999 << "-40" << true << qint64(-40);
        QTest::newRow("empty") << 25 << 100 << "" << false << qint64(0);
        QTest::newRow("letters") << 25 << 100 << "x1" << false << qint64(0);
    }
    void integerFields()
    {
        QFETCH(int, bottom);
        QFETCH(int, top);
        QFETCH(QString, text);
        QFETCH(bool, has_value);
        QFETCH(qint64, value);
        QLineEdit field;
        // The QIntValidator's bounds are the range the read value is clamped into.
        field.setValidator(new QIntValidator(bottom, top, &field));
        field.setText(text);
        const std::optional<qint64> read = readConfirmedInteger(&field);
        QCOMPARE(read.has_value(), has_value);
        if (has_value)
            QCOMPARE(*read, value);
    }

    void decimalFields()
    {
        QLineEdit field;
        field.setValidator(new ZDoubleValidator(1.0, 8800.0, 3, &field));
        field.setText(QStringLiteral("9000"));
        // 9000 is clamped to top 8800, and 0,5 in the next step to bottom 1.
        QCOMPARE(readConfirmedNumber(&field).value_or(-1), 8800.0);
        field.setText(QStringLiteral("0,5"));
        QCOMPARE(readConfirmedNumber(&field).value_or(-1), 1.0);
        field.setText(QStringLiteral("150'25"));
        QCOMPARE(readConfirmedNumber(&field).value_or(-1), 150.25);
        // A field without a validator is read unclamped.
        QLineEdit plain;
        plain.setText(QStringLiteral("-1e12"));
        QCOMPARE(readConfirmedNumber(&plain).value_or(0), -1e12);
        // Unclamped, the integer read goes beyond the int range into qint64.
        QCOMPARE(readConfirmedInteger(&plain).value_or(0), qint64(-1000000000000));
        // An upside-down range gives its bottom.
        QCOMPARE(readConfirmedNumber(QStringLiteral("5"), 10.0, 0.0).value_or(-1), 10.0);
        // A null field gives no number.
        QVERIFY(!readConfirmedNumber(static_cast<const QLineEdit*>(nullptr)));
    }
};

TOLVEX_TEST_MAIN(TestConfirmedNumber)
#include "tst_confirmednumber.moc"
