#pragma once

// UI::UIConfig::ChartsRepo — the chart arrangements of every device class (how the up to four chart
// views share the chart area) and their preview pictures. The start-up initialises it right after
// PFCharts (init() always succeeds). The repository owns both tables and the pictures in them.
//
// Layer boundary: a device class that offers arrangements files them in init() with
// addArrangement(); the main window's arrangement menu and the UI configurator read them by class.
// Until the chart subsystems exist every class's tables are empty.

#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QPixmap;

namespace UI {
namespace UIConfig {

class ChartsRepo : public QObject,
                   public ZCore::TSingleton<ChartsRepo>,
                   public ZCore::ITaggable,
                   public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<ChartsRepo>;

public:
    QString tag() const override;
    // Builds the arrangements of every device class with their preview pictures. Always true.
    bool init() override;

    bool isInitialized() const { return _initialized; }
    // Arrangement names of a class, in menu order.
    QStringList getArrangements(ZData::EDeviceClasses device_class) const;
    // The preview of an arrangement; null when the class has no such arrangement.
    const QPixmap* getPreview(ZData::EDeviceClasses device_class, const QString& arrangement) const;
    // Files an arrangement; the repository takes the picture. A name already filed for the class
    // keeps its first picture and the new one is deleted; false then.
    bool addArrangement(ZData::EDeviceClasses device_class, const QString& arrangement, QPixmap* preview);

private:
    ChartsRepo();
    ~ChartsRepo() override;

    QHash<ZData::EDeviceClasses, QStringList> _arrangements;
    QHash<ZData::EDeviceClasses, QHash<QString, QPixmap*>> _previews;
    bool _initialized = false;
};

} // namespace UIConfig
} // namespace UI
