/*
 * Implements the log window: a read-only text view that receives logger messages while recording
 * is on, with buttons to save its contents to a file or clear it. The constructor builds the
 * widgets, attaches the highlighter and one reusable save dialog, then wires the settings manager,
 * the localization manager and the buttons; checking the record box last is what connects the
 * logger. Saving takes two steps: the button opens the dialog, and its finished signal hands the
 * chosen path to saveHistoryToFile. Window geometry is saved and read under the Window, then Log,
 * groups of the current settings.
 */
#include "ui/forms/logwindow.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/logger.h"
#include "core/common/modules/ui.h"
#include "core/common/modules/zstring.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "ui/components/logsyntaxhighlighter.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPalette>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <yaml-cpp/yaml.h>

namespace {

// Settings group keys are the printed enum names, so saving and restoring reach the same nested
// groups.
QString groupName(ZCore::ESettingsGroups group)
{
    return EnumPrinter::toString(group);
}

} // namespace

LogWindow::LogWindow(QWidget* parent)
    : QDialog(parent)
{
    qInfo().noquote() << tag() << ">> finishing UI setup..";
    // The widgets come first because the highlighter below needs the text view's document to
    // exist.
    buildUi();
    // Makes the dialog a top-level window of its own instead of a dialog placed over its parent.
    setWindowFlags(Qt::Window);

    _highlighter = new Ui::Components::LogSyntaxHighlighter(_log_history->document());

    _save_dialog = new QFileDialog(this);
    _save_dialog->setAcceptMode(QFileDialog::AcceptSave);
    _save_dialog->setViewMode(QFileDialog::Detail);
    _save_dialog->setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: the same everywhere, also headless.
    _save_dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // Overwriting an existing file asks the user first.
    _save_dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    // A name typed without an extension gets the logger's log extension appended.
    _save_dialog->setDefaultSuffix(ZCore::Logger::instance().getLogExtension());
    // While the save dialog is open, it blocks input to every other window of the application.
    _save_dialog->setWindowModality(Qt::ApplicationModal);

    // A fixed-width system font keeps the columns of log lines aligned; bold at 11 points.
    QFont log_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    log_font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    log_font.setPointSize(11);
    log_font.setWeight(QFont::Bold);
    _log_history->setFont(log_font);

    ZCore::MSettings& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &LogWindow::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &LogWindow::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &LogWindow::restoreSettings);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &LogWindow::slotRetranslate);

    connect(_b_save, &QPushButton::released, this, &LogWindow::slotSaveHistory);
    // finished carries the dialog result, which slotProcessSaveHistory checks before touching any
    // file.
    connect(_save_dialog, &QFileDialog::finished, this, &LogWindow::slotProcessSaveHistory);
    connect(_b_clear, &QPushButton::released, this, &LogWindow::slotClearHistory);
    connect(_cb_enable_record, &QCheckBox::stateChanged, this, &LogWindow::slotToggleEnableRecord);

    // Recording is on from the start (the state change connects the log).
    _cb_enable_record->setChecked(true);
}

LogWindow::~LogWindow()
{
    // Both objects are deleted before the QDialog base destroys its children; deleting a child
    // removes it from its parent, so the save dialog is not deleted twice.
    delete _highlighter;
    _highlighter = nullptr;
    delete _save_dialog;
    _save_dialog = nullptr;
}

QString LogWindow::tag() const
{
    // The string is built once, on the first call, and shared by every instance.
    static const QString window_tag = QStringLiteral("LogWindow");
    return window_tag;
}

void LogWindow::buildUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LogWindow"));
    resize(800, 420);
    // Starts at 800 by 420 and cannot shrink below 320 by 320; the size grip allows resizing from
    // the corner.
    setMinimumSize(320, 320);
    QFont window_font = font();
    window_font.setPointSize(14);
    setFont(window_font);
    setSizeGripEnabled(true);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(5, 5, 5, 5);

    _log_history = new QTextEdit(this);
    _log_history->setObjectName(QStringLiteral("log_history"));
    QPalette palette = _log_history->palette();
    // Active and Inactive share white text on dark grey, so the view looks the same with or
    // without focus; only the Disabled group below uses a light scheme.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    {
        palette.setColor(group, QPalette::Text, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Base, QColor(64, 64, 64));
        palette.setColor(group, QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    _log_history->setPalette(palette);
    // No horizontal scroll bar: long lines wrap at the view's width instead.
    _log_history->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _log_history->setLineWrapMode(QTextEdit::WidgetWidth);
    _log_history->document()->setMetaInformation(QTextDocument::DocumentTitle, QString());
    // Undo is off, so appended lines are not kept in an undo history as they arrive.
    _log_history->setUndoRedoEnabled(false);
    _log_history->setReadOnly(true);
    // The view is read-only but still selectable by mouse and keyboard, so its text can be copied.
    _log_history->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    _log_history->setPlaceholderText(QString());
    // The oldest lines go once the view holds this many.
    _log_history->document()->setMaximumBlockCount(MAX_LINES);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    _b_save = new QPushButton(QIcon(QStringLiteral(":/ui/save")), QString(), this);
    _b_save->setObjectName(QStringLiteral("b_save_log_history_file"));
    _b_save->setIconSize(QSize(32, 32));
    // Save and Clear start disabled; the first arriving message enables them.
    _b_save->setEnabled(false);
    _cb_enable_record = new QCheckBox(this);
    _cb_enable_record->setObjectName(QStringLiteral("cb_enable_record"));
    // Right-to-left places the check box to the right of its text.
    _cb_enable_record->setLayoutDirection(Qt::RightToLeft);
    _b_clear = new QPushButton(QIcon(QStringLiteral(":/ui/clear")), QString(), this);
    _b_clear->setObjectName(QStringLiteral("b_clear_log_history"));
    _b_clear->setIconSize(QSize(32, 32));
    _b_clear->setEnabled(false);
    buttons->addWidget(_b_save);
    buttons->addWidget(_cb_enable_record);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(_b_clear);

    grid->addWidget(_log_history, 0, 0);
    grid->addLayout(buttons, 1, 0);
    // Sets the title and button texts at once; the save dialog gets its translated texts only
    // later, in slotRetranslate.
    retranslateUi();
}

void LogWindow::retranslateUi()
{
    setWindowTitle(qtTrId("logwin_window_title"));
    _b_save->setText(qtTrId("logwin_save_log_history_file"));
    _cb_enable_record->setText(qtTrId("logwin_enable_record"));
    _b_clear->setText(qtTrId("logwin_clear_log_history"));
}

void LogWindow::slotRetranslate()
{
    retranslateUi();
    // The save dialog's title and filters are set only here, on a language load, not at
    // construction.
    _save_dialog->setWindowTitle(qtTrId("nb_log_save_dialog_title"));
    const QString filters = qtTrId("nb_log_file_filters");
    _save_dialog->setNameFilter(filters);
    // With two or more filters the second is preselected. For example, with three filters the one
    // at index 1 is chosen. With fewer, the dialog keeps its default choice.
    const QStringList split = Utility::ZString::splitNameFilters(filters);
    if (split.size() >= 2)
        _save_dialog->selectNameFilter(split.at(1));
}

void LogWindow::slotToggleEnableRecord()
{
    ZCore::Logger& logger = ZCore::Logger::instance();
    // Disconnecting first means that checking the box repeatedly never leaves two connections,
    // which would show each line twice; unchecking just leaves the slot disconnected.
    disconnect(&logger, &ZCore::Logger::signalNewMessage, this, &LogWindow::slotNewMessage);
    if (_cb_enable_record->isChecked())
        connect(&logger, &ZCore::Logger::signalNewMessage, this, &LogWindow::slotNewMessage);
}

void LogWindow::slotNewMessage(const QString& new_message)
{
    // Appended as plain text: a log line is never read as markup.
    QScrollBar* scroll = _log_history->verticalScrollBar();
    // This is read before inserting, so the view follows new lines only if it was already at the
    // bottom; a user reading older lines further up is not scrolled away.
    const bool at_end = scroll->value() == scroll->maximum();
    QTextDocument* document = _log_history->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // A new block starts only after existing text, so the first line after start-up or a clear
    // goes into the empty first block and no blank line leads the log.
    if (!document->isEmpty())
        cursor.insertBlock();
    cursor.insertText(new_message);
    if (at_end)
        scroll->setValue(scroll->maximum());
    // Any message, even an empty one, enables Save and Clear.
    setButtonsEnabled(true);
}

void LogWindow::setButtonsEnabled(bool enabled)
{
    _b_clear->setEnabled(enabled);
    _b_save->setEnabled(enabled);
}

void LogWindow::slotClearHistory()
{
    // Clearing empties the document; the next message again starts in the first block and
    // re-enables the buttons.
    _log_history->clear();
    setButtonsEnabled(false);
}

void LogWindow::slotSaveHistory()
{
    // An empty view has nothing to save, so the dialog is not opened.
    if (_log_history->document()->isEmpty())
        return;
    // open() returns at once; the result arrives later through finished in slotProcessSaveHistory.
    _save_dialog->open();
}

void LogWindow::slotProcessSaveHistory(int dialog_result)
{
    if (dialog_result != QDialog::Accepted)
    {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    // Only the first selected path is used; AnyFile mode lets it name a file that does not exist
    // yet.
    const QStringList files = _save_dialog->selectedFiles();
    if (!files.isEmpty())
        saveHistoryToFile(files.first());
}

void LogWindow::saveHistoryToFile(const QString& path)
{
    // Written aside and put in place at the end: a failed save leaves an existing file as it was.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
    {
        // The whole view is written as plain text in UTF-8.
        const QByteArray bytes = _log_history->document()->toPlainText().toUtf8();
        // A short write counts as a failure.
        ok = file.write(bytes) == bytes.size();
        // ok ends true only when the write was complete and the commit succeeded.
        ok = file.commit() && ok;
    }
    if (!ok)
    {
        // Any failure, including a failed open, discards the pending write and logs the path.
        file.cancelWriting();
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_log_cant_create_file") + path;
    }
}

void LogWindow::generateDefaultSettings()
{
    qInfo().noquote() << tag() + " >> generateDefaultSettings..";
    // Only checks that a settings object exists; the window adds no defaults of its own, and
    // without stored geometry restoreSettings centres it.
    if (ZCore::MSettings::instance().currentSettings() == nullptr)
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_default_settings");
}

void LogWindow::saveSettings()
{
    qInfo().noquote() << tag() + " >> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (settings == nullptr)
    {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    // Groups are nested Window, then Log, and closed in reverse order, so the settings object's
    // group path ends where it began.
    settings->beginGroup(groupName(ZCore::ESettingsGroups::Window));
    settings->beginGroup(groupName(ZCore::ESettingsGroups::Log));
    settings->setValue(QStringLiteral("geometry"), saveGeometry());
    settings->endGroup();
    settings->endGroup();
}

void LogWindow::restoreSettings()
{
    qInfo().noquote() << tag() + " >> restoreSettings..";
    // Works on a local copy of the current settings, so opening groups here does not move the
    // shared object's group path.
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copyCurrentSettings(settings))
    {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    settings.beginGroup(groupName(ZCore::ESettingsGroups::Window));
    settings.beginGroup(groupName(ZCore::ESettingsGroups::Log));
    QByteArray geometry;
    const YAML::Node node = settings.value(QStringLiteral("geometry"));
    // A missing or non-scalar node leaves the geometry empty, as does a scalar with no hex digits.
    if (node.IsDefined() && node.IsScalar())
        geometry = QByteArray::fromHex(QByteArray::fromStdString(node.Scalar()));
    settings.endGroup();
    settings.endGroup();

    // After restoring, the window goes through tryToFixWidgetScreenPos; with no usable geometry it
    // is centred on the screen instead.
    if (!geometry.isEmpty())
    {
        restoreGeometry(geometry);
        Utility::UI::tryToFixWidgetScreenPos(this);
    }
    else
    {
        Utility::UI::setWidgetAtScreenCenter(this);
    }
}
