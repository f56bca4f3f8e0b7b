#include "ui/components/PR/prscanparamsindicator.h"

#include "core/common/modules/ui.h"
#include "core/common/modules/zmath.h"
#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/mlocalization.h"
#include "core/managers/translateregistry.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace Ui {
namespace Components {
namespace PR {

PRScanParamsIndicator::PRScanParamsIndicator(ZData::PR::SPRCalibration* pr_calib, ZData::PR::SPRDataScan* pr_ds,
                                             ZData::PR::SPRDeviceParams* pr_dp, QWidget* parent)
    : QWidget(parent)
    , _pr_calib(pr_calib)
    , _pr_ds(pr_ds)
    , _pr_dp(pr_dp)
{
    Z_ASSERT((_pr_calib) != nullptr);
    Z_ASSERT((_pr_ds) != nullptr);
    Z_ASSERT((_pr_dp) != nullptr);
    if (_pr_ds)
        _pr_ds_range = _pr_ds->getScanRange();
    Z_ASSERT((_pr_ds_range) != nullptr);
    initFont();
    initWidget();
    loadConnections();
    // The ED mark shows the data scan's state from the start, not only after its first change.
    updateElDelay();
}

QString PRScanParamsIndicator::valueText(double value)
{
    double mantissa = 0.0;
    const QString prefix = Utility::ZMath::toEngineering(value, &mantissa);
    // Floors to two decimals with a small tolerance: 2.3 is stored as 2.2999…, and a plain floor of
    // 229.999… would print 2.29.
    mantissa = std::floor(mantissa * 100.0 + 1e-6) / 100.0;
    return QString::number(mantissa, 'g', 6) + QLatin1Char(' ') + prefix +
           ZCore::LM::TranslateRegistry::instance().units.hertz;
}

QString PRScanParamsIndicator::lineText() const
{
    QString text;
    for (const QLabel* label : _labels)
        if (!label->isHidden())
            text += label->text();
    return text;
}

void PRScanParamsIndicator::initFont()
{
    _font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    _font.setStyleHint(QFont::Serif, QFont::PreferDefault);
    _font.setPointSize(14);
}

QLabel* PRScanParamsIndicator::addLabel(const QColor& colour)
{
    auto* label = new QLabel(nullptr);
    label->setFont(_font);
    Utility::UI::prependTextColorStyle(label, colour);
    layout()->addWidget(label);
    _labels.append(label);
    return label;
}

void PRScanParamsIndicator::initWidget()
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (int i = 0; i < LABEL_COUNT; ++i)
        addLabel(i == ED_MARK ? QColor(Qt::red) : QColor(Qt::white));
    _labels[SEPARATOR]->setText(QStringLiteral(" | "));
}

void PRScanParamsIndicator::loadConnections()
{
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &PRScanParamsIndicator::slotLangLoaded);
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
            &PRScanParamsIndicator::slotGotDeviceParams);
    if (_pr_ds_range)
        connect(_pr_ds_range, &ZData::PR::DS::PRRangeSliced::signalUpdated, this, &PRScanParamsIndicator::slotRangeUpdated);
    if (_pr_calib)
        connect(_pr_calib, &ZData::PR::SPRCalibration::signalChangedBandwidthIdx, this,
                &PRScanParamsIndicator::slotChangedBandwidthIdx);
    if (_pr_ds) {
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedPostProcess, this,
                [this](ZData::PR::EPRScanPP changing_pp, bool) { slotScanChangedPostProcess(changing_pp); });
        connect(_pr_ds, &ZData::PR::SPRDataScan::signalChangedElDelayValue, this,
                &PRScanParamsIndicator::slotChangedElDelayValue);
    }
}

void PRScanParamsIndicator::slotLangLoaded()
{
    _labels[START_CAPTION]->setText(qtTrId("nb_pscan_params_indicator_start"));
    _labels[STOP_CAPTION]->setText(qtTrId("nb_pscan_params_indicator_stop"));
    Utility::UI::prependLabelText(_labels[STOP_CAPTION], QStringLiteral(" "));
    _labels[POINTS_CAPTION]->setText(qtTrId("nb_pscan_params_indicator_points"));
    Utility::UI::prependLabelText(_labels[POINTS_CAPTION], QStringLiteral(" "));
    _labels[BW_CAPTION]->setText(qtTrId("nb_pscan_params_indicator_bw"));
    Utility::UI::prependLabelText(_labels[BW_CAPTION], QStringLiteral(" "));
    _labels[ED_MARK]->setText(qtTrId("nb_pscan_params_indicator_ed"));
    updateRange();
    updateBandwidth();
    updateElDelay();
}

void PRScanParamsIndicator::slotRangeUpdated() { updateRange(); }

void PRScanParamsIndicator::slotChangedBandwidthIdx() { updateBandwidth(); }

void PRScanParamsIndicator::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == ZData::EDeviceOptions::BANDWIDTH)
        updateBandwidth();
}

void PRScanParamsIndicator::slotScanChangedPostProcess(ZData::PR::EPRScanPP changing_pp)
{
    if (changing_pp == ZData::PR::EPRScanPP::EL_DELAY)
        updateElDelay();
}

void PRScanParamsIndicator::slotChangedElDelayValue() { updateElDelay(); }

void PRScanParamsIndicator::updateRange()
{
    Z_ASSERT((_pr_calib) != nullptr);
    Z_ASSERT((_pr_ds_range) != nullptr);
    if (!_pr_ds_range)
        return;
    _labels[START_VALUE]->setText(valueText(_pr_ds_range->getStart().toHz()));
    _labels[STOP_VALUE]->setText(valueText(_pr_ds_range->getStop().toHz()));
    _labels[POINTS_VALUE]->setText(QString::number(uint(_pr_ds_range->getPoints())));
}

void PRScanParamsIndicator::updateBandwidth()
{
    Z_ASSERT((_pr_dp) != nullptr);
    if (!_pr_dp || !_pr_calib)
        return;
    const QVector<float>& bandwidths = _pr_dp->getBandwidths();
    if (bandwidths.isEmpty())
        return;
    const int idx = _pr_calib->getBandwidthIdx();
    if (idx >= bandwidths.size()) {
        qWarning().noquote() << QStringLiteral("PRScanParamsIndicator: bandwidth index %1 beyond the list of %2")
                                    .arg(idx)
                                    .arg(bandwidths.size());
        return;
    }
    _labels[BW_VALUE]->setText(valueText(double(bandwidths.at(idx))));
}

void PRScanParamsIndicator::updateElDelay()
{
    Z_ASSERT((_pr_ds) != nullptr);
    const bool shown = _pr_ds && _pr_ds->isElDelayEnabled() && _pr_ds->getElDelayValue() != 0;
    _labels[SEPARATOR]->setVisible(shown);
    _labels[ED_MARK]->setVisible(shown);
}

} // namespace PR
} // namespace Components
} // namespace Ui
