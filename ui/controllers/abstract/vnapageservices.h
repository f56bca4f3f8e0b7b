#pragma once

// Controller::Abstract::IVNAPageServices — how the shared scan and calibration pages of the vector
// classes (AVNAScanPage, AVNACalibPage) reach a class's services. The PR and VR services name their
// methods alike; TVNAPageServices<...> implements the interface for one class over its three
// services (calibration, data scan, device parameters), so a page never names a class's service.
//
// The shared bases are handed out as they are: the data scan (AVNADataScan: loop, post-processing,
// CW state), its sweep range (ARangeSliced), the device parameters (AScanDeviceParams: bandwidths,
// frequency range, presets count) and the calibration service (AVNACalibration: bandwidth index,
// finished-type and range-match signals); what the bases do not carry goes through the operations
// below. The parts a calibration service rebuilds at each load (kit manager, store, transfer, the
// current calibration) are looked up at each call: null while the service is unloaded. Calibration
// types are passed as their numeric bit values. Signals that differ per class (post-processing,
// transfer, channel) are connected by the class's page itself.

#include "core/common/tfrequency.h"

#include <QString>
#include <QtGlobal>

namespace ZData {
namespace DS {
class ARangeSliced;
} // namespace DS
namespace VNA {
class AScanDeviceParams;
class AVNACalibration;
class AVNADataScan;
namespace CAL {
class ACalibTransfer;
class CalibAdjust;
class CalibStore;
} // namespace CAL
} // namespace VNA
} // namespace ZData

namespace Controller {
namespace Abstract {

class IVNAPageServices
{
public:
    virtual ~IVNAPageServices() = default;

    virtual ZData::VNA::AVNACalibration* calibration() const = 0;
    virtual ZData::VNA::AVNADataScan* dataScan() const = 0;
    virtual ZData::VNA::AScanDeviceParams* deviceParams() const = 0;
    // The data scan's current range; null while the data scan is unloaded (or missing).
    virtual ZData::DS::ARangeSliced* scanRange() const = 0;

    // Scan page.
    virtual void setBandwidthIdx(quint8 idx) = 0;
    virtual void setUseCWMode(bool on) = 0;

    // Calibration page.
    virtual ZData::VNA::CAL::CalibAdjust* calibAdjust() const = 0;
    virtual ZData::VNA::CAL::CalibStore* calibStore() const = 0;
    virtual ZData::VNA::CAL::ACalibTransfer* calibTransfer() const = 0;
    // The service has its current calibration (it is loaded).
    virtual bool hasCalibData() const = 0;
    // All bits of type are in the current calibration (false without one).
    virtual bool hasCalibrationType(int type) const = 0;
    // "slot #n", the file name or "none" (the translation of "nb_calib_loaded_none" without one).
    virtual QString calibDisplayName() const = 0;
    virtual QString calibKitName() const = 0;
    virtual void setupCalibration(int type) = 0;
    virtual void removeCalibration(int type) = 0;
    virtual void resetCalibration() = 0;
    virtual void readCalibrationFile(const QString& path) = 0;
    virtual void saveCalibrationFile(const QString& path) = 0;
    // Sets the transfer's slot and starts reading it; false when there is no transfer.
    virtual bool requestCalibData(quint16 slot) = 0;
};

} // namespace Abstract
} // namespace Controller
