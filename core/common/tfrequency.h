#pragma once

#include <QtGlobal>

namespace ZCommon {

// A frequency, always held in hertz. Units appear only when a value is built or read out.
class TFrequency
{
public:
    TFrequency() = default;
    // value × multiplier Hz (1000000 for a value in MHz, 1000000000 for GHz).
    TFrequency(quint64 multiplier, double value);

    static TFrequency fromHz(double hz);
    static TFrequency zero();

    TFrequency(const TFrequency&) = default;
    TFrequency(TFrequency&&) = default;
    TFrequency& operator=(const TFrequency&) = default;
    TFrequency& operator=(TFrequency&&) = default;

    double toHz() const { return _hz; }
    double toKHz() const { return _hz / 1000.0; }
    double toMHz() const { return _hz / 1000000.0; }
    double toGHz() const { return _hz / 1000000000.0; }
    // Whole hertz, truncated toward zero; 0 for values that do not fit.
    quint64 toWholeHz() const;

    bool operator==(const TFrequency& other) const { return _hz == other._hz; }
    bool operator!=(const TFrequency& other) const { return !(_hz == other._hz); }
    bool operator<(const TFrequency& other) const { return _hz < other._hz; }
    bool operator>(const TFrequency& other) const { return _hz > other._hz; }
    bool operator<=(const TFrequency& other) const { return !(*this > other); }
    bool operator>=(const TFrequency& other) const { return !(*this < other); }

    TFrequency operator+(const TFrequency& other) const { return fromHz(_hz + other._hz); }
    TFrequency operator-(const TFrequency& other) const { return fromHz(_hz - other._hz); }
    TFrequency& operator+=(const TFrequency& other) { _hz += other._hz; return *this; }
    TFrequency& operator-=(const TFrequency& other) { _hz -= other._hz; return *this; }
    TFrequency half() const { return fromHz(_hz / 2.0); }

private:
    double _hz = 0.0;
};

} // namespace ZCommon
