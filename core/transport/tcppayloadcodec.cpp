/*
 * Encodes frame bytes for HTTP request bodies and recovers them from reply bodies. The encoders
 * are thin wrappers over QByteArray and Qt's JSON classes. decodeField picks a base64 alphabet or
 * hexadecimal from the characters of a text, leaving the work to strictBase64 and looseHex.
 * extract looks for candidate text fields first in a JSON object, then in form pairs, and passes
 * each through decodeField until one yields bytes.
 */
#include "core/transport/tcppayloadcodec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

namespace ZData::Transport {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isPureHex(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isHexDigit(c))
            return false;
    }
    return true;
}

// Maps one character to its 6-bit value in the chosen alphabet, e.g. 'a' to 26 and '9' to 61; -1
// for anything else, including '=' and the other alphabet's two symbols.
int base64Value(char c, bool url_safe)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (url_safe) {
        if (c == '-')
            return 62;
        if (c == '_')
            return 63;
    } else {
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
    }
    return -1;
}

// Strict base64 of one alphabet. Padding is optional, but when present it must complete the last
// group of four; "=" may appear only at the end.
QByteArray strictBase64(const QByteArray& text, bool url_safe)
{
    int end = text.size();
    int padding = 0;
    // Strips at most two trailing '='; a third stays inside the text and fails the alphabet check
    // below.
    while (end > 0 && text.at(end - 1) == '=' && padding < 2) {
        --end;
        ++padding;
    }
    if (end == 0)
        return {};
    // Padding counts only when it completes a group: a length of 7 with one '=' is refused.
    if (padding > 0 && text.size() % 4 != 0)
        return {};
    // A remainder of one character carries 6 bits, too few for a byte; remainders 2 and 3 give one
    // and two bytes.
    if (end % 4 == 1)
        return {};

    QByteArray out;
    out.reserve(end * 3 / 4);
    quint32 accumulator = 0;
    int bits = 0;
    for (int i = 0; i < end; ++i) {
        const int value = base64Value(text.at(i), url_safe);
        if (value < 0)
            return {};
        // Each character adds 6 bits and a byte leaves whenever 8 are pending, so four characters
        // give three bytes. Since bits stays below 8 between steps, only the low 14 bits of the
        // accumulator matter, and bits shifted out of 32 do no harm; leftover bits at the end are
        // dropped.
        accumulator = (accumulator << 6) | static_cast<quint32>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.append(static_cast<char>((accumulator >> bits) & 0xFF));
        }
    }
    return out;
}

// Hexadecimal paired from the end of the text; a lone first digit makes a byte of its own.
QByteArray looseHex(const QByteArray& text)
{
    // Odd lengths get a leading '0': "abc" becomes "0abc" and decodes to the bytes 0x0a and 0xbc.
    if (text.size() % 2 == 0)
        return QByteArray::fromHex(text);
    return QByteArray::fromHex(QByteArray(1, '0') + text);
}

bool looksLikeJsonText(const QByteArray& body)
{
    for (const char ch : body) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        // Any other control byte or any byte above 0x7E, including each byte of non-ASCII UTF-8,
        // marks the body as not JSON.
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return body.trimmed().startsWith('{');
}

QStringList fieldNames(const QString& payload_key)
{
    QStringList names{payload_key};
    names += TCPPayloadCodec::fallbackFieldNames();
    return names;
}

} // namespace

const QStringList& TCPPayloadCodec::fallbackFieldNames()
{
    static const QStringList names{QStringLiteral("data"), QStringLiteral("payload"), QStringLiteral("cmd"),
                                   QStringLiteral("bytes"), QStringLiteral("buffer")};
    return names;
}

EPostMode TCPPayloadCodec::postModeFromText(const QString& text)
{
    const QString mode = text.toLower();
    if (mode == QLatin1String("json_base64") || mode == QLatin1String("json-b64") || mode == QLatin1String("json"))
        return EPostMode::JSON_BASE64;
    if (mode == QLatin1String("form_base64") || mode == QLatin1String("form-b64")
        || mode == QLatin1String("x-www-form-urlencoded-b64"))
        return EPostMode::FORM_BASE64;
    if (mode == QLatin1String("form_hex") || mode == QLatin1String("form-hex"))
        return EPostMode::FORM_HEX;
    if (mode == QLatin1String("multipart") || mode == QLatin1String("multipart_form")
        || mode == QLatin1String("multipart-form"))
        return EPostMode::MULTIPART;
    return EPostMode::OCTET_STREAM;
}

QByteArray TCPPayloadCodec::toBase64(const QByteArray& bytes)
{
    return bytes.toBase64();
}

QByteArray TCPPayloadCodec::toBase64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray TCPPayloadCodec::toHex(const QByteArray& bytes)
{
    return bytes.toHex();
}

QByteArray TCPPayloadCodec::hexPreview(const QByteArray& bytes, int max_bytes)
{
    return bytes.left(max_bytes).toHex(' ');
}

QByteArray TCPPayloadCodec::percentEncode(const QByteArray& bytes)
{
    // QByteArray::toPercentEncoding keeps exactly the RFC 3986 unreserved set by default.
    return bytes.toPercentEncoding();
}

QByteArray TCPPayloadCodec::fieldText(const QByteArray& payload, EPostMode mode)
{
    return mode == EPostMode::FORM_HEX ? toHex(payload) : toBase64Url(payload);
}

QByteArray TCPPayloadCodec::jsonBody(const QString& key, const QByteArray& payload)
{
    QJsonObject object;
    object.insert(key, QString::fromLatin1(toBase64(payload)));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray TCPPayloadCodec::formBody(const QString& key, const QByteArray& payload, EPostMode mode)
{
    return key.toUtf8() + '=' + percentEncode(fieldText(payload, mode));
}

bool TCPPayloadCodec::isSafeRequestToken(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || u == 0x7F || c.isSpace())
            return false;
    }
    return true;
}

QByteArray TCPPayloadCodec::decodeField(const QByteArray& text, EPostMode mode)
{
    if (text.isEmpty())
        return {};
    // The alphabet is chosen from symbols that only one alphabet has, e.g. "ab+c" goes to standard
    // base64 and "ab-c" to URL-safe.
    const bool standard = text.contains('+') || text.contains('/');
    const bool url_safe = text.contains('-') || text.contains('_');
    if (standard && url_safe)
        return {};
    if (standard)
        return strictBase64(text, false);
    if (url_safe)
        return strictBase64(text, true);

    // Tried before base64 only in form hex mode; elsewhere an even-length hex text such as "00ff"
    // is read as base64 and gives three bytes rather than two.
    if (mode == EPostMode::FORM_HEX && text.size() % 2 == 0 && isPureHex(text))
        return QByteArray::fromHex(text);

    // Neither "+/" nor "-_": both base64 alphabets read the text the same way.
    const QByteArray decoded = strictBase64(text, true);
    if (!decoded.isEmpty())
        return decoded;
    // Reached for hex text that base64 refuses, e.g. the single digit "a" becomes the one byte
    // 0x0a.
    if (isPureHex(text))
        return looseHex(text);
    return {};
}

bool TCPPayloadCodec::extract(const QByteArray& body, const QString& content_type, const QString& payload_key,
                              EPostMode mode, QByteArray& out)
{
    const QString type = content_type.toLower();
    const QStringList names = fieldNames(payload_key);

    const bool is_json = type.contains(QLatin1String("json")) || looksLikeJsonText(body);
    if (is_json) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        // A parse error or a non-object document falls through to the form reading below instead
        // of failing.
        if (error.error == QJsonParseError::NoError && document.isObject()) {
            const QJsonObject object = document.object();
            for (const QString& name : names) {
                const QJsonValue value = object.value(name);
                if (!value.isString())
                    continue;
                // toLatin1 turns characters outside Latin-1 into '?', which no decoding accepts,
                // so such fields are skipped.
                const QByteArray decoded = decodeField(value.toString().toLatin1(), mode);
                if (!decoded.isEmpty()) {
                    out = decoded;
                    return true;
                }
            }
        }
    }

    // Also runs after a JSON attempt that found nothing, but only for these content types; a
    // JSON-looking body under another type ends in false.
    if (type.contains(QLatin1String("x-www-form-urlencoded")) || type.contains(QLatin1String("text"))) {
        QList<QByteArray> utf8_names;
        for (const QString& name : names)
            utf8_names.append(name.toUtf8());
        const QList<QByteArray> parts = body.split('&');
        for (const QByteArray& part : parts) {
            const int eq = part.indexOf('=');
            if (eq <= 0)
                continue;
            // Names are compared byte for byte after percent-decoding, so case matters.
            // fromPercentEncoding leaves '+' as it is, which keeps standard base64 values intact.
            const QByteArray name = QByteArray::fromPercentEncoding(part.left(eq));
            if (!utf8_names.contains(name))
                continue;
            const QByteArray decoded = decodeField(QByteArray::fromPercentEncoding(part.mid(eq + 1)), mode);
            if (!decoded.isEmpty()) {
                out = decoded;
                return true;
            }
        }
    }
    return false;
}

} // namespace ZData::Transport
