// The LINNET_TEST scan settings, group "Scan":
//   start_hz, end_hz (double, Hz), points_amount, COMMENT_points_per_request, points_per_request.

#include "core/services/dltest/sdltdatascan.h"

#include "core/common/enumprinter.h"
#include "core/common/tfrequency.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/dltest/dltrangesliced.h"

#include <QDebug>

namespace ZData {
namespace DLT {

namespace {

// Keys of the scan settings inside the group that group() names; generate, save and restore all
// use these names, so a saved file restores the same fields.
const QString KEY_START = QStringLiteral("start_hz");
const QString KEY_END = QStringLiteral("end_hz");
const QString KEY_POINTS = QStringLiteral("points_amount");
const QString KEY_PPR_COMMENT = QStringLiteral("COMMENT_points_per_request");
const QString KEY_PPR = QStringLiteral("points_per_request");
// Written next to points_per_request on every generate and save as a hint for whoever edits the
// file; restoreSettings never reads it back.
const QString PPR_COMMENT = QStringLiteral("Values should be in range of 1-41");

constexpr quint64 DEFAULT_START_HZ = 1000000ull;
constexpr quint64 DEFAULT_END_HZ = 8800000000ull;
constexpr quint32 DEFAULT_POINTS = 1000;
// Generated defaults write 40 points per request, while a restore that finds no readable
// points_per_request falls back to RESTORED_PPR, 10.
constexpr quint16 GENERATED_PPR = 40;
constexpr quint16 RESTORED_PPR = 10;

QString group()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
}

} // namespace

// Writes every key into the current settings object; the frequencies go in as doubles, since
// 8800000000 Hz does not fit a 32-bit int, and the counts go in as int.
void SDLTDataScan::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(group());
    settings->setValue(KEY_START, double(DEFAULT_START_HZ));
    settings->setValue(KEY_END, double(DEFAULT_END_HZ));
    settings->setValue(KEY_POINTS, int(DEFAULT_POINTS));
    settings->setValue(KEY_PPR_COMMENT, PPR_COMMENT);
    settings->setValue(KEY_PPR, int(GENERATED_PPR));
    settings->endGroup();
}

void SDLTDataScan::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(group());
    // Without a scan range only the comment and the points per request are saved, so the stored
    // window and point count keep their earlier values.
    if (_scan_range) {
        settings->setValue(KEY_START, _scan_range->getStart().toHz());
        settings->setValue(KEY_END, _scan_range->getStop().toHz());
        settings->setValue(KEY_POINTS, quint32(_scan_range->getPoints()));
    }
    settings->setValue(KEY_PPR_COMMENT, PPR_COMMENT);
    // Points per request comes from DLTRangeSliced itself, not from the range object held here.
    settings->setValue(KEY_PPR, DS::DLTRangeSliced::getPointsPerRequest());
    settings->endGroup();
}

void SDLTDataScan::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings local;
    // Reads from a copy of the current settings; when no copy can be made, a warning is logged and
    // the range and points per request keep their present values.
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& reader = local;
    reader.beginGroup(group());
    // Each missing or unreadable key falls back to its default; the frequencies saved as doubles
    // are read back as whole-Hz integers.
    const quint64 start = reader.value(KEY_START).as<quint64>(DEFAULT_START_HZ);
    const quint64 stop = reader.value(KEY_END).as<quint64>(DEFAULT_END_HZ);
    const quint32 points = reader.value(KEY_POINTS).as<quint32>(DEFAULT_POINTS);
    const quint16 ppr = reader.value(KEY_PPR).as<quint16>(RESTORED_PPR);
    reader.endGroup();
    if (_scan_range) {
        _scan_range->setStart(ZCommon::TFrequency::fromHz(double(start)), false);
        _scan_range->setStop(ZCommon::TFrequency::fromHz(double(stop)), false);
        // The slice size is known before the range announces itself.
        DS::DLTRangeSliced::setPointsPerRequest(ppr);
        // The point count goes last and is the only call here passing true; the window edges set
        // above pass false.
        _scan_range->setPoints(points, true);
    } else {
        DS::DLTRangeSliced::setPointsPerRequest(ppr);
    }
}

} // namespace DLT
} // namespace ZData
