/*
 * Keeps a trace's sweep bounds, with the span recomputed from them, and its file binding. The
 * binding is stored as an absolute path and checked against the file system each time it is
 * queried.
 */
#include "core/services/abstract/atracedata.h"

#include "core/common/modules/ui.h"
#include "core/common/zassert.h"

#include <QFile>

namespace ZData {
namespace TrM {

ATraceData::ATraceData(quint32 points, const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop)
    : QObject(nullptr), _start(start), _stop(stop), _span(stop - start), _points(points)
{
}

void ATraceData::setStart(const ZCommon::TFrequency& start)
{
    _start = start;
    _span = _stop - _start;
}

void ATraceData::setStop(const ZCommon::TFrequency& stop)
{
    _stop = stop;
    _span = _stop - _start;
}

void ATraceData::setFile(const QFile& file)
{
    setFile(file.fileName());
}

void ATraceData::setFile(const QString& path)
{
    const QFileInfo info(path);
    // Kept absolute: a later change of the working directory must not move the binding.
    if (info.exists() && !info.isDir())
        _file = QFileInfo(info.absoluteFilePath());
}

bool ATraceData::isLoadedFromFile() const
{
    // An empty path means the trace was never bound.
    if (_file.filePath().isEmpty())
        return false;
    // A fresh QFileInfo is used because the stored one caches; a file deleted after binding then
    // reports false.
    const QFileInfo fresh(_file.absoluteFilePath());
    return fresh.exists() && !fresh.isDir();
}

QString ATraceData::getFilePath() const
{
    Z_ASSERT(isLoadedFromFile());
    // Without assertions, an unbound trace returns an empty string.
    return _file.filePath().isEmpty() ? QString() : _file.absoluteFilePath();
}

void ATraceData::setNameFromFile()
{
    Z_ASSERT(isLoadedFromFile());
    // Without assertions, an unbound trace gets the name made from an empty base name.
    _name = traceName(_file.filePath().isEmpty() ? QString() : _file.baseName());
}

void ATraceData::setMemoryName()
{
    _name = traceName(QStringLiteral("mem_") + Utility::UI::timeStamp());
}

QString ATraceData::traceName(const QString& base_name) const
{
    return base_name;
}

} // namespace TrM
} // namespace ZData
