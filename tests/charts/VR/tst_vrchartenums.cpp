/*
 * Checks the VR chart enumerations and their text printer. It pins the fixed numeric values and
 * 16-bit size of each enumeration, the English text EnumPrinter gives each listed value, and the
 * warning plus numeric fallback for values outside its tables. It also checks that unit and
 * caption texts follow a language switch, and that chart types work as hash keys and variant
 * payloads. initTestCase must run first, because every expected text is English and the data rows
 * are printed while the rows are built. The language-switch test puts English back before it
 * compares anything.
 */
#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/vrchartenums.h"
#include "core/managers/mlocalization.h"
#include "core/managers/translateregistry.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QHash>
#include <QVariant>

#include <functional>

using namespace ZChart::VR;

// Lets a deferred printer call be a QTest data column, so unknownValues can run it only after its
// warning expectations are in place.
Q_DECLARE_METATYPE(std::function<QString()>)

class TestVRChartEnums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // English must be loaded before any data function runs, because printers_data calls the
        // printers while building its rows; the MHz check proves the registry really switched.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(ZCore::LM::TranslateRegistry::instance().derived_units.mega_hertz, QStringLiteral("MHz"));
    }

    void enumeratorValues()
    {
        // The numbers are fixed: END is 11, one past IMP_IM at 10, and hashAndMetaType relies on
        // END as the count of chart types.
        QCOMPARE(quint16(EVRChartType::LIN_PHASE), quint16(2));
        QCOMPARE(quint16(EVRChartType::DTF), quint16(6));
        QCOMPARE(quint16(EVRChartType::IMP_IM), quint16(10));
        QCOMPARE(quint16(EVRChartType::END), quint16(11));
        QCOMPARE(quint16(EVRMarkType::LOSS), quint16(7));
        QCOMPARE(quint16(EVRMarkType::MAX_VALUE), quint16(11));
        // NONE sits at the top of the 16-bit range, 0xFFFF, far from REFERENCE and DELTA.
        QCOMPARE(quint16(EVRMarkModType::NONE), quint16(0xFFFF));
        QCOMPARE(quint16(EVRChartTargetUnits::METER), quint16(2));
        QCOMPARE(quint16(EVRChartTargetLabels::DISTANCE), quint16(2));
        QCOMPARE(quint16(EVRLossType::DB_PER_METER), quint16(1));
        QCOMPARE(quint16(EVRDTFDomain::DISTANCE), quint16(1));
        // Each checked enumeration must stay 16 bits wide, so the quint16 casts above and the
        // 0xFFFF value keep their meaning.
        static_assert(sizeof(EVRChartType) == 2 && sizeof(EVRMarkModType) == 2 && sizeof(EVRDTFDomain) == 2,
                      "16-bit enumerations");
        // POLAR counts as circular and LIN_PHASE does not.
        QVERIFY(isCircularChartType(EVRChartType::POLAR));
        QVERIFY(!isCircularChartType(EVRChartType::LIN_PHASE));
    }

    void printers_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("expected");
        // Texts are produced here, at data time, in the language loaded by initTestCase; a raw
        // EVRChartType(0) prints Smith and EVRChartType(10), which is IMP_IM, prints Im Imp, so
        // raw numbers reach the same table as named values.
        QTest::newRow("smith") << EnumPrinter::toString(EVRChartType(0)) << "Smith";
        QTest::newRow("phase") << EnumPrinter::toString(EVRChartType::LIN_PHASE) << "Phase";
        QTest::newRow("log mag") << EnumPrinter::toString(EVRChartType::LOG_MAG) << "Log. mag.";
        QTest::newRow("dtf") << EnumPrinter::toString(EVRChartType::DTF) << "DTF";
        QTest::newRow("imp") << EnumPrinter::toString(EVRChartType::IMP_ABS) << "Imp";
        QTest::newRow("im imp") << EnumPrinter::toString(EVRChartType(10)) << "Im Imp";
        QTest::newRow("units MHz") << EnumPrinter::toString(EVRChartTargetUnits::MHZ) << "MHz";
        QTest::newRow("units ns") << EnumPrinter::toString(EVRChartTargetUnits::NS) << "ns";
        QTest::newRow("units m") << EnumPrinter::toString(EVRChartTargetUnits::METER) << "m";
        QTest::newRow("label freq") << EnumPrinter::toString(EVRChartTargetLabels::FREQUENCY) << "Frequency";
        QTest::newRow("label time") << EnumPrinter::toString(EVRChartTargetLabels::TIME) << "Time";
        QTest::newRow("label dist") << EnumPrinter::toString(EVRChartTargetLabels::DISTANCE) << "Distance";
        QTest::newRow("mark auto") << EnumPrinter::toString(EVRMarkType::TRACE) << "Auto";
        // The admittance caption spans two lines joined by a newline.
        QTest::newRow("mark admit") << EnumPrinter::toString(EVRMarkType::ADMIT) << "Adm. G[mS], B[mS]\nL[nH] / C[pF]";
        QTest::newRow("mark loss") << EnumPrinter::toString(EVRMarkType::LOSS) << "Loss (trace)";
        QTest::newRow("mark peak") << EnumPrinter::toString(EVRMarkType::DTF_PEAK) << "DTF Peak";
        QTest::newRow("mark min") << EnumPrinter::toString(EVRMarkType::MIN_VALUE) << "Min.";
        // Modifier types print their qualified enumerator name rather than a translated caption;
        // NONE prints the same way when built from the raw 0xFFFF.
        QTest::newRow("mod ref") << EnumPrinter::toString(EVRMarkModType::REFERENCE) << "EVRMarkModType::REFERENCE";
        QTest::newRow("mod delta") << EnumPrinter::toString(EVRMarkModType::DELTA) << "EVRMarkModType::DELTA";
        QTest::newRow("mod none") << EnumPrinter::toString(EVRMarkModType(0xFFFF)) << "EVRMarkModType::NONE";
        QTest::newRow("loss dB") << EnumPrinter::toString(EVRLossType::DB) << "dB";
        QTest::newRow("loss dB/m") << EnumPrinter::toString(EVRLossType::DB_PER_METER) << "dB/m";
        QTest::newRow("domain time") << EnumPrinter::toString(EVRDTFDomain::TIME) << "Time";
        QTest::newRow("domain distance") << EnumPrinter::toString(EVRDTFDomain::DISTANCE) << "Distance";
        // toUnitString gives the unit of a DTF domain: ns for time, m for distance.
        QTest::newRow("domain unit ns") << EnumPrinter::toUnitString(EVRDTFDomain::TIME) << "ns";
        QTest::newRow("domain unit m") << EnumPrinter::toUnitString(EVRDTFDomain::DISTANCE) << "m";
    }

    void printers()
    {
        QFETCH(QString, printed);
        QFETCH(QString, expected);
        QCOMPARE(printed, expected);
    }

    // A value outside a printer's table: exactly one warning naming the type, the number as text.
    void unknownValues_data()
    {
        // Each row holds a lambda rather than its result, so the warning is raised inside
        // unknownValues, where ignoreMessage and the capture are already armed.
        QTest::addColumn<std::function<QString()>>("print");
        QTest::addColumn<QString>("type_name");
        QTest::addColumn<QString>("number");
        // END is one past the last chart type, so the printer treats it as unknown just like 12;
        // type_name is the type name as the printer's warning spells it.
        QTest::newRow("chart END") << std::function<QString()>([] { return EnumPrinter::toString(EVRChartType::END); })
                                   << "N6ZChart2VR12EVRChartTypeE" << "11";
        QTest::newRow("chart 12") << std::function<QString()>([] { return EnumPrinter::toString(EVRChartType(12)); })
                                  << "N6ZChart2VR12EVRChartTypeE" << "12";
        QTest::newRow("units 3") << std::function<QString()>([] { return EnumPrinter::toString(EVRChartTargetUnits(3)); })
                                 << "N6ZChart2VR19EVRChartTargetUnitsE" << "3";
        QTest::newRow("labels 3")
            << std::function<QString()>([] { return EnumPrinter::toString(EVRChartTargetLabels(3)); })
            << "N6ZChart2VR20EVRChartTargetLabelsE" << "3";
        QTest::newRow("mark 12") << std::function<QString()>([] { return EnumPrinter::toString(EVRMarkType(12)); })
                                 << "N6ZChart2VR11EVRMarkTypeE" << "12";
        QTest::newRow("mod 2") << std::function<QString()>([] { return EnumPrinter::toString(EVRMarkModType(2)); })
                               << "N6ZChart2VR14EVRMarkModTypeE" << "2";
        QTest::newRow("loss 2") << std::function<QString()>([] { return EnumPrinter::toString(EVRLossType(2)); })
                                << "N6ZChart2VR11EVRLossTypeE" << "2";
        QTest::newRow("domain 7") << std::function<QString()>([] { return EnumPrinter::toString(EVRDTFDomain(7)); })
                                  << "N6ZChart2VR12EVRDTFDomainE" << "7";
        // The largest 16-bit value also reaches toUnitString's fallback, so its number text is
        // 65535.
        QTest::newRow("domain unit 65535")
            << std::function<QString()>([] { return EnumPrinter::toUnitString(EVRDTFDomain(0xFFFF)); })
            << "N6ZChart2VR12EVRDTFDomainE" << "65535";
    }

    void unknownValues()
    {
        QFETCH(std::function<QString()>, print);
        QFETCH(QString, type_name);
        QFETCH(QString, number);
        // The expected warning is built from the row by putting the type name and the number into
        // the printer's fixed message.
        const QString warning = QStringLiteral("EnumPrinter >> got unknown value of [ %1 ]: %2").arg(type_name, number);
        TolvexTest::MessageCapture capture;
        // ignoreMessage keeps the expected warning out of the log and fails the test if it never
        // comes; the capture then proves that no second warning came with it.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // For an unknown value the printer returns the number itself as text.
        QCOMPARE(print(), number);
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{warning});
    }

    // Unit, caption and loss texts are copied from the registry at the call: a language switch
    // reaches them without any other step.
    void printersFollowTheLanguage()
    {
        // Print under Russian, then switch back before any comparison, because a failing QCOMPARE
        // returns at once and would leave Russian loaded for later tests.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        const QString mhz = EnumPrinter::toString(EVRChartTargetUnits::MHZ);
        const QString loss = EnumPrinter::toString(EVRLossType::DB_PER_METER);
        const QString swr = EnumPrinter::toString(EVRChartType::SWR);
        const QString ns = EnumPrinter::toUnitString(EVRDTFDomain::TIME);
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(mhz, QStringLiteral("МГц"));
        QCOMPARE(loss, QStringLiteral("дБ/м"));
        QCOMPARE(swr, QStringLiteral("КСВ"));
        // The Russian nanosecond text is only required to differ from the English one.
        QVERIFY(ns != QStringLiteral("ns"));
        // Back in English the same calls give English again, so nothing is cached from the Russian
        // run.
        QCOMPARE(EnumPrinter::toString(EVRChartTargetUnits::MHZ), QStringLiteral("MHz"));
        QCOMPARE(EnumPrinter::toUnitString(EVRDTFDomain::TIME), QStringLiteral("ns"));
    }

    // Chart types key hashes and travel in variants.
    void hashAndMetaType()
    {
        QHash<EVRChartType, int> by_type;
        // Insert each of the 11 values below END; a size of 11 proves that no two chart types
        // collide as keys.
        for (quint16 type = 0; type < quint16(EVRChartType::END); ++type)
            by_type.insert(EVRChartType(type), type);
        QCOMPARE(by_type.size(), 11);
        QCOMPARE(by_type.value(EVRChartType::LOSS), 7);
        // A chart type hashes like its quint16 value with the same seed: DTF against 6, seed 3.
        QCOMPARE(qHash(EVRChartType::DTF, 3u), qHash(quint16(6), 3u));
        // The value must survive the round trip through QVariant unchanged.
        const QVariant variant = QVariant::fromValue(EVRChartType::IMP_RE);
        QCOMPARE(variant.value<EVRChartType>(), EVRChartType::IMP_RE);
    }
};

TOLVEX_TEST_MAIN(TestVRChartEnums)
#include "tst_vrchartenums.moc"
