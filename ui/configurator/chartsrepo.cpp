#include "ui/configurator/chartsrepo.h"

#include <QDebug>
#include <QPixmap>

namespace UI {
namespace UIConfig {

ChartsRepo::ChartsRepo()
    : QObject(nullptr)
{
}

ChartsRepo::~ChartsRepo()
{
    for (auto& pictures : _previews)
        qDeleteAll(pictures);
}

QString ChartsRepo::tag() const
{
    static const QString text = QStringLiteral("ChartsRepo");
    return text;
}

bool ChartsRepo::init()
{
    if (_initialized)
        return true;
    qDebug().noquote() << tag() << ">> init..";
    for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i) {
        _arrangements.insert(ZData::EDeviceClasses(i), {});
        _previews.insert(ZData::EDeviceClasses(i), {});
    }
    _initialized = true;
    return true;
}

QStringList ChartsRepo::getArrangements(ZData::EDeviceClasses device_class) const
{
    return _arrangements.value(device_class);
}

const QPixmap* ChartsRepo::getPreview(ZData::EDeviceClasses device_class, const QString& arrangement) const
{
    return _previews.value(device_class).value(arrangement, nullptr);
}

bool ChartsRepo::addArrangement(ZData::EDeviceClasses device_class, const QString& arrangement, QPixmap* preview)
{
    QHash<QString, QPixmap*>& pictures = _previews[device_class];
    if (pictures.contains(arrangement)) {
        delete preview;
        return false;
    }
    pictures.insert(arrangement, preview);
    _arrangements[device_class].append(arrangement);
    return true;
}

} // namespace UIConfig
} // namespace UI
