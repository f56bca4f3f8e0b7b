/*
 * Keeps one UIPreset per device class in _presets and swaps which one is loaded when the
 * application configurator announces a new class. init() reads ChartsRepo and PgControllersRepo to
 * build the presets, so both must already be filled. slotChangedPreset unloads the old preset and
 * the shared controllers, then records the new class in _active_device_class and loads its preset
 * and the shared controllers. pageIndexFor and releaseControllers work on that same active preset
 * plus the shared list. The presets belong to this object and are deleted in the destructor.
 */
#include "ui/configurator/uiconfigurator.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigurator.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/controllers/abstract/apgcontroller.h"

#include <QDebug>

namespace UI {

UIConfigurator::UIConfigurator()
    : QObject(nullptr)
{
}

UIConfigurator::~UIConfigurator()
{
    // ~UIPreset is defaulted, so deleting a preset leaves its views and controllers alive in the
    // repositories.
    qDeleteAll(_presets);
    _presets.clear();
    _active_device_class = ZData::NO_DEVICE_CLASS;
}

QString UIConfigurator::tag() const
{
    static const QString text = QStringLiteral("UIConfigurator");
    return text;
}

bool UIConfigurator::init()
{
    // Returning early keeps the presets from being built twice and the preset signal from being
    // connected twice.
    if (_initialized)
        return true;
    qDebug().noquote() << tag() << ">> init..";

    // The second argument is the default arrangement index: the VNA_VR and VNA_PR classes start on
    // arrangement 1, every other class on 0.
    createPreset(ZData::EDeviceClasses::DEFAULT, 0);
    createPreset(ZData::EDeviceClasses::VNA_VR, 1);
    createPreset(ZData::EDeviceClasses::VNA_PR, 1);
    createPreset(ZData::EDeviceClasses::LINNET_TEST, 0);
    createPreset(ZData::EDeviceClasses::SSA, 0);
    createPreset(ZData::EDeviceClasses::ALT, 0);

    connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset, this,
            &UIConfigurator::slotChangedPreset);
    _initialized = true;
    Q_EMIT signalInitialized();
    return true;
}

void UIConfigurator::createPreset(ZData::EDeviceClasses device_class, int default_arrange_index)
{
    const auto& charts_repo = UIConfig::ChartsRepo::instance();
    // One id selects both the arrangement list here and the four chart views the UIPreset
    // constructor fetches, so a class's views and arrangements come from the same config.
    const quint16 id = charts_repo.configId(device_class);
    auto controllers = UIConfig::PgControllersRepo::instance().controllersFor(device_class);
    auto arranges = charts_repo.chartArranges(id);
    _presets.insert(device_class,
                    new UIConfig::UIPreset(std::move(controllers), id, std::move(arranges), default_arrange_index));
}

UIConfig::UIPreset* UIConfigurator::activePreset() const
{
    // While no class is active, the lookup below finds no preset and gives null.
    Z_ASSERT(_active_device_class != ZData::EDeviceClasses(-1));
    return _presets.value(_active_device_class, nullptr);
}

UIConfig::UIPreset* UIConfigurator::preset(ZData::EDeviceClasses device_class) const
{
    const auto it = _presets.constFind(device_class);
    if (it != _presets.constEnd())
        return it.value();
    // Fallback for a class with no preset of its own; both lookups miss only before init().
    return _presets.value(ZData::EDeviceClasses::DEFAULT, nullptr);
}

int UIConfigurator::pageIndexFor(int page_idx) const
{
    // Example: if page 5 belongs to a shared controller, pageIndexFor(5) gives 5; if no controller
    // owns page 9, it gives 0.
    QVector<Controller::Abstract::APgController*> owners;
    if (_active_device_class != ZData::NO_DEVICE_CLASS) {
        if (const UIConfig::UIPreset* active = _presets.value(_active_device_class, nullptr))
            owners = active->controllers;
    }
    owners += UIConfig::PgControllersRepo::instance().sharedControllers();
    for (const Controller::Abstract::APgController* controller : qAsConst(owners)) {
        if (controller && controller->getPageIdx() == page_idx)
            return page_idx;
    }
    return 0;
}

void UIConfigurator::slotChangedPreset(ZData::EDeviceClasses new_device_class)
{
    ZData::EDeviceClasses cls = new_device_class;
    qInfo().noquote() << tag() << ">> loading UI config preset for: " + EnumPrinter::toDisplayString(cls);
    if (!_presets.contains(cls)) {
        qWarning().noquote() << tag()
                             << ">> there's no known UI config preset for this device class, thus the default one'll be used";
        // Comparisons below then use DEFAULT, so moving from DEFAULT to an unknown class takes the
        // "same class" path.
        cls = ZData::EDeviceClasses::DEFAULT;
    }

    // Pre and Post are emitted on every call, even when no switch happens.
    Q_EMIT signalPreChangingPreset();
    if (cls == _active_device_class) {
        qInfo().noquote() << tag() << ">> target UI preset's been already loaded, no changes needed";
    } else {
        // One copy of the shared list serves both the unload and the load.
        const auto shared = UIConfig::PgControllersRepo::instance().sharedControllers();
        if (_active_device_class != ZData::NO_DEVICE_CLASS) {
            if (UIConfig::UIPreset* old_preset = _presets.value(_active_device_class, nullptr))
                old_preset->unload();
            for (Controller::Abstract::APgController* shared_controller : shared)
                Z_ASSERT(shared_controller->unload());
            // Changing is emitted only when an old class was active, so the first switch skips it.
            Q_EMIT signalChangingPreset();
        }

        // The class is set before the load, so code called during the load that reads
        // getActiveDeviceClass or activePreset already sees the new class.
        _active_device_class = cls;
        if (UIConfig::UIPreset* new_preset = _presets.value(_active_device_class, nullptr))
            new_preset->load();
        for (Controller::Abstract::APgController* shared_controller : shared)
            Z_ASSERT(shared_controller->load());
        Q_EMIT signalChangedPreset();
    }
    Q_EMIT signalPostChangedPreset();
}

void UIConfigurator::releaseControllers()
{
    qDebug().noquote() << tag() << ">> releasing page controllers..";
    // Only the controllers are unloaded here, not the chart views, and the active class stays set.
    if (_active_device_class != ZData::NO_DEVICE_CLASS) {
        if (UIConfig::UIPreset* active = _presets.value(_active_device_class, nullptr)) {
            for (Controller::Abstract::APgController* controller : qAsConst(active->controllers))
                controller->unload();
        }
    }
    for (Controller::Abstract::APgController* shared_controller :
         UIConfig::PgControllersRepo::instance().sharedControllers())
        shared_controller->unload();
}

} // namespace UI
