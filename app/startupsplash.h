#pragma once

// The splash part of the start-up: creates the splash after the style is set, shows one progress
// line before each loading step ("Loading <tag>..." followed by "\n\n<application> ver. <version>"),
// closes it before the event loop and deletes it in the clean-up step.
//
// The start-up object owns one StartupSplash and forwards its own splash operations to it:
// setUseSplashScreen / isUsingSplashScreen (main turns the splash on), initSplashScreen,
// showSplashMessage, showLoadingMessage, closeSplashScreen (in startEventLoop) and deleteSplashScreen
// (clean-up). Before initSplashScreen it reads the theme — the integer "use_splash_screen_dark" of the
// group "General" of a private copy of the current settings, when the settings manager has a document
// open — and hands it over with setSplashScreenDark.
//
// The version suffix is built from the application name and version the start-up has set on the
// application object (the version is the settings manager's running version).

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace ZApp {

class ZSplashScreen;

class StartupSplash
{
public:
    static constexpr int SPLASH_WIDTH = 500;
    static constexpr int SPLASH_HEIGHT = 300;

    StartupSplash() = default;
    ~StartupSplash();
    StartupSplash(const StartupSplash&) = delete;
    StartupSplash& operator=(const StartupSplash&) = delete;

    void setUseSplashScreen(bool use) { _use_splash_screen = use; }
    bool isUsingSplashScreen() const { return _use_splash_screen; }

    // 0 light, 1 dark; any other value means no splash at all.
    void setSplashScreenDark(int theme) { _splash_screen_dark = theme; }
    int splashScreenDark() const { return _splash_screen_dark; }

    // Decodes the logo ahead of initSplashScreen, which then takes it instead of decoding it again
    // (the start-up does this while it waits for the font configuration). Nothing unless the splash
    // is wanted; a second call does nothing.
    void preloadPicture();
    // Builds and shows the splash of the current theme. Nothing unless the splash is wanted.
    void initSplashScreen();
    // Shows one progress line, with the version suffix when with_version is set. Nothing unless the
    // splash is wanted; a missing splash is an assertion warning and nothing is shown.
    void showSplashMessage(const QString& text, bool with_version);
    // "Loading <name>...".
    void showLoadingMessage(const QString& name, bool with_version);
    // Closes the splash (the object stays until deleteSplashScreen).
    void closeSplashScreen();
    void deleteSplashScreen();

    ZSplashScreen* splashScreen() const { return _splash_screen; }
    // "\n\n<application name> ver. <application version>", built on first use.
    const QString& versionSuffix();

    // The splash picture: the logo centred on a 500 × 300 canvas (white for theme 0, black for 1)
    // with a black 2-pixel frame. The second form takes the logo decoded before.
    static QPixmap splashPixmap(int theme);
    static QPixmap splashPixmap(int theme, const QImage& logo);

private:
    bool _use_splash_screen = false;
    int _splash_screen_dark = 0;
    ZSplashScreen* _splash_screen = nullptr;
    QString _version_suffix;
    QImage _preloaded_logo; // from preloadPicture until the splash is built
};

} // namespace ZApp
