// Log highlighter on a real QTextDocument (block colours by level, multi-line messages, carried-over
// colours) and the updates guard.

#include "tests/support/testmain.h"

#include "ui/components/logsyntaxhighlighter.h"
#include "ui/components/updatesguard.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

using Ui::Components::LogSyntaxHighlighter;
using Ui::Components::UpdatesGuard;

namespace {

// Appends text at the end of the document as the log window does: a new block unless the document
// is still empty. The text may hold line breaks (one message of several lines).
void appendLog(QTextDocument& document, const QString& text)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(document.isEmpty() ? text : QStringLiteral("\n") + text);
}

// "#rrggbb" of a block's background, "" when it has none.
QString backgroundOf(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(QTextFormat::BackgroundBrush))
        return QString();
    return format.background().color().name();
}

// "#rrggbb" of the foreground the highlighter laid over the block's text, "" when none.
QString foregroundOf(const QTextBlock& block)
{
    const auto ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange& range : ranges)
    {
        if (range.format.hasProperty(QTextFormat::ForegroundBrush))
            return range.format.foreground().color().name();
    }
    return QString();
}

} // namespace

class TestLogWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levelColours_data();
    void levelColours();
    void rehighlightKeepsEachBlocksColour();
    void nestedGuards();
    void guardAssignment();
};

void TestLogWidgets::levelColours_data()
{
    QTest::addColumn<QStringList>("appends");
    QTest::addColumn<QStringList>("backgrounds");
    QTest::addColumn<QStringList>("foregrounds");

    QTest::newRow("warning") << QStringList{"[ 0.001 ][ WARNING ]: x"} << QStringList{"#c67a0b"} << QStringList{""};
    QTest::newRow("debug") << QStringList{"[ 0.001 ][  DEBUG  ]: x"} << QStringList{"#404040"} << QStringList{""};
    QTest::newRow("info") << QStringList{"[ 0.001 ][  INFO   ]: x"} << QStringList{"#1e78a0"} << QStringList{""};
    QTest::newRow("critical") << QStringList{"[ 0.001 ][ CRITICAL]: x"} << QStringList{"#ff0000"}
                              << QStringList{""};
    QTest::newRow("fatal") << QStringList{"[ 0.001 ][  FATAL  ]: x"} << QStringList{"#ffffff"}
                           << QStringList{"#ff0000"};
    QTest::newRow("table order wins over line order")
        << QStringList{"[ 0.001 ][  DEBUG  ]: peer said [ FATAL ] once"} << QStringList{"#404040"}
        << QStringList{""};
    QTest::newRow("nothing matched yet") << QStringList{"plain text"} << QStringList{""} << QStringList{""};
    QTest::newRow("lower case takes the previous colours")
        << QStringList{"[ 1 ][  INFO   ]: a", "[ 2 ][ warning ]: b"} << QStringList{"#1e78a0", "#1e78a0"}
        << QStringList{"", ""};
    QTest::newRow("fatal continuation stays red on white")
        << QStringList{"[ 1 ][  FATAL  ]: a", "more of it"} << QStringList{"#ffffff", "#ffffff"}
        << QStringList{"#ff0000", "#ff0000"};
    QTest::newRow("assertion appended at once")
        << QStringList{"[ 1.0 ][ WARNING ]: Z_ASSERT a @ 1\nfailed expression: b"}
        << QStringList{"#c67a0b", "#c67a0b"} << QStringList{"", ""};
    QTest::newRow("levels one after another")
        << QStringList{"[ 1 ][  INFO   ]: a\n[ 2 ][ WARNING ]: b", "[ 3 ][  DEBUG  ]: c"}
        << QStringList{"#1e78a0", "#c67a0b", "#404040"} << QStringList{"", "", ""};
}

void TestLogWidgets::levelColours()
{
    QFETCH(QStringList, appends);
    QFETCH(QStringList, backgrounds);
    QFETCH(QStringList, foregrounds);

    QTextDocument document;
    // A document announces its changes (and so is highlighted) once it has a layout, as in a view.
    document.documentLayout();
    LogSyntaxHighlighter highlighter(&document);
    QCoreApplication::processEvents();
    for (const QString& text : appends)
        appendLog(document, text);

    QCOMPARE(document.blockCount(), backgrounds.size());
    QStringList seen_backgrounds;
    QStringList seen_foregrounds;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        seen_backgrounds << backgroundOf(block);
        seen_foregrounds << foregroundOf(block);
    }
    QCOMPARE(seen_backgrounds, backgrounds);
    QCOMPARE(seen_foregrounds, foregrounds);
}

void TestLogWidgets::rehighlightKeepsEachBlocksColour()
{
    QTextDocument document;
    document.documentLayout();
    LogSyntaxHighlighter highlighter(&document);
    QCoreApplication::processEvents();
    appendLog(document, QStringLiteral("[ 1 ][ WARNING ]: first"));
    appendLog(document, QStringLiteral("[ 2 ][  INFO   ]: second"));

    // Highlighting the first line again colours that line, not the last one.
    highlighter.rehighlightBlock(document.firstBlock());
    QCOMPARE(backgroundOf(document.firstBlock()), QStringLiteral("#c67a0b"));
    QCOMPARE(backgroundOf(document.lastBlock()), QStringLiteral("#1e78a0"));

    highlighter.rehighlight();
    QCOMPARE(backgroundOf(document.firstBlock()), QStringLiteral("#c67a0b"));
    QCOMPARE(backgroundOf(document.lastBlock()), QStringLiteral("#1e78a0"));
}

void TestLogWidgets::nestedGuards()
{
    QWidget widget;
    {
        UpdatesGuard outer(&widget);
        QVERIFY(!widget.updatesEnabled());
        {
            UpdatesGuard inner(&widget);
            QVERIFY(!widget.updatesEnabled());
        }
        // The guard keeps no memory: the inner end switches updates on.
        QVERIFY(widget.updatesEnabled());
    }
    QVERIFY(widget.updatesEnabled());

    {
        UpdatesGuard none(nullptr);
        QVERIFY(none.widget() == nullptr);
    }

    // A widget deleted while guarded is left alone.
    auto* gone = new QWidget();
    {
        UpdatesGuard guard(gone);
        delete gone;
    }
}

void TestLogWidgets::guardAssignment()
{
    QWidget first;
    QWidget second;
    {
        UpdatesGuard a(&first);
        UpdatesGuard b(&second);
        a = b;
        // The widget a held is not left switched off.
        QVERIFY(first.updatesEnabled());
        QVERIFY(!second.updatesEnabled());
        QCOMPARE(a.widget(), &second);

        a = b;
        QVERIFY(!second.updatesEnabled());
    }
    QVERIFY(second.updatesEnabled());

    {
        UpdatesGuard a(&first);
        UpdatesGuard none(nullptr);
        a = none;
        QVERIFY(first.updatesEnabled());
        QVERIFY(a.widget() == nullptr);
    }
}

TOLVEX_TEST_MAIN(TestLogWidgets)
#include "tst_logwidgets.moc"
