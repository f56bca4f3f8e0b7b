#pragma once

// ZChart::Abstract::AMarksTable — the readout panel of a vector chart view (ZPRMarksTable,
// ZVRMarksTable): a transparent panel in the top right corner of the chart listing, one block per
// mark with an empty line between blocks, the readouts of the view's marks in a fixed-pitch font. It
// is as wide as 22 "w" of that font (room for the 20-character lines, the margins and the scroll
// bar), as high as its text up to the view's height less twice the margin (then it scrolls), white
// text on the dark theme and black on the light one (theme 0). Settings: "marks_table_font_size"
// (1..72, default 9, with its note) inside Charts / <corner>.
//
// The panel also walks the marks when new data arrive (walkMarks, walkMarksForRange): the
// automatically placed marks go onto the points the view computed for their series (consecutive
// DTF_PEAK marks of one series on its first, second, … peak; MIN_VALUE and MAX_VALUE on its minimum
// and maximum), every mark is refreshed, and a mark whose point changed says so.
//
// A class whose lines are longer may let the panel's width follow its text instead
// (setWidthFollowsText): the text's width plus 10, with 3 px inner margins on every side.
//
// Layer boundary — what a class's panel supplies: its tag, the text of its marks (updateText calls
// setBlocksText) and the walk over its marks (updateMarksPos). It connects its store's and its
// marks' signals to the slots here; the signals that carry its mark type stay in its own classes.

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"

#include <QFont>
#include <QPair>
#include <QVector>
#include <QWidget>

class QLabel;
class QLayout;

namespace ZChart {
namespace Abstract {

class AMarksTable : public QWidget, public ZCore::ITaggable, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    static constexpr quint16 DEFAULT_FONT_SIZE = 9;

    // The view gives the panel its corner and height; null logs the assertion.
    explicit AMarksTable(QWidget* chart_view);
    ~AMarksTable() override;

    // Places the automatic marks, refreshes every mark and the text, then signalMarksUpdatedPos.
    virtual void updateMarksPos() = 0;
    virtual void updateText() = 0;
    void fitHeight();
    void moveToCorner();
    // 0: black text; any other index: white.
    void setTheme(int theme_index);
    void applyFontSize();

    quint16 getFontSize() const { return _marks_table_font_size; }
    const QFont& getFont() const { return _font; }
    QString getText() const;
    int getThemeIndex() const { return _theme_index; }

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    // The automatic marks of one series: the next DTF peak (taken from the working copy), the minimum
    // or the maximum. A series without an entry, or without a peak left, leaves the mark where it is.
    template <typename Mark>
    static void placeAutoMark(Mark* mark, QVector<QVector<int>>& peaks, const QVector<QPair<int, int>>& min_max);
    // Automatic marks placed, every mark stepped by 0 (clamped, placed, shown), and the position
    // notification of every mark whose index changed.
    template <typename Mark>
    static void walkMarks(const QVector<Mark*>& marks, QVector<QVector<int>> peaks,
                          const QVector<QPair<int, int>>& min_max);
    // After a change of the scan range: automatic marks placed, every other mark finds the index of
    // its value in the new range; nothing moves on screen and nothing is emitted.
    template <typename Mark>
    static void walkMarksForRange(const QVector<Mark*>& marks, QVector<QVector<int>> peaks,
                                const QVector<QPair<int, int>>& min_max);

Q_SIGNALS:
    void signalMarksUpdatedPos();

public Q_SLOTS:
    void slotLangLoaded();
    void slotMarkUpdated();
    void slotMarkChangedPos();
    void slotMarkRemoving(int removing_mark_index);
    void slotMarksListBecameEmpty();

protected:
    // The blocks, each ending in two line feeds: trimmed, shown, and the height fitted.
    void setBlocksText(const QString& blocks);
    // From now on the panel is as wide as its text plus 10 (fitHeight sets the width too).
    void setWidthFollowsText();

    QWidget* _chart_view_widget = nullptr;

private:
    void buildUi();

    int _offset_x = 10;
    int _offset_y = 10;
    QLabel* _text_label = nullptr;
    QLayout* _text_column = nullptr;
    bool _width_follows_text = false;
    quint16 _marks_table_font_size = DEFAULT_FONT_SIZE;
    QFont _font;
    int _theme_index = 1;
};

template <typename Mark>
void AMarksTable::placeAutoMark(Mark* mark, QVector<QVector<int>>& peaks, const QVector<QPair<int, int>>& min_max)
{
    using MarkType = decltype(mark->getType());
    auto* move = mark->getMoveStrategy();
    const int series = mark->getSeriesIdx();
    switch (mark->getType()) {
    case MarkType::DTF_PEAK:
        if (series < peaks.size() && !peaks[series].isEmpty())
            move->setIdx(peaks[series].takeFirst());
        break;
    case MarkType::MIN_VALUE:
        if (series < min_max.size())
            move->setIdx(min_max.at(series).first);
        break;
    case MarkType::MAX_VALUE:
        if (series < min_max.size())
            move->setIdx(min_max.at(series).second);
        break;
    default:
        break;
    }
}

template <typename Mark>
void AMarksTable::walkMarks(const QVector<Mark*>& marks, QVector<QVector<int>> peaks,
                            const QVector<QPair<int, int>>& min_max)
{
    const QVector<Mark*> copy = marks;
    for (Mark* mark : copy) {
        auto* move = mark->getMoveStrategy();
        if (!move)
            continue;
        const int before = move->getIdx();
        placeAutoMark(mark, peaks, min_max);
        move->moveByStep(0);
        if (move->getIdx() != before)
            mark->notifyPosChanged();
    }
}

template <typename Mark>
void AMarksTable::walkMarksForRange(const QVector<Mark*>& marks, QVector<QVector<int>> peaks,
                                  const QVector<QPair<int, int>>& min_max)
{
    for (Mark* mark : marks) {
        auto* move = mark->getMoveStrategy();
        if (!move)
            continue;
        if (mark->getState()->isMovable())
            move->updateIdxByValue();
        else
            placeAutoMark(mark, peaks, min_max);
    }
}

} // namespace Abstract
} // namespace ZChart
