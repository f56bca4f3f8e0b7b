// The message-box family: what each box logs (and in which order), what it shows, its buttons and
// title, and the prefix stripping. Blocking boxes are answered by the recording presenter; the
// application's presenter is exercised with its non-blocking boxes only.

#include "core/common/logger.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>

using ZCore::EMessageBoxKind;
using ZCore::Logger;
using TolvexTest::RecordedBox;
using TolvexTest::RecordingBoxPresenter;

namespace {

// Records log messages and presented boxes into one sequence, so a test sees their order.
QStringList* g_events = nullptr;

// Indexed by QtMsgType (debug 0, warning 1, critical 2, fatal 3, info 4). Messages are dropped
// while no recorder is active.
void recordMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    static const char* const levels[] = {"debug", "warning", "critical", "fatal", "info"};
    if (g_events)
        g_events->append(QStringLiteral("%1: %2").arg(QLatin1String(levels[type]), text));
}

// While alive, routes both Qt messages and presented boxes into one list, and restores the
// previous handler on destruction. Only one may exist at a time because g_events is global, and
// the presenter's callback keeps this pointer, so boxes may be presented only while the recorder
// lives.
class EventRecorder
{
public:
    explicit EventRecorder(RecordingBoxPresenter& boxes)
    {
        g_events = &events;
        _previous = qInstallMessageHandler(&recordMessage);
        boxes.setOnPresent([this](const RecordedBox& box) {
            // Box events are recorded as "box: <title> | <text>".
            events.append(QStringLiteral("box: %1 | %2").arg(box.title, box.text));
        });
    }
    ~EventRecorder()
    {
        qInstallMessageHandler(_previous);
        g_events = nullptr;
    }
    QStringList events;

private:
    QtMessageHandler _previous = nullptr;
};

// One value per Logger entry point, so one data-driven test can call each of them.
enum class EFunction
{
    SHOW_INFORMATION,
    SHOW_WARNING,
    EXEC_INFORMATION,
    EXEC_QUESTION,
    EXEC_WARNING,
    EXEC_CRITICAL,
    EXEC_FATAL
};

// A null title selects the overload with the default title. The show functions return nothing, so
// NoButton stands for their result.
QMessageBox::StandardButton call(EFunction function, const QString& text, const QString* title)
{
    switch (function) {
    case EFunction::SHOW_INFORMATION:
        title ? Logger::showInformation(text, *title) : Logger::showInformation(text);
        return QMessageBox::NoButton;
    case EFunction::SHOW_WARNING:
        title ? Logger::showWarning(text, *title, nullptr) : Logger::showWarning(text, nullptr);
        return QMessageBox::NoButton;
    case EFunction::EXEC_INFORMATION:
        return title ? Logger::execInformation(text, *title) : Logger::execInformation(text);
    case EFunction::EXEC_QUESTION:
        return title ? Logger::execQuestion(text, *title, nullptr) : Logger::execQuestion(text, nullptr);
    case EFunction::EXEC_WARNING:
        return title ? Logger::execWarning(text, *title) : Logger::execWarning(text, nullptr);
    case EFunction::EXEC_CRITICAL:
        return title ? Logger::execCritical(text, *title) : Logger::execCritical(text);
    case EFunction::EXEC_FATAL:
        return title ? Logger::execFatal(text, *title) : Logger::execFatal(text);
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoButton;
}

} // namespace

// Lets addColumn and QFETCH carry these enums.
Q_DECLARE_METATYPE(EFunction)
Q_DECLARE_METATYPE(EMessageBoxKind)

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Both catalogues come from resources. English is installed for the whole run, so default
        // titles are English unless a case swaps catalogues.
        QVERIFY(_english.load(QStringLiteral(":/translation/nimbrel_en.qm")));
        QVERIFY(_russian.load(QStringLiteral(":/translation/nimbrel_ru.qm")));
        QCoreApplication::installTranslator(&_english);
    }

    void stripLogPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        // Rows: the text after the first ">>" is shown, trimmed; a leading "<<" is removed and
        // stops the cut at ">>"; "<<" anywhere else is kept.
        QTest::newRow("tag and message") << "T >> m" << "m";
        QTest::newRow("two markers") << "a >> b >> c" << "b >> c";
        QTest::newRow("leading <<") << "<<x >> y" << "x >> y";
        QTest::newRow("<< in the middle") << "a << b" << "a << b";
        QTest::newRow("no marker, trimmed") << "  m  " << "m";
        QTest::newRow("marker first") << ">>m" << "m";
        QTest::newRow("marker last") << "Tag >>" << "";
        QTest::newRow("<< after >>") << "T >> a << b" << "a << b";
        QTest::newRow("multi-line") << "Tag >> line one\nline two\n" << "line one\nline two";
        QTest::newRow("empty") << "" << "";
        // With 99999 leading characters the ">>" starts at index 99999 and is not found; with
        // 99998 it starts at index 99998 and is cut.
        QTest::newRow(">> beyond 99999 is absent") << QString(99999, QLatin1Char('a')) + ">> b"
                                                   << QString(99999, QLatin1Char('a')) + ">> b";
        QTest::newRow(">> just before 99999") << QString(99998, QLatin1Char('a')) + ">> b" << "b";
    }

    void stripLogPrefix()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(Logger::stripLogPrefix(text), shown);
    }

    // Each function: the log line before the box, the box, the result line after it.
    void boxFamily_data()
    {
        QTest::addColumn<EFunction>("function");
        QTest::addColumn<bool>("explicit_title");
        QTest::addColumn<EMessageBoxKind>("kind");
        QTest::addColumn<bool>("blocking");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("before");  // level of the line before the box, empty for none
        QTest::addColumn<QString>("answer");  // printed result, empty for non-blocking

        // Button masks compared as ints against the recorded box.
        const int ok = QMessageBox::Ok;
        const int yes_no = QMessageBox::Yes | QMessageBox::No;
        struct Row
        {
            const char* name;
            EFunction function;
            EMessageBoxKind kind;
            bool blocking;
            const char* default_title;
            int buttons;
            const char* before;
            const char* answer;
        };
        // before: level of the log line ahead of the box, none for critical and fatal; answer: the
        // result the rows expect from the recording presenter when it is not told otherwise.
        const Row rows[] = {
            {"showInformation", EFunction::SHOW_INFORMATION, EMessageBoxKind::INFORMATION, false, "Notification", ok, "info", ""},
            {"showWarning", EFunction::SHOW_WARNING, EMessageBoxKind::WARNING, false, "Warning", ok, "warning", ""},
            {"execInformation", EFunction::EXEC_INFORMATION, EMessageBoxKind::INFORMATION, true, "Notification", ok, "info", "QMessageBox::Ok"},
            {"execQuestion", EFunction::EXEC_QUESTION, EMessageBoxKind::QUESTION, true, "Question", yes_no, "warning", "QMessageBox::No"},
            {"execWarning", EFunction::EXEC_WARNING, EMessageBoxKind::WARNING, true, "Warning", ok, "warning", "QMessageBox::Ok"},
            {"execCritical", EFunction::EXEC_CRITICAL, EMessageBoxKind::CRITICAL, true, "Critical error", ok, "", "QMessageBox::Ok"},
            {"execFatal", EFunction::EXEC_FATAL, EMessageBoxKind::CRITICAL, true, "Fatal error", ok, "", "QMessageBox::Ok"},
        };
        for (const Row& row : rows) {
            for (bool explicit_title : {false, true}) {
                // The own title keeps a literal "%1" so the expected strings check that titles
                // pass through without placeholder substitution.
                QTest::addRow("%s, %s", row.name, explicit_title ? "own title" : "default title")
                    << row.function << explicit_title << row.kind << row.blocking
                    << (explicit_title ? QStringLiteral("My %1 title") : QString::fromUtf8(row.default_title))
                    << row.buttons << QString::fromLatin1(row.before) << QString::fromLatin1(row.answer);
            }
        }
    }

    void boxFamily()
    {
        QFETCH(EFunction, function);
        QFETCH(bool, explicit_title);
        QFETCH(EMessageBoxKind, kind);
        QFETCH(bool, blocking);
        QFETCH(QString, title);
        QFETCH(int, buttons);
        QFETCH(QString, before);
        QFETCH(QString, answer);

        RecordingBoxPresenter boxes;
        EventRecorder recorder(boxes);
        // The extra spaces and the "%1" check that the box text is stripped and trimmed, while the
        // log line keeps the raw text unchanged.
        const QString text = QStringLiteral("Caller >>  it %1 happened  ");
        const QMessageBox::StandardButton result = call(function, text, explicit_title ? &title : nullptr);

        QStringList expected;
        if (!before.isEmpty())
            expected << QStringLiteral("%1: [ %2 ] %3").arg(before, title, text);
        // Concatenation rather than arg, so the "%1" in the stripped text is kept.
        expected << QStringLiteral("box: ") + title + QStringLiteral(" | it %1 happened");
        if (!answer.isEmpty())
            expected << QStringLiteral("warning: [ %1 ] >> dialog result: %2").arg(title, answer);
        QCOMPARE(recorder.events, expected);

        QCOMPARE(boxes.count(), 1);
        const RecordedBox box = boxes.last();
        QCOMPARE(box.kind, kind);
        QCOMPARE(box.blocking, blocking);
        QCOMPARE(int(box.buttons), buttons);
        // Blocking functions must return the presenter's answer; non-blocking ones NoButton.
        QCOMPARE(result, blocking ? box.answer : QMessageBox::NoButton);
    }

    void questionReturnsTheChosenButton()
    {
        RecordingBoxPresenter boxes;
        // Overrides the presenter's answer for the next box only.
        boxes.answerNext(QMessageBox::Yes);
        // Each ignored message must also be emitted, so these lines also assert what is logged.
        QTest::ignoreMessage(QtWarningMsg, "[ Question ] Manager >> delete the profile?");
        QTest::ignoreMessage(QtWarningMsg, "[ Question ] >> dialog result: QMessageBox::Yes");
        QCOMPARE(Logger::execQuestion(QStringLiteral("Manager >> delete the profile?")), QMessageBox::Yes);
        // Pins the numeric value of the button the call returned.
        QCOMPARE(int(QMessageBox::Yes), 0x4000);
    }

    void defaultTitlesFollowTheCatalogue()
    {
        RecordingBoxPresenter boxes;
        QCoreApplication::removeTranslator(&_english);
        // Default titles must come from whichever catalogue is installed at call time.
        QCoreApplication::installTranslator(&_russian);

        QTest::ignoreMessage(QtWarningMsg, "[ Предупреждение ] T >> нет связи");
        QTest::ignoreMessage(QtWarningMsg, "[ Предупреждение ] >> dialog result: QMessageBox::Ok");
        Logger::execWarning(QStringLiteral("T >> нет связи"));
        // A critical box logs no line before itself, so only its result line is expected.
        QTest::ignoreMessage(QtWarningMsg, "[ Критическая ошибка ] >> dialog result: QMessageBox::Ok");
        Logger::execCritical(QStringLiteral("T >> сбой"));

        // English is restored before the comparisons, so a failing QCOMPARE does not leave the
        // Russian catalogue installed for later cases.
        QCoreApplication::removeTranslator(&_russian);
        QCoreApplication::installTranslator(&_english);
        QCOMPARE(boxes.boxes().at(0).title, QStringLiteral("Предупреждение"));
        QCOMPARE(boxes.boxes().at(0).text, QStringLiteral("нет связи"));
        QCOMPARE(boxes.boxes().at(1).title, QStringLiteral("Критическая ошибка"));
    }

    // The application's presenter with a non-blocking box: a real, non-modal widget that shows the
    // stripped text, returns at once and deletes itself when closed.
    void nonBlockingBoxDeletesItselfWhenClosed()
    {
        // The owner becomes the box's parent, so findChild can reach a box that showWarning no
        // longer exposes.
        QWidget owner;
        QTest::ignoreMessage(QtWarningMsg, "[ Warning ] Page >> file is read-only");
        Logger::showWarning(QStringLiteral("Page >> file is read-only"), &owner);

        // showWarning has already returned, yet the box must still exist and be visible.
        QMessageBox* box = owner.findChild<QMessageBox*>();
        QVERIFY(box);
        QPointer<QMessageBox> guard(box);
        QCOMPARE(box->text(), QStringLiteral("file is read-only"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Warning"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->windowModality(), Qt::NonModal);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(box->isVisible());

        box->button(QMessageBox::Ok)->click();
        // QTRY_VERIFY keeps processing events until the deferred delete has run and the QPointer
        // has cleared.
        QTRY_VERIFY(guard.isNull());
    }

private:
    // Loaded once in initTestCase and kept for every case.
    QTranslator _english;
    QTranslator _russian;
};

TOLVEX_TEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
