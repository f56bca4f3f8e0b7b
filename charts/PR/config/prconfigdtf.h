#pragma once

// The "DTF" settings: the window of the distance-to-fault chart (start, stop, centre, span), the
// domain it is given and read in (ns or metres), the cable's velocity factor, and two limits that
// follow from the scan range: the largest time the sweep resolves, tmax = (N - 1) / (2 * span), i.e.
// 1 / (2 * step), rounded down to 0.01 ns, and the narrowest window, smin = tmax / 8 rounded up to
// 0.01 ns. The window is held in nanoseconds; after every setter, restore or reset
//   0 <= start <= tmax - smin,  smin <= stop <= tmax,  span = stop - start >= smin,
//   centre = start + span / 2.
// Only updateLimits() reads the scan range; the view calls resetWindow() when the range changes.
// Metres and nanoseconds convert as d = t * vf * 299792458 / 1e9.

#include "charts/PR/config/prconfigbase.h"
#include "charts/PR/prchartenums.h"
#include "core/common/isettingsrestorable.h"

namespace ZData {
namespace PR {
class SPRDataScan;
namespace DS {
class PRRangeSliced;
}
} // namespace PR
} // namespace ZData

namespace ZChart {
namespace PR {
namespace Config {

class PRConfigDTF : public PRConfigBase, public ZCore::IComponentSettings
{
public:
    // Finds the PR data scan through the configurator's VNA_PR preset (an assertion when none).
    explicit PRConfigDTF(QString name);

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    // A value other than TIME or DISTANCE is taken as TIME.
    void setDomain(EPRDTFDomain domain);
    EPRDTFDomain getDomain() const { return _domain; }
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

    // Recomputes the limits from the scan range; false (nothing changed) without a range or with a
    // span <= 0.
    bool updateLimits();
    // The range the limits follow: the PR data scan's unless another one is bound here (a range
    // without a data scan, e.g. a tool's own sweep). Not owned; null returns to the data scan's.
    void bindScanRange(const ZData::PR::DS::PRRangeSliced* range) { _bound_range = range; }
    const ZData::PR::DS::PRRangeSliced* getScanRange() const;
    // updateLimits(), then the window becomes [0, tmax]; a range without span changes nothing.
    void resetWindow();

    // Conversions between the domain's unit and nanoseconds at the current velocity factor.
    double toNs(double value) const;
    double fromNs(double ns) const;

    static constexpr double SPEED_OF_LIGHT = 299792458.0;
    static constexpr double DEFAULT_RESTORED_VELOCITY_FACTOR = 0.66;

private:
    // The limits of a sweep of `points` points over `span_hz`.
    bool applyScanRange(double span_hz, int points);
    void getLimits(double min_ns, double max_ns, double& min, double& max) const;

    ZData::PR::SPRDataScan* _pr_ds = nullptr;
    const ZData::PR::DS::PRRangeSliced* _bound_range = nullptr;
    double _min_span = 0.0; // ns
    double _max_time = 0.0; // ns
    EPRDTFDomain _domain = EPRDTFDomain::TIME;
    double _start = 0.0;
    double _stop = 0.0;
    double _center = 0.0;
    double _span = 250.0;
    double _velocity_factor = 1.0;
};

} // namespace Config
} // namespace PR
} // namespace ZChart
