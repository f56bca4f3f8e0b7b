/*
 * Checks the conversions between yaml-cpp nodes and QString or QByteArray that yamlqstring.h
 * provides. For reads through as<T>(fallback), the rows show that any missing, null, sequence or
 * map node yields the fallback without throwing, while any scalar yields its text, including an
 * empty quoted one. Text with non-ASCII letters, colons, commas and quotes survives an emit and
 * reload. Byte arrays are written as lower-case hex and read back from hex digits of either case.
 */
#include "core/common/yamlqstring.h"
#include "tests/support/testmain.h"

class TestYamlQString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readWithFallback_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");

        QTest::newRow("scalar") << "General:\n  language: ru\n" << "ru";
        QTest::newRow("utf-8 text") << QString::fromUtf8("General:\n  language: \"Привет, мир\"\n")
                                    << QString::fromUtf8("Привет, мир");
        QTest::newRow("version text") << "General:\n  language: 2.11.10\n" << "2.11.10";
        // An empty quoted scalar is still a value, so it reads as an empty string, not the
        // fallback.
        QTest::newRow("empty quoted scalar") << "General:\n  language: ''\n" << "";
        QTest::newRow("missing key") << "General:\n  theme: 1\n" << "fallback";
        // "~" is YAML null and falls back like a missing key.
        QTest::newRow("null") << "General:\n  language: ~\n" << "fallback";
        // A key with nothing after it also loads as null.
        QTest::newRow("no value") << "General:\n  language:\n" << "fallback";
        QTest::newRow("sequence") << "General:\n  language: [en, ru]\n" << "fallback";
        QTest::newRow("map") << "General:\n  language: {a: b}\n" << "fallback";
        QTest::newRow("empty group") << "General:\n" << "fallback";
    }

    // The fallback form never throws, whatever the document holds.
    void readWithFallback()
    {
        QFETCH(QString, document);
        const YAML::Node root = YAML::Load(document.toStdString());
        QString value;
        try {
            // root is const, so indexing looks the key up without inserting it.
            const YAML::Node general = root["General"];
            value = general["language"].as<QString>("fallback");
        } catch (const YAML::Exception& e) {
            // Any exception fails the row with yaml-cpp's message.
            QFAIL(e.what());
        }
        QTEST(value, "expected");
    }

    void writeAndReadBack()
    {
        const QString text = QString::fromUtf8("Профиль: 2.11.10, \"quoted\"");
        YAML::Node root;
        // Non-const indexing creates the General map and the key on assignment.
        root["General"]["app_ver"] = text;
        YAML::Emitter out;
        out << root;
        const YAML::Node back = YAML::Load(out.c_str());
        QCOMPARE(back["General"]["app_ver"].as<QString>(), text);
        // The colon, comma and quotes in the text must not turn the reloaded value into a map or
        // sequence.
        QVERIFY(back["General"]["app_ver"].IsScalar());
    }

    // Byte arrays are lower-case hex scalars; only a scalar reads back, anything else gives the
    // reader's fallback.
    void byteArrays_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("hex scalar") << "Window:\n  geometry: 01d9d0cb\n" << QByteArray::fromHex("01d9d0cb");
        QTest::newRow("upper-case digits") << "Window:\n  geometry: 01D9D0CB\n" << QByteArray::fromHex("01d9d0cb");
        // An empty scalar gives an empty array, not the fallback.
        QTest::newRow("empty scalar") << "Window:\n  geometry: ''\n" << QByteArray();
        QTest::newRow("map") << "Window:\n  geometry: {a: b}\n" << QByteArray("fallback");
        QTest::newRow("sequence") << "Window:\n  geometry: [1, 2]\n" << QByteArray("fallback");
        QTest::newRow("null") << "Window:\n  geometry: ~\n" << QByteArray("fallback");
        QTest::newRow("missing") << "Window:\n  other: 1\n" << QByteArray("fallback");
    }

    void byteArrays()
    {
        QFETCH(QString, document);
        const YAML::Node root = YAML::Load(document.toStdString());
        QByteArray value;
        try {
            value = root["Window"]["geometry"].as<QByteArray>(QByteArray("fallback"));
        } catch (const YAML::Exception& e) {
            QFAIL(e.what());
        }
        QTEST(value, "expected");
    }

    void byteArrayWrittenAsHex()
    {
        const QByteArray bytes = QByteArray::fromHex("00ff7f80a5");
        YAML::Node root;
        root["geometry"] = bytes;
        YAML::Emitter out;
        out << root;
        // The emitter writes the hex unquoted, in lower case, on one line, with no trailing
        // newline.
        QCOMPARE(QByteArray(out.c_str()), QByteArray("geometry: 00ff7f80a5"));
        QCOMPARE(YAML::Load(out.c_str())["geometry"].as<QByteArray>(), bytes);
    }
};

TOLVEX_TEST_MAIN(TestYamlQString)
#include "tst_yamlqstring.moc"
