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

    void messages()
    {
        StartupSplash splash;
        splash.setUseSplashScreen(true);
        splash.initSplashScreen();
        ZSplashScreen* screen = splash.splashScreen();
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

    // A burst of progress lines within a frame: each line is set and announced at once, but the
    // picture is not redrawn for every one; once a frame has passed, the next line is drawn at once.
    void burstOfMessagesIsDrawnOncePerFrame()
    {
        StartupSplash splash;
        splash.setUseSplashScreen(true);
        splash.initSplashScreen();
        ZSplashScreen* screen = splash.splashScreen();
        QVERIFY(screen);
        TolvexTest::EventCounter paints(QEvent::Paint);
        screen->installEventFilter(&paints);
        QSignalSpy spy(screen, &QSplashScreen::messageChanged);

        constexpr int kLines = 40;
        for (int i = 0; i < kLines; ++i) {
            splash.showSplashMessage(QStringLiteral("step %1").arg(i), i % 2 == 0);
            QCOMPARE(screen->message(), QStringLiteral("step %1").arg(i) + (i % 2 == 0 ? kSuffix : QString()));
        }
        QCOMPARE(spy.count(), kLines);
        QVERIFY(paints.count() >= 1); // the first line is drawn at once
        QVERIFY2(paints.count() < kLines / 2, qPrintable(QString::number(paints.count())));
        QVERIFY(screen->updatesEnabled());

        // Once a frame has passed, the next line is drawn at once again.
        QElapsedTimer frame;
        frame.start();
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
