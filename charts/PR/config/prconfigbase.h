#pragma once

// Per-chart-type settings of a PR chart view. Each object has a name, which is its settings key and
// the name of its settings group inside the group the owner holds open; the chart configuration
// creates, names and owns them. The axes transformer writes the display range (the Y range last laid
// out for the chart type) and the point conversions clamp into it; the settings pages change the
// rest through the setters and then call ZPRChartConfig::notifyConfigChanged.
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
namespace PR {
namespace Config {

class PRConfigBase
{
public:
    explicit PRConfigBase(QString name);
    virtual ~PRConfigBase();
    PRConfigBase(const PRConfigBase&) = delete;
    PRConfigBase& operator=(const PRConfigBase&) = delete;

    const QString& getName() const { return _name; }

    void setDisplayRange(double lower, double upper);
    void getDisplayRange(double& lower, double& upper) const;
    void setDisplayRangeLower(double lower) { _display_lower = lower; }
    void setDisplayRangeUpper(double upper) { _display_upper = upper; }
    double getDisplayRangeLower() const { return _display_lower; }
    double getDisplayRangeUpper() const { return _display_upper; }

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
} // namespace PR
} // namespace ZChart
