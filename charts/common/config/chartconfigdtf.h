#pragma once

// The "DTF" settings: the window of the distance-to-fault chart (start, stop, centre, span), the
// domain it is given and read in (0: time in ns, 1: distance in metres), the cable's velocity factor,
// and two limits that follow from the sweep: the largest time the sweep resolves,
// tmax = (N - 1) / (2 * span), i.e. 1 / (2 * step), rounded down to 0.01 ns, and the narrowest window,
// smin = tmax / 8 rounded up to 0.01 ns. The window is held in nanoseconds; after every setter,
// restore or reset
//   0 <= start <= tmax - smin,  smin <= stop <= tmax,  span = stop - start >= smin,
//   centre = start + span / 2.
// Metres and nanoseconds convert as d = t * vf * 299792458 / 1e9.
//
// The class knows no sweep of its own: updateLimits() asks the sweep reader (span in Hz, point count)
// that the chart class installs (PR: the PR data scan's range or a bound one; VR: the VR data scan's
// current range). Only updateLimits() reads the sweep; the view resets the window when it changes.
// The domain is held as its number; each chart class reads and writes it through its own enumeration.

#include "charts/common/config/chartconfigbase.h"
#include "core/common/isettingsrestorable.h"

#include <QtGlobal>

#include <functional>

namespace ZChart {
namespace Config {

class ChartConfigDTF : public ChartConfigBase, public ZCore::IComponentSettings
{
public:
    static constexpr quint16 DOMAIN_TIME = 0;
    static constexpr quint16 DOMAIN_DISTANCE = 1;

    // Fills the sweep's span in Hz and its point count; false when there is no sweep.
    using SweepReader = std::function<bool(double& span_hz, int& points)>;

    explicit ChartConfigDTF(QString name);

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    // The sweep the limits follow; an empty reader means no sweep (updateLimits changes nothing).
    void setSweepReader(SweepReader reader) { _sweep_reader = std::move(reader); }

    // A value other than 0 (time) or 1 (distance) is taken as time.
    void setDomainValue(quint16 domain);
    quint16 getDomainValue() const { return _domain; }
    bool isDistanceDomain() const { return _domain == DOMAIN_DISTANCE; }
    // Refuses (warning, value kept) a factor <= 0 or not finite.
    void setVelocityFactor(double factor);
    double getVelocityFactor() const { return _velocity_factor; }

    // In the unit of the domain.
    void setStart(double value);
    void setStop(double value);
    void setCenter(double value);
    void setSpan(double value);
    double getStart() const;
    double getStop() const;
    double getCenter() const;
    double getSpan() const;
    void getStartLimits(double& min, double& max) const;
    void getStopLimits(double& min, double& max) const;
    void getCenterLimits(double& min, double& max) const;
    void getSpanLimits(double& min, double& max) const;
    // Pointer forms for the settings pages; a null pointer is skipped.
    void getStartLimits(double* min, double* max) const;
    void getStopLimits(double* min, double* max) const;
    void getCenterLimits(double* min, double* max) const;
    void getSpanLimits(double* min, double* max) const;

    // tmax in the unit of the domain; [0, tmax].
    double getMaxTime() const;
    void getFullRange(double& min, double& max) const;

    // In nanoseconds, whatever the domain.
    void setStartNs(double ns);
    void setStopNs(double ns);
    void setCenterNs(double ns);
    void setSpanNs(double ns);
    double getStartNs() const { return _start; }
    double getStopNs() const { return _stop; }
    double getCenterNs() const { return _center; }
    double getSpanNs() const { return _span; }
    double getMaxTimeNs() const { return _max_time; }
    double getMinSpanNs() const { return _min_span; }

    // Recomputes the limits from the sweep; false (nothing changed) without a sweep or with a span
    // <= 0.
    bool updateLimits();

    // Conversions between the domain's unit and nanoseconds at the current velocity factor.
    double toNs(double value) const;
    double fromNs(double ns) const;

    static constexpr double SPEED_OF_LIGHT = 299792458.0;
    static constexpr double DEFAULT_RESTORED_VELOCITY_FACTOR = 0.66;

protected:
    // updateLimits(), then the window becomes [0, tmax]; a sweep without span changes nothing.
    void applyFullWindow();

private:
    // The limits of a sweep of `points` points over `span_hz`.
    bool applyScanRange(double span_hz, int points);
    void getLimits(double min_ns, double max_ns, double& min, double& max) const;

    SweepReader _sweep_reader;
    double _min_span = 0.0; // ns
    double _max_time = 0.0; // ns
    quint16 _domain = DOMAIN_TIME;
    double _start = 0.0;
    double _stop = 0.0;
    double _center = 0.0;
    double _span = 250.0;
    double _velocity_factor = 1.0;
};

} // namespace Config
} // namespace ZChart
