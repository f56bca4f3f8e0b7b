#pragma once

// Saves and loads PR calibrations, choosing the format by the file's suffix (compared exactly):
// "cbinx" read and written, "cbin" read only. Saves go through QSaveFile: a refused or failed save
// never creates, truncates or half-writes the target. Every refusal is shown in a warning box.

#include "core/common/itaggable.h"

#include <QHash>
#include <QString>

namespace ZData {
namespace PR {
namespace CAL {

class IPRCalibFormatStrat;
class PRCalibData;
struct TPRCalibKit;

class PRCalibFormatter : public ZCore::ITaggable
{
public:
    PRCalibFormatter();
    ~PRCalibFormatter() override;
    PRCalibFormatter(const PRCalibFormatter&) = delete;
    PRCalibFormatter& operator=(const PRCalibFormatter&) = delete;

    QString tag() const override;

    IPRCalibFormatStrat* getStrat(const QString& path) const;

    // Saves data to path; the data's kit name becomes the base name of kit's file (empty without a
    // kit) before writing.
    bool save(const QString& path, PRCalibData* data, const TPRCalibKit* kit);
    // A new calibration read from path (owned by the caller), or null.
    PRCalibData* load(const QString& path);

private:
    QHash<QString, IPRCalibFormatStrat*> _strats;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
