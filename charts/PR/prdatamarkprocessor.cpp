#include "charts/PR/prdatamarkprocessor.h"

#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/config/prconfigloss.h"
#include "charts/PR/prchartenumprinter.h"
#include "charts/PR/prpointmath.h"
#include "charts/PR/prservicelookup.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "core/common/zassert.h"
#include "core/managers/translateregistry.h"

#include <QDebug>

#include <cmath>
#include <complex>
#include <limits>

namespace ZChart {
namespace PR {

namespace {

using Registry = ZCore::LM::TranslateRegistry;

const Registry& texts()
{
    return Registry::instance();
}

// A value point this far left marks a missing point.
constexpr double MISSING_X = -1e9;

bool isMissing(const QPointF& pos)
{
    return pos.x() <= MISSING_X;
}

} // namespace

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
    text(EPRMarkType::LOSS, &PRDataMarkProcessor::textLoss);
    text(EPRMarkType::DTF_POINT, &PRDataMarkProcessor::textDTF);
    _text_funcs.insert(quint16(EPRMarkType::DTF_PEAK), _text_funcs.value(quint16(EPRMarkType::DTF_POINT)));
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
    const QVector<float> own = (*it)(point);
    const QVector<float> ref = (*it)(ref_point);
    QVector<float> delta = own;
    for (int i = 0; i < own.size(); ++i)
        delta[i] = own[i] - (i < ref.size() ? ref[i] : 0.0f);
    // Impedance and admittance carry the frequency third: the equivalent element is that of the
    // mark's own frequency, a difference of frequencies would mean nothing there.
    if (own.size() == 3)
        delta[2] = own[2];
    return delta;
}

QString PRDataMarkProcessor::getText(const QVector<float>& values, const QPointF& pos, bool force_sign,
                                     EPRMarkType type) const
{
    const auto it = _text_funcs.constFind(quint16(type));
    return it == _text_funcs.constEnd() ? getNoDataText() : (*it)(values, pos, force_sign);
}

QString PRDataMarkProcessor::getNoDataText()
{
    return texts().mark_no_data;
}

QString PRDataMarkProcessor::formatValue(double value, int decimals, bool force_sign)
{
    if (force_sign) {
        const QByteArray format = "%+." + QByteArray::number(decimals) + "f";
        return QString::asprintf(format.constData(), value);
    }
    return QString::number(value, 'f', decimals);
}

QString PRDataMarkProcessor::makeTextLine(const QString& label, const QString& value_text, const QString& unit)
{
    QString unit_text;
    if (!unit.isEmpty())
        unit_text = unit == texts().units.degree ? unit : QLatin1Char(' ') + unit;
    const int width = 20 - (value_text.size() + unit_text.size());
    return label.leftJustified(width, QLatin1Char(' ')) + value_text + unit_text;
}

QString PRDataMarkProcessor::makeLine(const QString& label, double value, int decimals, const QString& unit,
                                      bool force_sign)
{
    return makeTextLine(label, formatValue(value, decimals, force_sign), unit);
}

EPRChartType PRDataMarkProcessor::chartType() const
{
    return _chart_view ? _chart_view->getChartType() : EPRChartType(0xFFFF);
}

// ---- value functions ----

QVector<float> PRDataMarkProcessor::dataTrace(const ZData::TScanPoint& point) const
{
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
    return {point.value.real() * 1000.0f, point.value.imag() * 1000.0f};
}

QVector<float> PRDataMarkProcessor::dataMag(const ZData::TScanPoint& point) const
{
    return {std::abs(point.value), std::arg(point.value) * PointMath::RAD_TO_DEG};
}

QVector<float> PRDataMarkProcessor::dataLogMag(const ZData::TScanPoint& point) const
{
    const float mag = std::abs(point.value);
    return {float(20.0 * std::log10(double(mag))), std::arg(point.value) * PointMath::RAD_TO_DEG};
}

QVector<float> PRDataMarkProcessor::dataSWR(const ZData::TScanPoint& point) const
{
    const float mag = std::abs(point.value);
    // A reflection of 1 or more has no finite standing-wave ratio (never a negative one).
    if (!(mag < 1.0f))
        return {std::numeric_limits<float>::infinity()};
    return {(1.0f + mag) / (1.0f - mag)};
}

bool PRDataMarkProcessor::checkedImpedance(const ZData::TScanPoint& point, const char* caller, float& re,
                                           float& im) const
{
    const float r0 = effectiveRefResist(_pr_ds);
    std::complex<float> gamma = point.value;
    if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag()) || !std::isfinite(r0)) {
        qWarning().noquote() << QStringLiteral("PRDataMarkProcessor: %1: invalid input, returning zeros")
                                    .arg(QLatin1String(caller));
        return false;
    }
    std::complex<float> d = 1.0f - gamma;
    const float mag = std::abs(gamma);
    if (std::abs(d) < 1e-6f && mag > 0.999999f) {
        qWarning().noquote() << QStringLiteral("PRDataMarkProcessor: %1: |S| is near 1 (%2), clamping to avoid overflow")
                                    .arg(QLatin1String(caller))
                                    .arg(double(mag));
        gamma = std::complex<float>(gamma.real() / mag * 0.999999f, gamma.imag() / mag * 0.999999f);
        d = 1.0f - gamma;
    }
    const std::complex<float> z = r0 * (1.0f + gamma) / d;
    re = z.real();
    im = z.imag();
    return true;
}

QVector<float> PRDataMarkProcessor::dataImpedance(const ZData::TScanPoint& point) const
{
    const float f = float(point.frequency_hz);
    float re = 0.0f;
    float im = 0.0f;
    if (!checkedImpedance(point, "dataImpedance", re, im))
        return {0.0f, 0.0f, f};
    if (!std::isfinite(re) || !std::isfinite(im)) {
        qWarning().noquote() << "PRDataMarkProcessor: dataImpedance: computed impedance is non-finite, returning zeros";
        return {0.0f, 0.0f, f};
    }
    return {re, im, f};
}

QVector<float> PRDataMarkProcessor::dataAdmittance(const ZData::TScanPoint& point) const
{
    const float f = float(point.frequency_hz);
    float re = 0.0f;
    float im = 0.0f;
    if (!checkedImpedance(point, "dataAdmittance", re, im))
        return {0.0f, 0.0f, f};
    const std::complex<float> y = 1.0f / std::complex<float>(re, im);
    if (!std::isfinite(y.real()) || !std::isfinite(y.imag())) {
        qWarning().noquote() << "PRDataMarkProcessor: dataAdmittance: computed admittance is non-finite, returning zeros";
        return {0.0f, 0.0f, f};
    }
    return {y.real(), y.imag(), f};
}

// ---- text functions ----

QString PRDataMarkProcessor::textTrace(const QVector<float>& values, const QPointF& pos, bool force_sign) const
{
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
    if (values.size() < 2)
        return getNoDataText();
    const auto& m = texts().marks;
    return makeLine(m.complex_real, values[0], 2, QString(), force_sign) + QLatin1Char('\n')
           + makeLine(m.complex_imag, values[1], 2, QString(), force_sign);
}

QString PRDataMarkProcessor::textMag(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    if (values.size() < 2)
        return getNoDataText();
    const auto& m = texts().marks;
    return makeLine(m.mag, values[0], 2, QString(), force_sign) + QLatin1Char('\n')
           + makeLine(m.ph, values[1], 2, texts().units.degree, force_sign);
}

QString PRDataMarkProcessor::textLogMag(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    if (values.size() < 2)
        return getNoDataText();
    const auto& m = texts().marks;
    return makeLine(m.lmag, values[0], 2, texts().units.decibel, force_sign) + QLatin1Char('\n')
           + makeLine(m.ph, values[1], 2, texts().units.degree, force_sign);
}

QString PRDataMarkProcessor::textSWR(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    if (values.isEmpty())
        return getNoDataText();
    return makeLine(texts().marks.swr, values[0], 2, QString(), force_sign);
}

namespace {

// The whole number of hertz of a readout's frequency value; 0 for anything not positive and finite.
double wholeHertz(float f)
{
    return std::isfinite(f) && f > 0.0f ? std::trunc(double(f)) : 0.0;
}

} // namespace

QString PRDataMarkProcessor::inductanceLine(float nano_henry, bool force_sign)
{
    const auto& r = texts();
    if (!std::isfinite(nano_henry))
        return makeTextLine(r.marks.ind_l, r.mark_inf, QString());
    if (nano_henry < 1000.0f)
        return makeLine(r.marks.ind_l, nano_henry, 2, r.derived_units.nano_henry, force_sign);
    return makeLine(r.marks.ind_l, nano_henry / 1000.0f, 2, r.derived_units.micro_henry, force_sign);
}

QString PRDataMarkProcessor::capacitanceLine(float pico_farad, bool force_sign)
{
    const auto& r = texts();
    if (!std::isfinite(pico_farad))
        return makeTextLine(r.marks.cap_c, r.mark_inf, QString());
    if (pico_farad < 1000.0f)
        return makeLine(r.marks.cap_c, pico_farad, 2, r.derived_units.pico_farad, force_sign);
    return makeLine(r.marks.cap_c, pico_farad / 1000.0f, 2, r.derived_units.nano_farad, force_sign);
}

QString PRDataMarkProcessor::textImpedance(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    if (values.size() < 3)
        return getNoDataText();
    const auto& r = texts();
    const float x = values[1];
    const double f = wholeHertz(values[2]);
    QString element;
    // A reactance of zero (either sign) has no finite equivalent capacitance: "C: Inf.".
    if (x > 0.0f) {
        const float den = float(f * PointMath::TWO_PI);
        element = inductanceLine((x * 1e9f) / den, force_sign);
    } else {
        const float den = float(f * (double(-2.0f * x) * PointMath::PI));
        element = capacitanceLine(x == 0.0f ? std::numeric_limits<float>::infinity() : 1e12f / den, force_sign);
    }
    return makeLine(r.marks.imp_r, values[0], 2, r.units.ohm, force_sign) + QLatin1Char('\n')
           + makeLine(r.marks.imp_x, x, 2, r.units.ohm, force_sign) + QLatin1Char('\n') + element;
}

QString PRDataMarkProcessor::textAdmittance(const QVector<float>& values, const QPointF&, bool force_sign) const
{
    if (values.size() < 3)
        return getNoDataText();
    const auto& r = texts();
    const float b = values[1];
    const double f = wholeHertz(values[2]);
    QString element;
    // A susceptance of zero (either sign) has no finite equivalent inductance: "L: Inf.".
    if (b > 0.0f) {
        const float den = float(f * PointMath::TWO_PI);
        element = capacitanceLine((b * 1e12f) / den, force_sign);
    } else {
        const float den = float(f * (double(-2.0f * b) * PointMath::PI));
        element = inductanceLine(b == 0.0f ? std::numeric_limits<float>::infinity() : 1e9f / den, force_sign);
    }
    return makeLine(r.marks.adm_g, 1000.0 * double(values[0]), 2, r.derived_units.milli_siemens, force_sign)
           + QLatin1Char('\n')
           + makeLine(r.marks.adm_b, 1000.0 * double(values[1]), 2, r.derived_units.milli_siemens, force_sign)
           + QLatin1Char('\n') + element;
}

QString PRDataMarkProcessor::textLoss(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    if (isMissing(pos))
        return getNoDataText();
    EPRLossType loss_type = EPRLossType::DB;
    if (_chart_view && _chart_view->getChartConfig() && _chart_view->getChartConfig()->getConfigLoss())
        loss_type = _chart_view->getChartConfig()->getConfigLoss()->getLossType();
    return makeLine(texts().marks.loss, pos.y(), 3, EnumPrinter::toString(loss_type), force_sign);
}

QString PRDataMarkProcessor::textDTF(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    if (isMissing(pos))
        return getNoDataText();
    EPRDTFDomain domain = EPRDTFDomain::TIME;
    if (_chart_view && _chart_view->getChartConfig() && _chart_view->getChartConfig()->getConfigDTF())
        domain = _chart_view->getChartConfig()->getConfigDTF()->getDomain();
    return makeLine(EnumPrinter::toString(domain) + QLatin1Char(':'), pos.x(), 2, EnumPrinter::toUnitString(domain),
                    force_sign)
           + QLatin1Char('\n') + makeLine(texts().marks.lmag, pos.y(), 2, texts().units.decibel, force_sign);
}

QString PRDataMarkProcessor::textUnwrapPhase(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    if (isMissing(pos))
        return getNoDataText();
    return makeLine(texts().marks.ph, pos.y(), 2, texts().units.degree, force_sign);
}

QString PRDataMarkProcessor::textGroupDelay(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    if (isMissing(pos))
        return getNoDataText();
    return makeLine(texts().marks.group_delay, pos.y(), 2, texts().derived_units.nano_second, force_sign);
}

QString PRDataMarkProcessor::textImpedancePart(const QVector<float>&, const QPointF& pos, bool force_sign) const
{
    return makeLine(texts().marks.resistance_short, pos.y(), 2, texts().units.ohm, force_sign);
}

} // namespace PR
} // namespace ZChart
