// A process of its own for the logger tests that need a fresh logger: the start-up clean-up and size
// cap, names taken by another process, the rename at exit, many threads, fatal messages and init
// failures. The parent points HOME and the XDG locations at a folder of its own and reads this
// process's report from standard output:
//   "LOGFILE <path>"        after a successful init
//   "INIT FAILED"           when init() returned false
//   "BOX <title>|<text>"    for every box the logger presents (answered at once, never shown)

#include "core/common/logger.h"
#include "tests/support/recordingboxpresenter.h"

#include <QApplication>
#include <QDebug>
#include <QTranslator>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

void report(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TolvexVL"));
    QCoreApplication::setOrganizationName(QStringLiteral("Peldar"));
    QTranslator english;
    if (english.load(QStringLiteral(":/translation/nimbrel_en.qm")))
        QCoreApplication::installTranslator(&english);

    const QString scenario = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    TolvexTest::RecordingBoxPresenter boxes;
    boxes.setOnPresent([](const TolvexTest::RecordedBox& box) {
        report(QStringLiteral("BOX %1|%2").arg(box.title, box.text));
    });

    ZCore::Logger& logger = ZCore::Logger::instance();
    // Every scenario but "secondary" runs as the primary instance and keeps its file name.
    if (scenario != QLatin1String("secondary"))
        logger.setPrimaryInstance(true);
    if (!logger.init()) {
        report(QStringLiteral("INIT FAILED"));
        return 2;
    }
    report(QStringLiteral("LOGFILE ") + logger.getLogFile());

    if (scenario == QLatin1String("threads")) {
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t) {
            workers.emplace_back([t] {
                for (int i = 0; i < 10000; ++i)
                    qInfo().noquote() << QStringLiteral("Worker%1 >> line %2").arg(t).arg(i);
            });
        }
        for (std::thread& worker : workers)
            worker.join();
    } else if (scenario == QLatin1String("fatal-gui")) {
        qFatal("Child >> fatal on the gui thread");
    } else if (scenario == QLatin1String("fatal-worker")) {
        std::thread([] { qFatal("Child >> fatal on a worker"); }).join();
    }
    qInfo().noquote() << "Child >> done";
    return 0;
}
