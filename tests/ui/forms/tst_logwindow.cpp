// The log window on the real logger: lines coloured by level (also on screen), recording switch,
// clear, saving through Qt's own dialog, and its geometry in the profile.

#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include "core/common/logger.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "ui/forms/logwindow.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <yaml-cpp/yaml.h>

namespace {

// Reads the background of the newest line, which is always the document's last block, as a
// lowercase "#rrggbb" string from QColor::name(). The colour tests call it right after each
// message.
QString lastBlockBackground(const QTextEdit* view)
{
    return view->document()->lastBlock().blockFormat().background().color().name();
}

// A file that cannot be opened yields an empty QByteArray, so a save that never happened shows up
// as a content mismatch rather than as a crash.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each case gets a new window and box recorder from init(), and cleanup() drops both. The English
// catalogue and the temporary directory live as long as the test object, so every case shares
// them.
class TestLogWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void freshWindow();
    void linesColouredByLevel();
    void recordingSwitch();
    void clearEmptiesAndDisables();
    void saveWritesTheViewText();
    void saveFailureTellsThePath();
    void geometryInTheProfile();

private:
    void clickSave();

    // As a member initialiser, the English catalogue is loaded before initTestCase runs. It stays
    // loaded for every case, which the literal English texts compared below rely on.
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    // Recreated for each case. The save cases read its count() and last().text to see which
    // message boxes the window raised.
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    std::unique_ptr<LogWindow> _window;
    // One directory for the whole run. Each save case writes a differently named file, so the
    // cases do not see each other's output.
    QTemporaryDir _dir;
};

// The logger, services, configurator and settings manager are initialised once, then the DEFAULT
// preset is loaded. The geometry case reads MSettings::currentSettings() and relies on the
// settings init done here.
void TestLogWindow::initTestCase()
{
    QVERIFY(_catalogue.isLoaded());
    QVERIFY(ZCore::Logger::instance().init());
    ServicesRepo::init();
    QVERIFY(ZCore::AppConfigurator::instance().init());
    QVERIFY(ZCore::MSettings::instance().init());
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
}

void TestLogWindow::init()
{
    _boxes = std::make_unique<TolvexTest::RecordingBoxPresenter>();
    _window = std::make_unique<LogWindow>(nullptr);
    // Retranslating before showing gives the save dialog its title and filter. freshWindow shows
    // that a window that is only constructed does not have them yet.
    _window->slotRetranslate();
    _window->show();
    // Waiting for exposure means the widget geometry, cursorRect() and grab() used by the colour
    // case describe a laid-out, painted window.
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

void TestLogWindow::cleanup()
{
    // Teardown runs in the reverse order of creation: the window goes first, then the box
    // recorder.
    _window.reset();
    _boxes.reset();
}

void TestLogWindow::clickSave()
{
    QTest::mouseClick(_window->findChild<QPushButton*>(QStringLiteral("b_save_log_history_file")), Qt::LeftButton);
}

void TestLogWindow::freshWindow()
{
    // A local window that is neither shown nor retranslated, so only the state set up by the
    // constructor is checked.
    LogWindow fresh(nullptr);
    QVERIFY(fresh.logView()->document()->isEmpty());
    QVERIFY(fresh.findChild<QCheckBox*>(QStringLiteral("cb_enable_record"))->isChecked());
    QVERIFY(!fresh.findChild<QPushButton*>(QStringLiteral("b_save_log_history_file"))->isEnabled());
    QVERIFY(!fresh.findChild<QPushButton*>(QStringLiteral("b_clear_log_history"))->isEnabled());
    QCOMPARE(fresh.windowType(), Qt::Window);
    QCOMPARE(fresh.windowTitle(), QStringLiteral("Log window"));
    // The save dialog gets its texts with the next language load.
    QVERIFY(fresh.saveDialog()->windowTitle() != QStringLiteral("Save log file"));
    // The view keeps at most MAX_LINES blocks. Older lines drop out of the document once the cap
    // is reached.
    QCOMPARE(fresh.logView()->document()->maximumBlockCount(), LogWindow::MAX_LINES);
    // A non-native dialog is a plain widget, so the save cases can drive it with selectFile(),
    // accept() and reject().
    QVERIFY(fresh.saveDialog()->testOption(QFileDialog::DontUseNativeDialog));

    fresh.slotRetranslate();
    QCOMPARE(fresh.saveDialog()->windowTitle(), QStringLiteral("Save log file"));
    QCOMPARE(fresh.saveDialog()->selectedNameFilter(), QStringLiteral("Log file (*.log)"));

    // The first line enables both buttons.
    qInfo("TestLogWindow >> first");
    QVERIFY(fresh.findChild<QPushButton*>(QStringLiteral("b_save_log_history_file"))->isEnabled());
    QVERIFY(fresh.findChild<QPushButton*>(QStringLiteral("b_clear_log_history"))->isEnabled());
}

void TestLogWindow::linesColouredByLevel()
{
    QTextEdit* view = _window->logView();
    qInfo("TestLogWindow >> i");
    // Info lines get "#1e78a0" and warning lines "#c67a0b". Each check is made right after the
    // message, while that message is still the last block.
    QCOMPARE(lastBlockBackground(view), QStringLiteral("#1e78a0"));
    qWarning() << "T >> w";
    QCOMPARE(lastBlockBackground(view), QStringLiteral("#c67a0b"));
    // The logger puts its own prefix in front of the message, so only the end of the line is
    // compared.
    QVERIFY(view->document()->lastBlock().text().endsWith(QStringLiteral("T >> w")));
    // Markup in a line stays text.
    qInfo("TestLogWindow >> <b>not bold</b>");
    QVERIFY(view->document()->lastBlock().text().endsWith(QStringLiteral("<b>not bold</b>")));
    // A second warning makes the last line a warning line, which is the line the screen probe
    // reads.
    qWarning() << "T >> w2";

    // On screen: the right end of the last line shows the warning colour.
    QCoreApplication::processEvents();
    QTextCursor cursor(view->document()->lastBlock());
    const QRect line = view->cursorRect(cursor);
    // The probe sits 6 pixels in from the viewport's right edge on the line's vertical centre,
    // away from the text. It is mapped into window coordinates because grab() captures the whole
    // window.
    const QPoint probe = view->viewport()->mapTo(_window.get(), QPoint(view->viewport()->width() - 6, line.center().y()));
    const QImage image = _window->grab().toImage();
    // The grabbed image is in device pixels. With a ratio of 2, the logical probe (100, 50) reads
    // image pixel (200, 100).
    QCOMPARE(image.pixelColor(probe * image.devicePixelRatio()).name(), QStringLiteral("#c67a0b"));
}

void TestLogWindow::recordingSwitch()
{
    QTextEdit* view = _window->logView();
    auto* record = _window->findChild<QCheckBox*>(QStringLiteral("cb_enable_record"));
    qInfo("TestLogWindow >> before");
    // The first click unchecks recording. The line logged while it is off must not reach the view.
    record->click();
    QVERIFY(!record->isChecked());
    qInfo("TestLogWindow >> while off");
    record->click();
    QVERIFY(record->isChecked());
    qInfo("TestLogWindow >> after");

    const QString text = view->toPlainText();
    // Exact counts also prove that switching recording back on does not replay or duplicate
    // earlier lines.
    QCOMPARE(text.count(QStringLiteral("TestLogWindow >> before")), 1);
    QCOMPARE(text.count(QStringLiteral("TestLogWindow >> while off")), 0);
    QCOMPARE(text.count(QStringLiteral("TestLogWindow >> after")), 1);
}

void TestLogWindow::clearEmptiesAndDisables()
{
    qInfo("TestLogWindow >> something");
    auto* clear = _window->findChild<QPushButton*>(QStringLiteral("b_clear_log_history"));
    auto* save = _window->findChild<QPushButton*>(QStringLiteral("b_save_log_history_file"));
    QVERIFY(clear->isEnabled() && save->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(_window->logView()->document()->isEmpty());
    QVERIFY(!clear->isEnabled());
    QVERIFY(!save->isEnabled());

    // Save on an empty view opens nothing.
    _window->slotSaveHistory();
    QVERIFY(!_window->saveDialog()->isVisible());
}

void TestLogWindow::saveWritesTheViewText()
{
    // Clearing first leaves only the two lines below, so the file can be compared with the view as
    // a whole.
    _window->slotClearHistory();
    qInfo("TestLogWindow >> line one");
    // A Cyrillic word checks that the file is written as UTF-8.
    qWarning("TestLogWindow >> значение two");

    clickSave();
    QFileDialog* dialog = _window->saveDialog();
    QTRY_VERIFY(dialog->isVisible());
    // The name is given without an extension. The saved file is expected under "out.log", so
    // ".log" is appended.
    dialog->selectFile(_dir.filePath(QStringLiteral("out")));
    // invokeMethod returns false if no "accept" slot is found, which would otherwise fail
    // silently.
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));

    const QString saved = _dir.filePath(QStringLiteral("out.log"));
    // Polled, because the file may only appear after the dialog's result has been processed
    // through the event loop.
    QTRY_VERIFY(QFile::exists(saved));
    const QByteArray bytes = readFile(saved);
    // The bytes equal the view's plain text in UTF-8: lines are joined by '\n', with no byte-order
    // mark and no newline after the last line.
    QCOMPARE(bytes, _window->logView()->toPlainText().toUtf8());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.endsWith('\n'));
    QVERIFY(bytes.contains("TestLogWindow >> line one\n"));
    QVERIFY(bytes.contains(QStringLiteral("значение two").toUtf8()));

    // A cancelled dialog writes nothing.
    clickSave();
    QTRY_VERIFY(dialog->isVisible());
    dialog->selectFile(_dir.filePath(QStringLiteral("never")));
    dialog->reject();
    // Lets any queued handling of the rejection run before the file's absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(_dir.filePath(QStringLiteral("never.log"))));
    // Neither the successful save nor the cancelled one raised a message box.
    QCOMPARE(_boxes->count(), 0);
}

void TestLogWindow::saveFailureTellsThePath()
{
    qInfo("TestLogWindow >> keep me");
    // The intermediate directories do not exist, so creating the file fails.
    const QString path = _dir.filePath(QStringLiteral("missing/dir/out.log"));
    clickSave();
    QFileDialog* dialog = _window->saveDialog();
    QTRY_VERIFY(dialog->isVisible());
    dialog->selectFile(path);
    // Registered before the call: the critical message with the full path is expected, and Qt Test
    // fails the case if it is not logged.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("LogWindow >> failed to create log file at: ") + path));
    // The accepted result is handed to the slot directly, with the failing path already selected.
    // The dialog is then rejected only to close it.
    _window->slotProcessSaveHistory(QDialog::Accepted);
    dialog->reject();
    // Exactly one box is raised, and its text is the logged message without the "LogWindow >> "
    // prefix.
    QCOMPARE(_boxes->count(), 1);
    QCOMPARE(_boxes->last().text, QStringLiteral("failed to create log file at: ") + path);
    QVERIFY(!QFile::exists(path));
    QVERIFY(_window->logView()->toPlainText().contains(QStringLiteral("keep me")));
}

void TestLogWindow::geometryInTheProfile()
{
    _window->setGeometry(40, 60, 500, 340);
    // Delivers the pending move and resize events, so the geometry being saved is the one just
    // set.
    QCoreApplication::processEvents();
    ZCore::MSettings::instance().requestImmediateSave();

    ZCore::ZSettings* current = ZCore::MSettings::instance().currentSettings();
    QVERIFY(current != nullptr);
    current->beginGroup(QStringLiteral("Window"));
    current->beginGroup(QStringLiteral("Log"));
    // The profile keeps the geometry under Window/Log/geometry as a YAML scalar. It must equal
    // saveGeometry() written as lowercase hex.
    const QString stored = QString::fromStdString(current->value(QStringLiteral("geometry")).Scalar());
    current->endGroup();
    current->endGroup();
    QVERIFY(!stored.isEmpty());
    QCOMPARE(stored, stored.toLower());
    QCOMPARE(stored.toLatin1(), _window->saveGeometry().toHex());

    // Restored from the profile.
    _window->setGeometry(200, 150, 400, 330);
    ZCore::MSettings::instance().requestImmediateRestore();
    // Polled, because the restore may apply asynchronously. Only the size is compared, since the
    // window system may adjust the position.
    QTRY_COMPARE(_window->size(), QSize(500, 340));

    // Without a value: centred on the primary screen.
    current->beginGroup(QStringLiteral("Window"));
    current->beginGroup(QStringLiteral("Log"));
    // An empty string takes the place of the stored geometry, which sends restoreSettings down the
    // no-value branch.
    current->setValue(QStringLiteral("geometry"), QString());
    current->endGroup();
    current->endGroup();
    // Moving to the corner first makes the centring visible: only a restore that centres brings
    // the frame back to the screen's centre.
    _window->move(0, 0);
    _window->restoreSettings();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Only the horizontal centre is compared, with 2 pixels allowed for rounding of odd sizes.
    QVERIFY(qAbs(_window->frameGeometry().center().x() - screen.center().x()) <= 2);
}

TOLVEX_TEST_MAIN(TestLogWindow)
#include "tst_logwindow.moc"
