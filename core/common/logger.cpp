#include "core/common/logger.h"

#include "core/common/modules/path.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QStandardPaths>
#include <QThread>

namespace ZCore {

namespace {

const char* const kMessagePattern =
    "[ %{time process} ][ %{if-debug}  DEBUG  %{endif}%{if-info}  INFO   %{endif}"
    "%{if-warning} WARNING %{endif}%{if-critical} CRITICAL%{endif}%{if-fatal}  FATAL  %{endif} ]: "
    "%{message}";

void trace(const QString& tag, const char* method)
{
    qDebug().nospace().noquote() << tag << " >> " << method << "..";
}

// Depth of Logger::messageHandler on this thread (a critical box runs inside it).
thread_local int t_handler_depth = 0;

} // namespace

Logger::Logger()
    : QObject(nullptr)
    , _log_dir_name(QStringLiteral("logs"))
    , _log_extension(QStringLiteral("log"))
{
    // Until init() succeeds every message goes to the toolkit's default handler only.
    _previous_handler = qInstallMessageHandler(nullptr);
}

Logger::~Logger()
{
    // Nothing may reach this object once it is gone: give the process its previous handler back
    // before the file is renamed and released.
    qInstallMessageHandler(_previous_handler);
    _handler_installed = false;
    renameSecondaryLog();
}

QString Logger::tag() const
{
    return QStringLiteral("Logger");
}

bool Logger::init()
{
    if (_handler_installed)
        return true;

    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    qSetMessagePattern(QString::fromLatin1(kMessagePattern));
    trace(tag(), "init");

    _log_dir = QStringLiteral("%1/%2").arg(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), _log_dir_name);
    {
        QMutexLocker lock(&_mutex);
        _log_file_path = QStringLiteral("%1/%2.%3").arg(_log_dir, dateTimeStamp(), _log_extension);
    }

    if (!initDirs() || !initFiles())
        return false;

    _handler_installed = true;
    qInstallMessageHandler(&Logger::messageHandler);
    initCleanup();
    return true;
}

bool Logger::initDirs()
{
    trace(tag(), "initDirs");
    if (Utility::Path::createDir(_log_dir, QStringLiteral("LOG_DIR")))
        return true;
    execCritical(QStringLiteral("failed to create dir used to store logs at: ") + _log_dir,
                 QStringLiteral("Critical error"), nullptr);
    return false;
}

bool Logger::initFiles()
{
    trace(tag(), "initFiles");
    QString path;
    bool opened = false;
    int stream_status = QTextStream::Ok;
    {
        QMutexLocker lock(&_mutex);
        // A file of another process started in the same second is never reused: the name search of
        // the rotation picks a free one, and the file is opened only if it is new.
        opened = openNewLogFile(dateTimeStamp());
        path = _log_file_path;
        if (opened) {
            attachStream();
            stream_status = _log_stream.status();
        }
    }
    if (!opened) {
        execCritical(QStringLiteral("failed to create log file at: ") + path,
                     QStringLiteral("Critical error"), nullptr);
        return false;
    }
    qInfo().noquote() << tag() << ">> created [ LOG_FILE ] at: " + path;

    if (stream_status != QTextStream::Ok) {
        execCritical(QStringLiteral("failed to create logger text stream: ") +
                         QString::number(stream_status),
                     QStringLiteral("Critical error"), nullptr);
        return false;
    }
    return true;
}

void Logger::setPrimaryInstance(bool primary)
{
    QMutexLocker lock(&_mutex);
    _primary_instance = primary;
}

const QString& Logger::getLogExtension() const
{
    return _log_extension;
}

const QString& Logger::getLogDir() const
{
    return _log_dir;
}

QString Logger::dateTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
}

void Logger::messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Logger& logger = instance();
    if (logger._previous_handler)
        logger._previous_handler(type, context, text);

    const QString line = qFormatLogMessage(type, context, text);
    Q_EMIT logger.signalNewMessage(line);
    logger.writeToFile(line);

    // The box comes only after the line is in the file and the file's mutex is free.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        ++t_handler_depth;
        showCriticalFromHandler(type, text);
        --t_handler_depth;
    }
}

void Logger::logBoxLine(QtMsgType type, const QString& line)
{
    if (t_handler_depth > 0) {
        const QMessageLogContext context(nullptr, 0, nullptr, "default");
        messageHandler(type, context, line);
        return;
    }
    if (type == QtInfoMsg)
        qInfo().nospace().noquote() << line;
    else
        qWarning().nospace().noquote() << line;
}

void Logger::showCriticalFromHandler(QtMsgType type, const QString& text)
{
    // No widgets without an application object (for example while singletons are destroyed).
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;

    if (QThread::currentThread() == app->thread()) {
        if (type == QtFatalMsg)
            execFatal(text, nullptr);
        else
            execCritical(text, nullptr);
        return;
    }
    // Another thread never creates a widget. A fatal message ends the process before any box
    // could show, so it stays in the log only; a critical one is shown by the GUI thread.
    if (type == QtFatalMsg)
        return;
    QMetaObject::invokeMethod(
        app, [text]() { execCritical(text, nullptr); }, Qt::QueuedConnection);
}

} // namespace ZCore
