// The raw TCP wire of TCPTransport: frame bytes go to the socket as they are, and every byte that
// arrives is handed to the reader as it is. Framing is the business of the frame receiver above.

#include "core/transport/tcptransport.h"

#include <QTcpSocket>

namespace ZData::Transport {

qint64 TCPTransport::writeRawTcp(const QByteArray& bytes)
{
    const qint64 written = _socket->write(bytes);
    if (!_socket->waitForBytesWritten(_timeout))
        Q_EMIT signalError(QStringLiteral("Write timeout"));
    return written;
}

void TCPTransport::rawTcpReadyRead()
{
    _read_buffer.append(_socket->readAll());
    Q_EMIT signalDataReady();
}

} // namespace ZData::Transport
