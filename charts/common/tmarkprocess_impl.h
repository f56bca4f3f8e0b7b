/*
 * Builds mark readouts by handing the view's mark processor either the measured point under the
 * mark (frequency kind) or an empty value list (DTF kind) together with the chart point. It also
 * keeps the record's delta as the mark's own value minus the reference's. getTitle joins a title
 * line with readoutForTitle, which picks getDeltaText for a DELTA mark and getText otherwise, so
 * the title always follows the current modifier. The frequency kind checks that a point has been
 * measured before reading it through T::point.
 */
#pragma once

// The member definitions of the mark process strategies (tmarkprocess.h). Included only by the
// source files of a class's process strategies, which instantiate them explicitly.

#include "charts/common/markreadout.h"
#include "charts/common/tmarkprocess.h"
#include "core/common/modules/zstring.h"
#include "core/common/zassert.h"
#include "core/managers/translateregistry.h"

#include <QPointF>
#include <QVector>

namespace ZChart {
namespace Abstract {

template <typename T>
TMarkProcess<T>::TMarkProcess(Derived* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = _target_mark ? qobject_cast<View*>(_target_mark->parent()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
    // The processor is fetched once here. Each readout falls back to the no-data text when it is
    // null.
    _mark_processor = _chart_view ? _chart_view->getDataMarkProcessor() : nullptr;
    Z_ASSERT((_mark_processor) != nullptr);
}

template <typename T>
TMarkProcess<T>::~TMarkProcess() = default;

template <typename T>
typename TMarkProcess<T>::State* TMarkProcess<T>::state() const
{
    return _target_mark->getState();
}

template <typename T>
QString TMarkProcess<T>::readoutForTitle() const
{
    using ModType = decltype(state()->getModType());
    return state()->getModType() == ModType::DELTA ? getDeltaText() : getText();
}

// ---- frequency charts

template <typename T>
bool TMarkProcessFreq<T>::hasValidPoint(const Derived* mark) const
{
    const auto* source = mark->getSourceStrategy();
    // Takes any mark, so getDeltaText can check the reference's point against the reference's own
    // source and frequency index.
    return source && T::isValidPoint(source, this->_chart_view, mark->getState()->getFreqIdx());
}

template <typename T>
void TMarkProcessFreq<T>::updateDelta()
{
    const Derived* ref = this->state()->getRefMark();
    // Without a measured own point, the stored delta is kept, for example one set through setDelta
    // before the first sweep. The reference's point is not checked; only its frequency is read.
    if (!ref || !this->_chart_view || !hasValidPoint(this->_target_mark))
        return;
    // For example, the mark at 1025.3 MHz and the reference at 1000 MHz give a delta of 25.3.
    this->state()->setFreqDelta(this->state()->getFreq().toMHz() - ref->getState()->getFreq().toMHz());
}

template <typename T>
QString TMarkProcessFreq<T>::getText() const
{
    if (!this->_mark_processor || !this->_chart_view)
        return MarkReadout::noDataText();
    const Derived* mark = this->_target_mark;
    const bool valid = hasValidPoint(mark);
    if (!valid && !T::CHART_POINT_WITHOUT_DATA)
        return MarkReadout::noDataText();
    // A point not measured yet gives no values: the value readouts say "no data", the readouts of
    // the chart point (loss, impedance charts) still read it.
    const auto type = this->state()->getType();
    const QVector<float> values =
        valid ? this->_mark_processor->getValues(T::point(mark->getSourceStrategy(), this->_chart_view,
                                                          this->state()->getFreqIdx()),
                                                 type)
              : QVector<float>();
    return this->_mark_processor->getText(values, this->state()->getValuePoint(), false, type);
}

template <typename T>
QString TMarkProcessFreq<T>::getDeltaText() const
{
    const Derived* ref = this->state()->getRefMark();
    if (!this->_mark_processor || !this->_chart_view || !ref)
        return MarkReadout::noDataText();
    const Derived* mark = this->_target_mark;
    // Both points must be measured; if either is missing, the delta readout gets no values.
    const bool valid = hasValidPoint(mark) && hasValidPoint(ref);
    if (!valid && !T::CHART_POINT_WITHOUT_DATA)
        return MarkReadout::noDataText();
    const auto type = this->state()->getType();
    const QVector<float> values =
        valid ? this->_mark_processor->getDeltaValues(
                    T::point(mark->getSourceStrategy(), this->_chart_view, this->state()->getFreqIdx()),
                    T::point(ref->getSourceStrategy(), this->_chart_view, ref->getState()->getFreqIdx()), type)
              : QVector<float>();
    // The chart-point difference is own minus reference. For example, (1025, −3) minus (1000, −5)
    // gives (25, 2); the true flag marks the text as a delta.
    return this->_mark_processor->getText(values, this->state()->getValuePoint() - ref->getState()->getValuePoint(),
                                          true, type);
}

template <typename T>
QString TMarkProcessFreq<T>::getTitle() const
{
    using ModType = decltype(this->state()->getModType());
    const int decimals = this->state()->getDecimals();
    // A DELTA mark shows the stored frequency delta through formatDouble with the true flag; any
    // other mark shows the frequency. Both use the record's decimals.
    const QString value = this->state()->getModType() == ModType::DELTA
                              ? Utility::ZString::formatDouble(this->state()->getFreqDelta(), 'f', decimals, true)
                              : QString::number(this->state()->getFreq().toMHz(), 'f', decimals);
    const QString unit = QLatin1Char(' ') + ZCore::LM::TranslateRegistry::instance().derived_units.mega_hertz;
    const QString line =
        Utility::ZString::leftJustifiedWithTail(this->_target_mark->getLabel(), value, unit, QLatin1Char(' '), 20);
    return QStringLiteral("%1\n%2\n\n").arg(line, this->readoutForTitle());
}

// ---- the DTF chart

template <typename T>
void TMarkProcessDTF<T>::updateDelta()
{
    const Derived* ref = this->state()->getRefMark();
    // Unlike the frequency kind, the DTF delta is refreshed whenever a reference exists, with no
    // check of either point.
    if (ref)
        this->state()->setDtfDelta(this->state()->getDtf() - ref->getState()->getDtf());
}

template <typename T>
QString TMarkProcessDTF<T>::getText() const
{
    if (!this->_mark_processor)
        return MarkReadout::noDataText();
    // The DTF readout never has measured values: only the chart point reaches the processor.
    return this->_mark_processor->getText(QVector<float>(), this->state()->getValuePoint(), false,
                                          this->state()->getType());
}

template <typename T>
QString TMarkProcessDTF<T>::getDeltaText() const
{
    const Derived* ref = this->state()->getRefMark();
    if (!this->_mark_processor || !ref)
        return MarkReadout::noDataText();
    return this->_mark_processor->getText(QVector<float>(),
                                          this->state()->getValuePoint() - ref->getState()->getValuePoint(), true,
                                          this->state()->getType());
}

template <typename T>
QString TMarkProcessDTF<T>::getTitle() const
{
    // The title line carries no position value; the DTF position shows only through the readout.
    return QStringLiteral("%1\n%2\n\n").arg(this->_target_mark->getLabel(), this->readoutForTitle());
}

} // namespace Abstract
} // namespace ZChart
