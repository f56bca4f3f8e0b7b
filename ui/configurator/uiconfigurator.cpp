#include "ui/configurator/uiconfigurator.h"

#include "core/common/enumprinter.h"
#include "core/configurator/appconfigurator.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"

#include <QDebug>
#include <QMetaObject>

namespace UI {

UIConfigurator::UIConfigurator()
    : QObject(nullptr)
{
}

UIConfigurator::~UIConfigurator() = default;

QString UIConfigurator::tag() const
{
    static const QString text = QStringLiteral("UIConfigurator");
    return text;
}

bool UIConfigurator::init()
{
    if (_initialized)
        return true;
    qDebug().noquote() << tag() << ">> init..";

    const auto& charts = UIConfig::PFCharts::instance();
    const auto& controllers = UIConfig::PgControllersRepo::instance();
    const auto& arrangements = UIConfig::ChartsRepo::instance();
    for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i) {
        const auto device_class = ZData::EDeviceClasses(i);
        UIConfig::UIPreset preset;
        preset.device_class = device_class;
        preset.chart_views = charts.getChartViews(device_class);
        preset.page_controllers = controllers.getSharedControllers() + controllers.getControllers(device_class);
        preset.arrangements = arrangements.getArrangements(device_class);
        _presets.insert(device_class, preset);
    }

    connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset, this,
            &UIConfigurator::slotChangedPreset, Qt::UniqueConnection);
    _initialized = true;
    Q_EMIT signalInitialized();
    return true;
}

const UIConfig::UIPreset* UIConfigurator::getPreset(ZData::EDeviceClasses device_class) const
{
    const auto it = _presets.constFind(device_class);
    return it == _presets.constEnd() ? nullptr : &it.value();
}

int UIConfigurator::pageIndexFor(int page_idx) const
{
    const UIConfig::UIPreset* const preset = getActivePreset();
    if (!preset || page_idx <= 0)
        return 0;
    for (QObject* controller : preset->page_controllers) {
        int owned_idx = -1;
        if (controller && controller->metaObject()->indexOfMethod("getPageIdx()") >= 0
            && QMetaObject::invokeMethod(controller, "getPageIdx", Qt::DirectConnection, Q_RETURN_ARG(int, owned_idx))
            && owned_idx == page_idx)
            return page_idx;
    }
    return 0;
}

void UIConfigurator::slotChangedPreset(ZData::EDeviceClasses new_device_class)
{
    if (!_presets.contains(new_device_class))
        new_device_class = ZData::EDeviceClasses::DEFAULT;
    qInfo().noquote() << tag() << ">> switching UI preset to: " + EnumPrinter::toString(new_device_class);
    _active_device_class = new_device_class;
}

} // namespace UI
