#pragma once

// ZCore::Archive::MemoryZipCompressor — packs files and data into a ZIP archive (deflate) held in
// memory, on a worker thread of its own. Our thin layer over libarchive.
//
//   auto* zip = new MemoryZipCompressor(this);
//   zip->addFile("/path/a.txt", "notes/a.txt");           // entry named as given
//   zip->addDirectory("/path/logs");                        // entries "logs/<relative path>"
//   zip->addData("info.txt", bytes);
//   connect(zip, &MemoryZipCompressor::finished, this, …);  // the whole archive
//   connect(zip, &MemoryZipCompressor::error, this, …);     // code and the path it concerns
//   zip->start();
//
// Exactly one finished(QByteArray) or one error(code, path) arrives, on the owner's thread. Entries
// keep the order in which they were added (a directory's files sorted by relative path).
//
// Files: only regular files are packed. A symbolic link or special file given to addFile is an
// error; inside a directory they are skipped and never followed. Hidden files are packed. A file of
// a directory that vanished between listing and reading is skipped; so is a missing optional file
// (addOptionalFile). Skipped paths are handed to the generators of addGeneratedData, which run on the
// worker after every earlier entry has been read.
//
// Entry names are relative paths without "." or ".." parts; they are written as UTF-8 (with the
// ZIP UTF-8 flag) whatever the process locale. Nothing is written to disk.
//
// Deleting the compressor while it runs returns at once: the worker is told to stop and its result
// is dropped (runningJobs() counts the workers still winding down). Add everything before start().

#include "core/common/itaggable.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ZCore {
namespace Archive {

class MemoryZipCompressor : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    enum EError : int
    {
        NO_ERROR = 0,
        FILE_NOT_FOUND = 1,
        FILE_NOT_READABLE = 2,
        NOT_A_REGULAR_FILE = 3,
        DIRECTORY_NOT_FOUND = 4,
        INVALID_ENTRY_NAME = 5,
        ARCHIVE_WRITE_FAILED = 6,
    };

    // Makes the bytes of an entry from the paths skipped so far; runs on the worker thread, so it
    // must only use what it captured by value.
    using Generator = std::function<QByteArray(const QStringList& skipped_paths)>;

    explicit MemoryZipCompressor(QObject* parent = nullptr);
    ~MemoryZipCompressor() override;

    QString tag() const override;

    void addFile(const QString& path, const QString& entry_name);
    void addOptionalFile(const QString& path, const QString& entry_name);
    void addDirectory(const QString& path);
    void addData(const QString& entry_name, const QByteArray& data);
    void addGeneratedData(const QString& entry_name, Generator generator);

    // Starts the worker; a second call does nothing.
    void start();
    bool isRunning() const;

    // A readable name of an error code ("file not found", …).
    static QString errorName(int code);
    // Workers that have not ended yet, including those of deleted compressors.
    static int runningJobs();

Q_SIGNALS:
    void finished(const QByteArray& archive);
    void error(int code, const QString& path);

private:
    struct Job;
    void slotJobEnded();

    std::shared_ptr<Job> _job;
    bool _started = false;
    bool _ended = false;
};

} // namespace Archive
} // namespace ZCore
