#pragma once

// ZChart::Abstract::TMarkProcess — turns the position of a mark of a vector chart view into its
// readout texts through the view's mark value processor (the traits' DataProcessor), and keeps the
// mark's offset from the reference mark. Two kinds over each class's base (the traits' Process, which
// derives from TMarkProcess): TMarkProcessFreq (frequency charts: the measured point under the mark;
// the title line holds the label and the position in MHz, a signed difference for a delta mark) and
// TMarkProcessDTF (the DTF chart: the chart point; the title line is the label alone). Stateless,
// like every mark strategy.
//
// Besides the mark's traits these use isValidPoint and point (tmarkmove.h) and
// CHART_POINT_WITHOUT_DATA: whether a mark whose point is not measured yet still reads the readouts
// taken from the chart point (true), or reads the no-data text whatever its readout (false).
// Definitions: tmarkprocess_impl.h, instantiated once in each class's source files.

#include <QString>

namespace ZChart {
namespace Abstract {

template <typename T>
class TMarkProcess
{
public:
    using Derived = typename T::Derived;
    using View = typename T::View;
    using State = typename T::State;
    using DataProcessor = typename T::DataProcessor;

    explicit TMarkProcess(Derived* target_mark);
    virtual ~TMarkProcess();
    TMarkProcess(const TMarkProcess&) = delete;
    TMarkProcess& operator=(const TMarkProcess&) = delete;

    virtual void updateDelta() = 0;
    // The readout of the mark's own point.
    virtual QString getText() const = 0;
    // The readout relative to the reference mark; the no-data text without one.
    virtual QString getDeltaText() const = 0;
    // The mark's whole block in the marks table: "<title line>\n<readout>\n\n".
    virtual QString getTitle() const = 0;

protected:
    State* state() const;
    // The readout the title shows: the delta readout for a DELTA mark, the own readout otherwise.
    QString readoutForTitle() const;

    View* _chart_view = nullptr;
    Derived* _target_mark = nullptr;
    DataProcessor* _mark_processor = nullptr;
};

template <typename T>
class TMarkProcessFreq : public T::Process
{
public:
    using Derived = typename T::Derived;

    explicit TMarkProcessFreq(Derived* target_mark) : T::Process(target_mark) {}

    // With a reference mark and a measured own point: own frequency minus the reference's, in MHz.
    void updateDelta() override;
    QString getText() const override;
    QString getDeltaText() const override;
    QString getTitle() const override;

private:
    // The mark's own measured point is there.
    bool hasValidPoint(const Derived* mark) const;
};

template <typename T>
class TMarkProcessDTF : public T::Process
{
public:
    using Derived = typename T::Derived;

    explicit TMarkProcessDTF(Derived* target_mark) : T::Process(target_mark) {}

    void updateDelta() override;
    QString getText() const override;
    QString getDeltaText() const override;
    QString getTitle() const override;
};

} // namespace Abstract
} // namespace ZChart
