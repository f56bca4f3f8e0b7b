#pragma once

#include <QSplashScreen>

namespace ZApp {

// The start-up splash: the logo picture with one line of progress text. A click does not hide it;
// only the start-up closes it, just before the event loop starts.
class ZSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    explicit ZSplashScreen(const QPixmap& pixmap, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZSplashScreen() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace ZApp
