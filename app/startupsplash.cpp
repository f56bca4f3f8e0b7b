#include "app/startupsplash.h"

#include "app/zsplashscreen.h"
#include "core/common/zassert.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace ZApp {

namespace {

// The logo drawn centred on a canvas of the background colour; an image that cannot be loaded
// leaves the plain canvas, a larger one is cut off evenly at the edges.
QPixmap composeCentered(const QString& image_path, const QSize& size, const QColor& background)
{
    QPixmap canvas(size);
    canvas.fill(background);
    const QImage image(image_path);
    if (!image.isNull()) {
        QPainter painter(&canvas);
        painter.drawImage(QPoint((size.width() - image.width()) / 2, (size.height() - image.height()) / 2), image);
    }
    return canvas;
}

// A rectangle from (width - 1, width - 1) to (W - 2, H - 2) with a pen of that width, colour and join.
void drawBorder(QPixmap& pixmap, int width, const QColor& color, Qt::PenJoinStyle join)
{
    QPainter painter(&pixmap);
    QPen pen = painter.pen();
    pen.setWidth(width);
    pen.setColor(color);
    pen.setJoinStyle(join);
    painter.setPen(pen);
    painter.drawRect(QRect(QPoint(width - 1, width - 1), QPoint(pixmap.width() - 2, pixmap.height() - 2)));
}

} // namespace

StartupSplash::~StartupSplash()
{
    deleteSplashScreen();
}

QPixmap StartupSplash::splashPixmap(int theme)
{
    QPixmap pixmap = composeCentered(QStringLiteral(":/logo_pic"), QSize(SPLASH_WIDTH, SPLASH_HEIGHT),
                                     theme == 1 ? QColor(Qt::black) : QColor(Qt::white));
    drawBorder(pixmap, 2, Qt::black, Qt::MiterJoin);
    return pixmap;
}

void StartupSplash::initSplashScreen()
{
    if (!_use_splash_screen || _splash_screen)
        return;
    if (_splash_screen_dark != 0 && _splash_screen_dark != 1)
        return;
    _splash_screen = new ZSplashScreen(splashPixmap(_splash_screen_dark));
    _splash_screen->show();
}

const QString& StartupSplash::versionSuffix()
{
    if (_version_suffix.isEmpty()) {
        _version_suffix = QStringLiteral("\n\n%1 ver. %2")
                              .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    }
    return _version_suffix;
}

void StartupSplash::showSplashMessage(const QString& text, bool with_version)
{
    if (!_use_splash_screen)
        return;
    Z_ASSERT((_splash_screen) != nullptr);
    if (!_splash_screen)
        return;
    _splash_screen->showMessage(with_version ? text + versionSuffix() : text, Qt::AlignLeft, Qt::black);
}

void StartupSplash::showLoadingMessage(const QString& name, bool with_version)
{
    showSplashMessage(QStringLiteral("Loading %1...").arg(name), with_version);
}

void StartupSplash::closeSplashScreen()
{
    if (!_use_splash_screen)
        return;
    Z_ASSERT((_splash_screen) != nullptr);
    if (_splash_screen)
        _splash_screen->close();
}

void StartupSplash::deleteSplashScreen()
{
    delete _splash_screen;
    _splash_screen = nullptr;
}

} // namespace ZApp
