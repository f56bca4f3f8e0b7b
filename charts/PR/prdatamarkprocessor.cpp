/*
 * Builds marker readouts for PR chart views in two steps. A value function turns a scan point into
 * a vector of numbers, and a text function formats those values, or the marker's chart position,
 * into the readout string. create() binds member functions of this processor into two tables keyed
 * by marker type; before it, every lookup gives empty values or the no-data text. The TRACE
 * entries switch on the view's current chart type at each call. MIN_VALUE, MAX_VALUE and DTF_PEAK
 * reuse entries stored earlier.
 */
#include "charts/PR/prdatamarkprocessor.h"

#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/prpointmath.h"
#include "charts/PR/prservicelookup.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/common/markreadout.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace PR {

PRDataMarkProcessor::PRDataMarkProcessor(ZPRChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

PRDataMarkProcessor::~PRDataMarkProcessor() = default;

bool PRDataMarkProcessor::create()
{
    _pr_ds = findPRDataScan();
    Z_ASSERT((_pr_ds) != nullptr);
    using namespace std::placeholders;
    // Each entry binds this object, so the tables call back into the processor that built them.
    auto data = [this](EPRMarkType type, QVector<float> (PRDataMarkProcessor::*f)(const ZData::TScanPoint&) const) {
        _data_funcs.insert(quint16(type), std::bind(f, this, _1));
    };
    auto text = [this](EPRMarkType type,
                       QString (PRDataMarkProcessor::*f)(const QVector<float>&, const QPointF&, bool) const) {
        _text_funcs.insert(quint16(type), std::bind(f, this, _1, _2, _3));
    };
    data(EPRMarkType::TRACE, &PRDataMarkProcessor::dataTrace);
    text(EPRMarkType::TRACE, &PRDataMarkProcessor::textTrace);
    data(EPRMarkType::RE_IM, &PRDataMarkProcessor::dataReIm);
    text(EPRMarkType::RE_IM, &PRDataMarkProcessor::textReIm);
    data(EPRMarkType::MAG, &PRDataMarkProcessor::dataMag);
    text(EPRMarkType::MAG, &PRDataMarkProcessor::textMag);
    data(EPRMarkType::LMAG, &PRDataMarkProcessor::dataLogMag);
    text(EPRMarkType::LMAG, &PRDataMarkProcessor::textLogMag);
    data(EPRMarkType::SWR, &PRDataMarkProcessor::dataSWR);
    text(EPRMarkType::SWR, &PRDataMarkProcessor::textSWR);
    data(EPRMarkType::IMPED, &PRDataMarkProcessor::dataImpedance);
    text(EPRMarkType::IMPED, &PRDataMarkProcessor::textImpedance);
    data(EPRMarkType::ADMIT, &PRDataMarkProcessor::dataAdmittance);
    text(EPRMarkType::ADMIT, &PRDataMarkProcessor::textAdmittance);
    // LOSS and DTF_POINT get a text function but no value function, so getValues and
    // getDeltaValues return an empty vector for them; their text is built from the position alone.
    text(EPRMarkType::LOSS, &PRDataMarkProcessor::textLoss);
    text(EPRMarkType::DTF_POINT, &PRDataMarkProcessor::textDTF);
    // This must follow the DTF_POINT line: value() copies what is in the table at that moment, and
    // before that insert it would copy an empty function.
    _text_funcs.insert(quint16(EPRMarkType::DTF_PEAK), _text_funcs.value(quint16(EPRMarkType::DTF_POINT)));
    // MIN_VALUE and MAX_VALUE read and print exactly as TRACE does, so they also follow the chart
    // type; they are copied only after the TRACE entries exist, for the same ordering reason.
    for (EPRMarkType type : {EPRMarkType::MIN_VALUE, EPRMarkType::MAX_VALUE}) {
        _data_funcs.insert(quint16(type), _data_funcs.value(quint16(EPRMarkType::TRACE)));
        _text_funcs.insert(quint16(type), _text_funcs.value(quint16(EPRMarkType::TRACE)));
    }
    return true;
}

QVector<float> PRDataMarkProcessor::getValues(const ZData::TScanPoint& point, EPRMarkType type) const
{
    const auto it = _data_funcs.constFind(quint16(type));
    return it == _data_funcs.constEnd() ? QVector<float>() : (*it)(point);
}

QVector<float> PRDataMarkProcessor::getDeltaValues(const ZData::TScanPoint& point, const ZData::TScanPoint& ref_point,
                                                   EPRMarkType type) const
{
    const auto it = _data_funcs.constFind(quint16(type));
    if (it == _data_funcs.constEnd())
        return {};
    // Both points go through the same value function, so the marker and the reference are in the
    // same units when they are combined.
    return MarkReadout::deltaValues((*it)(point), (*it)(ref_point));
}

QString PRDataMarkProcessor::getText(const QVector<float>& values, const QPointF& pos, bool force_sign,
                                     EPRMarkType type) const
{
    const auto it = _text_funcs.constFind(quint16(type));
    // A marker type without a text function shows the no-data text.
    return it == _text_funcs.constEnd() ? getNoDataText() : (*it)(values, pos, force_sign);
}

QString PRDataMarkProcessor::getNoDataText()
{
    return MarkReadout::noDataText();
}

EPRChartType PRDataMarkProcessor::chartType() const
{
    // With no view the type is the all-ones value, which matches no case, so TRACE yields empty
    // values and the no-data text.
    return _chart_view ? _chart_view->getChartType() : EPRChartType(0xFFFF);
}

// ---- value functions ----

QVector<float> PRDataMarkProcessor::dataTrace(const ZData::TScanPoint& point) const
{
    // UNWRAP_PHASE reads log magnitude here, but textTrace prints its phase from the position, so
    // these values go unused. DTF, LOSS, GROUP_DELAY and the IMP_ types get no values at all.
    switch (chartType()) {
    case EPRChartType::SMITH:
        return dataImpedance(point);
    case EPRChartType::POLAR:
        return dataReIm(point);
    case EPRChartType::PHASE:
    case EPRChartType::LOG_MAG:
    case EPRChartType::UNWRAP_PHASE:
        return dataLogMag(point);
    case EPRChartType::LIN_MAG:
        return dataMag(point);
    case EPRChartType::SWR:
        return dataSWR(point);
    default:
        return {};
    }
}

QVector<float> PRDataMarkProcessor::dataReIm(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesReIm(point);
}

QVector<float> PRDataMarkProcessor::dataMag(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesMag(point);
}

QVector<float> PRDataMarkProcessor::dataLogMag(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesLogMag(point);
}

QVector<float> PRDataMarkProcessor::dataSWR(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesSWR(point);
}

QVector<float> PRDataMarkProcessor::dataImpedance(const ZData::TScanPoint& point) const
{
    // The reference resistance is read on each call, so a change of the data scan's effective
    // value shows in the next readout; without a data scan it is 50 ohm.
    return MarkReadout::valuesImpedance(point, effectiveRefResist(_pr_ds), QStringLiteral("PRDataMarkProcessor"));
}

QVector<float> PRDataMarkProcessor::dataAdmittance(const ZData::TScanPoint& point) const
{
    return MarkReadout::valuesAdmittance(point, effectiveRefResist(_pr_ds), QStringLiteral("PRDataMarkProcessor"));
}

// ---- text functions ----

QString PRDataMarkProcessor::textTrace(const QVector<float>& values, const QPointF& pos, bool force_sign) const
{
    // Unlike dataTrace, this covers every chart type. DTF, LOSS, UNWRAP_PHASE, GROUP_DELAY and the
    // three IMP_ types print from pos, so they show a readout even though dataTrace gives them no
    // values. PHASE prints log magnitude, like LOG_MAG.
    switch (chartType()) {
    case EPRChartType::SMITH:
        return textImpedance(values, pos, force_sign);
    case EPRChartType::POLAR:
        return textReIm(values, pos, force_sign);
    case EPRChartType::PHASE:
    case EPRChartType::LOG_MAG:
        return textLogMag(values, pos, force_sign);
    case EPRChartType::LIN_MAG:
        return textMag(values, pos, force_sign);
    case EPRChartType::SWR:
        return textSWR(values, pos, force_sign);
    case EPRChartType::DTF:
        return textDTF(values, pos, force_sign);
    case EPRChartType::LOSS:
        return textLoss(values, pos, force_sign);
    case EPRChartType::UNWRAP_PHASE:
        return textUnwrapPhase(values, pos, force_sign);
    case EPRChartType::GROUP_DELAY:
        return textGroupDelay(values, pos, force_sign);
    case EPRChartType::IMP_ABS:
    case EPRChartType::IMP_RE:
    case EPRChartType::IMP_IM:
        return textImpedancePart(values, pos, force_sign);
    default:
        return getNoDataText();
    }
}

QString PRDataMarkProcessor::textReIm(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textReIm(values, force_sign);
}

QString PRDataMarkProcessor::textMag(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textMag(values, force_sign);
}

QString PRDataMarkProcessor::textLogMag(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textLogMag(values, force_sign);
}

QString PRDataMarkProcessor::textSWR(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textSWR(values, force_sign);
}

QString PRDataMarkProcessor::textImpedance(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textImpedance(values, force_sign);
}

QString PRDataMarkProcessor::textAdmittance(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    return MarkReadout::textAdmittance(values, force_sign);
}

QString PRDataMarkProcessor::textLoss(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    EPRLossType loss_type = EPRLossType::DB;
    // The loss type is read from the view's configuration on each call; it falls back to DB when
    // the view, its configuration or the loss configuration is absent.
    if (_chart_view && _chart_view->getChartConfig() && _chart_view->getChartConfig()->getConfigLoss())
        loss_type = _chart_view->getChartConfig()->getConfigLoss()->getLossType();
    return MarkReadout::textLoss(pos, EnumPrinter::toString(loss_type), force_sign);
}

QString PRDataMarkProcessor::textDTF(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    EPRDTFDomain domain = EPRDTFDomain::TIME;
    // The domain falls back to TIME in the same way. Its name and its unit string are both passed,
    // so the readout's label and unit follow the domain.
    if (_chart_view && _chart_view->getChartConfig() && _chart_view->getChartConfig()->getConfigDTF())
        domain = _chart_view->getChartConfig()->getConfigDTF()->getDomain();
    return MarkReadout::textDTF(pos, EnumPrinter::toString(domain), EnumPrinter::toUnitString(domain), force_sign);
}

QString PRDataMarkProcessor::textUnwrapPhase(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    return MarkReadout::textPhase(pos, force_sign);
}

QString PRDataMarkProcessor::textGroupDelay(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    return MarkReadout::textGroupDelay(pos, force_sign);
}

QString PRDataMarkProcessor::textImpedancePart(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    // All three impedance-part charts print the position through the same resistance readout,
    // whichever part is drawn.
    return MarkReadout::textResistance(pos, force_sign);
}

} // namespace PR
} // namespace ZChart
