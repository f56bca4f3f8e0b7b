// Consistency of the translation catalogues: the English and Russian fragments hold the same
// identifiers, no identifier is defined twice, every qtTrId identifier of the code is in them, and
// the compiled catalogues give back exactly the texts of the fragments.

#include "tests/support/testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Every fragment directory and every scanned code layer is resolved under this root, so the test
// reads the source tree itself.
const QString kSourceDir = QStringLiteral(TOLVEX_SOURCE_DIR);
// Each data-driven test makes one row per entry here, and initTestCase fails if either language
// has no .ts file.
const QStringList kLanguages = {QStringLiteral("en"), QStringLiteral("ru")};

// One definition of an id as read from a fragment. fragment holds only the file name, without the
// language directory, so languagesMatch can compare an English and a Russian definition by that
// name.
struct Message
{
    QString fragment;
    QString source;
    QString translation;
};

// id -> every definition of it, one list per language.
using Catalogue = QMap<QString, QList<Message>>;

// Reads one .ts XML file and appends one Message per message element to catalogue under its id
// attribute. It returns an empty string on success, or the first problem as text, and stops there,
// so entries read before the problem stay in catalogue. It rejects a message without id, a
// translation with any non-empty type attribute, and malformed XML.
QString parseFragment(const QString& path, Catalogue& catalogue)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open ") + path;

    const QString fragment = QFileInfo(path).fileName();
    QXmlStreamReader xml(&file);
    QString id;
    Message message{fragment, QString(), QString()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("message")) {
                id = xml.attributes().value(QLatin1String("id")).toString();
                // Reset at every message start so that source or translation text of the previous
                // message cannot leak. A message lacking either element keeps an empty string,
                // which languagesMatch then reports.
                message = Message{fragment, QString(), QString()};
                if (id.isEmpty())
                    return QStringLiteral("%1:%2: message without id").arg(path).arg(xml.lineNumber());
            } else if (xml.name() == QLatin1String("source")) {
                // readElementText consumes the text and the end tag, so the loop never sees a
                // closing source or translation element; only the message end tag triggers
                // storing.
                message.source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                if (!xml.attributes().value(QLatin1String("type")).isEmpty())
                    return QStringLiteral("%1: %2 is marked %3").arg(path, id, xml.attributes().value(QLatin1String("type")).toString());
                message.translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // Appending keeps every definition, so identifiersDefinedOnce can list all the
            // fragments of a duplicated id. id is the value taken at the latest message start.
            catalogue[id].append(message);
        }
    }
    // A parse error also makes atEnd true, so the loop above ends and the error is reported here
    // with its line.
    if (xml.hasError())
        return QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return QString();
}

// Returns bare file names sorted by name, so fragmentsExistInBothLanguages can compare the two
// lists directly. A missing directory gives an empty list.
QStringList fragmentNames(const QString& language)
{
    return QDir(kSourceDir + QStringLiteral("/resources/translations/") + language)
        .entryList(QStringList() << QStringLiteral("*.ts"), QDir::Files, QDir::Name);
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private:
    // Filled once by initTestCase. Later slots read it through value(), which gives an empty
    // Catalogue for a language that was never parsed.
    QMap<QString, Catalogue> _catalogues; // language -> catalogue

private Q_SLOTS:
    // A failed QVERIFY here aborts the whole test case, so no later slot runs on half-parsed
    // catalogues.
    void initTestCase()
    {
        for (const QString& language : kLanguages) {
            const QStringList names = fragmentNames(language);
            // An empty fragment list would let the comparisons below pass vacuously, so it fails
            // here with the language as message.
            QVERIFY2(!names.isEmpty(), qPrintable(language));
            for (const QString& name : names) {
                const QString error = parseFragment(
                    QStringLiteral("%1/resources/translations/%2/%3").arg(kSourceDir, language, name), _catalogues[language]);
                QVERIFY2(error.isEmpty(), qPrintable(error));
            }
        }
    }

    void fragmentsExistInBothLanguages()
    {
        QCOMPARE(fragmentNames(QStringLiteral("ru")), fragmentNames(QStringLiteral("en")));
    }

    void identifiersDefinedOnce_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kLanguages)
            QTest::newRow(qPrintable(language)) << language;
    }
    void identifiersDefinedOnce()
    {
        QFETCH(QString, language);
        QStringList duplicates;
        const Catalogue& catalogue = _catalogues.value(language);
        for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
            // More than one entry means the id opened more than one message element. For example,
            // an id in a.ts and b.ts is reported as "id (a.ts, b.ts)".
            if (it.value().size() > 1) {
                QStringList fragments;
                for (const Message& message : it.value())
                    fragments << message.fragment;
                duplicates << QStringLiteral("%1 (%2)").arg(it.key(), fragments.join(QStringLiteral(", ")));
            }
        }
        QVERIFY2(duplicates.isEmpty(), qPrintable(QStringLiteral("defined more than once: ") + duplicates.join(QStringLiteral("; "))));
    }

    // Same id set in both languages and, per id, the same fragment, English source and a text.
    void languagesMatch()
    {
        const Catalogue& en = _catalogues.value(QStringLiteral("en"));
        const Catalogue& ru = _catalogues.value(QStringLiteral("ru"));
        QStringList problems;
        // The two loops give the symmetric difference of the id sets. Each missing id is named
        // with the fragment of its first definition.
        for (auto it = en.cbegin(); it != en.cend(); ++it) {
            if (!ru.contains(it.key()))
                problems << QStringLiteral("%1 (%2) missing in ru").arg(it.key(), it.value().first().fragment);
        }
        for (auto it = ru.cbegin(); it != ru.cend(); ++it) {
            if (!en.contains(it.key()))
                problems << QStringLiteral("%1 (%2) missing in en").arg(it.key(), it.value().first().fragment);
        }
        for (auto it = en.cbegin(); it != en.cend(); ++it) {
            // Only the first definition is compared; further ones are left to
            // identifiersDefinedOnce.
            const Message& english = it.value().first();
            if (english.translation.isEmpty())
                problems << it.key() + QStringLiteral(": empty English text");
            // In the English fragments the text must equal its source exactly.
            if (english.source != english.translation)
                problems << it.key() + QStringLiteral(": English source and text differ");
            // An id missing in ru was already reported above, so the per-text checks are skipped
            // for it.
            if (!ru.contains(it.key()))
                continue;
            const Message& russian = ru.value(it.key()).first();
            if (russian.translation.isEmpty())
                problems << it.key() + QStringLiteral(": empty Russian text");
            if (russian.source != english.source)
                problems << it.key() + QStringLiteral(": Russian fragment has another source text");
            if (russian.fragment != english.fragment)
                problems << QStringLiteral("%1: in %2 (en) but %3 (ru)").arg(it.key(), english.fragment, russian.fragment);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // Keeps the test from passing when both catalogues are empty.
        QVERIFY(!en.isEmpty());
    }

    // Every literal identifier looked up by the code of the application layers.
    void codeIdentifiersAreCatalogued()
    {
        // Captures the first string literal passed to qtTrId or QT_TRID_NOOP, up to the next
        // quote. For example, qtTrId( "nb_tr_language" ) captures nb_tr_language. Ids built at run
        // time or held in variables are not seen.
        const QRegularExpression lookup(QStringLiteral("\\b(?:qtTrId|QT_TRID_NOOP)\\s*\\(\\s*\"([^\"]+)\""));
        QStringList missing;
        int found = 0;
        // Only these four layers under the source root are scanned.
        for (const QString& layer : {QStringLiteral("core"), QStringLiteral("charts"), QStringLiteral("ui"), QStringLiteral("app")}) {
            QDirIterator it(kSourceDir + QLatin1Char('/') + layer, QStringList() << QStringLiteral("*.cpp") << QStringLiteral("*.h"),
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                const QString text = QString::fromUtf8(file.readAll());
                auto matches = lookup.globalMatch(text);
                while (matches.hasNext()) {
                    const auto match = matches.next();
                    ++found;
                    // The check runs per language, so an id absent from both catalogues gives two
                    // lines.
                    for (const QString& language : kLanguages) {
                        if (!_catalogues.value(language).contains(match.captured(1))) {
                            // The line number is the count of newlines before the match start,
                            // plus one.
                            const int line = text.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1;
                            missing << QStringLiteral("%1 (%2:%3) missing in %4")
                                           .arg(match.captured(1), QDir(kSourceDir).relativeFilePath(path))
                                           .arg(line)
                                           .arg(language);
                        }
                    }
                }
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        QVERIFY(found > 0); // the scan did look at the code
    }

    // The compiled catalogues give back every fragment text exactly (white space included).
    void compiledCataloguesMatchFragments_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kLanguages)
            QTest::newRow(qPrintable(language)) << language;
    }
    void compiledCataloguesMatchFragments()
    {
        QFETCH(QString, language);
        QTranslator translator;
        // The compiled catalogue is loaded from the resource path of that language, and a failed
        // load stops the row.
        QVERIFY(translator.load(QStringLiteral(":/translation/nimbrel_%1.qm").arg(language)));
        QStringList problems;
        const Catalogue& catalogue = _catalogues.value(language);
        for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
            // Looked up with an empty context, the way id-based lookups are done. An id missing
            // from the .qm gives an empty string, which differs from any non-empty fragment text.
            const QString compiled = translator.translate("", it.key().toUtf8().constData());
            if (compiled != it.value().first().translation)
                problems << QStringLiteral("%1: compiled \"%2\"").arg(it.key(), compiled);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

TOLVEX_TEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
