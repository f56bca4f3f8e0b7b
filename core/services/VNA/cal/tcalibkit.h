#pragma once

#include <QString>
#include <QVector>

namespace ZData {
namespace VNA {
namespace CAL {

// The physical standards of a calibration, in SI units (the kit file holds each value in the unit
// its key names). A kit file is a YAML document with the mappings "Short", "Open" and "Load" (a
// class may add groups of its own, see fields()). A new record has every value 0.
struct TCalibKit
{
    // One number of the kit file: group, key, the scale from file units to SI and the field.
    struct TField
    {
        const char* group;
        const char* key;
        double scale;
        double* value;
    };

    virtual ~TCalibKit() = default;

    QString file_path;
    double short_l0 = 0.0;           // H
    double short_l1 = 0.0;           // H/Hz
    double short_l2 = 0.0;           // H/Hz²
    double short_l3 = 0.0;           // H/Hz³
    double short_offset_delay = 0.0; // s
    double open_c0 = 0.0;            // F
    double open_c1 = 0.0;            // F/Hz
    double open_c2 = 0.0;            // F/Hz²
    double open_c3 = 0.0;            // F/Hz³
    double open_offset_delay = 0.0;  // s
    double load_resistance = 0.0;    // Ω (0 in a record read from a file without the key)
    double load_inductance = 0.0;    // H
    double load_offset_delay = 0.0;  // s

    // Reads a kit file; false (kit unchanged) for an empty or missing path and for a file that is not
    // valid YAML. Missing keys read 0; a value that is not a finite number reads 0 with a warning.
    bool load(const QString& path);
    // Writes the kit in file units; true when the file was written (then file_path = path).
    bool save(const QString& path);
    const QString& getFilePath() const { return file_path; }

    // Same coefficients of the one-port standards (the file path is not compared).
    bool sameOnePortModel(const TCalibKit& other) const;

protected:
    // The numbers of the file, in file order. A class with more groups appends its own.
    virtual QVector<TField> fields();
    // The first word of the warnings ("TPRCalibKit", "TVRCalibKit").
    virtual QString kitTag() const { return QStringLiteral("TCalibKit"); }
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
