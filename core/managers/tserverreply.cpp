/*
 * Turns one raw reply body into a TServerReply: parse sorts the body into success or error by a
 * marker in its first bytes, errorCode maps an error reply's digits onto the command enum, and, by
 * the request, plainText cleans a success text or decodeStrictBase64 unpacks a GET_UPDATE image
 * after a size bound. failed builds a reply without a body; all helpers are static and share no
 * state.
 */
#include "core/managers/tserverreply.h"

namespace ZData {

namespace {

const QByteArray kSuccessMarker = QByteArrayLiteral("#OK:");
constexpr int kErrorMarkerLength = 8; // "#Error: "
constexpr int kMessageOffset = 5;     // "#OK:" and one separator
constexpr int kImagePrefixLength = 2;

QByteArray cutAtZero(const QByteArray& bytes)
{
    // Everything from the first zero byte on is dropped; bytes with no zero byte come back whole.
    const int zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

bool isBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
           || c == '/';
}

bool isDroppedChar(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

EServerCommands TServerReply::errorCode(const QByteArray& text)
{
    const QByteArray digits = text.trimmed();
    // Nine digits at most keep toInt inside int range, since 999999999 fits; signs and inner
    // blanks fail the loop below, so "-1" and "1 2" give E_UNKNOWN.
    if (digits.isEmpty() || digits.size() > 9)
        return EServerCommands::E_UNKNOWN;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return EServerCommands::E_UNKNOWN;
    }
    // Leading zeros are accepted, so "005" gives E_UPDATE_NOT_AVAILABLE; 0 and 4 fall to the
    // default.
    switch (digits.toInt()) {
    case 1: return EServerCommands::E_SIGNATURE;
    case 2: return EServerCommands::E_EMPTY_DATA;
    case 3: return EServerCommands::E_UNKOWN_PROGRAM_TYPE;
    case 5: return EServerCommands::E_UPDATE_NOT_AVAILABLE;
    case 6: return EServerCommands::E_BIN_NOT_FOUND;
    default: return EServerCommands::E_UNKNOWN;
    }
}

bool TServerReply::decodeStrictBase64(const QByteArray& text, QByteArray* out)
{
    if (text.isEmpty() || text.size() % 4 != 0)
        return false;
    int padding = 0;
    // Only the last two characters may be '='; a third '=' before them, or one anywhere inside,
    // fails the alphabet check below.
    if (text.endsWith("=="))
        padding = 2;
    else if (text.endsWith('='))
        padding = 1;
    const int data_length = text.size() - padding;
    for (int i = 0; i < data_length; ++i) {
        if (!isBase64Char(text.at(i)))
            return false;
    }
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding
                                                   | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    if (out)
        *out = decoded.decoded;
    return true;
}

QString TServerReply::plainText(const QByteArray& bytes, int max_length)
{
    const QString decoded = QString::fromUtf8(bytes);
    QString text;
    text.reserve(qMin(decoded.size(), max_length + 1));
    for (const QChar c : decoded) {
        if (!isDroppedChar(c))
            text.append(c);
        // Collecting stops once more than max_length + 1 characters are kept, enough to tell after
        // trimming whether a cut is needed.
        if (text.size() > max_length + 1)
            break;
    }
    text = text.trimmed();
    // With the default 256, a 300-character text is cut to 255 characters plus "…", 256 in all.
    if (text.size() > max_length) {
        text.truncate(max_length - 1);
        // Never leave half a surrogate pair at the cut.
        if (!text.isEmpty() && text.at(text.size() - 1).isHighSurrogate())
            text.chop(1);
        text.append(QChar(0x2026));
    }
    return text;
}

TServerReply TServerReply::failed(EServerCommands result, const QString& refusal)
{
    TServerReply reply;
    reply._result = result;
    reply._refusal = refusal;
    return reply;
}

TServerReply TServerReply::parse(EServerCommands request, const QByteArray& body)
{
    TServerReply reply;
    reply._result = request;

    QByteArray message;
    if (!body.isEmpty()) {
        // Only the first 8 bytes are searched, upper-cased, so "#ok:" counts and a marker further
        // in does not.
        const QByteArray head = cutAtZero(body.left(kErrorMarkerLength));
        if (head.toUpper().contains(kSuccessMarker)) {
            reply._is_success = true;
            message = cutAtZero(body.mid(kMessageOffset));
        } else {
            // Returns before the image checks, so a failed GET_UPDATE keeps the server's code
            // rather than E_BIN_NOT_FOUND.
            reply._result = errorCode(cutAtZero(body.mid(kErrorMarkerLength)));
            return reply;
        }
    }

    if (request != EServerCommands::GET_UPDATE) {
        reply._message = plainText(message);
        return reply;
    }

    const QByteArray image_text = message.trimmed();
    // A refusal replaces the result but not _is_success, so a refused image can still report
    // isSuccess true; the result tells them apart.
    const auto refuse = [&reply](const QString& why) {
        reply._result = EServerCommands::E_BIN_NOT_FOUND;
        reply._refusal = why;
        return reply;
    };
    if (body.isEmpty())
        return refuse(QStringLiteral("empty reply"));
    if (image_text.size() <= kImagePrefixLength)
        return refuse(QStringLiteral("reply too short"));

    const QByteArray encoded = image_text.mid(kImagePrefixLength);
    // A quick bound before decoding: 4 characters carry 3 bytes.
    if (static_cast<qint64>(encoded.size()) / 4 * 3 > static_cast<qint64>(MAX_IMAGE_SIZE) + 2)
        return refuse(QStringLiteral("image larger than %1 bytes").arg(MAX_IMAGE_SIZE));
    QByteArray image;
    if (!decodeStrictBase64(encoded, &image))
        return refuse(QStringLiteral("image is not valid Base64"));
    if (image.isEmpty())
        return refuse(QStringLiteral("image is empty"));
    if (image.size() > MAX_IMAGE_SIZE)
        return refuse(QStringLiteral("image larger than %1 bytes").arg(MAX_IMAGE_SIZE));
    reply._image = image;
    return reply;
}

} // namespace ZData
