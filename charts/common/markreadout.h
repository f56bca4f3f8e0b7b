#pragma once

// ZChart::MarkReadout — the readout arithmetic and texts of the marks of the vector chart views
// (PR, VR): the value vector of one measured point per kind of readout (Re/Im, magnitude, log
// magnitude, SWR, impedance, admittance), delta vectors, and the readout lines. Free of any view or
// service: the class's mark value processor (PRDataMarkProcessor, VRDataMarkProcessor) keeps its
// tables keyed by its own mark enumeration, reads the chart type, configuration and reference
// resistance, and calls these.
//
// A line is 20 characters: the label padded with blanks, then the value (2 decimals, 3 for loss; a
// forced sign in delta readouts) and the unit. Texts come from the translation registry at each
// call, so readouts follow the language. A reflection of 1 or more has an infinite SWR; an
// equivalent inductance or capacitance that is not finite reads the infinity text.

#include "core/common/tscanpoint.h"

#include <QPointF>
#include <QString>
#include <QVector>

namespace ZChart {
namespace MarkReadout {

// A chart point this far left marks a missing point.
constexpr double MISSING_X = -1e9;
inline bool isMissing(const QPointF& pos)
{
    return pos.x() <= MISSING_X;
}

QString noDataText();
QString formatValue(double value, int decimals, bool force_sign);
// Label padded so that label, value and unit fill 20 characters (the degree sign without a blank).
QString makeTextLine(const QString& label, const QString& value_text, const QString& unit);
QString makeLine(const QString& label, double value, int decimals, const QString& unit, bool force_sign);

// ---- value vectors of one point
QVector<float> valuesReIm(const ZData::TScanPoint& point);
QVector<float> valuesMag(const ZData::TScanPoint& point);
QVector<float> valuesLogMag(const ZData::TScanPoint& point);
QVector<float> valuesSWR(const ZData::TScanPoint& point);
// R, X, f of Z = r0 (1 + Γ) / (1 − Γ). Γ near 1 is clamped (with a warning); an invalid input or a
// non-finite result gives zeros (with a warning). `owner` prefixes the warnings.
QVector<float> valuesImpedance(const ZData::TScanPoint& point, float r0, const QString& owner);
// G, B, f of Y = 1 / Z, with the same input check.
QVector<float> valuesAdmittance(const ZData::TScanPoint& point, float r0, const QString& owner);
// own − ref element by element; a third element (the frequency of an impedance or admittance
// readout) stays the mark's own: the equivalent element is that of its own frequency.
QVector<float> deltaValues(const QVector<float>& own, const QVector<float>& ref);

// ---- texts (the no-data text when the values are short or the chart point is missing)
QString textReIm(const QVector<float>& values, bool force_sign);
QString textMag(const QVector<float>& values, bool force_sign);
QString textLogMag(const QVector<float>& values, bool force_sign);
QString textSWR(const QVector<float>& values, bool force_sign);
QString textImpedance(const QVector<float>& values, bool force_sign);
QString textAdmittance(const QVector<float>& values, bool force_sign);
QString inductanceLine(float nano_henry, bool force_sign);
QString capacitanceLine(float pico_farad, bool force_sign);
// From the chart point: loss (3 decimals, the loss unit's text), DTF (position line labelled by the
// domain, then log magnitude), one phase line, one group-delay line, one chart-resistance line.
QString textLoss(const QPointF& pos, const QString& loss_unit, bool force_sign);
QString textDTF(const QPointF& pos, const QString& domain_label, const QString& domain_unit, bool force_sign);
QString textPhase(const QPointF& pos, bool force_sign);
QString textGroupDelay(const QPointF& pos, bool force_sign);
QString textResistance(const QPointF& pos, bool force_sign);

} // namespace MarkReadout
} // namespace ZChart
