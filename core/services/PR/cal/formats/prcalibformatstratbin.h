#pragma once

// ".cbinx" calibration files (read and written) and the older ".cbin" (read only). Both are a
// QDataStream, little-endian, single-precision floats, version Qt 5.12:
//   .cbinx  tag "CBINX", module "VNA_PR", version text, device id, i8 bandwidth index, i8 type mask,
//           range 0 (i64 start, i64 stop, i16 points), range 1, 1000 records of OPEN, SHORT, LOAD,
//           THROUGH (f32 re, f32 im), 3257 VCO pairs (i8 table 0, i8 table 1), kit name
//   .cbin   device id, bandwidth index, type mask, ranges, standards, VCO pairs
// A file for another device, one that ends early or whose ranges exceed the arrays is refused.

#include "core/common/iformatscanreplybin.h"
#include "core/common/itaggable.h"
#include "core/services/PR/cal/iprcalibformatstrat.h"

#include <QDataStream>
#include <QString>

namespace ZData {
namespace PR {
namespace CAL {
namespace Formats {

class PRCalibFormatStratBin : public IPRCalibFormatStrat, public ZCore::IFormatScanReplyBin, public ZCore::ITaggable
{
public:
    ~PRCalibFormatStratBin() override = default;
    bool write(QIODevice* device, const PRCalibData* data) override;
    PRCalibData* read(QIODevice* device) override;
    QString tag() const override;
    QDataStream& writePoint(QDataStream& stream, const std::complex<float>& value) override;
    QDataStream& readPoint(QDataStream& stream, std::complex<float>& value) override;
};

class PRCalibFormatStratOldBin : public IPRCalibFormatStrat,
                                 public ZCore::IFormatScanReplyBin,
                                 public ZCore::ITaggable
{
public:
    ~PRCalibFormatStratOldBin() override = default;
    bool write(QIODevice* device, const PRCalibData* data) override;
    PRCalibData* read(QIODevice* device) override;
    QString tag() const override;
    QDataStream& writePoint(QDataStream& stream, const std::complex<float>& value) override;
    QDataStream& readPoint(QDataStream& stream, std::complex<float>& value) override;
};

} // namespace Formats
} // namespace CAL
} // namespace PR
} // namespace ZData
