/*
 * Holds the calibration kit a correction uses and the directory its kit files live in. A subclass
 * supplies newKit and calls setUpStandardsDir with a store, which derives <calibs dir>/standards
 * and creates it. Kit files are then loaded by full path or by base name from that directory.
 * Loading and unloading replace the owned kit pointer, update the loaded flag and emit
 * signalLoadedNewStandards so that listeners read calibKit again.
 */
#include "core/services/VNA/cal/calibadjust.h"

#include "core/common/modules/path.h"
#include "core/common/zassert.h"
#include "core/services/VNA/cal/calibstore.h"

#include <QDebug>

namespace ZData {
namespace VNA {
namespace CAL {

CalibAdjust::CalibAdjust(const QString& tag_text)
    : QObject(nullptr), _tag(tag_text), _standards_dir_name(QStringLiteral("standards"))
{
}

void CalibAdjust::setUpStandardsDir(const CalibStore* calib_store)
{
    // This must run before initDirs, because initDirs refuses an empty directory; a null store
    // therefore ends in the critical message.
    initStandardsDir(calib_store);
    if (!initDirs())
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_calib_cant_create_standards_dirs") + _standards_dir;
}

CalibAdjust::~CalibAdjust()
{
    // The kit is owned here, and every path that replaces it deletes the old one first.
    delete _calib_kit;
}

void CalibAdjust::initStandardsDir(const CalibStore* calib_store)
{
    Z_ASSERT((calib_store) != nullptr);
    if (!calib_store)
        return;
    _standards_dir = QStringLiteral("%1/%2").arg(calib_store->getCalibsDir(), _standards_dir_name);
}

bool CalibAdjust::initDirs()
{
    if (_standards_dir.isEmpty())
        return false;
    return Utility::Path::createDir(_standards_dir, QStringLiteral("CALIB_PR_STANDARDS_DIR"));
}

bool CalibAdjust::loadCalibKitFile(const QString& path)
{
    qInfo().noquote() << tag() << ">> loading calib kit file from: " + path;
    TCalibKit* kit = newKit();
    if (!kit->load(path)) {
        qWarning().noquote() << tag() << ">> failed to load calib kit file";
        delete kit;
        kit = nullptr;
    }
    // The old kit is dropped only after the new one was built, so a failed load leaves no kit in
    // use rather than keeping the previous one.
    delete _calib_kit;
    _calib_kit = kit;
    _kit_loaded = _calib_kit != nullptr;
    emit signalLoadedNewStandards();
    return _kit_loaded;
}

bool CalibAdjust::loadLocalCalibKitFile(const QString& name)
{
    qWarning().noquote() << tag() << ">> loading local calib kit file: " + name;
    // The name comes from a calibration file: only a plain name inside the standards directory.
    const bool plain = !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
    if (!plain)
        return loadCalibKitFile(QString());
    return loadCalibKitFile(QStringLiteral("%1/%2.%3").arg(_standards_dir, name, QStringLiteral("yaml")));
}

bool CalibAdjust::createCalibKitFile(const QString& path)
{
    // The ideal standards: an all-zero kit would model the load as a short.
    TCalibKit* kit = newKit();
    kit->load_resistance = 50.0;
    const bool written = kit->save(path);
    delete kit;
    return written;
}

void CalibAdjust::unloadCalibKit()
{
    delete _calib_kit;
    _calib_kit = nullptr;
    _kit_loaded = false;
    emit signalLoadedNewStandards();
}

} // namespace CAL
} // namespace VNA
} // namespace ZData
