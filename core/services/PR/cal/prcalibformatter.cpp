#include "core/services/PR/cal/prcalibformatter.h"

#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/services/PR/cal/formats/prcalibformatstratbin.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/tprcalibkit.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ZData {
namespace PR {
namespace CAL {

PRCalibFormatter::PRCalibFormatter()
{
    _strats.insert(QStringLiteral("cbinx"), new Formats::PRCalibFormatStratBin());
    _strats.insert(QStringLiteral("cbin"), new Formats::PRCalibFormatStratOldBin());
}

PRCalibFormatter::~PRCalibFormatter()
{
    qDeleteAll(_strats);
}

QString PRCalibFormatter::tag() const
{
    return QStringLiteral("PRCalibFormatter");
}

IPRCalibFormatStrat* PRCalibFormatter::getStrat(const QString& path) const
{
    return _strats.value(QFileInfo(path).suffix(), nullptr);
}

bool PRCalibFormatter::save(const QString& path, PRCalibData* data, const TPRCalibKit* kit)
{
    if (!data)
        return false;
    // Checked before anything is created: a refused save leaves the target as it was.
    IPRCalibFormatStrat* strat = getStrat(path);
    if (!strat) {
        ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_save_unsupported_file_format")
                                   + QFileInfo(path).suffix());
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

PRCalibData* PRCalibFormatter::load(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_cant_open_file").arg(path));
        return nullptr;
    }
    IPRCalibFormatStrat* strat = getStrat(path);
    if (!strat) {
        ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_calib_open_unsupported_file_format")
                                   + QFileInfo(path).suffix());
        return nullptr;
    }
    qInfo().noquote() << tag() << ">> loading calibration data from: " + path;
    return strat->read(&file);
}

} // namespace CAL
} // namespace PR
} // namespace ZData
