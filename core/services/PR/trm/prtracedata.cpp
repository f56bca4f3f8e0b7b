#include "core/services/PR/trm/prtracedata.h"

#include "core/common/modules/ui.h"
#include "core/common/zassert.h"

#include <QFile>
#include <QtGlobal>

namespace ZData {
namespace PR {
namespace TrM {

PRTraceData::PRTraceData(quint32 points, const ZCommon::TFrequency& start,
                         const ZCommon::TFrequency& stop)
    : QObject(nullptr), _start(start), _stop(stop), _span(stop - start), _points(points)
{
}

void PRTraceData::setChannelsCount(quint16 n)
{
    _channels_count = qBound<quint16>(1, n, 2);
    _channel_data.clear();
    _channel_data.resize(_channels_count);
}

int PRTraceData::listIndexOf(EPRScanChannels channel) const
{
    return qBound<int>(1, int(quint16(channel)), 2) - 1;
}

ZData::TScanPoints& PRTraceData::getChannelData(EPRScanChannels channel)
{
    const int idx = listIndexOf(channel);
    if (idx < _channel_data.size())
        return _channel_data[idx];
    _no_list.clear();
    return _no_list;
}

const ZData::TScanPoints& PRTraceData::getChannelData(EPRScanChannels channel) const
{
    static const ZData::TScanPoints empty;
    const int idx = listIndexOf(channel);
    return idx < _channel_data.size() ? _channel_data.at(idx) : empty;
}

bool PRTraceData::isChannelEmpty(EPRScanChannels channel) const
{
    if (_channels_count < quint16(channel))
        return true;
    return getChannelData(channel).isEmpty();
}

EPRScanChannels PRTraceData::getScanChannels() const
{
    if (_channels_count < 2 || _channel_data.size() < 2)
        return EPRScanChannels::S11;
    const bool has_s11 = !_channel_data.at(0).isEmpty();
    const bool has_s21 = !_channel_data.at(1).isEmpty();
    if (has_s21)
        return has_s11 ? EPRScanChannels::S11_S21 : EPRScanChannels::S21;
    return EPRScanChannels::S11;
}

void PRTraceData::setStart(const ZCommon::TFrequency& start)
{
    _start = start;
    _span = _stop - _start;
}

void PRTraceData::setStop(const ZCommon::TFrequency& stop)
{
    _stop = stop;
    _span = _stop - _start;
}

void PRTraceData::setFile(const QFile& file)
{
    setFile(file.fileName());
}

void PRTraceData::setFile(const QString& path)
{
    const QFileInfo info(path);
    // Kept absolute: a later change of the working directory must not move the binding.
    if (info.exists() && !info.isDir())
        _file = QFileInfo(info.absoluteFilePath());
}

bool PRTraceData::isLoadedFromFile() const
{
    if (_file.filePath().isEmpty())
        return false;
    const QFileInfo fresh(_file.absoluteFilePath());
    return fresh.exists() && !fresh.isDir();
}

QString PRTraceData::getFilePath() const
{
    Z_ASSERT(isLoadedFromFile());
    return _file.filePath().isEmpty() ? QString() : _file.absoluteFilePath();
}

void PRTraceData::setNameFromFile()
{
    Z_ASSERT(isLoadedFromFile());
    _name = traceName(_file.filePath().isEmpty() ? QString() : _file.baseName());
}

void PRTraceData::setMemoryName()
{
    _name = traceName(QStringLiteral("mem_") + Utility::UI::timeStamp());
}

QString PRTraceData::traceName(const QString& base_name) const
{
    return QStringLiteral("%1 [ %2 ]").arg(base_name, EnumPrinter::toString(getScanChannels()));
}

} // namespace TrM
} // namespace PR
} // namespace ZData
