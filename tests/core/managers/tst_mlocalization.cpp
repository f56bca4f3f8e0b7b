/*
 * Exercises the MLocalization singleton together with TranslateRegistry: mapping catalogue paths
 * to language codes, loading catalogues, the loaded-language signal, and failed loads. All slots
 * share one process-wide instance, so they rely on running in declaration order: initialState must
 * come before anything is installed, and later slots first load the catalogue they need. Failed
 * loads are expected to log a warning and to leave the installed catalogue, the registry strings
 * and the signal untouched. cleanupTestCase puts the default language back.
 */
#include "core/managers/mlocalization.h"
#include "core/managers/translateregistry.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QSignalSpy>

using ZCore::MLocalization;
using ZCore::LM::TranslateRegistry;

namespace {

// initialState expects getTranslationFiles to list exactly these two paths, in this order.
const QString kEnglish = QStringLiteral(":/translation/nimbrel_en.qm");
const QString kRussian = QStringLiteral(":/translation/nimbrel_ru.qm");

} // namespace

class TestMLocalization : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing has been installed in this process yet.
    void initialState()
    {
        auto& loc = MLocalization::instance();
        QVERIFY(loc.init());
        // With nothing installed, the current file and language are empty, the registry strings
        // are empty, and qtTrId returns the id itself.
        QVERIFY(loc.getCurrentTranslationFile().isEmpty());
        QCOMPARE(loc.getCurrentLanguage(), QString());
        QCOMPARE(loc.getTranslationFiles(), QStringList({kEnglish, kRussian}));
        QCOMPARE(loc.listTranslationFiles(), loc.getTranslationFiles());
        QVERIFY(TranslateRegistry::instance().units.hertz.isEmpty());
        QCOMPARE(qtTrId("nb_tr_language"), QStringLiteral("nb_tr_language"));
    }

    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << kEnglish << "en";
        QTest::newRow("russian") << kRussian << "ru";
        // The code is the text after the first "nimbrel_" with a trailing ".qm" removed. For
        // example, "/nimbrel_x/nimbrel_de.qm" matches at "/nimbrel_x" and gives "x/nimbrel_de".
        // Without ".qm" the whole rest is taken. The prefix match is case-sensitive.
        QTest::newRow("empty path") << "" << "";
        QTest::newRow("empty code") << ":/translation/nimbrel_.qm" << "";
        QTest::newRow("longer code") << ":/translation/nimbrel_pt_BR.qm" << "pt_BR";
        QTest::newRow("file path") << "/opt/tv/nimbrel_de.qm" << "de";
        QTest::newRow("first prefix wins") << "/nimbrel_x/nimbrel_de.qm" << "x/nimbrel_de";
        QTest::newRow("no suffix") << "/tmp/nimbrel_de" << "de";
        QTest::newRow("no prefix") << "/tmp/catalogue_de.qm" << "";
        QTest::newRow("prefix case matters") << "/tmp/NIMBREL_de.qm" << "";
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, language);
        QCOMPARE(MLocalization::instance().languageFromFilePath(path), language);
    }

    void translationFilePathRoundTrip()
    {
        auto& loc = MLocalization::instance();
        QCOMPARE(loc.translationFilePath(QStringLiteral("en")), kEnglish);
        QCOMPARE(loc.translationFilePath(QStringLiteral("ru")), kRussian);
        QCOMPARE(loc.languageFromFilePath(loc.translationFilePath(QStringLiteral("ru"))), QStringLiteral("ru"));
    }

    // The registry is refreshed before the signal, and every load (also of the installed catalogue)
    // announces itself.
    void loadRefreshesRegistryBeforeSignal()
    {
        auto& loc = MLocalization::instance();
        QStringList seen;
        const auto connection = connect(&loc, &MLocalization::signalLoadedLang, this, [&seen]() {
            const auto& registry = TranslateRegistry::instance();
            seen << registry.derived_units.micro_henry + QLatin1Char('|') + qtTrId("nb_tr_language");
        });

        loc.loadDefaultLanguage();
        loc.loadLanguage(kRussian);
        loc.loadLanguage(kRussian);
        loc.loadLanguageByCode(QStringLiteral("en"));
        disconnect(connection);

        // There is one entry per load, including the repeated load of the installed Russian
        // catalogue. Each entry pairs a registry value with a qtTrId value read inside the slot,
        // so a matching pair shows the registry was refreshed before the signal was emitted.
        QCOMPARE(seen, QStringList({QChar(0x03BC) + QStringLiteral("H|English"), QStringLiteral("мкГн|Русский"),
                                    QStringLiteral("мкГн|Русский"), QChar(0x03BC) + QStringLiteral("H|English")}));
        QCOMPARE(loc.getCurrentTranslationFile(), kEnglish);
        QCOMPARE(loc.getCurrentLanguage(), QStringLiteral("en"));
    }

    void languageNamesIgnoreInstalledLanguage_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::newRow("english installed") << kEnglish;
        QTest::newRow("russian installed") << kRussian;
    }
    void languageNamesIgnoreInstalledLanguage()
    {
        QFETCH(QString, installed);
        auto& loc = MLocalization::instance();
        // Both rows expect the same names, so getLanguageName must not depend on the installed
        // catalogue. Non-catalogue paths, unknown codes and empty paths give an empty string.
        loc.loadLanguage(installed);
        QCOMPARE(loc.getLanguageName(kEnglish), QStringLiteral("English"));
        QCOMPARE(loc.getLanguageName(kRussian), QStringLiteral("Русский"));
        QCOMPARE(loc.getLanguageName(QStringLiteral(":/styles/default.qss")), QString());
        QCOMPARE(loc.getLanguageName(QStringLiteral(":/translation/nimbrel_xx.qm")), QString());
        QCOMPARE(loc.getLanguageName(QString()), QString());
    }

    // Missing, unreadable and empty paths leave the installed catalogue, the registry and the
    // listeners alone.
    void failedLoadsKeepInstalledLanguage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // This path exists but holds non-catalogue bytes, which is why its row expects the
        // cannot-be-loaded text rather than the missing-file one.
        const QString broken = TolvexTest::testRoot() + QStringLiteral("/nimbrel_zz.qm");
        QTest::newRow("missing catalogue")
            << ":/translation/nimbrel_xx.qm" << "[ Warning ] MLocalization >> missing translation file for language: xx";
        QTest::newRow("missing file")
            << TolvexTest::testRoot() + "/nimbrel_de.qm" << "[ Warning ] MLocalization >> missing translation file for language: de";
        QTest::newRow("empty code") << ":/translation/nimbrel_.qm" << "[ Warning ] MLocalization >> missing translation file for language: ";
        QTest::newRow("unreadable catalogue") << broken << "MLocalization >> target tr-file cannot be loaded: " + broken;
        // A directory path has no "nimbrel_" prefix, so the language in the message is empty.
        QTest::newRow("directory") << ":/translation" << "[ Warning ] MLocalization >> missing translation file for language: ";
        QTest::newRow("empty path") << "" << "MLocalization >> tried to load language using empty path";
    }
    void failedLoadsKeepInstalledLanguage()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        TolvexTest::RecordingBoxPresenter boxes;
        // Rewritten for every row, although only the unreadable-catalogue row loads it.
        QFile broken(TolvexTest::testRoot() + QStringLiteral("/nimbrel_zz.qm"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no catalogue");
        broken.close();

        auto& loc = MLocalization::instance();
        loc.loadLanguage(kEnglish);
        // The spy is created after the English load, so only the failing load below could be
        // counted.
        QSignalSpy loaded(&loc, &MLocalization::signalLoadedLang);

        // The row fails unless exactly this text is logged as a warning.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
        loc.loadLanguage(path);

        QCOMPARE(loaded.count(), 0);
        QCOMPARE(loc.getCurrentTranslationFile(), kEnglish);
        QCOMPARE(qtTrId("nb_tr_language"), QStringLiteral("English"));
        // An unchanged English registry value shows the failed load did not refresh the registry.
        QCOMPARE(TranslateRegistry::instance().units.ohm, QStringLiteral("Ohm"));
    }

    // The missing-file text follows the installed language.
    void missingFileWarningIsTranslated()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        auto& loc = MLocalization::instance();
        loc.loadLanguage(kRussian);
        // Russian is installed, so the warning is expected in Russian. "de" has no catalogue.
        QTest::ignoreMessage(QtWarningMsg, "[ Предупреждение ] MLocalization >> отсутствует файл перевода для языка: de");
        loc.loadLanguageByCode(QStringLiteral("de"));
        QCOMPARE(loc.getCurrentLanguage(), QStringLiteral("ru"));

        // The user sees it in a non-blocking warning box, without the log prefix.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().kind, ZCore::EMessageBoxKind::WARNING);
        QVERIFY(!boxes.last().blocking);
        QCOMPARE(boxes.last().text, QStringLiteral("отсутствует файл перевода для языка: de"));
    }

    void cleanupTestCase()
    {
        // Leaves the singleton with the default catalogue installed.
        MLocalization::instance().loadDefaultLanguage();
    }
};

TOLVEX_TEST_MAIN(TestMLocalization)
#include "tst_mlocalization.moc"
