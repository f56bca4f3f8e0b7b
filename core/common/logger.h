#pragma once

// ZCore::Logger — the process-wide log and the family of message boxes.
//
// Logging: after ZCore::Logger::instance().init() every Qt message of every thread goes to the handler
// that was installed before (standard error), to signalNewMessage and to <AppData>/logs/<stamp>.log.
// Write lines as  qInfo().noquote() << tag() << ">> text";  (tag, " >> ", text). Critical and fatal
// messages also open a critical box showing the text after the first ">>".
//
// Boxes (GUI thread only; parent may be null; the text is a log line, the box shows what follows ">>"):
//   ZCore::Logger::showInformation(tag() + " >> " + msg, parent);            // non-blocking
//   ZCore::Logger::showWarning(tag() + " >> " + msg, parent);                // non-blocking
//   ZCore::Logger::execInformation(text, title, parent);                     // -> QMessageBox::Ok
//   ZCore::Logger::execWarning(tag() + " >> " + msg, parent);                // the usual error box
//   if (ZCore::Logger::execQuestion(text, title, parent) == QMessageBox::Yes) …   // Yes / No
//   ZCore::Logger::execCritical(text, parent);  ZCore::Logger::execFatal(text, parent);
// Every function also exists without a title (the kind's translated default title).
//
// Tests never see a real box: they install a presenter that records each box and answers it,
//   TolvexTest::RecordingBoxPresenter boxes;      // installs itself, restores the previous one
//   boxes.answerNext(QMessageBox::Yes);           // otherwise Ok, or No for a question
//   … code under test …
//   QCOMPARE(boxes.count(), 1); QCOMPARE(boxes.last().text, QStringLiteral("message"));
// (tests/support/recordingboxpresenter.h). Any IMessageBoxPresenter can be installed with
// ZCore::Logger::setBoxPresenter().

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/messageboxpresenter.h"
#include "core/common/tsingleton.h"

#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTextStream>
#include <QtGlobal>

class QWidget;

namespace ZCore {

class Logger : public QObject, public TSingleton<Logger>, public ITaggable, public IInitializable
{
    Q_OBJECT
    friend class TSingleton<Logger>;

public:
    QString tag() const override;

    // Sets up the line format, the log directory and a new log file, installs the message handler and
    // cleans the directory up. False (after a critical box) when the directory, the file or its
    // stream cannot be made; the handler is then not installed. A second call changes nothing.
    bool init() override;

    // The application shell reports that this process holds the single-instance lock. A process that
    // is not the primary instance renames its last file "<name>.secondary-log" at exit.
    void setPrimaryInstance(bool primary);

    // Closes the current file (for example while the log directory is packed) and reopens it for
    // appending. Lines logged in between reach standard error and signalNewMessage only.
    void suspendFileLogging();
    void resumeFileLogging();

    const QString& getLogExtension() const;
    const QString& getLogDir() const;
    // Absolute path of the file lines go to now (empty before init).
    QString getLogFile() const;

    // ---- message boxes ----
    static void showInformation(const QString& text, QWidget* parent = nullptr);
    static void showInformation(const QString& text, const QString& title, QWidget* parent = nullptr);
    static void showWarning(const QString& text, QWidget* parent = nullptr);
    static void showWarning(const QString& text, const QString& title, QWidget* parent = nullptr);

    static QMessageBox::StandardButton execInformation(const QString& text, QWidget* parent = nullptr);
    static QMessageBox::StandardButton execInformation(const QString& text, const QString& title,
                                                       QWidget* parent = nullptr);
    static QMessageBox::StandardButton execQuestion(const QString& text, QWidget* parent = nullptr);
    static QMessageBox::StandardButton execQuestion(const QString& text, const QString& title,
                                                    QWidget* parent = nullptr);
    static QMessageBox::StandardButton execWarning(const QString& text, QWidget* parent = nullptr);
    static QMessageBox::StandardButton execWarning(const QString& text, const QString& title,
                                                   QWidget* parent = nullptr);
    static QMessageBox::StandardButton execCritical(const QString& text, QWidget* parent = nullptr);
    static QMessageBox::StandardButton execCritical(const QString& text, const QString& title,
                                                    QWidget* parent = nullptr);
    static QMessageBox::StandardButton execFatal(const QString& text, QWidget* parent = nullptr);
    static QMessageBox::StandardButton execFatal(const QString& text, const QString& title,
                                                 QWidget* parent = nullptr);

    // The part of a log line a box shows: a text starting with "<<" loses those two characters, any
    // other text loses everything up to and including its first ">>"; the result is trimmed.
    static QString stripLogPrefix(const QString& text);

    // Installs the presenter every box goes through and returns the one installed before (null
    // stands for the application's QtMessageBoxPresenter). The caller keeps ownership.
    static IMessageBoxPresenter* setBoxPresenter(IMessageBoxPresenter* presenter);

Q_SIGNALS:
    // Every formatted line, emitted on the thread that logged it.
    void signalNewMessage(const QString& new_message);

private:
    Logger();
    ~Logger() override;

    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    static QMessageBox::StandardButton execCriticalBox(const QString& text, const QString& title,
                                                       QWidget* parent);
    static void showCriticalFromHandler(QtMsgType type, const QString& text);

    // Level of the line a box logs before it shows; NONE when the caller has logged the text already.
    enum class EBoxLog
    {
        NONE,
        INFO,
        WARNING
    };
    static QMessageBox::StandardButton execBox(EMessageBoxKind kind, EBoxLog level, const QString& text,
                                               const QString& title, QMessageBox::StandardButtons buttons,
                                               QWidget* parent);
    static void showBox(EMessageBoxKind kind, EBoxLog level, const QString& text, const QString& title,
                        QWidget* parent);
    // Logs one line of a box. A box opened by the handler itself (a critical message) logs through
    // the handler directly: Qt prints messages raised inside a handler raw, past every handler.
    static void logBoxLine(QtMsgType type, const QString& line);

    bool initDirs();
    bool initFiles();
    void initCleanup();
    void renameSecondaryLog();
    static QString dateTimeStamp();

    // Everything below runs with _mutex held and never logs.
    void writeToFile(const QString& line);
    bool rotateLogFile();
    void limitTotalSize();
    bool openNewLogFile(const QString& stamp);
    void attachStream();
    QString archiveNameFor(const QString& path) const;

    const QString _log_dir_name;
    const QString _log_extension;
    QString _log_dir;
    QString _log_file_path;
    QFile _log_file;
    QTextStream _log_stream;
    mutable QMutex _mutex;
    qint64 _total_size = 0;
    QtMessageHandler _previous_handler = nullptr;
    bool _primary_instance = false;
    bool _handler_installed = false;
};

} // namespace ZCore
