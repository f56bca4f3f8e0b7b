#pragma once

// Records every message logged while it lives (type and text), and passes each one on to the
// handler that was installed before, so QTest::ignoreMessage keeps working. Lets a test check that
// something logged nothing, or logged a line whose text is only partly known.

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace TolvexTest {

class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QList<QPair<QtMsgType, QString>> messages() const;
    // Messages of the given type only.
    QStringList texts(QtMsgType type) const;
    bool isEmpty() const { return messages().isEmpty(); }
    void clear();

private:
    QtMessageHandler _previous = nullptr;
};

} // namespace TolvexTest
