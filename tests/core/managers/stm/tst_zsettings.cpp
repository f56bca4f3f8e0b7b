/*
 * Tests ZSettings, a YAML document with a group cursor, as a settings store. It covers scalar
 * encoding, the order and layout of written files, and arrays stored as mappings keyed by index.
 * It also checks that reads leave the tree unchanged, covers rename, remove and copy, and shows
 * how unparsable files, duplicate keys and awkward keys are loaded, refused and written. Writes go
 * through setValue under the groups entered with beginGroup or beginWriteArray and setArrayIndex;
 * flush and the destructor write the whole document to its file name. A refused file leaves the
 * document with no file name, so that file is never written over.
 */
#include "core/managers/stm/zsettings.h"
#include "tests/support/assertexpect.h"
#include "tests/support/catalogue.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <limits>

using ZCore::ZSettings;

namespace {

QString tempPath(const QString& name)
{
    // Every file these cases use lives under the test root directory.
    return QDir(TolvexTest::testRoot()).filePath(name);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

void expectParseFailure()
{
    // Must be called before the load that fails; the message is matched by its prefix only.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^ZSettings >> got an exception")));
}

} // namespace

class TestZSettings : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
    }

    void scalarEncoding_data()
    {
        // kind selects the setValue overload used in scalarEncoding, and expected is the stored
        // text read back as a QString.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // 0.1 is written with 17 significant digits, enough for a double to read back exactly.
        QTest::newRow("double 0.1") << 0 << "0.10000000000000001";
        QTest::newRow("double 100") << 1 << "100";
        QTest::newRow("double -2.5e-12") << 2 << "-2.4999999999999998e-12";
        QTest::newRow("double inf") << 3 << ".inf";
        // A float is written with 9 significant digits, enough for a float to read back exactly.
        QTest::newRow("float 0.1") << 4 << "0.100000001";
        QTest::newRow("int -5") << 5 << "-5";
        // quint16(-1) wraps to 65535 before the call, so this row checks that an unsigned 16-bit
        // value is written unsigned.
        QTest::newRow("quint16 -1") << 6 << "65535";
        QTest::newRow("quint64 max") << 7 << "18446744073709551615";
        QTest::newRow("unsigned int") << 8 << "4000000000";
        QTest::newRow("bool true") << 9 << "true";
        QTest::newRow("bool false") << 10 << "false";
        QTest::newRow("QString utf-8") << 11 << "Частота, Гц";
        QTest::newRow("literal note") << 12 << "the note";
        // A QByteArray is stored as lowercase hex.
        QTest::newRow("QByteArray hex") << 13 << "00ff10";
        QTest::newRow("qint64 min") << 14 << "-9223372036854775808";
    }
    void scalarEncoding()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        ZSettings s;
        const QString k = QStringLiteral("k");
        switch (kind) {
        case 0: s.setValue(k, 0.1); break;
        case 1: s.setValue(k, 100.0); break;
        case 2: s.setValue(k, -2.5e-12); break;
        case 3: s.setValue(k, std::numeric_limits<double>::infinity()); break;
        case 4: s.setValue(k, 0.1f); break;
        case 5: s.setValue(k, -5); break;
        case 6: s.setValue(k, quint16(-1)); break;
        case 7: s.setValue(k, std::numeric_limits<quint64>::max()); break;
        case 8: s.setValue(k, 4000000000u); break;
        case 9: s.setValue(k, true); break;
        case 10: s.setValue(k, false); break;
        case 11: s.setValue(k, QStringLiteral("Частота, Гц")); break;
        case 12: s.setValue(k, "the note"); break;
        case 13: s.setValue(k, QByteArray::fromHex("00ff10")); break;
        case 14: s.setValue(k, std::numeric_limits<qint64>::min()); break;
        }
        // as<QString>() needs no fallback because the key was just written.
        QCOMPARE(s.value(k).as<QString>(), expected);
        // What is written reads back as the type that wrote it.
        if (kind == 0)
            QCOMPARE(s.value(k).as<double>(0.0), 0.1);
        if (kind == 3)
            QCOMPARE(s.value(k).as<double>(0.0), std::numeric_limits<double>::infinity());
        if (kind == 6)
            QCOMPARE(s.value(k).as<quint16>(0), quint16(65535));
        if (kind == 9)
            QCOMPARE(s.value(k).as<bool>(false), true);
    }

    // Entries keep their creation order; rewriting a key replaces it in place; arrays are mappings.
    void fileLayoutAndArrays()
    {
        const QString path = tempPath(QStringLiteral("layout.yaml"));
        {
            // Opening a missing path gives an empty document that keeps the path as its file name.
            ZSettings s(path);
            QCOMPARE(s.fileName(), path);
            s.beginGroup(QStringLiteral("General"));
            s.setValue(QStringLiteral("app_ver"), QStringLiteral("2.11.10"));
            s.setValue(QStringLiteral("app_module"), QStringLiteral("DEFAULT"));
            // Rewriting app_ver keeps its first position, ahead of app_module, as the expected
            // text shows.
            s.setValue(QStringLiteral("app_ver"), QStringLiteral("2.11.11"));
            s.endGroup();
            // On this fresh document there is no list yet, so nothing is removed; the call just
            // ensures the array starts empty.
            s.remove(QStringLiteral("list"));
            // Each setArrayIndex enters a group named after the index, so element i becomes the
            // key "i" under list.
            s.beginWriteArray(QStringLiteral("list"));
            for (int i = 0; i < 3; ++i) {
                s.setArrayIndex(i);
                s.setValue(QStringLiteral("f"), 10 * i);
            }
            s.endArray();
            s.beginGroup(QStringLiteral("deep"));
            // deep/er is still entered when the document goes out of scope.
            s.beginGroup(QStringLiteral("er"));
            s.setValue(QStringLiteral("x"), 1);
            // The destructor flushes from wherever the cursor is.
        }
        const QByteArray text = readFile(path);
        QCOMPARE(text,
                 QByteArray("General:\n  app_ver: 2.11.11\n  app_module: DEFAULT\nlist:\n  0:\n    f: 0\n"
                            "  1:\n    f: 10\n  2:\n    f: 20\ndeep:\n  er:\n    x: 1\n"));

        // A const document reads the same file back without creating anything.
        const ZSettings read(path);
        // beginReadArray returns the element count, 3 here. For a missing array it returns 0 and
        // still takes an endArray.
        QCOMPARE(read.beginReadArray(QStringLiteral("list")), 3);
        for (int i = 0; i < 3; ++i) {
            read.setArrayIndex(i);
            QCOMPARE(read.value(QStringLiteral("f")).as<int>(-1), 10 * i);
        }
        read.endArray();
        // currentNode exposes the raw yaml-cpp node: list is a mapping, not a sequence.
        QVERIFY(read.currentNode()["list"].IsMap());
        QCOMPARE(read.beginReadArray(QStringLiteral("missing")), 0);
        read.endArray();
        QVERIFY(!read.contains(QStringLiteral("missing")));
    }

    // An array inside an array element keeps its own element cursor: each outer element gets its own
    // inner array, and reading walks the same groups back. Texts with carriage returns survive.
    void nestedArraysAndCarriageReturns()
    {
        const QString path = tempPath(QStringLiteral("nested.yaml"));
        {
            ZSettings s(path);
            s.beginWriteArray(QStringLiteral("outer"));
            for (int i = 0; i < 3; ++i) {
                s.setArrayIndex(i);
                s.setValue(QStringLiteral("name"), QStringLiteral("o%1").arg(i));
                // inner is opened inside outer element i, and after is written once inner is
                // closed, so both land in element i.
                s.beginWriteArray(QStringLiteral("inner"));
                for (int j = 0; j < 2; ++j) {
                    s.setArrayIndex(j);
                    s.setValue(QStringLiteral("v"), 10 * i + j);
                }
                s.endArray();
                s.setValue(QStringLiteral("after"), i);
            }
            s.endArray();
            s.setValue(QStringLiteral("top"), 1);
            s.setValue(QStringLiteral("cr_end"), QStringLiteral("a\r"));
            s.setValue(QStringLiteral("cr_only"), QStringLiteral("\r"));
            s.setValue(QStringLiteral("crlf"), QStringLiteral("x\r\ny"));
        }
        const QByteArray text = readFile(path);
        QVERIFY2(text.startsWith("outer:\n  0:\n    name: o0\n    inner:\n      0:\n        v: 0\n      1:\n"
                                 "        v: 1\n    after: 0\n  1:\n"),
                 text.constData());
        // The file holds no carriage return, yet all three strings read back with theirs, so they
        // are written escaped.
        QVERIFY(!text.contains('\r'));

        const ZSettings read(path);
        QCOMPARE(read.beginReadArray(QStringLiteral("outer")), 3);
        for (int i = 0; i < 3; ++i) {
            read.setArrayIndex(i);
            QCOMPARE(read.value(QStringLiteral("name")).as<QString>(), QStringLiteral("o%1").arg(i));
            QCOMPARE(read.beginReadArray(QStringLiteral("inner")), 2);
            for (int j = 0; j < 2; ++j) {
                read.setArrayIndex(j);
                // Inside the inner array, the last group name is the inner index as text.
                QCOMPARE(read.lastGroupName(), QString::number(j));
                QCOMPARE(read.value(QStringLiteral("v")).as<int>(-1), 10 * i + j);
            }
            read.endArray();
            QCOMPARE(read.value(QStringLiteral("after")).as<int>(-1), i);
        }
        read.endArray();
        QCOMPARE(read.value(QStringLiteral("top")).as<int>(-1), 1);
        QCOMPARE(read.value(QStringLiteral("cr_end")).as<QString>(), QStringLiteral("a\r"));
        QCOMPARE(read.value(QStringLiteral("cr_only")).as<QString>(), QStringLiteral("\r"));
        QCOMPARE(read.value(QStringLiteral("crlf")).as<QString>(), QStringLiteral("x\r\ny"));
    }

    // Reads never create: value/contains on any document, and everything on a const document.
    void readsCreateNothing()
    {
        ZSettings s;
        s.beginGroup(QStringLiteral("G"));
        s.setValue(QStringLiteral("a"), 1);
        s.endGroup();
        const QString before = s.toString();

        s.beginGroup(QStringLiteral("G"));
        // A missing value is an undefined node: as<T> returns the fallback and contains stays
        // false.
        const YAML::Node missing = s.value(QStringLiteral("missing"));
        QVERIFY(!missing.IsDefined());
        QCOMPARE(missing.as<int>(7), 7);
        QCOMPARE(s.value(QStringLiteral("missing")).as<QString>(QStringLiteral("fb")), QStringLiteral("fb"));
        QVERIFY(!s.contains(QStringLiteral("missing")));
        // The copy is deep.
        YAML::Node copy = s.value(QStringLiteral("a"));
        copy = 5;
        QCOMPARE(s.value(QStringLiteral("a")).as<int>(0), 1);
        s.endAllGroups();
        // Equal text before and after shows that no G/missing entry was created.
        QCOMPARE(s.toString(), before);

        // Through a const reference, beginGroup on absent groups and array calls on an absent
        // array leave the tree as it was, and isEmpty holds inside the absent group.
        const ZSettings& reader = s;
        reader.beginGroup(QStringLiteral("Nope"));
        QVERIFY(reader.isEmpty());
        reader.beginGroup(QStringLiteral("Deeper"));
        QCOMPARE(reader.beginReadArray(QStringLiteral("arr")), 0);
        reader.setArrayIndex(0);
        reader.endArray();
        reader.endAllGroups();
        reader.beginGroup(QStringLiteral("G"));
        QCOMPARE(reader.value(QStringLiteral("a")).as<int>(0), 1);
        reader.endGroup();
        QCOMPARE(s.toString(), before);

        // A writable document creates the groups it enters.
        s.beginGroup(QStringLiteral("New"));
        s.endGroup();
        QVERIFY(s.contains(QStringLiteral("New")));
    }

    void cursorEdges()
    {
        ZSettings s;
        // endGroup and endAllGroups at the root have no effect.
        s.endGroup();
        s.endAllGroups();
        s.beginGroup(QStringLiteral("A"));
        s.beginGroup(QStringLiteral("B"));
        QCOMPARE(s.lastGroupName(), QStringLiteral("B"));
        s.setValue(QStringLiteral("k"), 1);
        // No file name: flush writes nothing and leaves the cursor where it was.
        QVERIFY(s.flush());
        QVERIFY(s.contains(QStringLiteral("k")));
        s.endAllGroups();
        // k was written under A/B; from the root, only A is visible.
        QVERIFY(s.contains(QStringLiteral("A")));
    }

    void renameAndRemove()
    {
        ZSettings s;
        s.setValue(QStringLiteral("a"), 1);
        s.setValue(QStringLiteral("b"), 2);
        // Renaming an absent key returns false.
        QVERIFY(!s.rename(QStringLiteral("missing"), QStringLiteral("c")));
        QVERIFY(s.rename(QStringLiteral("a"), QStringLiteral("b")));
        QCOMPARE(s.value(QStringLiteral("a")).as<int>(0), 1);
        QCOMPARE(s.value(QStringLiteral("b")).as<int>(0), 2);
        // Renaming to a free name moves the value and drops the old key.
        QVERIFY(s.rename(QStringLiteral("a"), QStringLiteral("c")));
        QVERIFY(!s.contains(QStringLiteral("a")));
        QCOMPARE(s.value(QStringLiteral("c")).as<int>(0), 1);
        QVERIFY(s.remove(QStringLiteral("c")));
        // remove returns false once the key is gone.
        QVERIFY(!s.remove(QStringLiteral("c")));
    }

    void copyToIsPrivate()
    {
        ZSettings source;
        source.beginGroup(QStringLiteral("G"));
        source.setValue(QStringLiteral("a"), 1);
        source.endGroup();

        ZSettings copy;
        // Changing the target after copyTo leaves the source's value 1 unchanged.
        source.copyTo(copy);
        copy.beginGroup(QStringLiteral("G"));
        copy.setValue(QStringLiteral("a"), 2);
        copy.endGroup();
        source.beginGroup(QStringLiteral("G"));
        QCOMPARE(source.value(QStringLiteral("a")).as<int>(0), 1);

        // From inside a group: the target's root becomes that group.
        ZSettings group_copy;
        // source is still inside G here, after the check above.
        source.copyTo(group_copy);
        QCOMPARE(group_copy.value(QStringLiteral("a")).as<int>(0), 1);

        // Into a target's entered group: that group's value is replaced inside its tree.
        ZSettings nested;
        nested.beginGroup(QStringLiteral("X"));
        source.copyTo(nested);
        nested.endAllGroups();
        nested.beginGroup(QStringLiteral("X"));
        QCOMPARE(nested.value(QStringLiteral("a")).as<int>(0), 1);
    }

    // Untrusted files never crash, and a file that cannot be read is never written over.
    void untrustedFiles_data()
    {
        // readable says whether the constructor accepts the file: a root that is not a mapping, a
        // parse error and the byte rows are refused.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::newRow("General scalar") << QByteArray("General: 5\n") << true;
        QTest::newRow("General sequence") << QByteArray("General: [a, b]\n") << true;
        // General with no value, and a file with no content at all, both load.
        QTest::newRow("General null") << QByteArray("General:\n") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("root sequence") << QByteArray("- 1\n- 2\n") << false;
        QTest::newRow("root scalar") << QByteArray("hello\n") << false;
        QTest::newRow("unclosed flow") << QByteArray("a: [1, 2\n") << false;
        QTest::newRow("bad indentation") << QByteArray("a:\n  b: 1\n c: 2\n") << false;
        QTest::newRow("first key bytes FE FF, quoted") << QByteArray("\"\xFE\xFFx\": 1\n") << false;
        QTest::newRow("Latin-1 value") << QByteArray("1-2-3: \"/home/user/M\xFCller: bench #2.cbinx\"\n") << false;
        QTest::newRow("Latin-1 key") << QByteArray("General:\n  M\xFCller: 1\n") << false;
        QTest::newRow("key of 300 bytes 0x0F") << QByteArray("? \"" + QByteArray(300, '\x0F') + "\"\n: 1\n") << false;
        QTest::newRow("escaped control in a key") << QByteArray("\"a\\x0fb\": 1\n") << false;
    }
    void untrustedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        const QString path = tempPath(QStringLiteral("untrusted.yaml"));
        writeFile(path, content);

        if (!readable)
            expectParseFailure();
        {
            ZSettings s(path);
            QCOMPARE(s.hasLoadError(), !readable);
            // A refused file leaves the document without a file name.
            QCOMPARE(s.fileName().isEmpty(), !readable);
            const ZSettings& reader = s;
            reader.beginGroup(QStringLiteral("General"));
            // A const reader finds no General/app_ver in any row and sees an empty group.
            QCOMPARE(reader.value(QStringLiteral("app_ver")).as<QString>(QStringLiteral("none")), QStringLiteral("none"));
            QVERIFY(reader.isEmpty());
            reader.endGroup();
            // An entry "General" that is no mapping is replaced by an empty group when written.
            if (readable && !content.isEmpty())
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not a group")));
            // Writing through the non-const document enters, or creates, General and stores
            // app_ver.
            s.beginGroup(QStringLiteral("General"));
            s.setValue(QStringLiteral("app_ver"), QStringLiteral("2.11.10"));
            s.endGroup();
            s.beginGroup(QStringLiteral("General"));
            QCOMPARE(s.value(QStringLiteral("app_ver")).as<QString>(), QStringLiteral("2.11.10"));
            s.endGroup();
        }
        // A readable file is rewritten with the new General alone. A refused one keeps its bytes,
        // since no file name is left to write to.
        if (readable)
            QCOMPARE(readFile(path), QByteArray("General:\n  app_ver: 2.11.10\n"));
        else
            QCOMPARE(readFile(path), content);
    }

    // A mapping that names a key twice, at any depth, is refused like an unparsable file (yaml-cpp
    // keeps both entries, a lookup finds the first, a save would write both); the file stays as it
    // is. The same key in two mappings, or two spellings of one number, is no such case.
    void keyNamedTwice_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A non-empty key names the duplicate in the expected message; rows with an empty key must
        // load.
        QTest::addColumn<QString>("key"); // empty: accepted
        QTest::newRow("at the root") << QByteArray("a: 1\nb: 2\na: 3\n") << "a";
        QTest::newRow("in a group") << QByteArray("General:\n  app_ver: 1\n  app_module: X\n  app_ver: 2\n") << "app_ver";
        QTest::newRow("a group named twice")
            << QByteArray("Charts:\n  UR:\n    upper_curve:\n      0:\n        x: 1\n    lower_curve: {}\n"
                          "    upper_curve:\n      0:\n        x: 2\n")
            << "upper_curve";
        QTest::newRow("in an array element") << QByteArray("Charts:\n  UR:\n    c:\n      0:\n        x: 1\n        x: 2\n")
                                             << "x";
        QTest::newRow("quoted and plain") << QByteArray("a: 1\n'a': 2\n") << "a";
        QTest::newRow("in a flow mapping") << QByteArray("g: {b: 1, b: 2}\n") << "b";
        QTest::newRow("in a mapping inside a sequence") << QByteArray("g:\n  - {b: 1, b: 2}\n") << "b";
        QTest::newRow("same key in two groups") << QByteArray("A:\n  x: 1\nB:\n  x: 2\n") << "";
        QTest::newRow("1 and 01") << QByteArray("a:\n  1: x\n  01: y\n") << "";
    }
    void keyNamedTwice()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        const QString path = tempPath(QStringLiteral("twice.yaml"));
        writeFile(path, content);
        const bool refused = !key.isEmpty();
        // The same reason text appears in both the file message and the raw-data message.
        const QString why = QStringLiteral("the key \"%1\" is named twice in one mapping").arg(key);
        if (refused)
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("ZSettings >> ")
                                                           + QStringLiteral("got an exception '%1' reading given profile: %2. "
                                                                            "This generally means something is wrong "
                                                                            "with this file.\nPlease, remove it and try again.")
                                                                 .arg(why, path)));
        {
            ZSettings s(path);
            QCOMPARE(s.hasLoadError(), refused);
            // A refused file also leaves the document empty.
            QCOMPARE(s.isEmpty(), refused);
        }
        // The refused file is not rewritten on destruction.
        QCOMPARE(readFile(path), content);

        ZSettings raw;
        raw.setValue(QStringLiteral("kept"), 1);
        if (refused)
            QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("ZSettings >> got an exception '%1' reading raw "
                                                                          "YAML data.\nPlease, report it to tech. support.")
                                                               .arg(why)));
        // Accepted, the string replaces the whole tree, so kept disappears. Refused, the old tree
        // with kept stays.
        QCOMPARE(raw.loadFromString(content.toStdString()), !refused);
        QCOMPARE(raw.contains(QStringLiteral("kept")), refused);
    }

    // Keys that plain YAML would read back otherwise (a document marker, a byte-order mark, more
    // than YAML's 1024 characters once escaped) are written so that they read back; a key that a
    // load would refuse is not written at all: the old file stays. Never are later keys lost.
    void awkwardKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("nested");
        // nested puts the key inside the Scan group; written says whether flush succeeds.
        QTest::addColumn<bool>("written");
        QTest::newRow("'...' in a group") << QStringLiteral("...  freq") << true << true;
        QTest::newRow("'...' at the root") << QStringLiteral("...  freq") << false << true;
        QTest::newRow("'---' at the root") << QStringLiteral("--- x") << false << true;
        QTest::newRow("byte-order mark first") << QStringLiteral("\uFEFFx") << false << true;
        QTest::newRow("1100 characters") << QString(1100, QLatin1Char('a')) << false << true;
        QTest::newRow("300 quoted characters") << QString(300, QChar(0xE9)) << false << true;
        // 300 control characters make the one key that a reload would refuse, so the flush must
        // fail.
        QTest::newRow("300 control characters") << QString(300, QChar(0x0F)) << true << false;
    }
    void awkwardKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, nested);
        QFETCH(bool, written);
        const QString path = tempPath(QStringLiteral("awkward.yaml"));
        const QByteArray old_bytes("old: 1\n");
        writeFile(path, old_bytes);
        {
            ZSettings s(path);
            // The old key is removed, so a successful flush must produce a file without it.
            s.remove(QStringLiteral("old"));
            if (nested)
                s.beginGroup(QStringLiteral("Scan"));
            s.setValue(key, 1);
            // after and last follow the awkward key, so they show that no later key is dropped.
            s.setValue(QStringLiteral("after"), 2);
            s.endAllGroups();
            s.setValue(QStringLiteral("last"), 3);
            if (!written)
                QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("ZSettings >> the settings would not read "
                                                                             "back as they are, the file is kept: ")
                                                                  + path));
            QCOMPARE(s.flush(), written);
            // Clearing the file name stops the destructor from writing, so the checked bytes come
            // from this flush alone.
            s.clearFileName();
        }
        if (!written) {
            QCOMPARE(readFile(path), old_bytes);
            return;
        }
        const ZSettings back(path);
        QVERIFY(!back.hasLoadError());
        if (nested)
            back.beginGroup(QStringLiteral("Scan"));
        // Each written key reads back as 1 from a fresh load.
        QCOMPARE(back.value(key).as<int>(0), 1);
        QCOMPARE(back.value(QStringLiteral("after")).as<int>(0), 2);
        back.endAllGroups();
        QCOMPARE(back.value(QStringLiteral("last")).as<int>(0), 3);
    }

    void missingFileIsCreatedOnDestruction()
    {
        const QString path = tempPath(QStringLiteral("new.yaml"));
        QFile::remove(path);
        {
            ZSettings s(path);
            QVERIFY(!s.hasLoadError());
            QVERIFY(s.isEmpty());
        }
        // A missing file with nothing written is still created on destruction, as an empty
        // mapping.
        QCOMPARE(readFile(path), QByteArray("{}\n"));
    }

    void loadFromString()
    {
        ZSettings s(tempPath(QStringLiteral("from_string.yaml")));
        // Loading from a string drops the file name given to the constructor.
        QVERIFY(s.loadFromString("a: 1\nb:\n  c: x\n"));
        QVERIFY(s.fileName().isEmpty());
        s.beginGroup(QStringLiteral("b"));
        QCOMPARE(s.value(QStringLiteral("c")).as<QString>(), QStringLiteral("x"));

        // A parse error keeps the previous content and cursor.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^ZSettings >> got an exception .* reading raw YAML data")));
        QVERIFY(!s.loadFromString("a: [\n"));
        // The failed parse keeps both the tree and the cursor inside b.
        QCOMPARE(s.value(QStringLiteral("c")).as<QString>(), QStringLiteral("x"));
        s.endAllGroups();
        QCOMPARE(s.value(QStringLiteral("a")).as<int>(0), 1);
    }

    // A write that fails half-way leaves the previous file byte for byte.
    void failedWriteKeepsOldFile()
    {
        const QString path = tempPath(QStringLiteral("precious.yaml"));
        const QByteArray old_bytes("General:\n  app_ver: 2.11.10\n");
        writeFile(path, old_bytes);

        ZSettings s(path);
        s.beginGroup(QStringLiteral("General"));
        // The 4096-character payload makes the flush go far beyond the 64-byte limit.
        s.setValue(QStringLiteral("payload"), QString(4096, QLatin1Char('x')));
        s.endGroup();
        {
            TolvexTest::ScopedFileSizeLimit limit(64);
            QVERIFY(limit.isActive());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ZSettings >> write failed")));
            QTest::ignoreMessage(QtCriticalMsg, QStringLiteral("ZSettings >> failed to write settings to given file: %1.\n"
                                                               "Please, check its directory and try again.")
                                                    .arg(path).toUtf8().constData());
            QVERIFY(!s.flush());
        }
        QCOMPARE(readFile(path), old_bytes);
        // No temporary or partial file with the same prefix is left beside it.
        QCOMPARE(QDir(TolvexTest::testRoot()).entryList(QStringList{QStringLiteral("precious.yaml*")}, QDir::Files),
                 QStringList{QStringLiteral("precious.yaml")});
        // Once writing works again the document goes through complete.
        QVERIFY(s.flush());
        // The complete payload is present once the limit is gone.
        QVERIFY(readFile(path).contains("payload: xxxx"));
    }

    void emptyFileNameAsserts()
    {
        ZSettings s;
        // Must be armed before the call that asserts.
        TolvexTest::expectAssert(QStringLiteral("!file_name.isEmpty()"));
        s.setFileName(QString());
        // After the failed assertion there is still no file name, and flush then succeeds without
        // writing.
        QVERIFY(s.flush());
    }
};

TOLVEX_TEST_MAIN(TestZSettings)
#include "tst_zsettings.moc"
