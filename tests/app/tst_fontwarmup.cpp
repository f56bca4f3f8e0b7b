#include "app/fontwarmup.h"
#include "tests/support/testmain.h"

#include <QFontDatabase>

using ZApp::FontWarmUp;

class TestFontWarmUp : public QObject
{
    Q_OBJECT

private slots:
    // The worker loads the configuration that Qt's font database then works with; a second start
    // and a second wait do nothing.
    void loadsTheConfigurationOnce()
    {
        FontWarmUp warm_up;
        QVERIFY(!warm_up.wasStarted());
        warm_up.start();
        QVERIFY(warm_up.wasStarted());
        warm_up.start();
        warm_up.wait();
        warm_up.wait();
        QVERIFY(!QFontDatabase().families().isEmpty());
        QVERIFY(!QApplication::font().family().isEmpty());
    }

    void waitWithoutStartReturnsAtOnce()
    {
        FontWarmUp warm_up;
        warm_up.wait();
        QVERIFY(!warm_up.wasStarted());
    }

    // A process that ends before its first font still ends cleanly: the destructor waits for the
    // worker instead of abandoning a running thread.
    void destroyedWhileLoadingWaitsForTheWorker()
    {
        for (int i = 0; i < 3; ++i) {
            FontWarmUp warm_up;
            warm_up.start();
        }
    }
};

TOLVEX_TEST_MAIN(TestFontWarmUp)
#include "tst_fontwarmup.moc"
