// Texts of the SSA enumerations, and the unknown-value warning that names the enumeration.

#include "core/services/ssa/ssatypes.h"
#include "tests/support/testmain.h"

using namespace ZData::SSA;

// Each value of the three enumerations prints as its qualified name. A value past the named ones
// prints as its decimal number and logs a warning that names the enumeration.
class TestSSATypes : public QObject
{
    Q_OBJECT

    static QString print(const QString& type, int value)
    {
        // Any type string other than "range" or "scan" falls through to the generator enumeration.
        if (type == QLatin1String("range"))
            return EnumPrinter::toString(ESSARangeNo(value));
        if (type == QLatin1String("scan"))
            return EnumPrinter::toString(ESSAScanMode(value));
        return EnumPrinter::toString(ESSAGeneratorMode(value));
    }

private Q_SLOTS:
    void printers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warned_type"); // empty: no warning
        // The warning names the enumeration with these exact strings. Rows that expect a warning
        // carry one of them, and rows that expect none carry an empty string.
        const QString range = QStringLiteral("N5ZData3SSA11ESSARangeNoE");
        const QString scan = QStringLiteral("N5ZData3SSA12ESSAScanModeE");
        const QString generator = QStringLiteral("N5ZData3SSA17ESSAGeneratorModeE");
        QTest::newRow("range 0") << "range" << 0 << "ESSARangeNo::FIRST" << QString();
        QTest::newRow("range 1") << "range" << 1 << "ESSARangeNo::SECOND" << QString();
        QTest::newRow("range 2") << "range" << 2 << "ESSARangeNo::THIRD" << QString();
        QTest::newRow("range 3") << "range" << 3 << "ESSARangeNo::FOURTH" << QString();
        // Value 4 is one past FOURTH, so 4 and 255 take the unknown-value path; the printed text
        // is then the number itself.
        QTest::newRow("range 4") << "range" << 4 << "4" << range;
        QTest::newRow("range 255") << "range" << 255 << "255" << range;
        QTest::newRow("scan 0") << "scan" << 0 << "ESSAScanMode::SPEED" << QString();
        QTest::newRow("scan 1") << "scan" << 1 << "ESSAScanMode::ACCURACY" << QString();
        QTest::newRow("scan 2") << "scan" << 2 << "2" << scan;
        QTest::newRow("generator 0") << "generator" << 0 << "ESSAGeneratorMode::DISABLED" << QString();
        QTest::newRow("generator 1") << "generator" << 1 << "ESSAGeneratorMode::POINT" << QString();
        QTest::newRow("generator 2") << "generator" << 2 << "ESSAGeneratorMode::S21" << QString();
        QTest::newRow("generator 3") << "generator" << 3 << "3" << generator;
    }
    void printers()
    {
        QFETCH(QString, type);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QString, warned_type);
        // For the "range 4" row the expected message is the fixed prefix, the range string in
        // brackets, then ": 4".
        if (!warned_type.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("EnumPrinter >> got unknown value of [ %1 ]: %2")
                                                              .arg(warned_type)
                                                              .arg(value)));
        QCOMPARE(print(type, value), text);
    }

    void postProcessFlags()
    {
        // CALIBRATION is the lowest bit. Setting it on NONE gives 1, and clearing it from 0xFFFF
        // gives 0xFFFE, so the other 15 bits are left as they were.
        ESSAScanPP word = ESSAScanPP::NONE;
        QVERIFY(!hasFlag(word, ESSAScanPP::CALIBRATION));
        word = withFlag(word, ESSAScanPP::CALIBRATION, true);
        QCOMPARE(quint16(word), quint16(1));
        QVERIFY(hasFlag(word, ESSAScanPP::CALIBRATION));
        QCOMPARE(quint16(withFlag(ESSAScanPP(0xFFFF), ESSAScanPP::CALIBRATION, false)), quint16(0xFFFE));
    }
};

TOLVEX_TEST_MAIN(TestSSATypes)
#include "tst_ssatypes.moc"
