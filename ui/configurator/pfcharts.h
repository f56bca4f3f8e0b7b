#pragma once

// UI::UIConfig::PFCharts — the chart views of every device class, four per UI configuration id
// (ChartsRepo::configId; for each class it equals the class value), created once by init() and kept
// for the life of the process. The view at position i has chart arrange i (corner UL, UR, BL, BR).
// Views are created without a parent; the main window's chart grid adopts the views it lays out.
// The destructor releases only the table.
//
// Layer boundary: a device class whose chart view exists creates its four views in createViews();
// until then its class gets four ZNullChartView placeholders, so every preset has four views. The
// views of VNA_VR, VNA_PR, LINNET_TEST and SSA bind their class's services when constructed, so the
// start-up initialises this repository after the services and before the UI configurator.

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QHash>
#include <QVector>

namespace ZChart {
namespace Abstract {
class AChartView;
}
} // namespace ZChart

namespace UI {
namespace UIConfig {

class PFCharts : public ZCore::TSingleton<PFCharts>, public ZCore::ITaggable, public ZCore::IInitializable
{
    friend class ZCore::TSingleton<PFCharts>;

public:
    static constexpr int CHART_VIEWS_PER_CLASS = 4;

    QString tag() const override;
    // Creates the four views of each id 0..5. Always true; a second call creates nothing.
    bool init() override;

    // The first max(1, min(count, 4)) views of the id (of id 0 for an unknown id).
    QVector<ZChart::Abstract::AChartView*> chartViews(quint16 config_id, int count) const;

private:
    PFCharts() = default;
    ~PFCharts() override = default;

    static QVector<ZChart::Abstract::AChartView*> createViews(quint16 config_id);

    QHash<quint16, QVector<ZChart::Abstract::AChartView*>> _chart_views;
};

} // namespace UIConfig
} // namespace UI
