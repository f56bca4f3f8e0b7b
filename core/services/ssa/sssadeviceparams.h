#pragma once

// Device-parameters service of the SSA class. While the SSA preset is active the device manager
// hands it every option the instrument reports; besides the scan range and the bandwidths
// (ASRangeDeviceParams: SR, BW) it keeps:
//   PC   the most points one request may ask for (read by nothing: the SSA slice sizes are fixed)
//   RFI  the RF input levels in dB (a range's RF input index indexes this list)
//   RFO  the generator's output levels in dBm (the generator's output index indexes this list)
//   RFP  the RF input port numbers; parsed as RFI is and announced as RF_INPUT, the option has no
//        code of its own
// Readers test the optionals before use. Every other key fails. Unloading (a class switch) forgets
// every value; the device manager also clears them when a newly identified instrument starts up.

#include "core/common/tsingleton.h"
#include "core/services/abstract/asrangedeviceparams.h"

#include <QVector>

#include <optional>

namespace ZData {
namespace DP {
class DPParsePC;
class DPParseRFI;
class DPParseRFO;
} // namespace DP

namespace SSA {

class SSSADeviceParams : public ZData::Abstract::ASRangeDeviceParams,
                         public ZCore::TSingleton<SSSADeviceParams>
{
    Q_OBJECT
    friend class ZCore::TSingleton<SSSADeviceParams>;

public:
    // The hash of the RF input ports' key "RFP".
    static constexpr uint RF_INPUT_PORTS_OPTION = 22192;

    QString tag() const override { return QStringLiteral("SSSADeviceParams"); }

    const std::optional<quint16>& getMaxSlicePoints() const { return _max_slice_points; }
    const QVector<qint8>& getRFInputs() const { return _rf_inputs; }
    const QVector<qint8>& getRFOutputs() const { return _rf_outputs; }
    const QVector<qint8>& getRFInputPorts() const { return _rf_input_ports; }

protected:
    void createOwnParsers() override;
    void deleteOwnParsers() override;
    void clearOwnData() override;
    ZData::TOptionParseResult parseOwn(uint hash, const QVector<QStringRef>& values) override;

private:
    SSSADeviceParams();
    ~SSSADeviceParams() override;

    ZData::DP::DPParsePC* _p_pc = nullptr;
    ZData::DP::DPParseRFI* _p_rfi = nullptr;
    ZData::DP::DPParseRFO* _p_rfo = nullptr;
    std::optional<quint16> _max_slice_points;
    QVector<qint8> _rf_inputs;
    QVector<qint8> _rf_outputs;
    QVector<qint8> _rf_input_ports;
};

} // namespace SSA
} // namespace ZData
