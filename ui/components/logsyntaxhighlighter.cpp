/*
 * Builds the five level rules once, at construction. For each block that Qt highlights, it picks
 * the first matching rule and keeps it in _current_rule for the blocks that follow without a
 * level.
 */
#include "ui/components/logsyntaxhighlighter.h"

#include <QBrush>
#include <QColor>
#include <QTextCursor>
#include <QTextDocument>

namespace Ui {
namespace Components {

namespace {

LogSyntaxHighlighter::THighlightRule makeRule(const QString& pattern, const QColor& background)
{
    LogSyntaxHighlighter::THighlightRule rule;
    rule.expression = QRegularExpression(pattern);
    rule.block_format.setBackground(QBrush(background, Qt::SolidPattern));
    return rule;
}

} // namespace

LogSyntaxHighlighter::LogSyntaxHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    initRules();
}

void LogSyntaxHighlighter::initRules()
{
    // The order settles ties, because the loop stops at the first match: a line that holds both
    // "[DEBUG]" and "[FATAL]" is coloured as DEBUG.
    _rules.append(makeRule(QStringLiteral("\\[\\s*DEBUG\\s*\\]"), QColor(0x40, 0x40, 0x40)));
    _rules.append(makeRule(QStringLiteral("\\[\\s*INFO\\s*\\]"), QColor(0x1e, 0x78, 0xa0)));
    _rules.append(makeRule(QStringLiteral("\\[\\s*WARNING\\s*\\]"), QColor(0xc6, 0x7a, 0x0b)));
    _rules.append(makeRule(QStringLiteral("\\[\\s*CRITICAL\\s*\\]"), QColor(Qt::red)));
    THighlightRule fatal = makeRule(QStringLiteral("\\[\\s*FATAL\\s*\\]"), QColor(Qt::white));
    fatal.char_format.setForeground(QBrush(Qt::red, Qt::SolidPattern));
    _rules.append(fatal);
}

void LogSyntaxHighlighter::highlightBlock(const QString& text)
{
    for (const THighlightRule& rule : qAsConst(_rules))
    {
        if (rule.expression.match(text).hasMatch())
        {
            // This is kept across calls. With no match, the previous rule is reused; before any
            // match, the default-constructed rule applies empty formats.
            _current_rule = rule;
            break;
        }
    }

    // The block being highlighted, not the document's last one: a message of several lines is
    // appended at once and each of its blocks gets its own colour.
    QTextCursor cursor(currentBlock());
    cursor.mergeBlockFormat(_current_rule.block_format);
    // Covers the whole line. For every rule but FATAL the char format is empty, so no text colour
    // is set.
    setFormat(0, text.length(), _current_rule.char_format);
}

} // namespace Components
} // namespace Ui
