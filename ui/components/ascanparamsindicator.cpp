/*
 * Keeps a one-row status line of sweep settings in step with the services it reads. The
 * constructor builds the labels and follows language loads and device parameter reports, and
 * bindServices() adds the range, bandwidth index and delay signals. Each signal leads to one of
 * three update methods, which read fresh values and write only their own labels. Captions change
 * only in slotLangLoaded(), which then runs all three updates, so a language switch redraws every
 * value.
 */
#include "ui/components/ascanparamsindicator.h"

#include "core/common/modules/ui.h"
#include "core/common/modules/zmath.h"
#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/mlocalization.h"
#include "core/managers/translateregistry.h"
#include "core/services/VNA/avnacalibration.h"
#include "core/services/VNA/avnadatascan.h"
#include "core/services/abstract/arangewindow.h"
#include "core/services/abstract/asrangedeviceparams.h"

#include <QDebug>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace Ui {
namespace Components {

AScanParamsIndicator::AScanParamsIndicator(QWidget* parent) : QWidget(parent)
{
    // The font must exist first: addLabel() applies _font to each label as it is made.
    initFont();
    initWidget();
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AScanParamsIndicator::slotLangLoaded);
    // This signal reports every device option; slotGotDeviceParams() reacts only to BANDWIDTH.
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalGotDeviceParam, this,
            &AScanParamsIndicator::slotGotDeviceParams);
}

void AScanParamsIndicator::bindServices(ZData::VNA::AVNACalibration* calib, ZData::VNA::AVNADataScan* ds,
                                        ZData::DS::ARangeWindow* range, ZData::Abstract::ASRangeDeviceParams* dp)
{
    _calib = calib;
    _ds = ds;
    _range = range;
    _dp = dp;
    Z_ASSERT((_calib) != nullptr);
    Z_ASSERT((_ds) != nullptr);
    Z_ASSERT((_dp) != nullptr);
    Z_ASSERT((_range) != nullptr);
    // Each connect is guarded on its own, so a null source leaves only its own labels untouched.
    if (_range)
        connect(_range, &ZData::DS::ARangeWindow::signalUpdated, this, &AScanParamsIndicator::slotRangeUpdated);
    if (_calib)
        connect(_calib, &ZData::VNA::AVNACalibration::signalChangedBandwidthIdx, this,
                &AScanParamsIndicator::slotChangedBandwidthIdx);
    if (_ds)
        connect(_ds, &ZData::VNA::AVNADataScan::signalChangedElDelayValue, this,
                &AScanParamsIndicator::slotChangedElDelayValue);
    // "ED" shows the data scan's state from the start, not only after its first change.
    updateElDelay();
}

QString AScanParamsIndicator::valueText(double value)
{
    double mantissa = 0.0;
    const QString prefix = Utility::ZMath::toEngineering(value, &mantissa);
    // Floors to two decimals with a small tolerance: 2.3 is stored as 2.2999…, and a plain floor of
    // 229.999… would print 2.29.
    mantissa = std::floor(mantissa * 100.0 + 1e-6) / 100.0;
    // Format 'g' with six significant digits drops trailing zeros, so 2.30 prints as "2.3".
    return QString::number(mantissa, 'g', 6) + QLatin1Char(' ') + prefix +
           ZCore::LM::TranslateRegistry::instance().units.hertz;
}

QString AScanParamsIndicator::lineText() const
{
    QString text;
    // Labels are walked in ELabel order; a hidden separator and "ED" drop out of the text.
    for (const QLabel* label : _labels)
        if (!label->isHidden())
            text += label->text();
    return text;
}

void AScanParamsIndicator::initFont()
{
    _font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    _font.setStyleHint(QFont::Serif, QFont::PreferDefault);
    _font.setPointSize(14);
}

QLabel* AScanParamsIndicator::addLabel(const QColor& colour)
{
    // QLayout::addWidget() reparents the label to this widget. layout() is the box made in
    // initWidget(), so labels can be added only after that box exists.
    auto* label = new QLabel(nullptr);
    label->setFont(_font);
    Utility::UI::prependTextColorStyle(label, colour);
    layout()->addWidget(label);
    _labels.append(label);
    return label;
}

void AScanParamsIndicator::initWidget()
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (int i = 0; i < LABEL_COUNT; ++i)
        addLabel(i == ED_MARK ? QColor(Qt::red) : QColor(Qt::white));
    // The separator is written only here; language loads never touch it.
    _labels[SEPARATOR]->setText(QStringLiteral(" | "));
}

void AScanParamsIndicator::slotLangLoaded()
{
    _labels[START_CAPTION]->setText(qtTrId("nb_pscan_params_indicator_start"));
    _labels[STOP_CAPTION]->setText(qtTrId("nb_pscan_params_indicator_stop"));
    // The layout has zero spacing, so the leading space is what separates this caption from the
    // value before it.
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

void AScanParamsIndicator::slotRangeUpdated() { updateRange(); }

void AScanParamsIndicator::slotChangedBandwidthIdx() { updateBandwidth(); }

void AScanParamsIndicator::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == ZData::EDeviceOptions::BANDWIDTH)
        updateBandwidth();
}

void AScanParamsIndicator::postProcessChanged(quint16 changing_pp)
{
    // Compared for equality: only a value equal to PP_EL_DELAY triggers the update.
    if (changing_pp == ZData::VNA::AVNADataScan::PP_EL_DELAY)
        updateElDelay();
}

void AScanParamsIndicator::slotChangedElDelayValue() { updateElDelay(); }

void AScanParamsIndicator::updateRange()
{
    Z_ASSERT((_calib) != nullptr);
    Z_ASSERT((_range) != nullptr);
    if (!_range)
        return;
    // Start and stop go through valueText(); the point count is shown as a plain unsigned integer.
    _labels[START_VALUE]->setText(valueText(_range->getStart().toHz()));
    _labels[STOP_VALUE]->setText(valueText(_range->getStop().toHz()));
    _labels[POINTS_VALUE]->setText(QString::number(uint(_range->getPoints())));
}

void AScanParamsIndicator::updateBandwidth()
{
    Z_ASSERT((_dp) != nullptr);
    // Both sources are needed: the list comes from the device parameters, the index from the
    // calibration.
    if (!_dp || !_calib)
        return;
    const QVector<float>& bandwidths = _dp->getBandwidths();
    if (bandwidths.isEmpty())
        return;
    const int idx = _calib->getBandwidthIdx();
    // The class name in the warning is cut after its last "::", so "a::b::C" logs as "C".
    if (idx >= bandwidths.size()) {
        qWarning().noquote() << QStringLiteral("%1: bandwidth index %2 beyond the list of %3")
                                    .arg(QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1))
                                    .arg(idx)
                                    .arg(bandwidths.size());
        return;
    }
    _labels[BW_VALUE]->setText(valueText(double(bandwidths.at(idx))));
}

void AScanParamsIndicator::updateElDelay()
{
    Z_ASSERT((_ds) != nullptr);
    // A null data scan, a disabled delay or a value of exactly zero hides the separator and "ED"
    // together.
    const bool shown = _ds && _ds->isElDelayEnabled() && _ds->getElDelayValue() != 0;
    _labels[SEPARATOR]->setVisible(shown);
    _labels[ED_MARK]->setVisible(shown);
}

} // namespace Components
} // namespace Ui
