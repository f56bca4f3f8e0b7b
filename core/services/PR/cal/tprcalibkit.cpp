/*
 * Loads and saves the coefficients of a PR calibration kit in a grouped settings file. The file
 * holds each coefficient in the unit named by its key, and the struct holds it in SI units. One
 * table of group, key, scale and member pointer drives loading, saving and comparison, so a
 * coefficient added to the table is handled by all three.
 */
#include "core/services/PR/cal/tprcalibkit.h"

#include "core/common/modules/path.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

#include <cmath>

namespace ZData {
namespace PR {
namespace CAL {

namespace {

struct TKitKey
{
    const char* group;
    const char* key;
    double scale;
    // Member pointer into TPRCalibKit, so one loop can read or write any coefficient.
    double TPRCalibKit::*field;
};

// File layout, in file order.
const TKitKey kKeys[] = {
    {"Short", "L0 (E-12) H", 1e-12, &TPRCalibKit::short_l0},
    {"Short", "L1 (E-24) H", 1e-24, &TPRCalibKit::short_l1},
    {"Short", "L2 (E-33) H", 1e-33, &TPRCalibKit::short_l2},
    {"Short", "L3 (E-42) H", 1e-42, &TPRCalibKit::short_l3},
    {"Short", "Offset delay (ps)", 1e-12, &TPRCalibKit::short_offset_delay},
    {"Open", "C0 (E-15) F", 1e-15, &TPRCalibKit::open_c0},
    {"Open", "C1 (E-27) F", 1e-27, &TPRCalibKit::open_c1},
    {"Open", "C2 (E-36) F", 1e-36, &TPRCalibKit::open_c2},
    {"Open", "C3 (E-45) F", 1e-45, &TPRCalibKit::open_c3},
    {"Open", "Offset delay (ps)", 1e-12, &TPRCalibKit::open_offset_delay},
    {"Load", "Resistance (Ohm)", 1.0, &TPRCalibKit::load_resistance},
    {"Load", "Inductance (E-12) H", 1e-12, &TPRCalibKit::load_inductance},
    {"Load", "Offset delay (ps)", 1e-12, &TPRCalibKit::load_offset_delay},
    {"Through", "Offset delay (ps)", 1e-12, &TPRCalibKit::through_offset_delay},
};

// A coefficient that does not convert, or is not finite ("nan", "inf"), reads as 0 with a warning.
double readNumber(const YAML::Node& node, const TKitKey& entry)
{
    // A key that is absent, or that is not a plain value, reads as 0 without a warning. Only a
    // value that is present but does not convert is reported.
    if (!node.IsDefined() || !node.IsScalar())
        return 0.0;
    bool ok = false;
    const QString text = QString::fromStdString(node.Scalar()).trimmed();
    const double value = text.toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    qWarning().noquote() << QStringLiteral("TPRCalibKit >> %1 / %2: \"%3\" is not a number, read as 0")
                                .arg(QString::fromLatin1(entry.group), QString::fromLatin1(entry.key), text);
    return 0.0;
}

} // namespace

bool TPRCalibKit::load(const QString& path)
{
    // Returns false before anything is read, so on a failed load the current kit stays as it was.
    if (path.isEmpty() || !Utility::Path::isExistingFile(path))
        return false;
    ZCore::ZSettings document(path);
    // Clearing the file name keeps the document from being written back to the file it was read
    // from.
    document.clearFileName();
    if (document.hasLoadError())
        return false;

    const ZCore::ZSettings& reader = document;
    // The kit is read into a fresh copy and assigned in one step. A value that does not convert
    // still reads as 0 rather than failing the load.
    TPRCalibKit read;
    for (const TKitKey& entry : kKeys) {
        // A missing group, or one that is not a mapping, reads as empty.
        reader.beginGroup(QString::fromLatin1(entry.group));
        // The file value is converted to SI units. For example, an "Offset delay (ps)" of 35
        // becomes 35 × 1e-12 = 3.5e-11 s.
        read.*entry.field = readNumber(reader.value(QString::fromLatin1(entry.key)), entry) * entry.scale;
        reader.endGroup();
    }
    read.file_path = path;
    *this = read;
    return true;
}

bool TPRCalibKit::save(const QString& path)
{
    if (path.isEmpty())
        return false;
    bool written = false;
    {
        ZCore::ZSettings document;
        document.setFileName(path);
        const char* open_group = nullptr;
        for (const TKitKey& entry : kKeys) {
            // A group is opened again only when the group name changes. Entries of one group
            // therefore must stay next to each other in the table, or that group is written twice.
            if (!open_group || qstrcmp(open_group, entry.group) != 0) {
                if (open_group)
                    document.endGroup();
                document.beginGroup(QString::fromLatin1(entry.group));
                open_group = entry.group;
            }
            // Divides by the scale, so 3.5e-11 s is written as 35 under "Offset delay (ps)".
            document.setValue(QString::fromLatin1(entry.key), double(this->*entry.field / entry.scale));
        }
        // Closes the group left open after the last entry.
        document.endGroup();
        written = document.flush();
        // Written once: the destructor would write the same text again.
        document.clearFileName();
    }
    // The kit records the new path only when the flush succeeded.
    if (written)
        file_path = path;
    return written;
}

bool TPRCalibKit::sameModel(const TPRCalibKit& other) const
{
    for (const TKitKey& entry : kKeys) {
        // Exact comparison of every table coefficient; the file path takes no part.
        if (!(this->*entry.field == other.*entry.field))
            return false;
    }
    return true;
}

} // namespace CAL
} // namespace PR
} // namespace ZData
