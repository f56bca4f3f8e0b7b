#pragma once

// LogWindow — the application's log, live. Every line that passes the logger's filter is appended to
// a read-only view coloured by level (LogSyntaxHighlighter); the view keeps the newest 100,000 lines.
// The user can switch recording off and on ("Enable record"; lines logged meanwhile are not shown
// later), clear the view, and save its text (UTF-8, no byte-order mark, lines joined by "\n") through
// Qt's own save dialog; the file is replaced only once it was written completely.
//
// A top-level window: whoever creates it gives a parent and shows it; closing only hides it. Its
// size and position live in the profile under Window/Log "geometry" (lower-case hex), answered on
// the settings manager's signals.

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QFileDialog;
class QPushButton;
class QTextEdit;

namespace Ui {
namespace Components {
class LogSyntaxHighlighter;
} // namespace Components
} // namespace Ui

class LogWindow : public QDialog, public ZCore::ITaggable, public ZCore::ISettingsRestorable
{
    Q_OBJECT

public:
    static constexpr int MAX_LINES = 100000;

    explicit LogWindow(QWidget* parent = nullptr);
    ~LogWindow() override;

    QString tag() const override;
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    QTextEdit* logView() const { return _log_history; }
    QFileDialog* saveDialog() const { return _save_dialog; }

public Q_SLOTS:
    void slotRetranslate();
    void slotNewMessage(const QString& new_message);
    void slotSaveHistory();
    void slotProcessSaveHistory(int dialog_result);
    void slotClearHistory();
    void slotToggleEnableRecord();

private:
    void buildUi();
    void retranslateUi();
    void saveHistoryToFile(const QString& path);
    void setButtonsEnabled(bool enabled);

    QTextEdit* _log_history = nullptr;
    QPushButton* _b_save = nullptr;
    QCheckBox* _cb_enable_record = nullptr;
    QPushButton* _b_clear = nullptr;
    Ui::Components::LogSyntaxHighlighter* _highlighter = nullptr;
    QFileDialog* _save_dialog = nullptr;
};
