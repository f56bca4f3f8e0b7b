#pragma once

// Runs the whole start-up of the application inside a test process, on the test's own application
// object, and records what it did: the splash messages in order and what the test asked to check
// once the event loop runs. The start-up runs once per process, so each in-process scenario is a
// test binary of its own.
//
//   InProcessStartup startup;
//   startup.setInLoop([&](InProcessStartup& s) { …checks…; return true; });   // true: done
//   const int result = startup.run();            // closes the main window once inLoop is done
//   QCOMPARE(startup.splashMessages(), …);

#include "tests/support/testmain.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace TolvexTest {

class InProcessStartup : public QObject
{
    Q_OBJECT

public:
    // Called every few milliseconds once the event loop runs; returns true when the test is done
    // with the running application. The main window is then closed, which ends the loop.
    using InLoop = std::function<bool()>;

    InProcessStartup();
    ~InProcessStartup() override;

    void setInLoop(InLoop in_loop) { _in_loop = std::move(in_loop); }
    // A test body run once, on the first turn of the event loop (it may wait there with QTRY_*); the
    // test is done with the running application when it returns.
    void setScript(std::function<void()> script)
    {
        setInLoop([script = std::move(script), started = false, done = false]() mutable -> bool {
            if (!started) {
                started = true;
                script();
                done = true;
            }
            return done;
        });
    }
    // The start-up with a splash, the event loop (ended as above, or after timeout_ms by quit with
    // code 99) and the clean-up. Returns the start-up's result.
    int run(int timeout_ms = 30000);

    const QStringList& splashMessages() const { return _splash_messages; }
    bool reachedEventLoop() const { return _reached_loop; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InLoop _in_loop;
    QStringList _splash_messages;
    bool _reached_loop = false;
    bool _closing = false;
};

} // namespace TolvexTest

// For a test object whose functions (and the rows of their tables) all run inside one running
// application: the start-up runs as in TOLVEX_TEST_MAIN's environment, the test object's functions
// run on the first turn of the event loop, and the application quits when they are done. The
// process fails when a test failed or the start-up did not end cleanly; timeout_ms only ends a hang.
#define TOLVEX_IN_PROCESS_TEST_MAIN(TestObject, timeout_ms)                                       \
    int main(int argc, char* argv[])                                                              \
    {                                                                                             \
        TolvexTest::prepareEnvironment();                                                         \
        QApplication app(argc, argv);                                                             \
        TolvexTest::configureApplication();                                                       \
        TestObject test_object;                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                \
        int failed = -1;                                                                          \
        TolvexTest::InProcessStartup startup;                                                     \
        startup.setScript([&] { failed = QTest::qExec(&test_object, argc, argv); });              \
        const int result = startup.run(timeout_ms);                                               \
        if (result != 0)                                                                          \
            qWarning("the application ended with code %d", result);                               \
        return failed != 0 ? 1 : result;                                                          \
    }
