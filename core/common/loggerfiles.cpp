// The logger's files: writing, rotation, the start-up clean-up, the size cap, suspend/resume and the
// rename at exit. Everything that touches the file runs inside a FileSection.

#include "core/common/logger.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ZCore {

namespace {

// A line that would take a non-empty file past 30 MiB goes into a new file.
constexpr qint64 kRotationSize = 0x1E00001; // 31 457 281 = 30 MiB + 1
// Bytes that the log directory's *.log files may hold together.
constexpr qint64 kTotalSizeCap = 0x80000000LL; // 2 GiB
// Files that survive the clean-up at start.
constexpr int kKeptFiles = 30;
// Upper bound of the "-rotation-N" and "archive-N" name searches.
constexpr int kMaxNameAttempts = 100000;

// Set while this thread holds the file mutex. Anything Qt reports from inside a file operation comes
// back through the message handler on the same thread; it must not take the (non-recursive) mutex
// again, so such a line reaches standard error and the signal but not the file.
thread_local bool t_in_file_section = false;

class FileSection
{
public:
    explicit FileSection(QMutex& mutex)
        : _entered(!t_in_file_section)
        , _mutex(mutex)
    {
        if (_entered) {
            _mutex.lock();
            t_in_file_section = true;
        }
    }
    ~FileSection()
    {
        if (_entered) {
            t_in_file_section = false;
            _mutex.unlock();
        }
    }
    FileSection(const FileSection&) = delete;
    FileSection& operator=(const FileSection&) = delete;

    bool entered() const { return _entered; }

private:
    const bool _entered;
    QMutex& _mutex;
};

} // namespace

QString Logger::getLogFile() const
{
    FileSection section(_mutex);
    return _log_file_path;
}

void Logger::writeToFile(const QString& line)
{
    FileSection section(_mutex);
    if (!section.entered() || !_log_file.isOpen())
        return;

    const qint64 n = line.toUtf8().size() + 1;
    const qint64 size = _log_file.size();
    if (size > 0 && size + n >= kRotationSize) {
        rotateLogFile();
        if (!_log_file.isOpen())
            return;
    }
    if (_total_size + n > kTotalSizeCap)
        limitTotalSize();

    const qint64 before = _log_file.size();
    _log_stream << line << '\n';
    _log_stream.flush();
    _total_size += _log_file.size() - before;

    if (_total_size > kTotalSizeCap)
        limitTotalSize();
}

void Logger::attachStream()
{
    _log_stream.setDevice(&_log_file);
    _log_stream.setCodec("UTF-8");
    _log_stream.setGenerateByteOrderMark(false);
}

bool Logger::openNewLogFile(const QString& stamp)
{
    for (int i = 0; i < kMaxNameAttempts; ++i) {
        const QString name = i == 0 ? stamp : QStringLiteral("%1-rotation-%2").arg(stamp).arg(i);
        const QString path = QStringLiteral("%1/%2.%3").arg(_log_dir, name, _log_extension);
        _log_file_path = path;
        const QFileInfo info(path);
        if (info.exists() || info.isSymLink())
            continue;
        _log_file.setFileName(path);
        if (_log_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text |
                           QIODevice::NewOnly))
            return true;
        // Taken between the check and the open (another process): try the next name.
        const QFileInfo after(path);
        if (!after.exists() && !after.isSymLink())
            return false;
    }
    return false;
}

QString Logger::archiveNameFor(const QString& path) const
{
    const QFileInfo info(path);
    const QString base = QStringLiteral("%1/%2").arg(info.absolutePath(), info.completeBaseName());
    QString candidate;
    for (int n = 1; n < kMaxNameAttempts; ++n) {
        candidate = QStringLiteral("%1.archive-%2.%3").arg(base).arg(n).arg(_log_extension);
        const QFileInfo archive(candidate);
        if (!archive.exists() && !archive.isSymLink())
            break;
    }
    return candidate;
}

bool Logger::rotateLogFile()
{
    _log_stream.flush();
    _log_stream.setDevice(nullptr);
    _log_file.close();

    if (!QFile::rename(_log_file_path, archiveNameFor(_log_file_path))) {
        // Go on in the old file; the next line tries again.
        _log_file.setFileName(_log_file_path);
        _log_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        attachStream();
        return false;
    }

    if (openNewLogFile(dateTimeStamp())) {
        attachStream();
        return _log_stream.status() == QTextStream::Ok;
    }
    _log_file.setFileName(_log_file_path);
    _log_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    attachStream();
    return false;
}

namespace {

QFileInfoList listLogFiles(const QString& dir, const QString& extension)
{
    return QDir(dir).entryInfoList(QStringList{QStringLiteral("*.") + extension},
                                   QDir::Files | QDir::NoSymLinks | QDir::Writable |
                                       QDir::NoDotAndDotDot,
                                   QDir::Time);
}

} // namespace

void Logger::limitTotalSize()
{
    const QFileInfoList files = listLogFiles(_log_dir, _log_extension);
    qint64 sum = 0;
    for (const QFileInfo& file : files)
        sum += file.size();

    if (sum > kTotalSizeCap) {
        const QString current = QFileInfo(_log_file_path).absoluteFilePath();
        for (int i = files.size() - 1; i >= 0 && sum > kTotalSizeCap; --i) {
            if (files.at(i).absoluteFilePath() == current)
                continue;
            if (QFile::remove(files.at(i).absoluteFilePath()))
                sum -= files.at(i).size();
        }
    }
    _total_size = sum;
}

void Logger::initCleanup()
{
    qDebug().nospace().noquote() << tag() << " >> " << "initCleanup" << "..";
    FileSection section(_mutex);
    if (!section.entered())
        return;

    if (QFileInfo(_log_dir).isDir()) {
        // The 30 newest files survive, and the file just opened always among them, whatever the
        // clocks of the other files say.
        const QString current = QFileInfo(_log_file_path).absoluteFilePath();
        QFileInfoList others = listLogFiles(_log_dir, _log_extension);
        const int before = others.size();
        others.erase(std::remove_if(others.begin(), others.end(),
                                    [&current](const QFileInfo& file) {
                                        return file.absoluteFilePath() == current;
                                    }),
                     others.end());
        const int kept = others.size() == before ? kKeptFiles : kKeptFiles - 1;
        for (int i = kept; i < others.size(); ++i)
            QFile::remove(others.at(i).absoluteFilePath());
    }
    limitTotalSize();
}

void Logger::suspendFileLogging()
{
    FileSection section(_mutex);
    if (!section.entered())
        return;
    _log_stream.flush();
    _log_stream.setDevice(nullptr);
    _log_file.close();
}

void Logger::resumeFileLogging()
{
    FileSection section(_mutex);
    if (!section.entered() || _log_file_path.isEmpty() || _log_file.isOpen())
        return;
    _log_file.setFileName(_log_file_path);
    _log_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    _log_stream.resetStatus();
    attachStream();
}

void Logger::renameSecondaryLog()
{
    FileSection section(_mutex);
    if (!section.entered())
        return;
    _log_stream.flush();
    _log_stream.setDevice(nullptr);
    const bool was_open = _log_file.isOpen();
    _log_file.close();

    const QString suffix = QStringLiteral(".") + _log_extension;
    if (!_primary_instance && !_log_file_path.isEmpty() && _log_file_path.endsWith(suffix) &&
        (was_open || QFileInfo::exists(_log_file_path))) {
        // Only the final suffix: a ".log" elsewhere in the path names a directory, not this file.
        const QString renamed = _log_file_path.left(_log_file_path.size() - suffix.size()) +
                                QStringLiteral(".secondary-") + _log_extension;
        if (QFile::rename(_log_file_path, renamed))
            _log_file_path = renamed;
    }
}

} // namespace ZCore
