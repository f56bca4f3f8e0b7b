#pragma once

// ZChart::PR::ZPRMarksTable — the readout panel of one PR chart view: a transparent panel in the top
// right corner of the chart listing, one block per mark, the readout of every mark of the view's
// marks store. It also places the marks when new data arrive: the automatically positioned marks
// (DTF_PEAK, MIN_VALUE, MAX_VALUE) go onto the points the view computed for their series, every mark
// is refreshed, and a mark whose point changed tells its coupled partners.
//
// The view creates it right after its marks store, puts it into its scene as a proxy widget and
// calls updateMarksPos / placeMarks / fitHeight / moveToCorner / setTheme as its data, size and
// theme change; the panel follows the store's and the marks' signals by itself. Shown from the
// first mark on, hidden whenever the store is empty. Settings: "marks_table_font_size" (1..72,
// default 9) inside Charts / <corner>. GUI thread only.

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"

#include <QFont>
#include <QPair>
#include <QVector>
#include <QWidget>

class QLabel;

namespace ZChart {
namespace PR {

class ZPRChartView;
class ZPRMark;
class ZPRMarksStore;

class ZPRMarksTable : public QWidget, public ZCore::ITaggable, public ZCore::IComponentSettings
{
    Q_OBJECT

public:
    static constexpr quint16 DEFAULT_FONT_SIZE = 9;

    explicit ZPRMarksTable(ZPRChartView* chart_view);
    ~ZPRMarksTable() override;

    // "ZPRMarksTable".
    QString tag() const override;

    // Places the automatic marks, refreshes every mark and the text, then signalMarksUpdatedPos.
    void updateMarksPos();
    // Re-finds every mark's point after a change of the scan range; moves and emits nothing.
    void placeMarks();
    void updateText();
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

Q_SIGNALS:
    void signalMarksUpdatedPos();

public Q_SLOTS:
    void slotLangLoaded();
    void slotMarkUpdated();
    void slotMarkChangedPos();
    void slotMarkCreated(int new_mark_index);
    void slotMarkRemoving(int removing_mark_index);
    void slotMarksListBecameEmpty();

private:
    void buildUi();
    // Sets the index of an automatic mark from the view's tables (peaks: taken from the copy).
    void placeAutoMark(ZPRMark* mark, QVector<QVector<int>>& peaks) const;

    ZPRChartView* _chart_view = nullptr;
    ZPRMarksStore* _marks_store = nullptr;
    int _offset_x = 10;
    int _offset_y = 10;
    QLabel* _text_label = nullptr;
    quint16 _marks_table_font_size = DEFAULT_FONT_SIZE;
    QFont _font;
    int _theme_index = 1;
};

} // namespace PR
} // namespace ZChart
