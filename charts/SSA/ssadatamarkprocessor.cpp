/*
 * Keeps two tables keyed by mark type and sends value and text lookups through them. create()
 * binds the calibration and data scan and stores the same two lambdas for all three mark types.
 * The lambdas capture this, so the tables must not be used after the processor is gone. Each
 * readout reads the chart type, scan range, generator mode and calibration state again.
 */
#include "charts/SSA/ssadatamarkprocessor.h"

#include "charts/SSA/ssaservicelookup.h"
#include "charts/SSA/zssachartview.h"
#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/managers/translateregistry.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"

namespace ZChart {
namespace SSA {

SSADataMarkProcessor::SSADataMarkProcessor(ZSSAChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

SSADataMarkProcessor::~SSADataMarkProcessor() = default;

bool SSADataMarkProcessor::create()
{
    _ssa_calib = findSSACalibration();
    Z_ASSERT((_ssa_calib) != nullptr);
    _ssa_ds = findSSADataScan();
    Z_ASSERT((_ssa_ds) != nullptr);
    const ValueFunction values = [this](const ZData::SSA::DS::SSAScanPoint& point) { return spectrumValues(point); };
    // The text lambda ignores the values vector and prints position.y(), the level as drawn, not
    // the point's stored numbers.
    const TextFunction text = [this](const QVector<float>&, const QPointF& position, bool is_delta) {
        return spectrumText(position, is_delta);
    };
    for (ESSAMarkType type : {ESSAMarkType::TRACE, ESSAMarkType::MIN_VALUE, ESSAMarkType::MAX_VALUE}) {
        _value_functions.insert(type, values);
        _text_functions.insert(type, text);
    }
    // Returns true even after an assertion above; a missing service shows up later, when
    // spectrumText falls back to the no-data text.
    return true;
}

QVector<float> SSADataMarkProcessor::getValues(const ZData::SSA::DS::SSAScanPoint& point, ESSAMarkType type) const
{
    const auto it = _value_functions.constFind(type);
    return it != _value_functions.constEnd() ? it.value()(point) : QVector<float>();
}

QVector<float> SSADataMarkProcessor::getDeltaValues(const ZData::SSA::DS::SSAScanPoint& point,
                                                    const ZData::SSA::DS::SSAScanPoint& reference,
                                                    ESSAMarkType type) const
{
    QVector<float> values = getValues(point, type);
    const QVector<float> reference_values = getValues(reference, type);
    // Only the common length is subtracted, so an empty reference leaves the point's values as
    // read. Example: {100.0, -20.5} minus {90.0, -30.0} gives {10.0, 9.5}.
    for (int i = 0; i < values.size() && i < reference_values.size(); ++i)
        values[i] -= reference_values.at(i);
    return values;
}

QString SSADataMarkProcessor::getText(const QVector<float>& values, const QPointF& position, bool is_delta,
                                      ESSAMarkType type) const
{
    const auto it = _text_functions.constFind(type);
    return it != _text_functions.constEnd() ? it.value()(values, position, is_delta) : getNoDataText();
}

QString SSADataMarkProcessor::getNoDataText()
{
    return ZCore::LM::TranslateRegistry::instance().mark_no_data;
}

bool SSADataMarkProcessor::isSpectrum() const
{
    return _chart_view && _chart_view->getChartType() == ESSAChartType::SPECTRUM;
}

QVector<float> SSADataMarkProcessor::spectrumValues(const ZData::SSA::DS::SSAScanPoint& point) const
{
    if (!isSpectrum())
        return {};
    return {point.frequency, point.level};
}

QString SSADataMarkProcessor::spectrumText(const QPointF& position, bool is_delta) const
{
    if (!isSpectrum())
        return getNoDataText();
    const ZData::SSA::DS::SSAScanGenerator* scan_generator = _ssa_ds ? _ssa_ds->getScanGenerator() : nullptr;
    Z_ASSERT((scan_generator) != nullptr);
    Z_ASSERT((_ssa_calib) != nullptr);
    if (!scan_generator || !_ssa_calib)
        return getNoDataText();
    // Example: range FIRST, generator in S21 and calibrated gives S21 in dB; the same without
    // calibration gives S21 in dBm.
    const SSALevelKind kind =
        levelKind(_chart_view->getTargetScanRange(), scan_generator->getMode(), _ssa_calib->isCalibrated());
    // The unit gets a leading blank so it does not touch the number; the blank fill pads the line
    // to READOUT_WIDTH.
    return Utility::ZString::leftJustifiedWithTail(levelQuantity(kind),
                                                   Utility::ZString::formatDouble(position.y(), 'f', 2, is_delta),
                                                   QStringLiteral(" ") + levelUnit(kind), QLatin1Char(' '),
                                                   READOUT_WIDTH);
}

} // namespace SSA
} // namespace ZChart
