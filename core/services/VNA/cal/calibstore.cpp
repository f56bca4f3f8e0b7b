/*
 * Lays out and creates the per-class calibration directory, and keeps the YAML table that maps
 * each device id to the calibration file it last used. The constructor derives the paths and
 * creates the class directory. initCalibTable must then be called before the table accessors
 * return anything. makeCalibDeviceDir adds the per-device directory and the autosave path once a
 * device id is known. The table is owned here and is replaced whenever a new one is opened.
 */
#include "core/services/VNA/cal/calibstore.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/path.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/zsettings.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ZData {
namespace VNA {
namespace CAL {

namespace {
const char kDescKey[] = "desc";
const char kDescText[] = "device_id = path of last used calib file";
} // namespace

QString CalibStore::activeClassName()
{
    return EnumPrinter::toString(ZCore::AppConfigurator::instance().getActiveDeviceClass());
}

CalibStore::CalibStore(const QString& tag_text, const QString& dir_label, const QString& class_name)
    : _tag(tag_text), _dir_label(dir_label), _calibs_dir_name(QStringLiteral("calibs")),
      _calib_table_name(QStringLiteral("calib_table.yaml")), _autosave_name(QStringLiteral("autosave"))
{
    // Paths come first, because initDirs creates whatever _calibs_dir holds, and it is empty until
    // initPaths runs.
    initPaths(class_name);
    if (!initDirs())
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_calib_cant_create_dirs") + _calibs_dir;
}

CalibStore::~CalibStore()
{
    delete _calib_table;
}

void CalibStore::initPaths(const QString& class_name)
{
    const QString app_data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    _calibs_dir = QStringLiteral("%1/%2/%3").arg(app_data, _calibs_dir_name, class_name);
    _calib_table_path = QStringLiteral("%1/%2").arg(_calibs_dir, _calib_table_name);
}

bool CalibStore::initDirs()
{
    return Utility::Path::createDir(_calibs_dir, _dir_label);
}

void CalibStore::initCalibTable()
{
    if (!loadCalibTable(_calib_table_path))
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_calib_cant_create_table_file") + _calib_table_path;
}

bool CalibStore::loadCalibTable(const QString& path)
{
    openCalibTable(path);
    if (!_calib_table)
        return false;
    // Writing the fixed description entry and flushing puts a file on disk even for a brand-new
    // table, so the existence check below tells whether the table could be written.
    _calib_table->setValue(QString::fromLatin1(kDescKey), QString::fromLatin1(kDescText));
    _calib_table->flush();
    return Utility::Path::isExistingFile(path);
}

void CalibStore::openCalibTable(const QString& path)
{
    // Any previous table is dropped first; the branches below always leave a non-null table, a
    // fresh one when the file is missing or unreadable.
    delete _calib_table;
    _calib_table = nullptr;
    if (Utility::Path::isExistingFile(path)) {
        _calib_table = new ZCore::ZSettings(path);
        if (_calib_table->hasLoadError()) {
            // The broken table is kept for the user; a new one takes its name so entries persist.
            keepRejectedTable(path);
            delete _calib_table;
            _calib_table = new ZCore::ZSettings();
            _calib_table->setFileName(path);
        }
    } else {
        _calib_table = new ZCore::ZSettings();
        _calib_table->setFileName(path);
    }
    Z_ASSERT((_calib_table) != nullptr);
}

void CalibStore::keepRejectedTable(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
    const QString base = QStringLiteral("%1.rejected-%2").arg(path, stamp);
    QString aside = base;
    // A name already taken gets a counter: if "...rejected-<stamp>" exists,
    // "...rejected-<stamp>-1" is tried, then "-2", and so on.
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = QStringLiteral("%1-%2").arg(base).arg(n);
    if (QFile::rename(path, aside))
        qWarning().noquote() << tag() << ">> unreadable calib table is kept at:" << aside;
    else
        qWarning().noquote() << tag() << ">> failed to keep unreadable calib table aside:" << path;
}

bool CalibStore::makeCalibDeviceDir(const QString& device_id)
{
    // Both paths are set before the directory is created, so they hold the new device's values
    // even when creation fails.
    _calib_device_dir = QStringLiteral("%1/%2").arg(_calibs_dir, device_id);
    _autosave_path = QStringLiteral("%1/%2.%3").arg(_calib_device_dir, _autosave_name, QStringLiteral("cbinx"));
    if (!Utility::Path::createDir(_calib_device_dir, QStringLiteral("CALIB_") + device_id)) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_calib_cant_create_device_dir") + _calib_device_dir;
        return false;
    }
    return true;
}

QString CalibStore::getLastUsedCalibFile(const QString& device_id) const
{
    if (!_calib_table || device_id.isEmpty())
        return QString();
    const YAML::Node node = _calib_table->value(device_id);
    // A map or sequence stored under the id counts as no entry.
    if (!node.IsDefined() || !node.IsScalar())
        return QString();
    return QString::fromStdString(node.Scalar());
}

bool CalibStore::setLastUsedCalibFile(const QString& device_id, const QString& path)
{
    if (!_calib_table || device_id.isEmpty())
        return false;
    _calib_table->setValue(device_id, path);
    // The entry stays in memory even when the flush fails.
    return _calib_table->flush();
}

} // namespace CAL
} // namespace VNA
} // namespace ZData
