#pragma once

// Saves and loads the calibrations of a vector class, choosing the format strategy by the file's
// suffix (compared exactly, so "CBINX" has none). Saves go through QSaveFile and the suffix is
// checked first: a refused or failed save never creates, truncates or half-writes the target.
// Every refusal is shown in a warning box; a failed load returns null.
//
// TStrat: `bool write(QIODevice*, const TData*)` and `TData* read(QIODevice*)` (a new record owned
// by the caller, or null after the box that says why).

#include "core/common/itaggable.h"
#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/services/VNA/cal/tcalibkit.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QString>

namespace ZData {
namespace VNA {
namespace CAL {

template <class TStrat, class TData>
class ACalibFormatter : public ZCore::ITaggable
{
public:
    ~ACalibFormatter() override { qDeleteAll(_strats); }
    ACalibFormatter(const ACalibFormatter&) = delete;
    ACalibFormatter& operator=(const ACalibFormatter&) = delete;

    // The strategy registered for the path's suffix, or null.
    TStrat* getStrat(const QString& path) const { return _strats.value(QFileInfo(path).suffix(), nullptr); }
    TStrat* strategyForPath(const QString& path) const { return getStrat(path); }

protected:
    // How the unsupported-format boxes name the file: by its suffix or by the whole path.
    enum class EUnsupportedName { Suffix, Path };

    explicit ACalibFormatter(EUnsupportedName naming) : _naming(naming) {}

    // Takes ownership.
    void addStrat(const QString& suffix, TStrat* strat) { _strats.insert(suffix, strat); }

    // Saves data to path; the data's kit name becomes the base name of kit's file (empty without a
    // kit) before writing.
    bool saveData(const QString& path, TData* data, const TCalibKit* kit)
    {
        if (!data)
            return false;
        TStrat* strat = getStrat(path);
        if (!strat) {
            ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_save_unsupported_file_format")
                                       + unsupportedName(path));
            return false;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_cant_create_file").arg(path));
            return false;
        }
        qInfo().noquote() << tag() << ">> saving calibration data to: " + path;
        data->setCalibKitName(kit ? Utility::Path::baseName(kit->getFilePath()) : QStringLiteral(""));
        if (!strat->write(&file, data)) {
            file.cancelWriting();
            return false;
        }
        if (!file.commit()) {
            qWarning().noquote() << tag() << ">> failed to commit calibration file:" << file.errorString();
            ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_cant_create_file").arg(path));
            return false;
        }
        return true;
    }

    // A new record read from path (owned by the caller), or null.
    TData* loadData(const QString& path)
    {
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_cant_open_file").arg(path));
            return nullptr;
        }
        TStrat* strat = getStrat(path);
        if (!strat) {
            ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_open_unsupported_file_format")
                                       + unsupportedName(path));
            return nullptr;
        }
        qInfo().noquote() << tag() << ">> loading calibration data from: " + path;
        return strat->read(&file);
    }

private:
    QString unsupportedName(const QString& path) const
    {
        return _naming == EUnsupportedName::Suffix ? QFileInfo(path).suffix() : path;
    }

    const EUnsupportedName _naming;
    QHash<QString, TStrat*> _strats;
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
