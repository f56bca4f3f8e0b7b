#pragma once

// Device-parameters service of the SSA class. While the SSA preset is active the device manager
// hands it every option the instrument reports; it keeps:
//   SR   the frequency range the instrument sweeps (both bounds, Hz)
//   PC   the most points one request may ask for (read by nothing: the SSA slice sizes are fixed)
//   BW   the resolution bandwidths in Hz (a range's bandwidth index indexes this list)
//   RFI  the RF input levels in dB (a range's RF input index indexes this list)
//   RFO  the generator's output levels in dBm (the generator's output index indexes this list)
//   RFP  the RF input port numbers; parsed as RFI is and announced as RF_INPUT, the option has no
//        code of its own
// Readers test the optionals before use. Every other key fails. Unloading (a class switch) forgets
// every value; the device manager also clears them when a newly identified instrument starts up.

#include "core/common/tsingleton.h"
#include "core/services/abstract/asdeviceparams.h"

#include <QVector>

#include <optional>

namespace ZData {
namespace DP {
class DPParseBW;
class DPParsePC;
class DPParseRFI;
class DPParseRFO;
class DPParseSR;
} // namespace DP

namespace SSA {

class SSSADeviceParams : public ZData::Abstract::ASDeviceParams,
                         public ZCore::TSingleton<SSSADeviceParams>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SSSADeviceParams>;

public:
    // The hash of the RF input ports' key "RFP".
    static constexpr uint RF_INPUT_PORTS_OPTION = 22192;

    void clearData() override;
    ZData::TOptionParseResult parse(const QStringRef& key, const QVector<QStringRef>& values) override;
    QString tag() const override { return QStringLiteral("SSSADeviceParams"); }
    void loadResources() override;
    void unloadResources() override;

    const std::optional<quint64>& getScanRangeMin() const { return _scan_range_min; }
    const std::optional<quint64>& getScanRangeMax() const { return _scan_range_max; }
    const std::optional<quint16>& getMaxSlicePoints() const { return _max_slice_points; }
    const QVector<float>& getBandwidths() const { return _bandwidths; }
    const QVector<qint8>& getRFInputs() const { return _rf_inputs; }
    const QVector<qint8>& getRFOutputs() const { return _rf_outputs; }
    const QVector<qint8>& getRFInputPorts() const { return _rf_input_ports; }

private:
    SSSADeviceParams();
    ~SSSADeviceParams() override;

    void deleteParsers();

    ZData::DP::DPParseSR* _p_sr = nullptr;
    ZData::DP::DPParsePC* _p_pc = nullptr;
    ZData::DP::DPParseBW* _p_bw = nullptr;
    ZData::DP::DPParseRFI* _p_rfi = nullptr;
    ZData::DP::DPParseRFO* _p_rfo = nullptr;
    std::optional<quint64> _scan_range_min;
    std::optional<quint64> _scan_range_max;
    std::optional<quint16> _max_slice_points;
    QVector<float> _bandwidths;
    QVector<qint8> _rf_inputs;
    QVector<qint8> _rf_outputs;
    QVector<qint8> _rf_input_ports;
};

} // namespace SSA
} // namespace ZData
