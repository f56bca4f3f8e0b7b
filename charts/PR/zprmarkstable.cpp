#include "charts/PR/zprmarkstable.h"

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/aprmarkprocess.h"
#include "charts/PR/prsettingsscalar.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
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
namespace PR {

namespace {

constexpr quint16 MIN_FONT_SIZE = 1;
constexpr quint16 MAX_FONT_SIZE = 72;
// The panel is as wide as this many "w" of its font.
constexpr int WIDTH_IN_LETTERS = 22;

const QString& fontSizeKey()
{
    static const QString key = QStringLiteral("marks_table_font_size");
    return key;
}

void writeFontSize(ZCore::ZSettings& settings, quint16 size)
{
    settings.setValue(QStringLiteral("marks_table_font_size_NOTE"), QStringLiteral("Point size of font used in marks table"));
    settings.setValue(fontSizeKey(), size);
}

} // namespace

ZPRMarksTable::ZPRMarksTable(ZPRChartView* chart_view) : QWidget(nullptr), _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
    _marks_store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    Z_ASSERT((_marks_store) != nullptr);
    hide();
    _font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    _font.setPointSize(_marks_table_font_size);
    buildUi();

    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &ZPRMarksTable::slotLangLoaded);
    if (_marks_store) {
        connect(_marks_store, &ZPRMarksStore::signalBecameEmpty, this, &ZPRMarksTable::slotMarksListBecameEmpty);
        connect(_marks_store, &ZPRMarksStore::signalCreated, this, &ZPRMarksTable::slotMarkCreated);
        connect(_marks_store, &ZPRMarksStore::signalRemoving, this, &ZPRMarksTable::slotMarkRemoving);
    }
}

ZPRMarksTable::~ZPRMarksTable() = default;

QString ZPRMarksTable::tag() const
{
    return QStringLiteral("ZPRMarksTable");
}

void ZPRMarksTable::buildUi()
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
    scroll->setWidget(inner);

    _text_label = new QLabel(inner);
    _text_label->setStyleSheet(QStringLiteral("background-color: transparent"));
    _text_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(_text_label, 0);

    setTheme(_theme_index);
    applyFontSize();
}

void ZPRMarksTable::setTheme(int theme_index)
{
    _theme_index = theme_index;
    if (!_text_label)
        return;
    const QColor colour = theme_index == 0 ? QColor(Qt::black) : QColor(Qt::white);
    QPalette palette = _text_label->palette();
    palette.setColor(QPalette::All, _text_label->foregroundRole(), colour);
    _text_label->setPalette(palette);
}

void ZPRMarksTable::applyFontSize()
{
    _font.setPointSize(_marks_table_font_size);
    if (_text_label)
        _text_label->setFont(_font);
    setFixedWidth(QFontMetrics(_font).horizontalAdvance(QString(WIDTH_IN_LETTERS, QLatin1Char('w'))));
}

QString ZPRMarksTable::getText() const
{
    return _text_label ? _text_label->text() : QString();
}

void ZPRMarksTable::fitHeight()
{
    if (!_text_label || !_chart_view)
        return;
    setFixedHeight(std::max(0, std::min(_text_label->height() + 6, _chart_view->height() - 2 * _offset_y)));
}

void ZPRMarksTable::moveToCorner()
{
    if (!_chart_view)
        return;
    move(_chart_view->width() - width() - _offset_x, _offset_y);
}

void ZPRMarksTable::placeAutoMark(ZPRMark* mark, QVector<QVector<int>>& peaks) const
{
    APRMarkMove* move = mark->getMoveStrategy();
    const int series = mark->getSeriesIdx();
    const QVector<QPair<int, int>>& min_max = _chart_view->getMinMaxIdxs();
    // A series without an entry, or without a peak left, leaves the mark on its point.
    switch (mark->getType()) {
    case EPRMarkType::DTF_PEAK:
        if (series < peaks.size() && !peaks[series].isEmpty())
            move->setIdx(peaks[series].takeFirst());
        break;
    case EPRMarkType::MIN_VALUE:
        if (series < min_max.size())
            move->setIdx(min_max.at(series).first);
        break;
    case EPRMarkType::MAX_VALUE:
        if (series < min_max.size())
            move->setIdx(min_max.at(series).second);
        break;
    default:
        break;
    }
}

void ZPRMarksTable::updateMarksPos()
{
    if (!_marks_store || !_chart_view)
        return;
    QVector<QVector<int>> peaks = _chart_view->getDtfPeaksIdxs();
    const QVector<ZPRMark*> marks = _marks_store->getMarks();
    for (ZPRMark* mark : marks) {
        APRMarkMove* move = mark->getMoveStrategy();
        if (!move)
            continue;
        const int before = move->getIdx();
        placeAutoMark(mark, peaks);
        move->moveByStep(0);
        if (move->getIdx() != before)
            mark->notifyPosChanged();
    }
    updateText();
    emit signalMarksUpdatedPos();
}

void ZPRMarksTable::placeMarks()
{
    if (!_marks_store || !_chart_view)
        return;
    QVector<QVector<int>> peaks = _chart_view->getDtfPeaksIdxs();
    for (ZPRMark* mark : _marks_store->getMarks()) {
        APRMarkMove* move = mark->getMoveStrategy();
        if (!move)
            continue;
        switch (mark->getType()) {
        case EPRMarkType::DTF_PEAK:
        case EPRMarkType::MIN_VALUE:
        case EPRMarkType::MAX_VALUE:
            placeAutoMark(mark, peaks);
            break;
        default:
            move->updateIdxByValue();
            break;
        }
    }
}

void ZPRMarksTable::updateText()
{
    if (!_text_label)
        return;
    QString text;
    if (_marks_store) {
        for (ZPRMark* mark : _marks_store->getMarks()) {
            if (APRMarkProcess* process = mark->getProcessStrategy())
                text += process->getTitle();
        }
    }
    _text_label->setText(text.trimmed());
    _text_label->adjustSize();
    fitHeight();
}

void ZPRMarksTable::slotLangLoaded()
{
    updateText();
}

void ZPRMarksTable::slotMarkUpdated()
{
    updateMarksPos();
}

void ZPRMarksTable::slotMarkChangedPos()
{
    updateText();
}

void ZPRMarksTable::slotMarkCreated(int new_mark_index)
{
    if (!_marks_store || new_mark_index < 0 || new_mark_index >= _marks_store->getMarksCount())
        return;
    ZPRMark* mark = _marks_store->getMark(new_mark_index);
    connect(mark, &ZPRMark::signalUpdated, this, &ZPRMarksTable::slotMarkUpdated);
    connect(mark, &ZPRMark::signalChangedPos, this, &ZPRMarksTable::slotMarkChangedPos);
    updateText();
    show();
}

void ZPRMarksTable::slotMarkRemoving(int removing_mark_index)
{
    Q_UNUSED(removing_mark_index)
    updateText();
}

void ZPRMarksTable::slotMarksListBecameEmpty()
{
    hide();
}

void ZPRMarksTable::generateDefaultSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    writeFontSize(settings, DEFAULT_FONT_SIZE);
}

void ZPRMarksTable::saveSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    writeFontSize(settings, _marks_table_font_size);
}

void ZPRMarksTable::restoreSettings(const ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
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

} // namespace PR
} // namespace ZChart
