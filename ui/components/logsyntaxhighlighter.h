#pragma once

// Ui::Components::LogSyntaxHighlighter — colours the lines of a log view by their level.
//
// Attach it to the QTextDocument the log is shown in (the creator owns it and deletes it before the
// document) and append the log's lines at the end. A line carries its level in brackets, padded with
// blanks ("[ WARNING ]"); the first rule of DEBUG, INFO, WARNING, CRITICAL, FATAL that matches
// anywhere in the line colours the line's block background (FATAL: white with red text). A line
// without a level (the continuation of a multi-line message) keeps the colours of the last line
// that had one. GUI thread only.

#include <QList>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextDocument;

namespace Ui {
namespace Components {

class LogSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    struct THighlightRule
    {
        QRegularExpression expression;
        QTextBlockFormat block_format;
        QTextCharFormat char_format;
    };

    explicit LogSyntaxHighlighter(QTextDocument* document);

    const QList<THighlightRule>& rules() const { return _rules; }

protected:
    void highlightBlock(const QString& text) override;

private:
    void initRules();

    QList<THighlightRule> _rules;
    THighlightRule _current_rule;
};

} // namespace Components
} // namespace Ui
