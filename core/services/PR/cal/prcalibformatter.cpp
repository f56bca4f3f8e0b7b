/*
 * Registers two file strategies by suffix, the current binary one for "cbinx" and the older one
 * for "cbin", and passes save and load straight to the ACalibFormatter base's saveData and
 * loadData.
 */
#include "core/services/PR/cal/prcalibformatter.h"

#include "core/services/PR/cal/formats/prcalibformatstratbin.h"
#include "core/services/PR/cal/tprcalibkit.h"

namespace ZData {
namespace PR {
namespace CAL {

PRCalibFormatter::PRCalibFormatter() : ACalibFormatter(EUnsupportedName::Suffix)
{
    addStrat(QStringLiteral("cbinx"), new Formats::PRCalibFormatStratBin());
    addStrat(QStringLiteral("cbin"), new Formats::PRCalibFormatStratOldBin());
}

QString PRCalibFormatter::tag() const
{
    return QStringLiteral("PRCalibFormatter");
}

bool PRCalibFormatter::save(const QString& path, PRCalibData* data, const TPRCalibKit* kit)
{
    return saveData(path, data, kit);
}

PRCalibData* PRCalibFormatter::load(const QString& path)
{
    return loadData(path);
}

} // namespace CAL
} // namespace PR
} // namespace ZData
