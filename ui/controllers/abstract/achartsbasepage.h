#pragma once

// Ui::PgCharts_Page::AChartsBasePage — the base of every chart-settings panel of every device
// class's plots page, and the plain panel itself ("No settings available.").
//
// Interface for a class's panel base (PRChartsBasePage, the VR and ALT ones):
//   - construction (main window, class name, key): a hidden QWidget child of the main window, tag
//     "<class name>_Page::<key>" (for example "PRCharts_Page::SMITH"); a null main window logs the
//     assertion "(main_window) != nullptr" and the panel is built all the same;
//   - create(): buildUI(), loadConnections(), slotRetranslate() — the owner calls it once, right
//     after construction, so a panel carries its texts from the start;
//   - buildUI() of the base: a QHBoxLayout (margins 0, spacing 6) holding _l_info, an empty label
//     centred at 14 pt with the size policy Ignored × Preferred; a derived panel replaces it;
//   - loadConnections() of the base (every override calls it first, exactly once): language loads
//     to slotRetranslate (virtual), and MainWindow::signalSelectedNewChartView to bindChartView()
//     with the main window's selected view; the class's base casts it to its own view type, stores
//     it and logs "(_chart_view) != nullptr" when the cast gives null. These connections live as
//     long as the panel, so a panel is bound before its page shows it for a new selection;
//   - the settings hooks applyConfig() (write the inputs into the bound view), loadConfig() (read
//     them back, each input's signals blocked) and updateState() (refresh what depends on the
//     inputs): empty in the base; showEvent() runs loadConfig(), then updateState();
//   - retranslate() of the base sets _l_info to "nb_pgcharts_no_settings".
// A panel makes its widgets in buildUI() and deletes them in its destructor (the derived class's
// first, then _l_info here). GUI thread only.

#include "core/common/ifactorymethod.h"
#include "core/common/itaggable.h"

#include <QWidget>

class QLabel;
class QShowEvent;

namespace ZChart {
namespace Abstract {
class AChartView;
}
} // namespace ZChart

namespace Ui {
namespace PgCharts_Page {

class AChartsBasePage : public QWidget, public ZCore::IFactoryMethod, public ZCore::ITaggable
{
    Q_OBJECT

public:
    AChartsBasePage(QWidget* main_window, const QString& class_name, const QString& key);
    ~AChartsBasePage() override;

    QString tag() const override;
    bool create() override;

public Q_SLOTS:
    virtual void slotRetranslate();

protected:
    virtual void buildUI();
    virtual void loadConnections();
    // The main window's selected view (null when none) on every selection.
    virtual void bindChartView(ZChart::Abstract::AChartView* selected) = 0;
    virtual void applyConfig() {}
    virtual void loadConfig() {}
    virtual void updateState() {}
    virtual void retranslate();

    void showEvent(QShowEvent* event) override;

    // A label with the text and alignment and the style sheet "font-size: <point_size>pt".
    static QLabel* createLabel(const QString& text, Qt::Alignment alignment, int point_size);
    // The style sheet of every input widget: "font-size: 14pt".
    static void styleInput(QWidget* input);

    QLabel* _l_info = nullptr;
    QString _tag;
    QWidget* _main_window = nullptr;
};

} // namespace PgCharts_Page
} // namespace Ui
