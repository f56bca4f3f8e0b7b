#pragma once

// Per-chart-type settings of a vector chart view, one family for the PR and the VR charts. Each
// object has a name, which is its settings key and the name of its settings group inside the group
// the owner holds open; the chart configuration (ZPRChartConfig, ZVRChartConfig) creates, names and
// owns them. The axes write the display range (the Y range last laid out for the chart type) and the
// point conversions clamp into it; the settings pages change the rest through the setters and then
// call the owning configuration's notifyConfigChanged.
//
// The classes hold the loss type and the DTF domain as their 16-bit numbers; each chart class reaches
// them through its own enumerations (PR: charts/PR/config, VR: charts/VR/config).
//
// Restoring is lenient: a missing or empty group changes nothing; inside a present group a missing or
// unreadable key keeps the member's value, and values that would break the drawing (a grid step,
// zoom or cable length <= 0 or not finite, a non-finite level or limit) are refused with a warning.

#include <QString>

namespace YAML {
class Node;
}

namespace ZCore {
class ZSettings;
}

namespace ZChart {
namespace Config {

class ChartConfigBase
{
public:
    explicit ChartConfigBase(QString name);
    virtual ~ChartConfigBase();
    ChartConfigBase(const ChartConfigBase&) = delete;
    ChartConfigBase& operator=(const ChartConfigBase&) = delete;

    const QString& getName() const { return _name; }

    void setDisplayRange(double lower, double upper);
    void getDisplayRange(double& lower, double& upper) const;
    void setDisplayRangeLower(double lower) { _display_lower = lower; }
    void setDisplayRangeUpper(double upper) { _display_upper = upper; }
    double getDisplayRangeLower() const { return _display_lower; }
    double getDisplayRangeUpper() const { return _display_upper; }
    // The same range under the names the VR chart code uses.
    void setRange(double min, double max) { setDisplayRange(min, max); }
    void getRange(double& min, double& max) const { getDisplayRange(min, max); }
    void setMin(double min) { _display_lower = min; }
    void setMax(double max) { _display_upper = max; }
    double getMin() const { return _display_lower; }
    double getMax() const { return _display_upper; }

protected:
    // Restore helpers for a key of the group the caller has entered. Each keeps `member` when the key
    // is missing or does not convert; the checked forms also keep it (with a warning) when the value
    // is not finite, or not above 0.
    void readFinite(const ZCore::ZSettings& settings, const QString& key, double& member) const;
    void readPositive(const ZCore::ZSettings& settings, const QString& key, double& member) const;
    void readPositive(const ZCore::ZSettings& settings, const QString& key, float& member) const;
    // True and `value` set when the key holds an unsigned 16-bit number.
    static bool readU16(const ZCore::ZSettings& settings, const QString& key, quint16& value);
    // True and `value` set when the key holds a number.
    static bool readDouble(const ZCore::ZSettings& settings, const QString& key, double& value);
    void warnRefused(const QString& key, double value) const;

private:
    QString _name;
    double _display_lower = 0.0;
    double _display_upper = 0.0;
};

} // namespace Config
} // namespace ZChart
