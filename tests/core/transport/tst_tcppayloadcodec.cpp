/*
 * Table-driven Qt tests for the static TCPPayloadCodec helpers. The helpers decode a payload field
 * written as base64 (standard or url-safe, padded or not) or as hex, pull that field out of a JSON
 * or form body, build JSON, form and field text for requests, map post-mode text to EPostMode, and
 * screen request tokens. Each _data slot builds rows that its same-named slot fetches, so every
 * row must follow that slot's addColumn order. The only shared state is the constant frame below.
 */
#include "core/transport/tcppayloadcodec.h"
#include "tests/support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

using ZData::Transport::EPostMode;
using ZData::Transport::TCPPayloadCodec;

// Lets EPostMode serve as a QTest data column for QFETCH and QTEST; without it the
// addColumn<EPostMode> calls do not compile.
Q_DECLARE_METATYPE(ZData::Transport::EPostMode)

namespace {

// The D_GET_DEVICE_ID request frame; its fulltype 0xFFFF makes "//" in standard base64.
const QByteArray DEVICE_ID_FRAME = QByteArray::fromHex("aa08d00000ffff00000000f72fdf5ed736");

} // namespace

class TestTcpPayloadCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodeField_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<EPostMode>("mode");
        QTest::addColumn<QByteArray>("expected");

        const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
        const EPostMode octet = EPostMode::OCTET_STREAM;
        // Padding is optional: "qgE" and "qgE=" both decode to aa01, and "qg==" with two pads
        // gives the single byte aa.
        QTest::newRow("unpadded") << QByteArray("qgE") << octet << hex("aa01");
        QTest::newRow("padded") << QByteArray("qgE=") << octet << hex("aa01");
        QTest::newRow("two pads") << QByteArray("qg==") << octet << hex("aa");
        // A '/' or '+' in the text picks the standard alphabet, while '-' or '_' picks the
        // url-safe one, and both spellings of the same bits give the same bytes.
        QTest::newRow("slash means standard") << QByteArray("qvv/") << octet << hex("aafbff");
        QTest::newRow("plus means standard") << QByteArray("+/8=") << octet << hex("fbff");
        QTest::newRow("dash and underscore mean url-safe") << QByteArray("-_8") << octet << hex("fbff");
        QTest::newRow("fulltype ffff stays intact") << QByteArray("qgjQAAD//wAAAAD3L99e1zY=") << octet << DEVICE_ID_FRAME;
        QTest::newRow("same frame url-safe") << QByteArray("qgjQAAD__wAAAAD3L99e1zY") << octet << DEVICE_ID_FRAME;
        // Text that is valid both as hex and as base64 is read as base64 unless the mode is
        // FORM_HEX, so "aa01" yields the three bytes 69 ad 35 here.
        QTest::newRow("hex text outside form hex is base64") << QByteArray("aa01") << octet << hex("69ad35");
        QTest::newRow("hex text in form hex") << QByteArray("aa01") << EPostMode::FORM_HEX << hex("aa01");
        // FORM_HEX prefers hex only for text of even length; "aa0" has three characters, so it
        // falls back to base64 and gives two bytes.
        QTest::newRow("odd hex in form hex is base64") << QByteArray("aa0") << EPostMode::FORM_HEX << hex("69ad");
        // One character is too short for base64, so it falls to hex and "a" becomes the single
        // byte 0a; "q" below is not a hex digit, so it yields nothing.
        QTest::newRow("single digit falls to hex") << QByteArray("a") << octet << hex("0a");
        // Refusal and empty input both return an empty array, so a caller cannot tell them apart
        // by the result.
        QTest::newRow("mixed alphabets refused") << QByteArray("qv-/") << octet << QByteArray();
        QTest::newRow("blank refused") << QByteArray("qg E") << octet << QByteArray();
        QTest::newRow("foreign character refused") << QByteArray("qgE*") << octet << QByteArray();
        // Padding is accepted only at the end and only in a length that fits: "qgE==" has five
        // characters and is refused.
        QTest::newRow("inner padding refused") << QByteArray("q=gE") << octet << QByteArray();
        QTest::newRow("padding of a bad length refused") << QByteArray("qgE==") << octet << QByteArray();
        QTest::newRow("single non-hex character") << QByteArray("q") << octet << QByteArray();
        QTest::newRow("empty") << QByteArray() << octet << QByteArray();
    }

    void decodeField()
    {
        QFETCH(QByteArray, text);
        QFETCH(EPostMode, mode);
        // QTEST compares the decoded bytes with the "expected" column of the current row.
        QTEST(TCPPayloadCodec::decodeField(text, mode), "expected");
    }

    void extract_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("key");
        QTest::addColumn<EPostMode>("mode");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("expected");

        const QString json = QStringLiteral("application/json");
        const QString form = QStringLiteral("application/x-www-form-urlencoded");
        const QString data = QStringLiteral("data");
        const EPostMode octet = EPostMode::OCTET_STREAM;
        const QByteArray aa01 = QByteArray::fromHex("aa01");

        QTest::newRow("json field") << QByteArray("{\"data\":\"qgE\"}") << json << data << octet << true << aa01;
        QTest::newRow("json padded") << QByteArray("{\"data\":\"qgE=\"}") << json << data << octet << true << aa01;
        QTest::newRow("json device id frame") << QByteArray("{\"data\":\"qgjQAAD//wAAAAD3L99e1zY=\"}") << json << data
                                              << octet << true << DEVICE_ID_FRAME;
        // The requested key is tried first: "data" holds "AAAA", which decodes to three zero
        // bytes, and it wins over a decodable "cmd".
        QTest::newRow("payload key first") << QByteArray("{\"cmd\":\"qgE\",\"data\":\"AAAA\"}") << json << data << octet
                                           << true << QByteArray(3, '\0');
        // With key "frame", the caller's key is read before the fallback name "data".
        QTest::newRow("own key before fallbacks") << QByteArray("{\"data\":\"AAAA\",\"frame\":\"qgE\"}") << json
                                                  << QStringLiteral("frame") << octet << true << aa01;
        // A non-string value under the key is skipped, and the search goes on to the fallback
        // "payload".
        QTest::newRow("non-string passed over") << QByteArray("{\"data\":12,\"payload\":\"qgE\"}") << json << data
                                                << octet << true << aa01;
        // A string that does not decode is also skipped, and the fallback "bytes" supplies the
        // frame.
        QTest::newRow("undecodable passed over") << QByteArray("{\"data\":\"q g\",\"bytes\":\"qgE\"}") << json << data
                                                 << octet << true << aa01;
        // JSON is recognised by its content even under text/plain, after leading blanks, with no
        // content type and a trailing CRLF, and the type match ignores case.
        QTest::newRow("json under text/plain") << QByteArray("  {\"data\":\"qgE\"}") << QStringLiteral("text/plain")
                                               << data << octet << true << aa01;
        QTest::newRow("json without content type") << QByteArray("{\"data\":\"qgE\"}\r\n") << QString() << data
                                                   << octet << true << aa01;
        QTest::newRow("json in capitals") << QByteArray("{\"data\":\"qgE\"}") << QStringLiteral("Application/JSON")
                                          << data << octet << true << aa01;
        // Without the key or a fallback name nothing is found, and a broken object or a top-level
        // array fails the same way.
        QTest::newRow("json without names") << QByteArray("{\"x\":\"qgE\"}") << json << data << octet << false
                                            << QByteArray();
        QTest::newRow("broken json") << QByteArray("{\"data\":\"qgE\"") << json << data << octet << false << QByteArray();
        QTest::newRow("json array") << QByteArray("[\"qgE\"]") << json << data << octet << false << QByteArray();
        QTest::newRow("form field") << QByteArray("data=qgE") << form << data << octet << true << aa01;
        QTest::newRow("form second field") << QByteArray("x=1&bytes=qgE") << form << data << octet << true << aa01;
        // Names and values are percent-decoded before matching: "d%61ta" becomes "data" and
        // "qgE%3D" becomes "qgE=".
        QTest::newRow("form percent-encoded") << QByteArray("d%61ta=qgE%3D") << form << data << octet << true << aa01;
        QTest::newRow("form hex value") << QByteArray("data=aa01") << form << data << EPostMode::FORM_HEX << true
                                        << aa01;
        // An empty name or an empty value does not count as a find.
        QTest::newRow("form without name") << QByteArray("=qgE") << form << data << octet << false << QByteArray();
        QTest::newRow("form empty value") << QByteArray("data=") << form << data << octet << false << QByteArray();
        QTest::newRow("form under text") << QByteArray("data=qgE") << QStringLiteral("text/plain") << data << octet
                                         << true << aa01;
        // A form body is parsed under text/plain but not under application/octet-stream.
        QTest::newRow("form under octet-stream") << QByteArray("data=qgE") << QStringLiteral("application/octet-stream")
                                                 << data << octet << false << QByteArray();
        QTest::newRow("binary frame") << DEVICE_ID_FRAME << QString() << data << octet << false << QByteArray();
        QTest::newRow("empty body") << QByteArray() << QString() << data << octet << false << QByteArray();
    }

    void extract()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, contentType);
        QFETCH(QString, key);
        QFETCH(EPostMode, mode);
        QFETCH(bool, found);
        QFETCH(QByteArray, expected);

        // The preset "untouched" proves that extract writes out only when it returns true.
        QByteArray out("untouched");
        QCOMPARE(TCPPayloadCodec::extract(body, contentType, key, mode, out), found);
        QCOMPARE(out, found ? expected : QByteArray("untouched"));
    }

    void requestBodies()
    {
        const QByteArray aa01 = QByteArray::fromHex("aa01");
        // jsonBody writes padded standard base64 ("qgE="), FORM_BASE64 writes it unpadded, and
        // FORM_HEX writes plain hex.
        QCOMPARE(TCPPayloadCodec::jsonBody(QStringLiteral("data"), aa01), QByteArray("{\"data\":\"qgE=\"}"));
        QCOMPARE(TCPPayloadCodec::formBody(QStringLiteral("data"), aa01, EPostMode::FORM_BASE64), QByteArray("data=qgE"));
        QCOMPARE(TCPPayloadCodec::formBody(QStringLiteral("data"), aa01, EPostMode::FORM_HEX), QByteArray("data=aa01"));
        // fieldText for OCTET_STREAM uses the url-safe alphabet without padding, so the "//" of
        // the standard text at row "fulltype ffff stays intact" comes out as "__".
        QCOMPARE(TCPPayloadCodec::fieldText(DEVICE_ID_FRAME, EPostMode::OCTET_STREAM),
                 QByteArray("qgjQAAD__wAAAAD3L99e1zY"));
        // Letters, digits and "-._~" pass unchanged, while '/', '+', '=', blank and '&' become
        // uppercase %XX escapes.
        QCOMPARE(TCPPayloadCodec::percentEncode("a-._~Z9/+= &"), QByteArray("a-._~Z9%2F%2B%3D%20%26"));

        // A key that needs escaping still yields valid JSON carrying that very key.
        const QString odd_key = QStringLiteral("d\"a\\ta");
        // The body is parsed back instead of compared byte for byte, so the test checks the key
        // survives escaping without fixing one escape form.
        const QJsonDocument doc = QJsonDocument::fromJson(TCPPayloadCodec::jsonBody(odd_key, aa01));
        QVERIFY(doc.isObject());
        QCOMPARE(doc.object().value(odd_key).toString(), QStringLiteral("qgE="));
    }

    void postModes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<EPostMode>("mode");
        // Matching ignores case and accepts '-' or '_' separators, a "-b64" suffix and an
        // "x-www-form-urlencoded" prefix; unknown or empty text falls back to OCTET_STREAM.
        QTest::newRow("JSON capitals") << "JSON" << EPostMode::JSON_BASE64;
        QTest::newRow("json-b64") << "json-b64" << EPostMode::JSON_BASE64;
        QTest::newRow("form-b64") << "form-b64" << EPostMode::FORM_BASE64;
        QTest::newRow("urlencoded-b64") << "x-www-form-urlencoded-b64" << EPostMode::FORM_BASE64;
        QTest::newRow("form_hex") << "form_hex" << EPostMode::FORM_HEX;
        QTest::newRow("multipart-form") << "multipart-form" << EPostMode::MULTIPART;
        QTest::newRow("xml") << "xml" << EPostMode::OCTET_STREAM;
        QTest::newRow("empty") << "" << EPostMode::OCTET_STREAM;
    }

    void postModes()
    {
        QFETCH(QString, text);
        QTEST(TCPPayloadCodec::postModeFromText(text), "mode");
    }

    void requestTokens()
    {
        // Query characters such as '?' and '=' are allowed, but blanks, CR/LF, tab and the DEL
        // control character 0x7F are refused.
        QVERIFY(TCPPayloadCodec::isSafeRequestToken(QStringLiteral("/api/v1?x=1")));
        QVERIFY(!TCPPayloadCodec::isSafeRequestToken(QStringLiteral("/a b")));
        QVERIFY(!TCPPayloadCodec::isSafeRequestToken(QStringLiteral("/a\r\nX-Injected: 1")));
        QVERIFY(!TCPPayloadCodec::isSafeRequestToken(QStringLiteral("da\tta")));
        QVERIFY(!TCPPayloadCodec::isSafeRequestToken(QString(QChar(0x7F))));
    }
};

// The moc include after this line is needed because the Q_OBJECT test class is declared in this
// .cpp file.
TOLVEX_TEST_MAIN(TestTcpPayloadCodec)
#include "tst_tcppayloadcodec.moc"
