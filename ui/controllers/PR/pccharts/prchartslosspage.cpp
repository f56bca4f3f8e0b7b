#include "ui/controllers/PR/pccharts/prchartslosspage.h"

#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/zprchartconfig.h"
#include "ui/controllers/PR/pccharts/prchartsspin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

using ZChart::PR::EPRChartType;
using ZChart::PR::EPRLossType;

namespace Ui {
namespace PR {
namespace PgCharts_Page {

PRChartsLossPage::PRChartsLossPage(QWidget* main_window, const QString& key)
    : PRChartsBasePage(main_window, key)
{
}

PRChartsLossPage::~PRChartsLossPage()
{
    destroyWidgets(_l_type, _l_length, _comb_type, _sb_length);
}

void PRChartsLossPage::buildUI()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const Qt::Alignment field = Qt::AlignLeft | Qt::AlignVCenter;
    _l_type = createLabel(QString(), field, 14);
    _l_length = createLabel(QString(), field, 14);
    _comb_type = new QComboBox();
    styleInput(_comb_type);
    _comb_type->addItem(QString(), 0);
    _comb_type->addItem(QString(), 1);
    _sb_length = makeSpinBox(2, 1.0, 1000.0, 5.0);
    grid->addLayout(fieldRow({_l_type, nullptr, _comb_type}), 0, 0, 1, 1);
    grid->addLayout(fieldRow({_l_length, nullptr, _sb_length}), 1, 0, 1, 1);
}

void PRChartsLossPage::loadConnections()
{
    PRChartsBasePage::loadConnections();
    connect(_comb_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { applyConfig(); });
    connect(_sb_length, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { applyConfig(); });
}

void PRChartsLossPage::applyConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    updateState();
    ZChart::PR::Config::PRConfigLoss* section = config->getConfigLoss();
    section->setCableLength(_sb_length->value());
    section->setLossType(EPRLossType(_comb_type->currentData().toUInt()));
    config->notifyConfigChanged(EPRChartType::LOSS);
}

void PRChartsLossPage::loadConfig()
{
    ZChart::PR::ZPRChartConfig* config = chartConfig();
    if (!config)
        return;
    ZChart::PR::Config::PRConfigLoss* section = config->getConfigLoss();
    setBlocked(_sb_length, [section](QDoubleSpinBox* sb) { sb->setValue(section->getCableLength()); });
    setBlocked(_comb_type, [section](QComboBox* cb) { cb->setCurrentIndex(int(section->getLossType())); });
    updateState();
}

void PRChartsLossPage::updateState()
{
    _sb_length->setEnabled(_comb_type->currentData().toUInt() == 1);
}

void PRChartsLossPage::retranslate()
{
    _l_type->setText(qtTrId("nb_pgcharts_loss_type"));
    _l_length->setText(qtTrId("nb_pgcharts_loss_length"));
    _comb_type->setItemText(0, EnumPrinter::toString(EPRLossType::DB));
    _comb_type->setItemText(1, EnumPrinter::toString(EPRLossType::DB_PER_METER));
}

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
