/*
 * Installs a process-wide Qt message handler that appends each message's type and text to a shared
 * list under one mutex, then forwards the message to the handler the constructor replaced. The
 * constructor and destructor install and restore that handler and empty the list. messages, texts
 * and clear read or empty the list under the same lock.
 */
#include "tests/support/messagecapture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace TolvexTest {

namespace {

QMutex g_mutex;
QList<QPair<QtMsgType, QString>> g_messages;
QtMessageHandler g_previous = nullptr;

void captureHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&g_mutex);
        g_messages.append(qMakePair(type, text));
        previous = g_previous;
    }
    if (previous)
        previous(type, context, text);
}

} // namespace

MessageCapture::MessageCapture()
{
    QMutexLocker lock(&g_mutex);
    g_messages.clear();
    _previous = qInstallMessageHandler(captureHandler);
    g_previous = _previous;
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(_previous);
    QMutexLocker lock(&g_mutex);
    g_previous = nullptr;
    g_messages.clear();
}

QList<QPair<QtMsgType, QString>> MessageCapture::messages() const
{
    QMutexLocker lock(&g_mutex);
    return g_messages;
}

QStringList MessageCapture::texts(QtMsgType type) const
{
    QStringList result;
    const auto all = messages();
    for (const auto& message : all) {
        if (message.first == type)
            result.append(message.second);
    }
    return result;
}

void MessageCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    g_messages.clear();
}

} // namespace TolvexTest
