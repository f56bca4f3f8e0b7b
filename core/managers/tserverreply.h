#pragma once

// One reply body of the maker's update endpoint, read for the request it answers.
//
// The body is read as follows (markers "#OK:" and "#Error: "):
//   - empty: result = the request's command tag, no message;
//   - "#OK:" anywhere in the first 8 bytes (cut at a zero byte), any letter case: a success; the
//     message is the body from byte 5 on, cut at the first zero byte; result = the command tag;
//   - anything else: an error reply; the body from byte 8 on (cut at a zero byte, blanks around it
//     dropped) is the server's code. Only the server's own codes 0-3, 5 and 6 are taken as sent;
//     any other number, and text that is not a number, is E_UNKNOWN (0). No message.
// Then, by the request:
//   - GET_UPDATE: the message is two characters and then the firmware image in strict Base64 (RFC
//     4648 standard alphabet, padding only at the end, no blanks inside). An empty body, a message
//     of fewer than 3 characters, text that is not strict Base64, or an image that is empty or
//     larger than MAX_IMAGE_SIZE makes the result E_BIN_NOT_FOUND and hands no image on.
//   - every other request: the message is plain text (see plainText).

#include "core/common/enums.h"

#include <QByteArray>
#include <QString>

namespace ZData {

class TServerReply
{
public:
    // 65535 chunks of 512 bytes: what the firmware update can carry.
    static constexpr int MAX_IMAGE_SIZE = 65535 * 512;
    // Longest server text handed to logs and labels (characters).
    static constexpr int MAX_TEXT_LENGTH = 256;

    static TServerReply parse(EServerCommands request, const QByteArray& body);
    // A reply that carried no usable answer: the given result, no message, no image.
    static TServerReply failed(EServerCommands result, const QString& refusal = QString());

    // The server's own error code in text, E_UNKNOWN for anything else.
    static EServerCommands errorCode(const QByteArray& text);
    // Strict standard Base64 to bytes; false (and out untouched) when text is not strict Base64.
    static bool decodeStrictBase64(const QByteArray& text, QByteArray* out);
    // UTF-8 text without control or format characters, blanks around it dropped, at most
    // max_length characters (a longer text is cut and ends with "…").
    static QString plainText(const QByteArray& bytes, int max_length = MAX_TEXT_LENGTH);

    EServerCommands result() const { return _result; }
    bool isSuccess() const { return _is_success; }
    // Plain text of a success reply (empty for GET_UPDATE and error replies).
    const QString& message() const { return _message; }
    // The decoded firmware image of a good GET_UPDATE reply.
    const QByteArray& image() const { return _image; }
    // Why a GET_UPDATE reply was taken as a missing image (for the log); empty otherwise.
    const QString& refusal() const { return _refusal; }

private:
    EServerCommands _result = EServerCommands::UNDEFINED;
    bool _is_success = false;
    QString _message;
    QByteArray _image;
    QString _refusal;
};

} // namespace ZData
