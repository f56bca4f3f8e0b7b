#include "core/services/PR/cal/prcalibadjust.h"

#include "core/common/modules/path.h"
#include "core/common/zassert.h"
#include "core/services/PR/cal/prcalibstore.h"

#include <QDebug>

namespace ZData {
namespace PR {
namespace CAL {

PRCalibAdjust::PRCalibAdjust(const PRCalibStore* calib_store)
    : QObject(nullptr), _standards_dir_name(QStringLiteral("standards"))
{
    initStandardsDir(calib_store);
    if (!initDirs())
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_calib_cant_create_standards_dirs") + _standards_dir;
}

PRCalibAdjust::~PRCalibAdjust()
{
    delete _calib_kit;
}

QString PRCalibAdjust::tag() const
{
    return QStringLiteral("PRCalibAdjust");
}

void PRCalibAdjust::initStandardsDir(const PRCalibStore* calib_store)
{
    Z_ASSERT((calib_store) != nullptr);
    if (!calib_store)
        return;
    _standards_dir = QStringLiteral("%1/%2").arg(calib_store->getCalibsDir(), _standards_dir_name);
}

bool PRCalibAdjust::initDirs()
{
    if (_standards_dir.isEmpty())
        return false;
    return Utility::Path::createDir(_standards_dir, QStringLiteral("CALIB_PR_STANDARDS_DIR"));
}

bool PRCalibAdjust::loadCalibKitFile(const QString& path)
{
    qInfo().noquote() << tag() << ">> loading calib kit file from: " + path;
    TPRCalibKit* kit = new TPRCalibKit();
    if (!kit->load(path)) {
        qWarning().noquote() << tag() << ">> failed to load calib kit file";
        delete kit;
        kit = nullptr;
    }
    delete _calib_kit;
    _calib_kit = kit;
    _kit_loaded = _calib_kit != nullptr;
    emit signalLoadedNewStandards();
    return _kit_loaded;
}

bool PRCalibAdjust::loadLocalCalibKitFile(const QString& name)
{
    qWarning().noquote() << tag() << ">> loading local calib kit file: " + name;
    // The name comes from a calibration file: only a plain name inside the standards directory.
    const bool plain = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
    if (!plain)
        return loadCalibKitFile(QString());
    return loadCalibKitFile(QStringLiteral("%1/%2.%3").arg(_standards_dir, name, QStringLiteral("yaml")));
}

bool PRCalibAdjust::createCalibKitFile(const QString& path)
{
    TPRCalibKit kit;
    kit.load_resistance = 50.0;
    return kit.save(path);
}

void PRCalibAdjust::unloadCalibKit()
{
    delete _calib_kit;
    _calib_kit = nullptr;
    _kit_loaded = false;
    emit signalLoadedNewStandards();
}

} // namespace CAL
} // namespace PR
} // namespace ZData
