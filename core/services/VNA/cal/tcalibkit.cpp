#include "core/services/VNA/cal/tcalibkit.h"

#include "core/common/modules/path.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

#include <cmath>

namespace ZData {
namespace VNA {
namespace CAL {

namespace {

// A coefficient that does not convert, or is not finite ("nan", "inf"), reads as 0 with a warning.
double readNumber(const YAML::Node& node, const TCalibKit::TField& entry, const QString& tag)
{
    if (!node.IsDefined() || !node.IsScalar())
        return 0.0;
    bool ok = false;
    const QString text = QString::fromStdString(node.Scalar()).trimmed();
    const double value = text.toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    qWarning().noquote() << QStringLiteral("%1 >> %2 / %3: \"%4\" is not a number, read as 0")
                                .arg(tag, QString::fromLatin1(entry.group), QString::fromLatin1(entry.key), text);
    return 0.0;
}

} // namespace

QVector<TCalibKit::TField> TCalibKit::fields()
{
    return {
        {"Short", "L0 (E-12) H", 1e-12, &short_l0},
        {"Short", "L1 (E-24) H", 1e-24, &short_l1},
        {"Short", "L2 (E-33) H", 1e-33, &short_l2},
        {"Short", "L3 (E-42) H", 1e-42, &short_l3},
        {"Short", "Offset delay (ps)", 1e-12, &short_offset_delay},
        {"Open", "C0 (E-15) F", 1e-15, &open_c0},
        {"Open", "C1 (E-27) F", 1e-27, &open_c1},
        {"Open", "C2 (E-36) F", 1e-36, &open_c2},
        {"Open", "C3 (E-45) F", 1e-45, &open_c3},
        {"Open", "Offset delay (ps)", 1e-12, &open_offset_delay},
        {"Load", "Resistance (Ohm)", 1.0, &load_resistance},
        {"Load", "Inductance (E-12) H", 1e-12, &load_inductance},
        {"Load", "Offset delay (ps)", 1e-12, &load_offset_delay},
    };
}

bool TCalibKit::load(const QString& path)
{
    if (path.isEmpty() || !Utility::Path::isExistingFile(path))
        return false;
    ZCore::ZSettings document(path);
    document.clearFileName();
    if (document.hasLoadError())
        return false;

    const ZCore::ZSettings& reader = document;
    // Every value is read before any is stored: a refused file leaves the kit as it was.
    const QVector<TField> entries = fields();
    QVector<double> read;
    read.reserve(entries.size());
    for (const TField& entry : entries) {
        // A missing group, or one that is not a mapping, reads as empty.
        reader.beginGroup(QString::fromLatin1(entry.group));
        read.append(readNumber(reader.value(QString::fromLatin1(entry.key)), entry, kitTag()) * entry.scale);
        reader.endGroup();
    }
    for (int i = 0; i < entries.size(); ++i)
        *entries[i].value = read[i];
    file_path = path;
    return true;
}

bool TCalibKit::save(const QString& path)
{
    if (path.isEmpty())
        return false;
    bool written = false;
    {
        ZCore::ZSettings document;
        document.setFileName(path);
        const char* open_group = nullptr;
        for (const TField& entry : fields()) {
            if (!open_group || qstrcmp(open_group, entry.group) != 0) {
                if (open_group)
                    document.endGroup();
                document.beginGroup(QString::fromLatin1(entry.group));
                open_group = entry.group;
            }
            document.setValue(QString::fromLatin1(entry.key), double(*entry.value / entry.scale));
        }
        document.endGroup();
        written = document.flush();
        // Written once: the destructor would write the same text again.
        document.clearFileName();
    }
    if (written)
        file_path = path;
    return written;
}

bool TCalibKit::sameOnePortModel(const TCalibKit& other) const
{
    // The base's own numbers only, whatever groups a class adds (no allocation: the correction asks
    // at every call).
    return short_l0 == other.short_l0 && short_l1 == other.short_l1 && short_l2 == other.short_l2
        && short_l3 == other.short_l3 && short_offset_delay == other.short_offset_delay && open_c0 == other.open_c0
        && open_c1 == other.open_c1 && open_c2 == other.open_c2 && open_c3 == other.open_c3
        && open_offset_delay == other.open_offset_delay && load_resistance == other.load_resistance
        && load_inductance == other.load_inductance && load_offset_delay == other.load_offset_delay;
}

} // namespace CAL
} // namespace VNA
} // namespace ZData
