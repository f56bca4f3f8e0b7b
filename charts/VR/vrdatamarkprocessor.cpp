/*
 * Builds two lookup tables at create() that map each mark type to a bound member function: one
 * computes readout values from a scan point, the other formats values or a marker position into
 * readout text. getValues, getDeltaValues and getText only look the type up and call what they
 * find, so a type without an entry yields empty values or the no-data text. The TRACE entries, and
 * the MIN_VALUE and MAX_VALUE copies of them, pick the concrete function from the view's chart
 * type at every call, so a chart type change needs no rebuild. MarkReadout does the arithmetic and
 * layout; this code supplies the reference resistance and the loss and DTF configuration.
 */
#include "charts/VR/vrdatamarkprocessor.h"

#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/config/vrconfigloss.h"
#include "charts/VR/vrchartenumprinter.h"
#include "charts/VR/vrservicelookup.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/common/markreadout.h"
#include "core/common/zassert.h"
#include "core/services/VR/svrdatascan.h"

namespace ZChart {
namespace VR {

// The view is required, yet chartType(), textLoss and textDTF still test it before each use and
// fall back to defaults when it is null.
VRDataMarkProcessor::VRDataMarkProcessor(ZVRChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

VRDataMarkProcessor::~VRDataMarkProcessor() = default;

// Must run before any lookup: until then both tables are empty and every call gives empty values
// or the no-data text. The data scan is looked up once here; when it is null, refResist() falls
// back instead of failing.
bool VRDataMarkProcessor::create()
{
    _vr_ds = findVRDataScan();
    Z_ASSERT((_vr_ds) != nullptr);
    using namespace std::placeholders;
    // Binding stores the raw this pointer with each member function, so every table entry calls
    // back into this same processor.
    auto data = [this](EVRMarkType type, QVector<float> (VRDataMarkProcessor::*f)(const ZData::TScanPoint&) const) {
        _data_funcs.insert(quint16(type), std::bind(f, this, _1));
    };
    auto text = [this](EVRMarkType type,
                       QString (VRDataMarkProcessor::*f)(const QVector<float>&, const QPointF&, bool) const) {
        _text_funcs.insert(quint16(type), std::bind(f, this, _1, _2, _3));
    };
    data(EVRMarkType::TRACE, &VRDataMarkProcessor::dataTrace);
    text(EVRMarkType::TRACE, &VRDataMarkProcessor::textTrace);
    data(EVRMarkType::RE_IM, &VRDataMarkProcessor::dataReIm);
    text(EVRMarkType::RE_IM, &VRDataMarkProcessor::textReIm);
    data(EVRMarkType::MAG, &VRDataMarkProcessor::dataMag);
    text(EVRMarkType::MAG, &VRDataMarkProcessor::textMag);
    data(EVRMarkType::LMAG, &VRDataMarkProcessor::dataLogMag);
    text(EVRMarkType::LMAG, &VRDataMarkProcessor::textLogMag);
    data(EVRMarkType::SWR, &VRDataMarkProcessor::dataSWR);
    text(EVRMarkType::SWR, &VRDataMarkProcessor::textSWR);
    data(EVRMarkType::IMPED, &VRDataMarkProcessor::dataImpedance);
    text(EVRMarkType::IMPED, &VRDataMarkProcessor::textImpedance);
    data(EVRMarkType::ADMIT, &VRDataMarkProcessor::dataAdmittance);
    text(EVRMarkType::ADMIT, &VRDataMarkProcessor::textAdmittance);
    // LOSS and DTF_POINT get a text function only: getValues returns an empty vector for them, and
    // their texts are built from the marker position instead of values.
    text(EVRMarkType::LOSS, &VRDataMarkProcessor::textLoss);
    text(EVRMarkType::DTF_POINT, &VRDataMarkProcessor::textDTF);
    // DTF_PEAK shares DTF_POINT's text function and, like it, has no value function.
    _text_funcs.insert(quint16(EVRMarkType::DTF_PEAK), _text_funcs.value(quint16(EVRMarkType::DTF_POINT)));
    // These copies must come after the TRACE entries are inserted; value() on a missing key would
    // copy an empty std::function, which throws when called.
    for (EVRMarkType type : {EVRMarkType::MIN_VALUE, EVRMarkType::MAX_VALUE}) {
        _data_funcs.insert(quint16(type), _data_funcs.value(quint16(EVRMarkType::TRACE)));
        _text_funcs.insert(quint16(type), _text_funcs.value(quint16(EVRMarkType::TRACE)));
    }
    // Reports success even when no data scan was found.
    return true;
}

QVector<float> VRDataMarkProcessor::getValues(const ZData::TScanPoint& point, EVRMarkType type) const
{
    const auto it = _data_funcs.constFind(quint16(type));
    // An unknown type gives an empty vector rather than a call.
    return it == _data_funcs.constEnd() ? QVector<float>() : (*it)(point);
}

QVector<float> VRDataMarkProcessor::getDeltaValues(const ZData::TScanPoint& point, const ZData::TScanPoint& ref_point,
                                                   EVRMarkType type) const
{
    const auto it = _data_funcs.constFind(quint16(type));
    if (it == _data_funcs.constEnd())
        return {};
    // Both points go through the same function, so under TRACE both follow the current chart type
    // before MarkReadout subtracts them.
    return MarkReadout::deltaValues((*it)(point), (*it)(ref_point));
}

QString VRDataMarkProcessor::getText(const QVector<float>& values, const QPointF& pos, bool force_sign,
                                     EVRMarkType type) const
{
    const auto it = _text_funcs.constFind(quint16(type));
    return it == _text_funcs.constEnd() ? getNoDataText() : (*it)(values, pos, force_sign);
}

QString VRDataMarkProcessor::getNoDataText()
{
    return MarkReadout::noDataText();
}

float VRDataMarkProcessor::refResist() const
{
    // Read at every call, so a change of the data scan's effective reference resistance shows in
    // the next impedance or admittance readout.
    return _vr_ds ? _vr_ds->getEffectiveRefResist() : 50.0f;
}

EVRChartType VRDataMarkProcessor::chartType() const
{
    // 0xFFFF matches ZVRChartConfig::NO_CHART_TYPE, so without a view dataTrace and textTrace drop
    // to their default branches.
    return _chart_view ? _chart_view->getChartType() : EVRChartType(0xFFFF);
}

// ---- value functions ----

QVector<float> VRDataMarkProcessor::dataTrace(const ZData::TScanPoint& point) const
{
    // LIN_PHASE reads log-magnitude values. DTF, LOSS and the IMP_* charts get no values here,
    // because their texts use the marker position.
    switch (chartType()) {
    case EVRChartType::SMITH:
        return dataImpedance(point);
    case EVRChartType::POLAR:
        return dataReIm(point);
    case EVRChartType::LIN_PHASE:
    case EVRChartType::LOG_MAG:
        return dataLogMag(point);
    case EVRChartType::LIN_MAG:
        return dataMag(point);
    case EVRChartType::SWR:
        return dataSWR(point);
    default:
        return {};
    }
}

QVector<float> VRDataMarkProcessor::dataReIm(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesReIm(point);
}

QVector<float> VRDataMarkProcessor::dataMag(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesMag(point);
}

QVector<float> VRDataMarkProcessor::dataLogMag(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesLogMag(point);
}

QVector<float> VRDataMarkProcessor::dataSWR(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesSWR(point);
}

QVector<float> VRDataMarkProcessor::dataImpedance(const ZData::TScanPoint& point) const
{
    // Uses the reference resistance current at this call.
    return MarkReadout::valuesImpedance(point, refResist(), QStringLiteral("VRDataMarkProcessor"));
}

QVector<float> VRDataMarkProcessor::dataAdmittance(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesAdmittance(point, refResist(), QStringLiteral("VRDataMarkProcessor"));
}

// ---- text functions ----

QString VRDataMarkProcessor::textTrace(const QVector<float>& values, const QPointF& pos, bool force_sign) const
{
    // This switch covers more chart types than dataTrace does: DTF, LOSS and the three
    // impedance-part charts format the position, so they work with the empty values dataTrace
    // gives them.
    switch (chartType()) {
    case EVRChartType::SMITH:
        return textImpedance(values, pos, force_sign);
    case EVRChartType::POLAR:
        return textReIm(values, pos, force_sign);
    case EVRChartType::LIN_PHASE:
    case EVRChartType::LOG_MAG:
        return textLogMag(values, pos, force_sign);
    case EVRChartType::LIN_MAG:
        return textMag(values, pos, force_sign);
    case EVRChartType::SWR:
        return textSWR(values, pos, force_sign);
    case EVRChartType::DTF:
        return textDTF(values, pos, force_sign);
    case EVRChartType::LOSS:
        return textLoss(values, pos, force_sign);
    case EVRChartType::IMP_ABS:
    case EVRChartType::IMP_RE:
    case EVRChartType::IMP_IM:
        return textImpedancePart(values, pos, force_sign);
    default:
        return getNoDataText();
    }
}

// The value-based texts ignore the position; only loss, DTF and impedance-part texts use it.
QString VRDataMarkProcessor::textReIm(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textReIm(values, force_sign);
}

QString VRDataMarkProcessor::textMag(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textMag(values, force_sign);
}

QString VRDataMarkProcessor::textLogMag(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textLogMag(values, force_sign);
}

QString VRDataMarkProcessor::textSWR(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textSWR(values, force_sign);
}

QString VRDataMarkProcessor::textImpedance(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textImpedance(values, force_sign);
}

QString VRDataMarkProcessor::textAdmittance(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textAdmittance(values, force_sign);
}

QString VRDataMarkProcessor::textLoss(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    // DB is used when the view, its configuration or its loss object is missing. The values are
    // ignored and the position supplies the number.
    EVRLossType loss_type = EVRLossType::DB;
    if (_chart_view && _chart_view->getChartConfig() && _chart_view->getChartConfig()->getConfigLoss())
        loss_type = _chart_view->getChartConfig()->getConfigLoss()->getLossType();
    return MarkReadout::textLoss(pos, EnumPrinter::toString(loss_type), force_sign);
}

QString VRDataMarkProcessor::textDTF(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    // TIME is used when the view, its configuration or its DTF object is missing. The same domain
    // gives both the label and the unit string.
    EVRDTFDomain domain = EVRDTFDomain::TIME;
    if (_chart_view && _chart_view->getChartConfig() && _chart_view->getChartConfig()->getConfigDTF())
        domain = _chart_view->getChartConfig()->getConfigDTF()->getDomain();
    return MarkReadout::textDTF(pos, EnumPrinter::toString(domain), EnumPrinter::toUnitString(domain), force_sign);
}

QString VRDataMarkProcessor::textImpedancePart(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    // IMP_ABS, IMP_RE and IMP_IM all read the same resistance text from the marker position.
    return MarkReadout::textResistance(pos, force_sign);
}

} // namespace VR
} // namespace ZChart
