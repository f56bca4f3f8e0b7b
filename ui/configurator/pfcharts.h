#pragma once

// UI::UIConfig::PFCharts — the chart views of every device class, four per class, kept by class.
// The start-up initialises it right after the managers (init() always succeeds). The views belong to
// the main window's chart area once shown; this table only points at them, so its destructor (at
// process exit) frees the table and never a view.
//
// Layer boundary: a device class that brings chart views creates them in init() and files them with
// addChartView(); the UI configurator reads getChartViews(class) when it switches the UI preset.
// Until the chart subsystems exist every class's list is empty.

#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QHash>
#include <QList>
#include <QObject>

class QWidget;

namespace UI {
namespace UIConfig {

class PFCharts : public QObject,
                 public ZCore::TSingleton<PFCharts>,
                 public ZCore::ITaggable,
                 public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<PFCharts>;

public:
    // Chart views shown at once for one class.
    static constexpr int CHART_VIEWS_PER_CLASS = 4;

    QString tag() const override;
    // Creates the chart views of every device class (one list per class). Always true.
    bool init() override;

    bool isInitialized() const { return _initialized; }
    // The views of a class in chart-area order; empty for a class without views.
    QList<QWidget*> getChartViews(ZData::EDeviceClasses device_class) const;
    // Files a view under its class (at most CHART_VIEWS_PER_CLASS per class); false when full.
    bool addChartView(ZData::EDeviceClasses device_class, QWidget* chart_view);

private:
    PFCharts();
    ~PFCharts() override;

    QHash<ZData::EDeviceClasses, QList<QWidget*>> _chart_views;
    bool _initialized = false;
};

} // namespace UIConfig
} // namespace UI
