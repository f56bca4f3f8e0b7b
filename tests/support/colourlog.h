#pragma once

// Every colour a widget's palette gives one role, in the order it was set. A page that colours a
// button for the length of a measurement may do so between two polls of a busy event loop; a test
// that asks the log instead of the button still sees it. Header only.
//
//   TolvexTest::ColourLog colours(button);            // before the action
//   QTest::mouseClick(button, Qt::LeftButton);
//   QTRY_VERIFY(colours.contains(QColor(Qt::yellow)));

#include <QColor>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace TolvexTest {

class ColourLog : public QObject
{
public:
    explicit ColourLog(QWidget* widget, QPalette::ColorRole role = QPalette::Button)
        : _widget(widget), _role(role)
    {
        widget->installEventFilter(this);
    }
    ~ColourLog() override
    {
        if (_widget)
            _widget->removeEventFilter(this);
    }
    ColourLog(const ColourLog&) = delete;
    ColourLog& operator=(const ColourLog&) = delete;

    bool contains(const QColor& colour) const { return _colours.contains(colour); }
    const QList<QColor>& colours() const { return _colours; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _widget && event->type() == QEvent::PaletteChange)
            _colours << _widget->palette().color(QPalette::Current, _role);
        return false;
    }

private:
    QPointer<QWidget> _widget;
    QPalette::ColorRole _role;
    QList<QColor> _colours;
};

} // namespace TolvexTest
