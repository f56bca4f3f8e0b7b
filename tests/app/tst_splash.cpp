#include "app/startupsplash.h"
#include "app/zsplashscreen.h"
#include "tests/support/eventcounter.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>

using ZApp::StartupSplash;
using ZApp::ZSplashScreen;

namespace {

const QString kSuffix = QStringLiteral("\n\nTolvexVL ver. 2.11.10");
const QRect kLogoRect(122, 22, 256, 256); // 256 × 256 logo centred on 500 × 300

// The splash of a start-up that wants one, built and shown; null when it could not be built.
ZSplashScreen* showSplash(StartupSplash& splash)
{
    splash.setUseSplashScreen(true);
    splash.initSplashScreen();
    return splash.splashScreen();
}

} // namespace

class TestSplash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picture_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QColor>("background");
        QTest::newRow("light") << 0 << QColor(Qt::white);
        QTest::newRow("dark") << 1 << QColor(Qt::black);
    }
    void picture()
    {
        QFETCH(int, theme);
        QFETCH(QColor, background);
        const QImage image = StartupSplash::splashPixmap(theme).toImage();
        QCOMPARE(image.size(), QSize(500, 300));

        // The frame is black whatever the theme.
        for (const QPoint& p : {QPoint(1, 1), QPoint(1, 150), QPoint(498, 150), QPoint(250, 1), QPoint(250, 298),
                                QPoint(498, 298)})
            QCOMPARE(image.pixelColor(p), QColor(Qt::black));
        // Outside the logo the canvas has the background colour.
        for (const QPoint& p : {QPoint(5, 5), QPoint(60, 150), QPoint(440, 150), QPoint(250, 10), QPoint(250, 290),
                                QPoint(kLogoRect.left() - 1, 150), QPoint(kLogoRect.right() + 1, 150)})
            QCOMPARE(image.pixelColor(p), background);
        // The logo itself is drawn, and only inside its centred rectangle.
        const QImage logo(":/logo_pic");
        QCOMPARE(logo.size(), kLogoRect.size());
        int opaque = 0;
        for (int y = 0; y < logo.height(); ++y) {
            for (int x = 0; x < logo.width(); ++x) {
                const QColor source = logo.pixelColor(x, y);
                if (source.alpha() != 255)
                    continue;
                ++opaque;
                QCOMPARE(image.pixelColor(kLogoRect.topLeft() + QPoint(x, y)).rgb(), source.rgb());
            }
        }
        QVERIFY(opaque > 0);
    }

    // A logo decoded ahead (while the start-up waits for the font configuration) gives the same
    // splash as one decoded when the splash is built, for either theme; without a splash wanted,
    // nothing is decoded.
    void preloadedLogoGivesTheSamePicture_data() { picture_data(); }
    void preloadedLogoGivesTheSamePicture()
    {
        QFETCH(int, theme);
        StartupSplash splash;
        splash.setUseSplashScreen(true);
        splash.setSplashScreenDark(theme);
        splash.preloadPicture();
        splash.preloadPicture();
        splash.initSplashScreen();
        QVERIFY(splash.splashScreen());
        QCOMPARE(splash.splashScreen()->pixmap().toImage(), StartupSplash::splashPixmap(theme).toImage());
        splash.closeSplashScreen();

        StartupSplash unwanted;
        unwanted.preloadPicture();
        unwanted.initSplashScreen();
        QVERIFY(!unwanted.splashScreen());
    }

    void messages()
    {
        StartupSplash splash;
        ZSplashScreen* screen = showSplash(splash);
        QVERIFY(screen);
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->pixmap().size(), QSize(500, 300));

        QSignalSpy spy(screen, &QSplashScreen::messageChanged);
        splash.showLoadingMessage(QStringLiteral("TranslateRegistry"), true);
        splash.showLoadingMessage(QStringLiteral("MLocalization"), true);
        splash.showSplashMessage(QStringLiteral("Setting default application preset..."), true);
        splash.showSplashMessage(QStringLiteral("plain"), false);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.at(0).at(0).toString(), "Loading TranslateRegistry..." + kSuffix);
        QCOMPARE(spy.at(1).at(0).toString(), "Loading MLocalization..." + kSuffix);
        QCOMPARE(spy.at(2).at(0).toString(), "Setting default application preset..." + kSuffix);
        QCOMPARE(spy.at(3).at(0).toString(), QStringLiteral("plain"));
        QCOMPARE(screen->message(), QStringLiteral("plain"));

        // A click leaves the splash on screen; only the start-up closes it.
        QTest::mouseClick(screen, Qt::LeftButton);
        QTest::mousePress(screen, Qt::RightButton);
        QVERIFY(screen->isVisible());

        splash.closeSplashScreen();
        QVERIFY(!screen->isVisible());
        QCOMPARE(splash.splashScreen(), screen);
        splash.deleteSplashScreen();
        QVERIFY(!splash.splashScreen());
    }

    // A burst of progress lines: each line is set and announced at once, but the picture is drawn
    // at most once per frame (the first line at once, then at most one drawing per frame the burst
    // lasted), not once per line or per turn of the event loop.
    void burstOfMessagesIsDrawnOncePerFrame()
    {
        StartupSplash splash;
        ZSplashScreen* screen = showSplash(splash);
        QVERIFY(screen);
        TolvexTest::EventCounter paints(QEvent::Paint);
        screen->installEventFilter(&paints);
        QSignalSpy spy(screen, &QSplashScreen::messageChanged);

        constexpr int kLines = 40;
        QElapsedTimer burst;
        burst.start();
        for (int i = 0; i < kLines; ++i) {
            splash.showSplashMessage(QStringLiteral("step %1").arg(i), i % 2 == 0);
            QCOMPARE(screen->message(), QStringLiteral("step %1").arg(i) + (i % 2 == 0 ? kSuffix : QString()));
        }
        const qint64 took = burst.elapsed();
        QCOMPARE(spy.count(), kLines);
        QVERIFY(paints.count() >= 1); // the first line is drawn at once
        QVERIFY2(paints.count() <= 2 + took / ZSplashScreen::FRAME_MS,
                 qPrintable(QStringLiteral("%1 drawings in %2 ms").arg(paints.count()).arg(took)));
        QVERIFY(screen->updatesEnabled());
        splash.closeSplashScreen();
    }

    // A line set within the frame of the last drawing is drawn once that frame is over, without a
    // further line; a line after the frame is drawn at once.
    void lineWithinTheFrameIsDrawnWhenTheFrameEnds()
    {
        StartupSplash splash;
        ZSplashScreen* screen = showSplash(splash);
        QVERIFY(screen);
        TolvexTest::EventCounter paints(QEvent::Paint);
        screen->installEventFilter(&paints);

        splash.showSplashMessage(QStringLiteral("first"), false);
        QElapsedTimer frame;
        frame.start();
        const int after_first = paints.count();
        QVERIFY(after_first >= 1);
        splash.showSplashMessage(QStringLiteral("second"), false);
        QCOMPARE(screen->message(), QStringLiteral("second"));
        if (frame.elapsed() < ZSplashScreen::FRAME_MS) // not held up past the frame by the machine
            QCOMPARE(paints.count(), after_first);
        QTRY_COMPARE_WITH_TIMEOUT(paints.count(), after_first + 1, TolvexTest::HANG_MS);
        QCOMPARE(screen->message(), QStringLiteral("second"));

        // A frame after that drawing, with nothing waiting: the next line is drawn at once.
        frame.restart();
        QTRY_VERIFY(frame.elapsed() > ZSplashScreen::FRAME_MS);
        const int before = paints.count();
        splash.showSplashMessage(QStringLiteral("last"), false);
        QCOMPARE(paints.count(), before + 1);
        QCOMPARE(screen->message(), QStringLiteral("last"));
        splash.closeSplashScreen();
    }

    void notWanted()
    {
        StartupSplash splash;
        QVERIFY(!splash.isUsingSplashScreen());
        splash.initSplashScreen();
        QVERIFY(!splash.splashScreen());
        // No splash wanted: messages and the close are silent no-ops.
        splash.showLoadingMessage(QStringLiteral("MNotify"), true);
        splash.closeSplashScreen();
    }

    void unknownThemeHasNoSplash()
    {
        StartupSplash splash;
        splash.setUseSplashScreen(true);
        splash.setSplashScreenDark(2);
        splash.initSplashScreen();
        QVERIFY(!splash.splashScreen());

        const QRegularExpression assertion(
            R"(^Z_ASSERT app/startupsplash\.cpp @ \d+\nfailed expression: \(_splash_screen\) != nullptr$)");
        QTest::ignoreMessage(QtWarningMsg, assertion);
        splash.showLoadingMessage(QStringLiteral("MNotify"), true);
        QTest::ignoreMessage(QtWarningMsg, assertion);
        splash.closeSplashScreen();
    }
};

TOLVEX_TEST_MAIN(TestSplash)
#include "tst_splash.moc"
