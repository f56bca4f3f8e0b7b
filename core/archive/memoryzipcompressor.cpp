/*
 * Packs files and data into an in-memory ZIP archive on a worker thread, using libarchive. The add
 * calls queue items in a shared Job, start hands a shared pointer to that Job to a new thread, and
 * Job::run writes each item through libarchive, whose write callback appends the compressed bytes
 * to a byte array. Files are read whole with POSIX calls, so links and special files are told
 * apart from regular files on the descriptor that was opened. The Job records the first error code
 * and path, and cancellation is an atomic flag checked between chunks and in the write callback.
 * When the thread finishes, a queued slot on the owner's thread emits one result signal.
 */
#include "core/archive/memoryzipcompressor.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QThread>

#include <archive.h>
#include <archive_entry.h>

#include <atomic>
#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZCore {
namespace Archive {

namespace {

// Counts the workers between start and the end of their run, across all compressors; runningJobs
// reads it, and it outlives deleted compressors.
std::atomic<int> s_running_jobs{0};

// One mebibyte is the unit of file reads, archive writes and cancellation checks: a 2.5 MiB file
// takes three reads (1, 1 and 0.5 MiB) before the zero-length read that ends it.
constexpr qint64 CHUNK_SIZE = qint64(1) << 20;

// The outcome of readRegularFile; packFile and packDirectory map each value to their own error or
// skip rule.
enum class EReadResult
{
    OK,
    NOT_FOUND,
    NOT_READABLE,
    NOT_REGULAR,
    CANCELLED
};

// Reads a regular file whole. The path is opened without following a final symbolic link and
// without blocking on a FIFO, and the opened descriptor must be a regular file.
EReadResult readRegularFile(const QString& path, QByteArray* bytes, time_t* mtime, const std::atomic<bool>& cancel)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes a final symbolic link fail with ELOOP, and O_NONBLOCK keeps a FIFO from
    // blocking the open; both cases are then reported as not regular.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        // A missing file, or a missing directory along the path, counts as not found, which
        // optional files and directory listings may skip.
        if (errno == ENOENT || errno == ENOTDIR)
            return EReadResult::NOT_FOUND;
        if (errno == ELOOP)
            return EReadResult::NOT_REGULAR;
        return EReadResult::NOT_READABLE;
    }
    struct stat info;
    // The type is checked on the opened descriptor rather than the path, so the check concerns the
    // very file that will be read even if the path changes afterwards.
    if (::fstat(fd, &info) != 0)
    {
        ::close(fd);
        return EReadResult::NOT_READABLE;
    }
    if (!S_ISREG(info.st_mode))
    {
        ::close(fd);
        return EReadResult::NOT_REGULAR;
    }
    *mtime = info.st_mtime;
    bytes->clear();
    // Reserves the reported size, capped at 1 GiB because QByteArray sizes are int; a larger file
    // still grows by appending.
    bytes->reserve(int(qMin<qint64>(info.st_size, qint64(1) << 30)));
    QByteArray chunk(int(CHUNK_SIZE), Qt::Uninitialized);
    for (;;)
    {
        // Cancellation is checked before every chunk, so a stop takes effect within one 1 MiB
        // read.
        if (cancel.load())
        {
            ::close(fd);
            return EReadResult::CANCELLED;
        }
        const ssize_t got = ::read(fd, chunk.data(), size_t(chunk.size()));
        if (got < 0)
        {
            // A read interrupted by a signal is retried; any other read error ends as not
            // readable.
            if (errno == EINTR)
                continue;
            ::close(fd);
            return EReadResult::NOT_READABLE;
        }
        if (got == 0)
            break;
        bytes->append(chunk.constData(), int(got));
    }
    ::close(fd);
    return EReadResult::OK;
}

// Relative, without empty, "." or ".." parts.
bool isValidEntryName(const QString& name)
{
    // An empty name or an absolute one is refused before the parts are checked.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    // Splitting on '/' yields an empty part for a doubled or trailing slash, so 'a//b' and 'a/'
    // are refused like 'a/../b'.
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts)
    {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

} // namespace

// State shared by the compressor and its worker: items are filled on the owner's thread before
// start, and the worker then works on items, archive and the error fields until its thread
// finishes, after which slotJobEnded reads them. Only cancel is written from both threads while
// the worker runs.
struct MemoryZipCompressor::Job
{
    struct Item
    {
        enum Kind
        {
            FILE,
            OPTIONAL_FILE,
            DIRECTORY,
            DATA,
            GENERATED
        };
        // Items default to DATA; each add call sets the kind, and addOptionalFile relabels the
        // FILE item that addFile appended.
        Kind kind = DATA;
        QString path;
        QString entry_name;
        QByteArray data;
        Generator generator;
    };

    QList<Item> items;
    std::atomic<bool> cancel{false};
    QByteArray archive;
    // Holds the first failure: every failing step calls fail and then stops the run, so later
    // steps never overwrite it.
    int error_code = NO_ERROR;
    QString error_path;

    void run();

private:
    // Returns false so that a caller can record the error and fail in a single return statement.
    bool fail(int code, const QString& path)
    {
        error_code = code;
        error_path = path;
        return false;
    }
    bool writeEntry(struct archive* writer, const QString& entry_name, const QByteArray& bytes, time_t mtime);
    bool packFile(struct archive* writer, const QString& path, const QString& entry_name, bool optional,
                  QStringList* skipped);
    bool packDirectory(struct archive* writer, const QString& path, QStringList* skipped);

    // libarchive's write callback appends each compressed block to archive; returning -1 after a
    // cancel makes libarchive's current write fail, so the run stops.
    static la_ssize_t writeCallback(struct archive*, void* client, const void* buffer, size_t length)
    {
        auto* self = static_cast<Job*>(client);
        if (self->cancel.load())
            return -1;
        self->archive.append(static_cast<const char*>(buffer), int(length));
        return la_ssize_t(length);
    }
};

bool MemoryZipCompressor::Job::writeEntry(struct archive* writer, const QString& entry_name, const QByteArray& bytes,
                                          time_t mtime)
{
    // The name is checked before any header is written, so an invalid name leaves no partial
    // entry.
    if (!isValidEntryName(entry_name))
        return fail(INVALID_ENTRY_NAME, entry_name);

    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname_utf8(entry, entry_name.toUtf8().constData());
    // Every entry is written as a regular file with mode 0644 and a whole-second mtime, whatever
    // the source file's own mode.
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, bytes.size());
    archive_entry_set_mtime(entry, mtime, 0);
    const int header_result = archive_write_header(writer, entry);
    archive_entry_free(entry);
    // Warnings are accepted; only results below ARCHIVE_WARN, that is failed or fatal, end the
    // entry.
    if (header_result < ARCHIVE_WARN)
        return fail(ARCHIVE_WRITE_FAILED, entry_name);

    qint64 offset = 0;
    // Data goes in slices of at most CHUNK_SIZE, and offset advances by what libarchive reports
    // written; a 2.5 MiB entry takes three calls and an empty entry none.
    while (offset < bytes.size())
    {
        // A cancel returns without an error code, so run leaves error_code at NO_ERROR.
        if (cancel.load())
            return false;
        const qint64 length = qMin<qint64>(CHUNK_SIZE, bytes.size() - offset);
        const la_ssize_t written = archive_write_data(writer, bytes.constData() + offset, size_t(length));
        if (written <= 0)
            return fail(ARCHIVE_WRITE_FAILED, entry_name);
        offset += written;
    }
    if (archive_write_finish_entry(writer) < ARCHIVE_WARN)
        return fail(ARCHIVE_WRITE_FAILED, entry_name);
    return true;
}

bool MemoryZipCompressor::Job::packFile(struct archive* writer, const QString& path, const QString& entry_name,
                                        bool optional, QStringList* skipped)
{
    QByteArray bytes;
    time_t mtime = 0;
    // The file is read first and written only on success, so a file that fails to read adds
    // nothing to the archive.
    switch (readRegularFile(path, &bytes, &mtime, cancel))
    {
    case EReadResult::OK:
        return writeEntry(writer, entry_name, bytes, mtime);
    case EReadResult::NOT_FOUND:
        // Only a missing optional file is skipped and reported to later generators; an optional
        // file that is unreadable or not regular is still an error.
        if (optional)
        {
            skipped->append(path);
            return true;
        }
        return fail(FILE_NOT_FOUND, path);
    case EReadResult::NOT_READABLE:
        return fail(FILE_NOT_READABLE, path);
    case EReadResult::NOT_REGULAR:
        return fail(NOT_A_REGULAR_FILE, path);
    case EReadResult::CANCELLED:
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

bool MemoryZipCompressor::Job::packDirectory(struct archive* writer, const QString& path, QStringList* skipped)
{
    // cleanPath drops a trailing slash, so '/path/logs/' still yields the prefix 'logs/' below.
    const QString root = QDir::cleanPath(path);
    const QFileInfo root_info(root);
    if (!root_info.isDir())
        return fail(DIRECTORY_NOT_FOUND, path);

    // Regular files and their hidden fellows; links are neither listed nor descended into.
    QStringList relative_paths;
    const QDir root_dir(root);
    // Listing and reading are separate passes, so a file may change between them; the cases of the
    // second switch handle that.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        if (cancel.load())
            return false;
        const QString file = it.next();
        if (it.fileInfo().isSymLink() || !it.fileInfo().isFile())
            continue;
        relative_paths.append(root_dir.relativeFilePath(file));
    }
    // Sorting makes the entry order depend only on relative paths, not on the file system's
    // listing order.
    relative_paths.sort();

    // Entries are named after the directory's last path part: '/path/logs' holding 'sub/a.txt'
    // gives the entry 'logs/sub/a.txt'.
    const QString prefix = root_info.fileName() + QLatin1Char('/');
    for (const QString& relative : qAsConst(relative_paths))
    {
        if (cancel.load())
            return false;
        const QString file = root_dir.filePath(relative);
        QByteArray bytes;
        time_t mtime = 0;
        switch (readRegularFile(file, &bytes, &mtime, cancel))
        {
        case EReadResult::OK:
            if (!writeEntry(writer, prefix + relative, bytes, mtime))
                return false;
            break;
        case EReadResult::NOT_FOUND:
            // Vanished since the listing.
            skipped->append(file);
            break;
        case EReadResult::NOT_REGULAR:
            // Replaced by a link or a special file since the listing: never followed.
            break;
        // Unlike a vanished file, a file that exists but cannot be read fails the whole job.
        case EReadResult::NOT_READABLE:
            return fail(FILE_NOT_READABLE, file);
        case EReadResult::CANCELLED:
            return false;
        }
    }
    return true;
}

void MemoryZipCompressor::Job::run()
{
    struct archive* writer = archive_write_new();
    // Setup chains each step with &&, so the first failing step skips the rest. A block size of 0
    // hands each write to writeCallback without padding, and hdrcharset=UTF-8 sets the ZIP UTF-8
    // name flag.
    bool ok = writer != nullptr && archive_write_set_format_zip(writer) == ARCHIVE_OK &&
              archive_write_set_options(writer, "zip:compression=deflate,zip:hdrcharset=UTF-8") == ARCHIVE_OK &&
              archive_write_set_bytes_per_block(writer, 0) == ARCHIVE_OK &&
              archive_write_open(writer, this, nullptr, &Job::writeCallback, nullptr) == ARCHIVE_OK;
    // A setup failure leaves ok false, so the item loop below never runs.
    if (!ok)
        fail(ARCHIVE_WRITE_FAILED, QString());

    QStringList skipped;
    // Items are packed in the order they were added, and the loop stops at the first failure.
    for (int i = 0; ok && i < items.size(); ++i)
    {
        if (cancel.load())
        {
            ok = false;
            break;
        }
        const Item& item = items.at(i);
        switch (item.kind)
        {
        case Item::FILE:
            ok = packFile(writer, item.path, item.entry_name, false, &skipped);
            break;
        case Item::OPTIONAL_FILE:
            ok = packFile(writer, item.path, item.entry_name, true, &skipped);
            break;
        case Item::DIRECTORY:
            ok = packDirectory(writer, item.path, &skipped);
            break;
        case Item::DATA:
            // Data given in memory has no file time, so the time of writing is used.
            ok = writeEntry(writer, item.entry_name, item.data, ::time(nullptr));
            break;
        case Item::GENERATED:
            // The generator sees the paths skipped by all earlier items; an empty generator yields
            // an empty entry.
            ok = writeEntry(writer, item.entry_name, item.generator ? item.generator(skipped) : QByteArray(),
                            ::time(nullptr));
            break;
        }
    }
    // Closing writes the ZIP central directory; it is skipped after a failure, because the archive
    // is dropped anyway.
    if (ok && archive_write_close(writer) != ARCHIVE_OK)
        ok = fail(ARCHIVE_WRITE_FAILED, QString());
    if (writer != nullptr)
        archive_write_free(writer);
    // A failure that recorded no code and was not a cancel still reports ARCHIVE_WRITE_FAILED; a
    // cancelled job keeps NO_ERROR.
    if (!ok && error_code == NO_ERROR && !cancel.load())
        error_code = ARCHIVE_WRITE_FAILED;
    // A failed or cancelled job keeps no partial archive.
    if (!ok)
        archive.clear();
    // Clearing the items releases their file data and the generators' captures on the worker once
    // the run is over.
    items.clear();
}

MemoryZipCompressor::MemoryZipCompressor(QObject* parent)
    : QObject(parent)
    , _job(std::make_shared<Job>())
{
}

MemoryZipCompressor::~MemoryZipCompressor()
{
    // The worker holds its own reference to the job; it sees the flag at its next chunk and ends.
    _job->cancel.store(true);
}

QString MemoryZipCompressor::tag() const
{
    return QStringLiteral("MemoryZipCompressor");
}

// Queues a required file; after start the item is dropped with a warning.
void MemoryZipCompressor::addFile(const QString& path, const QString& entry_name)
{
    if (_started)
    {
        qWarning().noquote() << tag() << ">> entry added after start is ignored: " + entry_name;
        return;
    }
    Job::Item item;
    item.kind = Job::Item::FILE;
    item.path = path;
    item.entry_name = entry_name;
    _job->items.append(item);
}

// Reuses addFile and then relabels the appended item; after start addFile has appended nothing, so
// the relabel is skipped.
void MemoryZipCompressor::addOptionalFile(const QString& path, const QString& entry_name)
{
    addFile(path, entry_name);
    if (!_started)
        _job->items.last().kind = Job::Item::OPTIONAL_FILE;
}

void MemoryZipCompressor::addDirectory(const QString& path)
{
    if (_started)
    {
        qWarning().noquote() << tag() << ">> directory added after start is ignored: " + path;
        return;
    }
    Job::Item item;
    item.kind = Job::Item::DIRECTORY;
    item.path = path;
    _job->items.append(item);
}

void MemoryZipCompressor::addData(const QString& entry_name, const QByteArray& data)
{
    if (_started)
    {
        qWarning().noquote() << tag() << ">> entry added after start is ignored: " + entry_name;
        return;
    }
    Job::Item item;
    item.kind = Job::Item::DATA;
    item.entry_name = entry_name;
    item.data = data;
    _job->items.append(item);
}

void MemoryZipCompressor::addGeneratedData(const QString& entry_name, Generator generator)
{
    if (_started)
    {
        qWarning().noquote() << tag() << ">> entry added after start is ignored: " + entry_name;
        return;
    }
    Job::Item item;
    item.kind = Job::Item::GENERATED;
    item.entry_name = entry_name;
    item.generator = std::move(generator);
    _job->items.append(item);
}

void MemoryZipCompressor::start()
{
    if (_started)
        return;
    _started = true;

    // The lambda holds its own shared pointer, so the Job lives until the worker ends, even if the
    // compressor is deleted first.
    std::shared_ptr<Job> job = _job;
    // The count is raised before the thread exists, so runningJobs never misses a worker that is
    // about to run.
    s_running_jobs.fetch_add(1);
    QThread* worker = QThread::create([job]() {
        job->run();
        s_running_jobs.fetch_sub(1);
    });
    // The thread object is not ours to keep: it removes itself when the worker has ended, also
    // after this compressor is gone.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // Queued, so the slot runs on the owner's thread after the worker has finished; Qt drops the
    // connection when this compressor is destroyed, so a deleted compressor gets no call.
    connect(worker, &QThread::finished, this, &MemoryZipCompressor::slotJobEnded, Qt::QueuedConnection);
    worker->start();
}

// False before start and after the result signal has been handled.
bool MemoryZipCompressor::isRunning() const
{
    return _started && !_ended;
}

void MemoryZipCompressor::slotJobEnded()
{
    // The flag keeps a second call from emitting a second result.
    if (_ended)
        return;
    _ended = true;
    if (_job->error_code != NO_ERROR)
    {
        Q_EMIT error(_job->error_code, _job->error_path);
        return;
    }
    // The archive is moved out of the Job so the bytes are not held twice; the assignment leaves
    // the Job's buffer empty.
    const QByteArray archive = std::move(_job->archive);
    _job->archive = QByteArray();
    Q_EMIT finished(archive);
}

// Codes outside the enum reach the default and print their number.
QString MemoryZipCompressor::errorName(int code)
{
    switch (code)
    {
    case NO_ERROR:
        return QStringLiteral("no error");
    case FILE_NOT_FOUND:
        return QStringLiteral("file not found");
    case FILE_NOT_READABLE:
        return QStringLiteral("file cannot be read");
    case NOT_A_REGULAR_FILE:
        return QStringLiteral("not a regular file");
    case DIRECTORY_NOT_FOUND:
        return QStringLiteral("directory not found");
    case INVALID_ENTRY_NAME:
        return QStringLiteral("invalid entry name");
    case ARCHIVE_WRITE_FAILED:
        return QStringLiteral("archive could not be written");
    default:
        return QStringLiteral("unknown error %1").arg(code);
    }
}

// Counts the workers that have not finished run yet, including those started by compressors that
// no longer exist.
int MemoryZipCompressor::runningJobs()
{
    return s_running_jobs.load();
}

} // namespace Archive
} // namespace ZCore
