/*
 * Builds the marks panel as a borderless, transparent widget that holds a scroll area, whose inner
 * column carries one label; the rest of the code changes only that label's text, font and colour.
 * Sizing runs through applyFontSize and fitHeight. The font size gives either a fixed width of 22
 * "w", or, once setWidthFollowsText was called, a width taken from the text. The height follows
 * the label, capped by the chart view's height less both vertical offsets. Every mark slot ends in
 * the derived panel's updateText or updateMarksPos, except the empty-list slot, which only hides
 * the panel. The font size is stored with a note key and is checked against 1..72 on restore.
 */
#include "charts/common/amarkstable.h"

#include "charts/common/settingsscalar.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace ZChart {
namespace Abstract {

namespace {

// Bounds checked by restoreSettings; a stored size outside them is replaced by DEFAULT_FONT_SIZE.
constexpr quint16 MIN_FONT_SIZE = 1;
constexpr quint16 MAX_FONT_SIZE = 72;
// The panel is as wide as this many "w" of its font.
constexpr int WIDTH_IN_LETTERS = 22;

// writeFontSize and restoreSettings both use this one key.
const QString& fontSizeKey()
{
    static const QString key = QStringLiteral("marks_table_font_size");
    return key;
}

// Writes the explanatory note key beside the size, so both default generation and save leave the
// same two entries.
void writeFontSize(ZCore::ZSettings& settings, quint16 size)
{
    settings.setValue(QStringLiteral("marks_table_font_size_NOTE"), QStringLiteral("Point size of font used in marks table"));
    settings.setValue(fontSizeKey(), size);
}

} // namespace

// The panel starts hidden and with no Qt parent; the view pointer is used only for height capping
// and corner placement. _marks_table_font_size holds DEFAULT_FONT_SIZE until restoreSettings runs.
AMarksTable::AMarksTable(QWidget* chart_view) : QWidget(nullptr), _chart_view_widget(chart_view)
{
    Z_ASSERT((_chart_view_widget) != nullptr);
    hide();
    // The system's fixed-pitch font, with a typewriter style hint for the fallback match.
    _font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    _font.setPointSize(_marks_table_font_size);
    buildUi();
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AMarksTable::slotLangLoaded);
}

AMarksTable::~AMarksTable() = default;

// Nesting is panel grid, then a scroll area (no horizontal bar, a 4 px vertical bar when needed),
// then an inner widget with a vertical column, then the single text label. setTheme and
// applyFontSize run last because both skip the label while _text_label is still null.
void AMarksTable::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("border: none; background-color: rgba(0, 0, 0, 0);"));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 4px }"));
    grid->addWidget(scroll, 0, 0);

    auto* inner = new QWidget(scroll);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(3, 3, 0, 3);
    _text_column = column;
    scroll->setWidget(inner);

    _text_label = new QLabel(inner);
    _text_label->setStyleSheet(QStringLiteral("background-color: transparent"));
    _text_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(_text_label, 0);

    setTheme(_theme_index);
    applyFontSize();
}

void AMarksTable::setTheme(int theme_index)
{
    _theme_index = theme_index;
    if (!_text_label)
        return;
    // Theme 0 gives black text and every other index gives white; 1 is also _theme_index's start
    // value.
    const QColor colour = theme_index == 0 ? QColor(Qt::black) : QColor(Qt::white);
    QPalette palette = _text_label->palette();
    palette.setColor(QPalette::All, _text_label->foregroundRole(), colour);
    _text_label->setPalette(palette);
}

// In width-follows-text mode fitHeight sets the width; otherwise the width is the advance of 22
// "w". For example, a "w" that advances 7 px gives a 154 px panel.
void AMarksTable::applyFontSize()
{
    _font.setPointSize(_marks_table_font_size);
    if (_text_label)
        _text_label->setFont(_font);
    if (_width_follows_text) {
        fitHeight();
        return;
    }
    setFixedWidth(QFontMetrics(_font).horizontalAdvance(QString(WIDTH_IN_LETTERS, QLatin1Char('w'))));
}

// Switches the sizing mode for the rest of the panel's life: the right inner margin grows from 0
// to 3. The label is resized before fitHeight reads its size hint.
void AMarksTable::setWidthFollowsText()
{
    _width_follows_text = true;
    if (_text_column)
        _text_column->setContentsMargins(3, 3, 3, 3);
    if (_text_label) {
        _text_label->adjustSize();
        fitHeight();
    }
}

QString AMarksTable::getText() const
{
    return _text_label ? _text_label->text() : QString();
}

void AMarksTable::setBlocksText(const QString& blocks)
{
    if (!_text_label)
        return;
    // Trimming drops the two trailing line feeds of the last block, so the label does not end in
    // an empty line.
    _text_label->setText(blocks.trimmed());
    _text_label->adjustSize();
    fitHeight();
}

// Height is the label height plus 6, capped at the view height minus twice _offset_y, and never
// below 0. A 400 px label in a 300 px view gives min(406, 280) = 280, and the scroll area scrolls.
// A 15 px view gives 15 − 20, clamped to 0.
void AMarksTable::fitHeight()
{
    if (!_text_label || !_chart_view_widget)
        return;
    if (_width_follows_text)
        setFixedWidth(_text_label->sizeHint().width() + 10);
    setFixedHeight(std::max(0, std::min(_text_label->height() + 6, _chart_view_widget->height() - 2 * _offset_y)));
}

void AMarksTable::moveToCorner()
{
    if (!_chart_view_widget)
        return;
    // Uses the panel's current width, so the width must be set first; the right edge ends
    // _offset_x (10 px) inside the view's right edge.
    move(_chart_view_widget->width() - width() - _offset_x, _offset_y);
}

void AMarksTable::slotLangLoaded()
{
    updateText();
}

// A mark's own update triggers the full walk, while position changes and removals only rebuild the
// text.
void AMarksTable::slotMarkUpdated()
{
    updateMarksPos();
}

void AMarksTable::slotMarkChangedPos()
{
    updateText();
}

void AMarksTable::slotMarkRemoving(int removing_mark_index)
{
    Q_UNUSED(removing_mark_index)
    updateText();
}

void AMarksTable::slotMarksListBecameEmpty()
{
    // Only hides the panel; the label keeps its last text.
    hide();
}

void AMarksTable::generateDefaultSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    writeFontSize(settings, DEFAULT_FONT_SIZE);
}

void AMarksTable::saveSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    writeFontSize(settings, _marks_table_font_size);
}

void AMarksTable::restoreSettings(const ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    // Read as qint64 so that negative or very large stored values are still caught before the
    // narrowing cast. A stored 100000 is out of range, so the size becomes 9.
    const qint64 value = readSettingsScalar<qint64>(settings, fontSizeKey(), DEFAULT_FONT_SIZE);
    quint16 size = quint16(value);
    if (value < MIN_FONT_SIZE || value > MAX_FONT_SIZE) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> restored \"marks_table_font_size\" %1 is outside %2..%3, using %4")
                                    .arg(value)
                                    .arg(MIN_FONT_SIZE)
                                    .arg(MAX_FONT_SIZE)
                                    .arg(DEFAULT_FONT_SIZE);
        size = DEFAULT_FONT_SIZE;
    }
    _marks_table_font_size = size;
    applyFontSize();
}

} // namespace Abstract
} // namespace ZChart
