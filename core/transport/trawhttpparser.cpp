#include "core/transport/trawhttpparser.h"

#include <QList>

namespace ZData::Transport {

void TRawHttpParser::reset()
{
    _phase = EPhase::AWAITING_HEADERS;
    _content_length = -1;
    _chunked = false;
    _chunk_left = 0;
    _chunk_open = false;
    _chunked_announced = false;
    _header_buffer.clear();
    _body_buffer.clear();
    _chunked_body.clear();
    _complete_body.clear();
    _bad_chunk_line.clear();
    _content_type.clear();
}

TRawHttpParser::EResult TRawHttpParser::feed(const QByteArray& bytes)
{
    if (_phase == EPhase::FAILED)
        return EResult::NEED_MORE;

    if (_phase == EPhase::AWAITING_HEADERS) {
        _header_buffer.append(bytes);
        const int blank = _header_buffer.indexOf("\r\n\r\n");
        if (blank < 0) {
            if (_header_buffer.size() > MAX_HEAD_BYTES)
                return EResult::HEAD_TOO_LARGE;
            return EResult::NEED_MORE;
        }
        if (blank > MAX_HEAD_BYTES)
            return EResult::HEAD_TOO_LARGE;
        if (!parseHead())
            return EResult::BODY_TOO_LARGE;
    } else {
        _body_buffer.append(bytes);
    }
    return advanceBody();
}

bool TRawHttpParser::parseHead()
{
    const int blank = _header_buffer.indexOf("\r\n\r\n");
    const QByteArray block = _header_buffer.left(blank);
    _header_buffer.remove(0, blank + 4);
    _content_length = -1;
    _content_type.clear();

    const QList<QByteArray> lines = block.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok, 10);
            // A length that does not read, negative ones included, counts as 0.
            _content_length = ok && length >= 0 ? length : 0;
        } else if (name == "content-type") {
            _content_type = QString::fromLatin1(value);
        } else if (name == "transfer-encoding") {
            if (value.toLower().contains("chunked")) {
                _chunked = true;
                _content_length = -1;
                _chunked_announced = true;
            }
        }
    }
    // Transfer-Encoding wins over Content-Length even when Content-Length comes later.
    if (_chunked)
        _content_length = -1;

    _phase = EPhase::READING_BODY;
    _body_buffer = _header_buffer;
    _header_buffer.clear();
    return _content_length <= MAX_BODY_BYTES;
}

TRawHttpParser::EResult TRawHttpParser::advanceBody()
{
    if (_chunked)
        return advanceChunked();
    if (_content_length >= 0) {
        if (_body_buffer.size() < _content_length)
            return EResult::NEED_MORE;
        _complete_body = _body_buffer.left(static_cast<int>(_content_length));
        _body_buffer.clear();
        return EResult::BODY_COMPLETE;
    }
    if (_body_buffer.size() > MAX_BODY_BYTES)
        return EResult::BODY_TOO_LARGE;
    return EResult::NEED_MORE;
}

namespace {

bool isHexDigits(const QByteArray& text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return !text.isEmpty();
}

} // namespace

TRawHttpParser::EResult TRawHttpParser::advanceChunked()
{
    for (;;) {
        if (!_chunk_open) {
            const int eol = _body_buffer.indexOf("\r\n");
            if (eol < 0) {
                if (_body_buffer.size() > MAX_HEAD_BYTES)
                    return EResult::BODY_TOO_LARGE;
                return EResult::NEED_MORE;
            }
            const QByteArray line = _body_buffer.left(eol).trimmed();
            _body_buffer.remove(0, eol + 2);
            const int semicolon = line.indexOf(';');
            const QByteArray size_text = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
            if (!isHexDigits(size_text)) {
                _bad_chunk_line = line;
                _phase = EPhase::FAILED;
                return EResult::BAD_CHUNK_SIZE;
            }
            // At most 8 digits: the size fits 32 bits and the sum below cannot overflow.
            if (size_text.size() > MAX_CHUNK_SIZE_DIGITS)
                return EResult::BODY_TOO_LARGE;
            const qint64 size = qint64(size_text.toULongLong(nullptr, 16));
            if (size == 0) {
                _complete_body = _chunked_body;
                _chunked_body.clear();
                _body_buffer.clear();
                return EResult::CHUNKED_COMPLETE;
            }
            if (qint64(_chunked_body.size()) + size > MAX_BODY_BYTES)
                return EResult::BODY_TOO_LARGE;
            _chunk_left = size;
            _chunk_open = true;
        }
        // _chunk_left is at most MAX_BODY_BYTES here, so it fits an int.
        const int chunk = int(_chunk_left);
        if (_body_buffer.size() < chunk + 2)
            return EResult::NEED_MORE;
        if (_body_buffer.at(chunk) != '\r' || _body_buffer.at(chunk + 1) != '\n') {
            _phase = EPhase::FAILED;
            return EResult::BAD_CHUNK_END;
        }
        _chunked_body.append(_body_buffer.constData(), chunk);
        _body_buffer.remove(0, chunk + 2);
        _chunk_left = 0;
        _chunk_open = false;
    }
}

bool TRawHttpParser::isCloseDelimited() const
{
    return _phase == EPhase::READING_BODY && !_chunked && _content_length == -1;
}

bool TRawHttpParser::endsWithClose() const
{
    return _phase == EPhase::READING_BODY && _content_length == -1;
}

QByteArray TRawHttpParser::takeBody()
{
    QByteArray body;
    body.swap(_chunked ? _chunked_body : _body_buffer);
    return body;
}

bool TRawHttpParser::takeChunkedAnnouncement()
{
    const bool announced = _chunked_announced;
    _chunked_announced = false;
    return announced;
}

} // namespace ZData::Transport
