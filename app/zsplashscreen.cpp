#include "app/zsplashscreen.h"

#include <QMouseEvent>

namespace ZApp {

ZSplashScreen::ZSplashScreen(const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(pixmap, flags)
{
}

ZSplashScreen::~ZSplashScreen() = default;

void ZSplashScreen::showFrameMessage(const QString& message, int alignment, const QColor& color)
{
    if (!_last_drawn.isValid() || _last_drawn.elapsed() >= FRAME_MS || !updatesEnabled()) {
        showMessage(message, alignment, color);
        _last_drawn.start();
        return;
    }
    // Within the frame: keep the text, skip the immediate redraw; enabling updates again schedules
    // an ordinary paint of the whole splash.
    setUpdatesEnabled(false);
    showMessage(message, alignment, color);
    setUpdatesEnabled(true);
}

void ZSplashScreen::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace ZApp
