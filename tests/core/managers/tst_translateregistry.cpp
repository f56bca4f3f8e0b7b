/*
 * Checks the translation registry singleton against both shipped catalogues. A static table pairs
 * each registry member, reached through a small lambda, with its expected English and Russian
 * text, and the data-driven slots turn that table into one QTest row per member. The install
 * helper swaps the single QTranslator held in _translator and asks the registry to retranslate, so
 * each comparison reads texts refreshed for that catalogue. The slots depend on running in
 * declaration order: the first expects nothing loaded, and the catalogue test removes whatever
 * translator the earlier slots left installed.
 */
#include "core/managers/translateregistry.h"
#include "tests/support/testmain.h"

#include <QTranslator>

#include <functional>

using ZCore::LM::TranslateRegistry;

using Member = std::function<const QString&(const TranslateRegistry&)>;
// Registering the std::function type lets it sit in a QTest data column and be read back with
// QFETCH in textsPerLanguage.
Q_DECLARE_METATYPE(Member)

namespace {

// One registry member: name becomes both the QTest row tag and the failure message, and the two
// strings are the texts expected under each catalogue.
struct Row
{
    const char* name;
    // Called after every refresh, so it reads the member's current text rather than a value
    // captured when the table was built.
    Member member;
    QString english;
    QString russian;
};

// Pastes the member path as written, so nested paths such as prefixes.pico work; it is undefined
// right after the table so the short name stays local to it.
#define M(path) [](const TranslateRegistry& r) -> const QString& { return r.path; }

// Every member of the registry with its English and Russian text, in declaration order.
const QVector<Row>& rows()
{
    // Built once on first use and shared by every slot. Adding a registry member needs a row here
    // and a new count in emptyBeforeAnyLoad, whose size check expects exactly 68. Rows whose two
    // texts match, such as the marks for R or S21, only show that catalogue text arrived, not
    // which language it came from.
    static const QVector<Row> table = {
        {"prefixes.pico", M(prefixes.pico), "p", "п"},
        {"prefixes.nano", M(prefixes.nano), "n", "н"},
        {"prefixes.micro", M(prefixes.micro), QString(QChar(0x03BC)), "мк"},
        {"prefixes.milli", M(prefixes.milli), "m", "м"},
        {"prefixes.kilo", M(prefixes.kilo), "k", "к"},
        {"prefixes.mega", M(prefixes.mega), "M", "М"},
        {"prefixes.giga", M(prefixes.giga), "G", "Г"},
        {"prefixes.tera", M(prefixes.tera), "T", "Т"},
        {"prefixes.peta", M(prefixes.peta), "P", "П"},
        {"prefixes.exa", M(prefixes.exa), "E", "Э"},
        {"units.celsius", M(units.celsius), QChar(0x00B0) + QString("C"), QChar(0x00B0) + QString("C")},
        {"units.decibel", M(units.decibel), "dB", "дБ"},
        {"units.decibel_milli_watt", M(units.decibel_milli_watt), "dBm", "дБм"},
        {"units.degree", M(units.degree), QString(QChar(0x00B0)), QString(QChar(0x00B0))},
        {"units.farad", M(units.farad), "F", "Ф"},
        {"units.henry", M(units.henry), "H", "Гн"},
        {"units.hertz", M(units.hertz), "Hz", "Гц"},
        {"units.meter", M(units.meter), "m", "м"},
        {"units.ohm", M(units.ohm), "Ohm", "Ом"},
        {"units.pascal", M(units.pascal), "Pa", "Па"},
        {"units.second", M(units.second), "s", "с"},
        {"units.siemens", M(units.siemens), "S", "См"},
        {"units.volt", M(units.volt), "V", "В"},
        {"derived_units.kilo_hertz", M(derived_units.kilo_hertz), "kHz", "кГц"},
        {"derived_units.mega_hertz", M(derived_units.mega_hertz), "MHz", "МГц"},
        {"derived_units.giga_hertz", M(derived_units.giga_hertz), "GHz", "ГГц"},
        {"derived_units.nano_henry", M(derived_units.nano_henry), "nH", "нГн"},
        {"derived_units.micro_henry", M(derived_units.micro_henry), QChar(0x03BC) + QString("H"), "мкГн"},
        {"derived_units.pico_farad", M(derived_units.pico_farad), "pF", "пФ"},
        {"derived_units.nano_farad", M(derived_units.nano_farad), "nF", "нФ"},
        {"derived_units.milli_siemens", M(derived_units.milli_siemens), "mS", "мСм"},
        {"derived_units.decibel_per_meter", M(derived_units.decibel_per_meter), "dB/m", "дБ/м"},
        {"derived_units.pico_second", M(derived_units.pico_second), "ps", "пс"},
        {"derived_units.nano_second", M(derived_units.nano_second), "ns", "нс"},
        {"derived_units.milli_volt", M(derived_units.milli_volt), "mV", "мВ"},
        {"derived_units.milli_pascal", M(derived_units.milli_pascal), "mPa", "мПа"},
        {"axis_titles.angle", M(axis_titles.angle), "Angle", "Угол"},
        {"axis_titles.distance", M(axis_titles.distance), "Distance", "Расстояние"},
        {"axis_titles.frequency", M(axis_titles.frequency), "Frequency", "Частота"},
        {"axis_titles.height", M(axis_titles.height), "Height", "Высота"},
        {"axis_titles.level", M(axis_titles.level), "Level", "Уровень"},
        {"axis_titles.log_magnitude", M(axis_titles.log_magnitude), "Power", "Мощность"},
        {"axis_titles.magnitude", M(axis_titles.magnitude), "Magnitude", "Магнитуда"},
        {"axis_titles.pressure", M(axis_titles.pressure), "Pressure", "Давление"},
        {"axis_titles.resistance_short", M(axis_titles.resistance_short), "R", "R"},
        {"axis_titles.s21", M(axis_titles.s21), "S21", "S21"},
        {"axis_titles.swr", M(axis_titles.swr), "SWR", "КСВ"},
        {"axis_titles.temperature", M(axis_titles.temperature), "Temperature", "Температура"},
        {"axis_titles.time", M(axis_titles.time), "Time", "Время"},
        {"axis_titles.voltage", M(axis_titles.voltage), "Voltage", "Напряжение"},
        {"axis_title_group_delay", M(axis_title_group_delay), "Time", "Время"},
        {"marks.adm_b", M(marks.adm_b), "B:", "B:"},
        {"marks.adm_g", M(marks.adm_g), "G:", "G:"},
        {"marks.cap_c", M(marks.cap_c), "C:", "C:"},
        {"marks.complex_imag", M(marks.complex_imag), "Im:", "Мним.:"},
        {"marks.complex_real", M(marks.complex_real), "Re:", "Реал:"},
        {"marks.group_delay", M(marks.group_delay), "GD:", "ГВЗ:"},
        {"marks.imp_r", M(marks.imp_r), "R:", "R:"},
        {"marks.imp_x", M(marks.imp_x), "X:", "X:"},
        {"marks.ind_l", M(marks.ind_l), "L:", "L:"},
        {"marks.mag", M(marks.mag), "Mg:", "Маг.:"},
        {"marks.lmag", M(marks.lmag), "LMg:", "Лог. маг.:"},
        {"marks.loss", M(marks.loss), "Loss:", "Потери:"},
        {"marks.ph", M(marks.ph), "Ph:", "Фаза:"},
        {"marks.resistance_short", M(marks.resistance_short), "R:", "R:"},
        {"marks.swr", M(marks.swr), "SWR:", "КСВ:"},
        {"mark_inf", M(mark_inf), "Inf.", "Inf."},
        {"mark_no_data", M(mark_no_data), "No data.", "Нет данных."},
    };
    return table;
}

#undef M

} // namespace

class TestTranslateRegistry : public QObject
{
    Q_OBJECT

private:
    // Installs a catalogue directly (the localisation manager has its own test) and refreshes.
    void install(const QString& language)
    {
        // Only one catalogue is installed at a time: the previous translator is taken out of the
        // application before the pointer is replaced and the old object destroyed.
        if (_translator)
            QCoreApplication::removeTranslator(_translator.get());
        _translator = std::make_unique<QTranslator>();
        // The resource path is built from the language code, e.g. "en" gives
        // :/translation/nimbrel_en.qm. A failed load records the failure and returns from install
        // before installing or retranslating anything.
        QVERIFY(_translator->load(QStringLiteral(":/translation/nimbrel_%1.qm").arg(language)));
        QCoreApplication::installTranslator(_translator.get());
        // The tests compare registry texts straight after install returns, so this refresh has to
        // follow installTranslator, not precede it.
        TranslateRegistry::instance().slotRetranslate();
    }

    void addRows()
    {
        // Columns match the Row fields except name, which is passed to newRow as the row tag.
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        for (const Row& row : rows())
            QTest::newRow(row.name) << row.member << row.english << row.russian;
    }

    // Shared by every slot; null until the first install, and left installed between slots, which
    // missingCatalogueShowsIdentifiers relies on.
    std::unique_ptr<QTranslator> _translator;

private Q_SLOTS:
    // Runs first: nothing has been loaded in this process yet.
    void emptyBeforeAnyLoad()
    {
        auto& registry = TranslateRegistry::instance();
        // init has to succeed before the members are read; the size check then guards the table
        // against silently losing or gaining a row.
        QVERIFY(registry.init());
        QCOMPARE(rows().size(), 68);
        // Every member must read as empty; Qt runs the slots in declaration order, which is what
        // keeps this slot ahead of any install.
        for (const Row& row : rows())
            QVERIFY2(row.member(registry).isEmpty(), row.name);
    }

    void textsPerLanguage_data() { addRows(); }
    void textsPerLanguage()
    {
        QFETCH(Member, member);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        const auto& registry = TranslateRegistry::instance();

        // English, then Russian, then English again: each install replaces the translator, so a
        // member that kept its earlier text fails one of the three comparisons.
        install(QStringLiteral("en"));
        QCOMPARE(member(registry), english);
        install(QStringLiteral("ru"));
        QCOMPARE(member(registry), russian);
        // Back and forth: a refresh replaces every text and gives the same result twice.
        install(QStringLiteral("en"));
        // A second refresh with the same catalogue still installed must leave the English text
        // unchanged.
        TranslateRegistry::instance().slotRetranslate();
        QCOMPARE(member(registry), english);
    }

    void groupDelayTitleFollowsTime()
    {
        const auto& registry = TranslateRegistry::instance();
        // Russian first and English last, so the pair is compared under both catalogues and the
        // English translator is the one left in _translator for the next slot.
        for (const char* language : {"ru", "en"}) {
            install(QLatin1String(language));
            QCOMPARE(registry.axis_title_group_delay, registry.axis_titles.time);
        }
    }

    void missingCatalogueShowsIdentifiers()
    {
        // Removes the catalogue left by the previous slot, leaving none installed, then refreshes
        // the registry so it rereads without one.
        QCoreApplication::removeTranslator(_translator.get());
        TranslateRegistry::instance().slotRetranslate();
        const auto& registry = TranslateRegistry::instance();
        // With no catalogue the registry holds bare identifiers. Derived units are joined from
        // their parts, so kilo_hertz is "nb_units_kilo" followed by "nb_units_hertz", and
        // decibel_per_meter puts "/" between the decibel and meter identifiers.
        QCOMPARE(registry.units.hertz, QStringLiteral("nb_units_hertz"));
        QCOMPARE(registry.derived_units.kilo_hertz, QStringLiteral("nb_units_kilonb_units_hertz"));
        QCOMPARE(registry.derived_units.decibel_per_meter, QStringLiteral("nb_units_decibel/nb_units_meter"));
    }

    void cleanupTestCase()
    {
        // Null when no slot called install, for example when only emptyBeforeAnyLoad is run.
        if (_translator)
            QCoreApplication::removeTranslator(_translator.get());
    }
};

TOLVEX_TEST_MAIN(TestTranslateRegistry)
#include "tst_translateregistry.moc"
