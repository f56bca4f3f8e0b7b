#pragma once

#include <QElapsedTimer>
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

    // Sets the progress line like showMessage (message() and messageChanged at once), but draws it
    // at most once per display frame: a line that follows the last drawn one within a frame is only
    // scheduled and drawn by the next paint, so a burst of start-up steps does not redraw the
    // picture for every step.
    void showFrameMessage(const QString& message, int alignment, const QColor& color);

    static constexpr int FRAME_MS = 16;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QElapsedTimer _last_drawn;
};

} // namespace ZApp
