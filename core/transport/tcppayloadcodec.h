#pragma once

// How frame bytes travel inside HTTP messages of the TCP transport: the request-side encodings
// (base64, hex, percent-encoding, JSON and form bodies) and the reply-side extraction that finds the
// frame bytes in a reply body. Pure functions without state; the transport passes its payload key
// and post mode. Shared by the raw HTTP wire and the network-manager HTTP wire.

#include <QByteArray>
#include <QString>

namespace ZData::Transport {

// Request body encoding of the HTTP wires, chosen by the "post_mode" option.
enum class EPostMode : quint8
{
    OCTET_STREAM = 0,
    JSON_BASE64 = 1,
    FORM_BASE64 = 2,
    FORM_HEX = 3,
    MULTIPART = 4
};

class TCPPayloadCodec
{
public:
    TCPPayloadCodec() = delete;

    // Field names tried after the payload key, in this order.
    static const QStringList& fallbackFieldNames();

    // "json_base64", "json-b64", "json" -> JSON base64; "form_base64", "form-b64",
    // "x-www-form-urlencoded-b64" -> form base64; "form_hex", "form-hex" -> form hex; "multipart",
    // "multipart_form", "multipart-form" -> multipart; anything else -> octet-stream. Case-insensitive.
    static EPostMode postModeFromText(const QString& text);

    // Standard base64 with "=" padding.
    static QByteArray toBase64(const QByteArray& bytes);
    // URL-safe base64 ("-", "_") without padding.
    static QByteArray toBase64Url(const QByteArray& bytes);
    // Lower-case hexadecimal, two digits per byte.
    static QByteArray toHex(const QByteArray& bytes);
    // The first max_bytes bytes in lower-case hexadecimal with one blank between bytes.
    static QByteArray hexPreview(const QByteArray& bytes, int max_bytes);
    // Keeps the RFC 3986 unreserved characters (letters, digits, "-", ".", "_", "~") and writes every
    // other byte as "%" and two upper-case hexadecimal digits.
    static QByteArray percentEncode(const QByteArray& bytes);

    // The text a payload travels as in a form field or a query value: lower-case hex in form hex mode,
    // URL-safe base64 without padding in every other mode (not yet percent-encoded).
    static QByteArray fieldText(const QByteArray& payload, EPostMode mode);
    // JSON object {"<key>":"<standard base64 with padding>"}, built with Qt's JSON classes.
    static QByteArray jsonBody(const QString& key, const QByteArray& payload);
    // Form text <key>=<percent-encoded field text>; the key is written as it is.
    static QByteArray formBody(const QString& key, const QByteArray& payload, EPostMode mode);

    // True when the text holds no control character (below 0x20, or 0x7F) and no blank: the test for
    // hosts, endpoints and keys that go into hand-written requests.
    static bool isSafeRequestToken(const QString& text);

    // Decodes a text field into frame bytes. The alphabet is chosen from the text: "+" or "/" means
    // standard base64, "-" or "_" means URL-safe base64 (both kinds at once: refused); an even-length
    // pure hex text in form hex mode is hexadecimal; any other text is tried as base64, then, if it is
    // pure hex that base64 refuses (such as a single digit), as hexadecimal with a lone first digit
    // making a byte of its own. Base64 is strict: characters outside the alphabet, "=" anywhere but
    // at the end, or a length that cannot be base64 are refused; missing padding is accepted.
    // Returns an empty array when nothing decodes.
    static QByteArray decodeField(const QByteArray& text, EPostMode mode);

    // Finds the frame bytes in a reply body. A body is JSON when the content type contains "json", or
    // when every byte is a tab, LF, CR or printable ASCII and the trimmed body begins with "{". In a
    // JSON object the payload key and then the fallback names are tried; the first string field that
    // decodes to bytes wins. Failing that, when the content type contains "x-www-form-urlencoded" or
    // "text", the body is read as "&"-separated name=value pairs (percent-decoded) and the first pair
    // whose name is one of those names and whose value decodes wins. Returns true and fills out when
    // found; returns false and leaves out unchanged otherwise (the caller then uses the body as is).
    static bool extract(const QByteArray& body, const QString& content_type, const QString& payload_key,
                        EPostMode mode, QByteArray& out);
};

} // namespace ZData::Transport
