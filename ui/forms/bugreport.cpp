/*
 * Runs a modal bug-report dialog. The user types contact details and a summary, and Send packs
 * logs, the profiles directory and an info text into a zip in memory, then posts it as multipart
 * form data to the bug-report URL. Control runs from slotSend to MemoryZipCompressor, then
 * slotCompressorFinished, the network post and slotRequestSent. The guarded pointers _compressor
 * and _reply mark which stage is running, and slotSend refuses to start while either is set. A
 * single-shot inactivity timer, restarted on upload progress and incoming data, aborts a stalled
 * post. Cancel, rejection and destruction all go through stopWork.
 */
#include "ui/forms/bugreport.h"

#include "core/archive/memoryzipcompressor.h"
#include "core/common/logger.h"
#include "core/common/modules/ui.h"
#include "core/common/modules/utility.h"
#include "core/managers/mserver.h"
#include "core/managers/stm/msettings.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The printable part of a server's answer, at most max_chars characters.
QString printableText(const QByteArray& bytes, int max_chars)
{
    // Decodes as UTF-8 first, so the limit counts characters, not bytes; control characters such
    // as newlines are dropped without using up the limit.
    const QString text = QString::fromUtf8(bytes);
    QString result;
    for (const QChar c : text)
    {
        if (result.size() >= max_chars)
            break;
        if (c.isPrint())
            result.append(c);
    }
    return result;
}

// The server's failure marker "#Error", in any letter case, after an optional byte-order mark and
// leading blanks.
bool isErrorReply(const QByteArray& body)
{
    // Example: a body with the UTF-8 byte-order mark, then "  #ERROR: bad", is cut to "#ERROR:
    // bad", whose first six characters lowercased match.
    QByteArray text = body.startsWith("\xEF\xBB\xBF") ? body.mid(3) : body;
    text = text.trimmed();
    return text.left(6).toLower() == "#error";
}

qint64 directorySize(const QString& path)
{
    qint64 total = 0;
    // Hidden files count, symbolic links are skipped and subdirectories are walked; slotSend
    // reserves this total from the budget before choosing older logs.
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

QSpacerItem* horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

BugReport::BugReport(QWidget* parent)
    : QDialog(parent)
    , _info_file_base(QStringLiteral("info"))
    , _info_file_ext(QStringLiteral("txt"))
    , _archive_base(QStringLiteral("bugreport"))
    , _archive_ext(QStringLiteral("zip"))
{
    buildUi();
    setAttribute(Qt::WA_DeleteOnClose);
    // With the title-bar close button gone, the dialog is left by Cancel, Escape (QDialog::reject)
    // or a successful send; WA_DeleteOnClose frees the object once it closes.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);

    // Single-shot: it fires only after a full interval with no upload progress or incoming data,
    // since the connections in slotCompressorFinished restart it.
    _inactivity.setSingleShot(true);
    _inactivity.setInterval(INACTIVITY_TIMEOUT_MS);
    connect(&_inactivity, &QTimer::timeout, this, &BugReport::slotInactivityTimeout);

    connect(_le_sender_info, &QLineEdit::textChanged, this, &BugReport::slotSenderInfoChanged);
    connect(_b_send, &QPushButton::released, this, &BugReport::slotSend);
    connect(_b_cancel, &QPushButton::released, this, &BugReport::slotCancel);

    qWarning().noquote() << tag() << ">> opened bug report dialog";
}

BugReport::~BugReport()
{
    stopWork();
}

QString BugReport::tag() const
{
    static const QString dialog_tag = QStringLiteral("BugReport");
    return dialog_tag;
}

void BugReport::buildUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BugReportUI"));
    setFixedSize(600, 400);
    QFont dialog_font = font();
    dialog_font.setPointSize(14);
    setFont(dialog_font);
    setWindowIcon(QIcon(QStringLiteral(":/app_icon")));
    setModal(true);
    setWindowTitle(qtTrId("bugreport_window_title"));

    auto* vertical_layout = new QVBoxLayout(this);
    vertical_layout->setObjectName(QStringLiteral("verticalLayout"));
    vertical_layout->setSpacing(15);
    vertical_layout->setContentsMargins(11, 11, 11, 11);

    auto* sender_layout = new QVBoxLayout();
    sender_layout->setObjectName(QStringLiteral("verticalLayout_3"));
    sender_layout->setSpacing(6);
    auto* sender_label = new QLabel(qtTrId("bugreport_sender_info_title"), this);
    sender_label->setObjectName(QStringLiteral("label"));
    _le_sender_info = new QLineEdit(this);
    _le_sender_info->setObjectName(QStringLiteral("le_sender_info"));
    QFont sender_font = _le_sender_info->font();
    sender_font.setPointSize(11);
    _le_sender_info->setFont(sender_font);
    _le_sender_info->setClearButtonEnabled(true);
    _le_sender_info->setPlaceholderText(qtTrId("bugreport_sender_info_ph"));
    sender_layout->addWidget(sender_label);
    sender_layout->addWidget(_le_sender_info);

    auto* summary_layout = new QVBoxLayout();
    summary_layout->setObjectName(QStringLiteral("verticalLayout_2"));
    summary_layout->setSpacing(6);
    auto* summary_title = new QHBoxLayout();
    summary_title->setObjectName(QStringLiteral("horizontalLayout"));
    summary_title->setSpacing(2);
    auto* summary_label = new QLabel(qtTrId("bugreport_summary_title"), this);
    summary_label->setObjectName(QStringLiteral("label_2"));
    summary_title->addWidget(summary_label);
    summary_title->addItem(horizontalSpacer());
    _te_summary = new QTextEdit(this);
    _te_summary->setObjectName(QStringLiteral("te_summary"));
    QFont summary_font = _te_summary->font();
    summary_font.setPointSize(12);
    _te_summary->setFont(summary_font);
    _te_summary->setTabChangesFocus(false);
    _te_summary->setTabStopDistance(30.0);
    _te_summary->setAcceptRichText(false);
    summary_layout->addLayout(summary_title);
    summary_layout->addWidget(_te_summary);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(10);
    _b_send = new QPushButton(QIcon(QStringLiteral(":/ui/feedback")), qtTrId("bugreport_btn_send"), this);
    _b_send->setObjectName(QStringLiteral("b_send"));
    _b_send->setIconSize(QSize(32, 32));
    // Send starts disabled and is enabled only while the contact field holds text
    // (slotSenderInfoChanged, setWorking).
    _b_send->setEnabled(false);
    _b_cancel = new QPushButton(QIcon(QStringLiteral(":/ui/cancel")), qtTrId("bugreport_btn_cancel"), this);
    _b_cancel->setObjectName(QStringLiteral("b_cancel"));
    _b_cancel->setIconSize(QSize(32, 32));
    buttons->addItem(horizontalSpacer());
    buttons->addWidget(_b_send);
    buttons->addWidget(_b_cancel);
    buttons->addItem(horizontalSpacer());

    vertical_layout->addLayout(sender_layout);
    vertical_layout->addLayout(summary_layout);
    vertical_layout->addLayout(buttons);

    setTabOrder(_le_sender_info, _b_send);
    setTabOrder(_b_send, _b_cancel);
}

QByteArray BugReport::makeInfoText(const QString& summary, const QString& system_info, const QStringList& left_out)
{
    QStringList lines{QStringLiteral("summary:"), summary, QStringLiteral("---"),
                      QStringLiteral("gathered system info:"), system_info};
    // Left-out files are added only when there are any, one path per line; the whole text always
    // ends with a newline.
    if (!left_out.isEmpty())
    {
        lines << QStringLiteral("---") << QStringLiteral("left out of this report:");
        lines << left_out;
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QString BugReport::makeCaption(const QString& contact)
{
    // Joining a one-element list gives just "sender: " followed by the contact text.
    return QStringList{QStringLiteral("sender: ") + contact}.join(QLatin1Char('\n'));
}

void BugReport::slotSenderInfoChanged(const QString& new_text)
{
    // The earlier blocking state of the line edit is restored afterwards, not forced off.
    const bool was_blocked = _le_sender_info->blockSignals(true);
    _b_send->setEnabled(!new_text.isEmpty());
    _le_sender_info->blockSignals(was_blocked);
}

void BugReport::setWorking(bool working)
{
    _le_sender_info->setEnabled(!working);
    _te_summary->setEnabled(!working);
    // When work ends, Send comes back only if contact text is still present.
    _b_send->setEnabled(!working && !_le_sender_info->text().isEmpty());
}

void BugReport::slotSend()
{
    const QString url = ZData::MServer::getBugReportUrl();
    // A missing URL is reported to the user and nothing starts.
    if (url.isEmpty())
    {
        ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_bugreport_no_server"), this);
        return;
    }
    // A second press while packing or sending does nothing, so at most one compressor or reply
    // exists.
    if (!_compressor.isNull() || !_reply.isNull())
        return;
    setWorking(true);

    ZCore::Logger& logger = ZCore::Logger::instance();
    qInfo().noquote() << tag() << ">> compressing bug report data..";

    // The current log is read whole while file logging rests, so the archive holds it complete up to
    // the line above; logging to the file goes on before the packing starts.
    const QString current_log = logger.getLogFile();
    QByteArray current_log_bytes;
    bool have_current_log = false;
    if (!current_log.isEmpty())
    {
        logger.suspendFileLogging();
        QFile file(current_log);
        if (file.open(QIODevice::ReadOnly))
        {
            current_log_bytes = file.readAll();
            have_current_log = true;
        }
        logger.resumeFileLogging();
        if (!have_current_log)
            qWarning().noquote() << tag() << ">> failed to read current log file: " + current_log;
    }

    const QString log_dir = logger.getLogDir();
    // The archive folder for logs takes the log directory's own name, e.g. "C:/data/mylogs/"
    // cleans to "C:/data/mylogs" and gives "mylogs"; with no log directory it is "logs".
    const QString logs_entry = log_dir.isEmpty() ? QStringLiteral("logs") : QFileInfo(QDir::cleanPath(log_dir)).fileName();
    const QString profiles_dir = ZCore::MSettings::instance().getProfilesRootDir();
    const bool have_profiles = !profiles_dir.isEmpty() && QFileInfo(profiles_dir).isDir();

    // The current log and the whole profiles directory are always packed, so they come off the cap
    // first: a 10 MB cap with a 1 MB log and 2 MB of profiles leaves 7 MB for older logs. When the
    // budget goes negative, every older log is left out.
    qint64 budget = _input_cap - current_log_bytes.size() - (have_profiles ? directorySize(profiles_dir) : 0);
    QStringList packed_logs;
    QStringList left_out;
    if (!log_dir.isEmpty())
    {
        // QDir::Time sorts newest first, so recent logs claim the budget first; a file that does
        // not fit is listed as left out, but smaller files after it can still fit.
        const QFileInfoList logs = QDir(log_dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                               QDir::Time);
        const QString current_canonical = QFileInfo(current_log).absoluteFilePath();
        for (const QFileInfo& log : logs)
        {
            // The current log is skipped here because its bytes were read above and are added with
            // addData.
            if (log.absoluteFilePath() == current_canonical)
                continue;
            if (log.size() <= budget)
            {
                budget -= log.size();
                packed_logs << log.fileName();
            }
            else
            {
                left_out << log.absoluteFilePath();
            }
        }
    }

    _compressor = new ZCore::Archive::MemoryZipCompressor(this);
    if (have_current_log)
        _compressor->addData(logs_entry + QLatin1Char('/') + QFileInfo(current_log).fileName(), current_log_bytes);
    // Older logs are added by path; any the compressor reports as skipped reach the info text
    // through the callback below.
    for (const QString& name : qAsConst(packed_logs))
        _compressor->addOptionalFile(QDir(log_dir).filePath(name), logs_entry + QLatin1Char('/') + name);
    if (have_profiles)
        _compressor->addDirectory(profiles_dir);

    const QString summary = _te_summary->toPlainText();
    const QString system_info = Utility::systemInfo();
    const QString info_entry = _info_file_base + QLatin1Char('_') + Utility::UI::dateTimeStamp() + QLatin1Char('.') + _info_file_ext;
    // The compressor generates this entry with its own skipped list, so the text names the
    // budget's left-out files followed by those; summary and system info are captured by value at
    // Send time.
    _compressor->addGeneratedData(info_entry, [summary, system_info, left_out](const QStringList& skipped) {
        return makeInfoText(summary, system_info, left_out + skipped);
    });

    connect(_compressor, &ZCore::Archive::MemoryZipCompressor::finished, this, &BugReport::slotCompressorFinished);
    connect(_compressor, &ZCore::Archive::MemoryZipCompressor::error, this, &BugReport::slotCompressorError);
    _compressor->start();
}

void BugReport::slotCompressorFinished(const QByteArray& archive)
{
    // Released with deleteLater because this slot is reached from the compressor's own signal.
    if (!_compressor.isNull())
        _compressor->deleteLater();
    _compressor = nullptr;
    qInfo().noquote() << tag() << ">> successfully compressed bug report data";

    // Parented to the reply after posting, so it lives as long as the upload and is freed with the
    // reply.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);

    QHttpPart caption;
    caption.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"caption\""));
    caption.setBody(makeCaption(_le_sender_info->text()).toUtf8());

    QHttpPart document;
    document.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/zip"));
    const QString archive_name =
        _archive_base + QLatin1Char('_') + Utility::UI::dateTimeStamp() + QLatin1Char('.') + _archive_ext;
    document.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"document\"; filename=\"%1\"").arg(archive_name));
    document.setBody(archive);

    multipart->append(document);
    multipart->append(caption);

    QNetworkRequest request(QUrl(ZData::MServer::getBugReportUrl(), QUrl::TolerantMode));
    // Redirects are not followed: a 3xx answer reaches slotRequestSent as a status outside 2xx and
    // is reported as a bad status.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    if (_network == nullptr)
        _network = new QNetworkAccessManager(this);
    qInfo().noquote() << tag() << ">> sending bug report to the server..";
    // Cleared before each post so a timeout from an earlier attempt does not mark this one.
    _timed_out = false;
    _reply = _network->post(request, multipart);
    multipart->setParent(_reply);
    connect(_reply, &QNetworkReply::finished, this, &BugReport::slotRequestSent);
    // Each upload chunk or piece of incoming data restarts the timer, so only a stall trips it,
    // not a long upload.
    connect(_reply, &QNetworkReply::uploadProgress, &_inactivity, qOverload<>(&QTimer::start));
    connect(_reply, &QNetworkReply::readyRead, &_inactivity, qOverload<>(&QTimer::start));
    _inactivity.start();
}

void BugReport::slotCompressorError(int error_code, const QString& archive_path)
{
    if (!_compressor.isNull())
        _compressor->deleteLater();
    _compressor = nullptr;
    const QString text = tag() + " >> " +
                         qtTrId("nb_bugreport_failed_compress")
                             .arg(archive_path, ZCore::Archive::MemoryZipCompressor::errorName(error_code));
    ZCore::Logger::execWarning(text, nullptr);
    // After a packing failure the warning is shown without a parent, and the dialog closes through
    // slotCancel.
    slotCancel();
}

void BugReport::slotInactivityTimeout()
{
    // A reply that has already finished is left alone; otherwise abort() makes it finish, and
    // slotRequestSent sees _timed_out.
    if (_reply.isNull() || !_reply->isRunning())
        return;
    _timed_out = true;
    _reply->abort();
}

void BugReport::slotRequestSent()
{
    QNetworkReply* reply = _reply.data();
    _inactivity.stop();
    if (reply == nullptr)
        return;
    // Clearing _reply here lets slotSend start again and keeps stopWork away from this reply.
    _reply = nullptr;

    const QVariant status_attribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // With no HTTP status (a connection failure or an abort) this is 0, which later picks the
    // network error text over a status message.
    const int status = status_attribute.isValid() ? status_attribute.toInt() : 0;
    // Only the first 4096 bytes are read; they feed both the log line and the #Error check.
    const QByteArray head = reply->read(4096);
    const QString printable = printableText(head, LOGGED_REPLY_CHARS);
    const QNetworkReply::NetworkError network_error = reply->error();
    const QString error_string = reply->errorString();
    // Disconnected before close and deleteLater so no further signal from this reply reaches the
    // dialog.
    reply->disconnect(this);
    reply->close();
    reply->deleteLater();

    qInfo().noquote() << tag() << QStringLiteral(">> got reply from the server: %1 %2").arg(status).arg(printable);

    // A timeout takes precedence over whatever error the abort produced; the message shows
    // seconds, e.g. a 30000 ms timeout shows 30.
    if (_timed_out)
    {
        failSending(qtTrId("nb_bugreport_timeout").arg(INACTIVITY_TIMEOUT_MS / 1000));
        return;
    }
    // A 2xx status alone is not success: the body may still carry the server's #Error marker.
    if (status >= 200 && status < 300 && network_error == QNetworkReply::NoError)
    {
        if (isErrorReply(head))
        {
            failSending(qtTrId("nb_bugreport_server_error").arg(printable));
            return;
        }
        qInfo().noquote() << tag() << ">> bug report was sent";
        qWarning().noquote() << tag() << ">> closed bug report dialog";
        // accept() closes the dialog, and WA_DeleteOnClose then frees it.
        accept();
        return;
    }
    if (status != 0)
        failSending(qtTrId("nb_bugreport_bad_status").arg(status));
    else
        failSending(error_string);
}

void BugReport::failSending(const QString& reason)
{
    ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_bugreport_failed_send").arg(reason), this);
    // The dialog stays open with its fields enabled, so the user can retry or cancel.
    setWorking(false);
}

void BugReport::stopWork()
{
    _inactivity.stop();
    if (!_compressor.isNull())
    {
        // Its worker is told to stop; the result is dropped.
        _compressor->disconnect(this);
        delete _compressor.data();
        _compressor = nullptr;
    }
    // The reply is cleared and disconnected before abort, so the finished signal that abort emits
    // never reaches slotRequestSent.
    if (!_reply.isNull())
    {
        QNetworkReply* reply = _reply.data();
        _reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void BugReport::slotCancel()
{
    reject();
}

void BugReport::reject()
{
    // Work is stopped first so no compressor result or reply arrives at a closing dialog.
    stopWork();
    qWarning().noquote() << tag() << ">> closed bug report dialog";
    QDialog::reject();
}

