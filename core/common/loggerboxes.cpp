// The logger's message boxes: each logs what the user is told, shows the text without its log prefix
// through the installed presenter and, when blocking, logs and returns the pressed button.

#include "core/common/logger.h"

#include <QDebug>

#include <atomic>

namespace ZCore {

namespace {

// The installed presenter, shared across threads; null stands for the application's
// QtMessageBoxPresenter, which presenter() falls back to, and setBoxPresenter swaps it atomically.
std::atomic<IMessageBoxPresenter*> g_presenter{nullptr};

// The fallback presenter is a function-local static, so it is built on the first box that finds no
// presenter installed.
IMessageBoxPresenter& presenter()
{
    static QtMessageBoxPresenter application_presenter;
    IMessageBoxPresenter* installed = g_presenter.load();
    return installed ? *installed : application_presenter;
}

// Default titles are looked up by translation id on each call, so they follow the language loaded
// at that moment.
QString informationTitle()
{
    return qtTrId("nb_log_information_title");
}

QString warningTitle()
{
    return qtTrId("nb_err_warning_title");
}

QString questionTitle()
{
    return qtTrId("nb_log_question_title");
}

QString criticalTitle()
{
    return qtTrId("nb_err_critical_title");
}

QString fatalTitle()
{
    return qtTrId("nb_err_fatal_title");
}

} // namespace

// Logs "[ title ] text" at the chosen level, asks the presenter for a blocking box and returns its
// button. The box shows only the stripped text: "Net >> no reply" with title "Warning" logs "[
// Warning ] Net >> no reply" and shows "no reply".
QMessageBox::StandardButton Logger::execBox(EMessageBoxKind kind, EBoxLog level, const QString& text,
                                            const QString& title, QMessageBox::StandardButtons buttons,
                                            QWidget* parent)
{
    if (level != EBoxLog::NONE)
        logBoxLine(level == EBoxLog::INFO ? QtInfoMsg : QtWarningMsg,
                   QStringLiteral("[ %1 ] %2").arg(title, text));

    TMessageBoxRequest request;
    request.kind = kind;
    request.blocking = true;
    request.title = title;
    request.text = stripLogPrefix(text);
    request.buttons = buttons;
    request.parent = parent;
    const QMessageBox::StandardButton result = presenter().exec(request);

    // The button as Qt's debug stream prints it: "QMessageBox::Yes".
    QString printed;
    // QDebug writes into the string, so the button's enum name is captured rather than its number.
    QDebug(&printed).nospace().noquote() << result;
    // The result line is always logged at warning level, whatever level the box text used and even
    // when level is NONE.
    logBoxLine(QtWarningMsg,
               QStringLiteral("[ %1 ] %2").arg(title, QStringLiteral(">> dialog result: ")) + printed);
    return result;
}

// Non-blocking boxes have only an Ok button and return nothing. The line is logged before the
// presenter is called, so it reaches the log even if showing the box fails.
void Logger::showBox(EMessageBoxKind kind, EBoxLog level, const QString& text, const QString& title,
                     QWidget* parent)
{
    TMessageBoxRequest request;
    request.kind = kind;
    request.blocking = false;
    request.title = title;
    request.text = stripLogPrefix(text);
    request.buttons = QMessageBox::Ok;
    request.parent = parent;

    logBoxLine(level == EBoxLog::INFO ? QtInfoMsg : QtWarningMsg,
               QStringLiteral("[ %1 ] %2").arg(title, text));
    presenter().show(request);
}

// Returns the previous presenter so a caller, such as a test presenter, can reinstall it when it
// is done; passing null returns to the application presenter.
IMessageBoxPresenter* Logger::setBoxPresenter(IMessageBoxPresenter* presenter)
{
    return g_presenter.exchange(presenter);
}

// kAbsent stands in for a missing ">>", so qMin picks whichever marker applies. Tracing "Tag >>
// msg": r=4 and l=-1, so s=kAbsent and mid(6) gives "msg". Tracing "<<msg": r=kAbsent and l=0, so
// s=0 and mid(2) gives "msg". Text with neither marker comes back only trimmed.
QString Logger::stripLogPrefix(const QString& text)
{
    constexpr int kAbsent = 99999;
    int r = text.indexOf(QLatin1String(">>"));
    if (r < 0)
        r = kAbsent;
    const int l = text.indexOf(QLatin1String("<<"));
    if (r >= kAbsent && l != 0)
        return text.trimmed();
    const int s = l == 0 ? 0 : kAbsent;
    return text.mid(qMin(r, s) + 2).trimmed();
}

void Logger::showInformation(const QString& text, QWidget* parent)
{
    showInformation(text, informationTitle(), parent);
}

void Logger::showInformation(const QString& text, const QString& title, QWidget* parent)
{
    showBox(EMessageBoxKind::INFORMATION, EBoxLog::INFO, text, title, parent);
}

void Logger::showWarning(const QString& text, QWidget* parent)
{
    showWarning(text, warningTitle(), parent);
}

void Logger::showWarning(const QString& text, const QString& title, QWidget* parent)
{
    showBox(EMessageBoxKind::WARNING, EBoxLog::WARNING, text, title, parent);
}

QMessageBox::StandardButton Logger::execInformation(const QString& text, QWidget* parent)
{
    return execInformation(text, informationTitle(), parent);
}

QMessageBox::StandardButton Logger::execInformation(const QString& text, const QString& title,
                                                    QWidget* parent)
{
    return execBox(EMessageBoxKind::INFORMATION, EBoxLog::INFO, text, title, QMessageBox::Ok, parent);
}

QMessageBox::StandardButton Logger::execQuestion(const QString& text, QWidget* parent)
{
    return execQuestion(text, questionTitle(), parent);
}

QMessageBox::StandardButton Logger::execQuestion(const QString& text, const QString& title,
                                                 QWidget* parent)
{
    // A question is logged at warning level, like a warning, and offers Yes and No.
    return execBox(EMessageBoxKind::QUESTION, EBoxLog::WARNING, text, title,
                   QMessageBox::Yes | QMessageBox::No, parent);
}

QMessageBox::StandardButton Logger::execWarning(const QString& text, QWidget* parent)
{
    return execWarning(text, warningTitle(), parent);
}

QMessageBox::StandardButton Logger::execWarning(const QString& text, const QString& title,
                                                QWidget* parent)
{
    return execBox(EMessageBoxKind::WARNING, EBoxLog::WARNING, text, title, QMessageBox::Ok, parent);
}

QMessageBox::StandardButton Logger::execCritical(const QString& text, QWidget* parent)
{
    return execCriticalBox(text, criticalTitle(), parent);
}

QMessageBox::StandardButton Logger::execCritical(const QString& text, const QString& title,
                                                 QWidget* parent)
{
    return execCriticalBox(text, title, parent);
}

QMessageBox::StandardButton Logger::execFatal(const QString& text, QWidget* parent)
{
    return execCriticalBox(text, fatalTitle(), parent);
}

QMessageBox::StandardButton Logger::execFatal(const QString& text, const QString& title,
                                              QWidget* parent)
{
    return execCriticalBox(text, title, parent);
}

// Critical and fatal boxes log no text line of their own (level NONE) and differ only in their
// default title; the pressed button is still logged.
QMessageBox::StandardButton Logger::execCriticalBox(const QString& text, const QString& title,
                                                    QWidget* parent)
{
    return execBox(EMessageBoxKind::CRITICAL, EBoxLog::NONE, text, title, QMessageBox::Ok, parent);
}

} // namespace ZCore
