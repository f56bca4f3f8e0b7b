#pragma once

// Incremental parser of one HTTP/1.1 response as it arrives on the raw HTTP wire of the TCP
// transport: status line (not examined: every status is accepted), headers, then a body of known
// length, a chunked body (de-chunked here) or a body ended by the close of the connection.
// Sizes are bounded so that a misbehaving peer cannot make it grow without limit.

#include <QByteArray>
#include <QString>

namespace ZData::Transport {

class TRawHttpParser
{
public:
    // A response head (status line and headers) must end within this many bytes.
    static constexpr int MAX_HEAD_BYTES = 16 * 1024;
    // A response body (after de-chunking) may not exceed this many bytes.
    static constexpr int MAX_BODY_BYTES = 1024 * 1024;
    // A chunk size has at most this many hexadecimal digits (a longer one cannot fit the body).
    static constexpr int MAX_CHUNK_SIZE_DIGITS = 8;

    enum class EPhase : quint8
    {
        AWAITING_HEADERS,
        READING_BODY,
        FAILED // an unreadable chunk size was met: everything is ignored until reset()
    };

    enum class EResult : quint8
    {
        NEED_MORE,        // nothing complete yet
        BODY_COMPLETE,    // a Content-Length body is complete: see body()
        CHUNKED_COMPLETE, // the zero-size chunk arrived: body() holds the de-chunked body
        BAD_CHUNK_SIZE,   // see badChunkLine(); the parser is FAILED until reset()
        HEAD_TOO_LARGE,   // no blank line within MAX_HEAD_BYTES
        BODY_TOO_LARGE,   // declared or received body above MAX_BODY_BYTES (a chunk size included)
        BAD_CHUNK_END     // the two bytes after a chunk's data are not CRLF
    };

    // Back to awaiting headers: content length -1, not chunked, no open chunk, buffers and content
    // type empty.
    void reset();

    // Takes newly arrived bytes and advances as far as they allow.
    EResult feed(const QByteArray& bytes);

    // After a close of the connection: true when the response is a body without length or chunking
    // whose end is marked by that close.
    bool isCloseDelimited() const;
    // True while a body without a content length is being read: a close-delimited body, or a chunked
    // one. A close of the connection ends such a response with what has arrived (takeBody()).
    bool endsWithClose() const;
    // Takes what has arrived of the body and empties it: the collected bytes of a close-delimited
    // body, or the data of the complete chunks of a chunked one.
    QByteArray takeBody();

    EPhase phase() const { return _phase; }
    qint64 contentLength() const { return _content_length; }
    bool isChunked() const { return _chunked; }
    // The "Content-Type" of the response; empty when none was given (or before the head is parsed).
    QString contentType() const { return _content_type; }
    // The complete body after BODY_COMPLETE or CHUNKED_COMPLETE.
    const QByteArray& body() const { return _complete_body; }
    // The chunk-size line that did not read, after BAD_CHUNK_SIZE.
    const QByteArray& badChunkLine() const { return _bad_chunk_line; }
    // True once after the head of a chunked response was parsed (for the caller's log line).
    bool takeChunkedAnnouncement();

private:
    bool parseHead();
    EResult advanceBody();
    EResult advanceChunked();

    EPhase _phase = EPhase::AWAITING_HEADERS;
    qint64 _content_length = -1;
    bool _chunked = false;
    qint64 _chunk_left = 0;
    bool _chunk_open = false;
    bool _chunked_announced = false;
    QByteArray _header_buffer;
    QByteArray _body_buffer;
    QByteArray _chunked_body;
    QByteArray _complete_body;
    QByteArray _bad_chunk_line;
    QString _content_type;
};

} // namespace ZData::Transport
