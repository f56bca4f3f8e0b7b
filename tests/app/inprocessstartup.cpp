#include "tests/app/inprocessstartup.h"

#include "app/appinitializer.h"
#include "app/zsplashscreen.h"
#include "ui/forms/mainwindow.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

namespace TolvexTest {

InProcessStartup::InProcessStartup()
{
    qApp->installEventFilter(this);
}

InProcessStartup::~InProcessStartup()
{
    qApp->removeEventFilter(this);
}

bool InProcessStartup::eventFilter(QObject* watched, QEvent* event)
{
    // The splash is shown right after it is built and before its first message.
    if (event->type() == QEvent::Show) {
        if (auto* splash = qobject_cast<ZApp::ZSplashScreen*>(watched)) {
            connect(splash, &QSplashScreen::messageChanged, this,
                    [this](const QString& message) { _splash_messages << message; }, Qt::UniqueConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

int InProcessStartup::run(int timeout_ms)
{
    auto& initializer = ZApp::AppInitializer::instance();
    initializer.setUseSplashScreen(true);

    // The splash repaints by processing events during the start-up; only a running loop counts.
    QTimer poller;
    poller.setInterval(5);
    connect(&poller, &QTimer::timeout, this, [this, &initializer] {
        if (QThread::currentThread()->loopLevel() == 0 || _closing)
            return;
        _reached_loop = true;
        if (_in_loop && !_in_loop())
            return;
        _closing = true;
        if (MainWindow* window = initializer.getMainWindow())
            window->close(); // the last window: the application quits
        else
            QCoreApplication::exit(98);
    });
    poller.start();
    QTimer::singleShot(timeout_ms, qApp, [] {
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(99);
    });
    return initializer.runStartup(*qApp);
}

} // namespace TolvexTest
