// The whole start-up in process with <AppData>/profiles blocked by a regular file: the settings
// manager cannot initialise, the failure is logged as a critical line and shown in a box (answered
// by the recording presenter), and the start-up goes on through every later step to the event loop.

#include "app/appinitializer.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"
#include "ui/forms/mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class TestAppInitializerBlocked : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedSettingsManagerIsReportedAndStartupGoesOn();
};

void TestAppInitializerBlocked::failedSettingsManagerIsReportedAndStartupGoesOn()
{
    const QString app_data = TolvexTest::appDataDir();
    QVERIFY(QDir().mkpath(app_data));
    QFile blocker(app_data + "/profiles");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    QVERIFY(blocker.write("not a directory\n") > 0);
    blocker.close();

    TolvexTest::RecordingBoxPresenter boxes;
    TolvexTest::MessageCapture capture;
    auto& initializer = ZApp::AppInitializer::instance();

    bool window_in_loop = false;
    TolvexTest::InProcessStartup startup;
    startup.setInLoop([&]() -> bool {
        window_in_loop = initializer.getMainWindow() && initializer.getMainWindow()->isVisible();
        return true;
    });

    const QString failure = QStringLiteral("failed to init: MSettings.\nPlease, contact support.");
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("Utility::Generics >> ") + failure));
    const int result = startup.run();

    QCOMPARE(result, 0);
    QVERIFY(startup.reachedEventLoop());
    QVERIFY(window_in_loop);

    // The box shows the text after ">>".
    QStringList critical_boxes;
    for (const TolvexTest::RecordedBox& box : boxes.boxes()) {
        if (box.kind == ZCore::EMessageBoxKind::CRITICAL)
            critical_boxes << box.text;
    }
    QCOMPARE(critical_boxes, QStringList{failure});
    QCOMPARE(capture.texts(QtCriticalMsg).count(QStringLiteral("Utility::Generics >> ") + failure), 1);

    // Every step after the failed one still ran.
    const QStringList messages = startup.splashMessages();
    const int failed_at = messages.indexOf(QStringLiteral("Loading MSettings...\n\nTolvexVL ver. 2.11.10"));
    QVERIFY(failed_at >= 0);
    QVERIFY(messages.indexOf(QStringLiteral("Loading MDeviceMessage...\n\nTolvexVL ver. 2.11.10")) > failed_at);
    QCOMPARE(messages.last(), QStringLiteral("Setting default application preset...\n\nTolvexVL ver. 2.11.10"));

    // The blocker is left as it was; the lock is released.
    QVERIFY(QFileInfo(app_data + "/profiles").isFile());
    QVERIFY(!QFileInfo::exists(app_data + "/TolvexVL_instance.lock"));
}

TOLVEX_TEST_MAIN(TestAppInitializerBlocked)
#include "tst_appinitializer_blocked.moc"
