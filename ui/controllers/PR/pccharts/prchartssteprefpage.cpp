/*
 * Builds and wires the shared step and reference panel. buildUI creates the title, two captioned
 * spin boxes and their unit labels in a three-row grid. loadConnections makes each spin change
 * call applyConfig, and retranslate fills the captions. The ranges and unit text are fixed at
 * construction and used only when buildUI runs, so buildUI must come before loadConnections and
 * retranslate, which dereference the widgets.
 */
#include "ui/controllers/PR/pccharts/prchartssteprefpage.h"

#include "ui/controllers/PR/pccharts/prchartsspin.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsStepRefPage::PRChartsStepRefPage(QWidget* main_window, const QString& key, SpinRange step,
                                         SpinRange ref_level, const QString& units_text)
    : PRChartsBasePage(main_window, key)
    , _step_range(step)
    , _ref_range(ref_level)
    , _units_text(units_text)
{
}

PRChartsStepRefPage::~PRChartsStepRefPage()
{
    // Deletes the widgets built in buildUI; pointers still null because buildUI never ran are
    // deleted as null, which does nothing.
    destroyWidgets(_l_title, _l_step, _l_ref_level, _l_step_units, _l_ref_units, _sb_step, _sb_ref_level);
}

void PRChartsStepRefPage::buildUI()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
    _l_title = createLabel(QString(), Qt::AlignCenter, 16);
    _l_step = createLabel(QString(), field, 14);
    _l_ref_level = createLabel(QString(), field, 14);
    // The unit labels get their text here and not in retranslate, so they keep the constructor's
    // text in every language.
    _l_step_units = createLabel(_units_text, field, 14);
    _l_ref_units = createLabel(_units_text, field, 14);
    _sb_step = makeSpinBox(_step_range.decimals, _step_range.min, _step_range.max, _step_range.step);
    _sb_ref_level = makeSpinBox(_ref_range.decimals, _ref_range.min, _ref_range.max, _ref_range.step);
    grid->addWidget(_l_title, 0, 0, 1, 1);
    grid->addLayout(fieldRow({_l_step, nullptr, _sb_step, _l_step_units}), 1, 0, 1, 1);
    grid->addLayout(fieldRow({_l_ref_level, nullptr, _sb_ref_level, _l_ref_units}), 2, 0, 1, 1);
}

void PRChartsStepRefPage::loadConnections()
{
    PRChartsBasePage::loadConnections();
    connect(_sb_step, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
    connect(_sb_ref_level, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
}

void PRChartsStepRefPage::retranslate()
{
    _l_title->setText(qtTrId("nb_pgcharts_pggrid_step_title"));
    _l_step->setText(qtTrId("nb_pgcharts_pggrid_step_value"));
    _l_ref_level->setText(qtTrId("nb_pgcharts_pggrid_ref_level"));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
