#pragma once

// Counts the events of one type that reach the objects it is installed on as an event filter; it
// lets every event through.

#include <QEvent>
#include <QObject>

namespace TolvexTest {

class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : _type(type) {}

    int count() const { return _count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == _type)
            ++_count;
        return false;
    }

private:
    QEvent::Type _type;
    int _count = 0;
};

} // namespace TolvexTest
