#pragma once

namespace ZCore {

class ZSettings;

// A component that keeps settings: while loaded it connects these three to the settings manager's
// generate-defaults, save-current and restore-current signals.
class ISettingsRestorable
{
public:
    virtual ~ISettingsRestorable() = default;
    virtual void generateDefaultSettings() = 0;
    virtual void saveSettings() = 0;
    virtual void restoreSettings() = 0;
};

// A component with its own keys inside a group that its owner has opened.
class IComponentSettings
{
public:
    virtual ~IComponentSettings() = default;
    virtual void generateDefaultSettings(ZSettings& settings) = 0;
    virtual void saveSettings(ZSettings& settings) = 0;
    virtual void restoreSettings(const ZSettings& settings) = 0;
};

} // namespace ZCore
