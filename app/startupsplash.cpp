/*
 * Builds, shows, updates and deletes the start-up splash. preloadPicture may decode the logo
 * early; initSplashScreen takes that logo, or decodes it then, and builds the themed picture. The
 * show and close calls do nothing unless the splash is wanted.
 */
#include "app/startupsplash.h"

#include "app/zsplashscreen.h"
#include "core/common/modules/image.h"
#include "core/common/zassert.h"

#include <QCoreApplication>

#include <utility>

namespace ZApp {

StartupSplash::~StartupSplash()
{
    deleteSplashScreen();
}

namespace {

// Qt resource path of the logo, shared by the preload and the fallback decode.
const QString LOGO = QStringLiteral(":/logo_pic");

} // namespace

QPixmap StartupSplash::splashPixmap(int theme)
{
    return splashPixmap(theme, Utility::Image::loadImage(LOGO));
}

QPixmap StartupSplash::splashPixmap(int theme, const QImage& logo)
{
    // Any theme other than 1 gets the white canvas here. Only initSplashScreen refuses themes
    // other than 0 and 1.
    QPixmap pixmap = Utility::Image::composeCentered(logo, QSize(SPLASH_WIDTH, SPLASH_HEIGHT),
                                                     theme == 1 ? QColor(Qt::black) : QColor(Qt::white));
    Utility::Image::drawBorder(pixmap, 2, Qt::black, Qt::MiterJoin);
    return pixmap;
}

void StartupSplash::preloadPicture()
{
    // Skips the decode when the splash is off, when the splash already exists (it would never take
    // the logo) or when a logo is already held.
    if (!_use_splash_screen || _splash_screen || !_preloaded_logo.isNull())
        return;
    _preloaded_logo = Utility::Image::loadImage(LOGO);
}

void StartupSplash::initSplashScreen()
{
    if (!_use_splash_screen || _splash_screen)
        return;
    // The logo is needed only once: a preloaded one is released with the canvas built.
    const QImage logo = std::exchange(_preloaded_logo, QImage());
    // This check comes after the exchange, so an unusable theme still frees a preloaded logo; the
    // splash then stays null and later messages only assert.
    if (_splash_screen_dark != 0 && _splash_screen_dark != 1)
        return;
    _splash_screen = new ZSplashScreen(
        splashPixmap(_splash_screen_dark, logo.isNull() ? Utility::Image::loadImage(LOGO) : logo));
    _splash_screen->show();
}

const QString& StartupSplash::versionSuffix()
{
    if (_version_suffix.isEmpty()) {
        // Built once: the result always holds "\n\n" and " ver. ", so it is never empty again. A
        // name or version set afterwards is not picked up. With name "App" and version "1.2" it is
        // "\n\nApp ver. 1.2".
        _version_suffix = QStringLiteral("\n\n%1 ver. %2")
                              .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
    }
    return _version_suffix;
}

void StartupSplash::showSplashMessage(const QString& text, bool with_version)
{
    if (!_use_splash_screen)
        return;
    // A wanted splash that was never built, for example because of an unusable theme, asserts here
    // but shows nothing.
    Z_ASSERT((_splash_screen) != nullptr);
    if (!_splash_screen)
        return;
    _splash_screen->showFrameMessage(with_version ? text + versionSuffix() : text, Qt::AlignLeft, Qt::black);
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
    // Deleting null does nothing, so the destructor may run after the clean-up step has already
    // called this.
    delete _splash_screen;
    _splash_screen = nullptr;
}

} // namespace ZApp
