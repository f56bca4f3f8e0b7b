#pragma once

// Reading one scalar of a chart's stored settings (a ZCore::ZSettings document, group cursor already
// placed): the value at the key decoded as T, or the fallback when the key is missing, holds no
// scalar or does not decode as T. Range checks stay with the caller.

#include "core/managers/stm/zsettings.h"

#include <QString>

#include <yaml-cpp/yaml.h>

namespace ZChart {

template <typename T>
T readSettingsScalar(const ZCore::ZSettings& settings, const QString& key, T fallback)
{
    const YAML::Node node = settings.value(key);
    T value = fallback;
    if (node.IsDefined() && node.IsScalar() && YAML::convert<T>::decode(node, value))
        return value;
    return fallback;
}

} // namespace ZChart
