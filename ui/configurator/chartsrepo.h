#pragma once

// UI::UIConfig::ChartsRepo — the chart arrangements of every device class and each class's UI
// configuration id (the 16-bit key of its arrangement set and of its chart views in PFCharts). The
// start-up initialises it once, right after PFCharts and before the UI configurator; init() always
// succeeds. The table never changes afterwards.
//
// Layer boundary: the UI configurator copies a class's set into its preset (chartArranges(configId));
// the main window lays its views out from a record of the active preset's set, and the charts pages
// offer the set's pictures. An arrangement index is a position in a class's set.

#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"
#include "ui/configurator/chartarrange.h"

#include <QHash>
#include <QVector>

namespace UI {
namespace UIConfig {

class ChartsRepo : public ZCore::TSingleton<ChartsRepo>, public ZCore::ITaggable, public ZCore::IInitializable
{
    friend class ZCore::TSingleton<ChartsRepo>;

public:
    QString tag() const override;
    // Builds the twelve arrangements and the set of every class. Always true; a second call
    // rebuilds nothing.
    bool init() override;

    // The class's UI configuration id; 0 for a class without one.
    quint16 configId(ZData::EDeviceClasses device_class) const;
    // A copy of the id's set; the set of id 0 (one chart) for an unknown id.
    QVector<ChartArrange> chartArranges(quint16 config_id) const;

private:
    ChartsRepo() = default;
    ~ChartsRepo() override = default;

    QHash<ZData::EDeviceClasses, quint16> _config_ids;
    QHash<quint16, QVector<ChartArrange>> _arrange_sets;
};

} // namespace UIConfig
} // namespace UI
