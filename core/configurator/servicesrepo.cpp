#include "core/configurator/servicesrepo.h"

#include "core/common/zassert.h"
#include "core/services/default/snullcalibration.h"
#include "core/services/default/snulldatascan.h"
#include "core/services/default/snulldeviceparams.h"
#include "core/services/default/snullsettingsupgrader.h"
#include "core/services/default/snulltraces.h"
#include "core/services/default/sdefsettingsupgrader.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "core/services/PR/su/sprsettingsupgrader.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/su/svrsettingsupgrader.h"
#include "core/services/dltest/sdltdatascan.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "core/services/ssa/su/sssasettingsupgrader.h"

#include <QDebug>
#include <QVector>

using ZData::EDeviceClasses;

namespace ServicesRepo {

namespace {

QVector<ZData::Abstract::ASCalibration*> _cb_list;
QVector<ZData::Abstract::ASDataScan*> _ds_list;
QVector<ZData::Abstract::ASDeviceParams*> _dp_list;
QVector<ZCore::Abstract::ASSettingsUpgrader*> _su_list;
QVector<ZData::Abstract::ASTraces*> _tr_list;

// The entry of a class; an unknown class gets the DEFAULT row's entry (null before init()).
template <typename T>
T* entryOf(const QVector<T*>& list, int device_class)
{
    Z_ASSERT(quint32( device_class ) < quint32( ZData::EDeviceClasses::_COUNT ));
    if (quint32(device_class) >= quint32(EDeviceClasses::_COUNT))
        device_class = int(EDeviceClasses::DEFAULT);
    return list.value(device_class, nullptr);
}

template <typename T>
void resolveList(const QVector<T*>& list)
{
    for (T* service : list) {
        if (service)
            service->resolveServices();
    }
}

} // namespace

QString tag()
{
    return QStringLiteral("ServicesRepo");
}

void init()
{
    using ZCore::Default::SDefSettingsUpgrader;
    using ZCore::NullImpl::SNullSettingsUpgrader;
    using ZData::NullImpl::SNullCalibration;
    using ZData::NullImpl::SNullDataScan;
    using ZData::NullImpl::SNullDeviceParams;
    using ZData::NullImpl::SNullTraces;

    qDebug().noquote() << tag() << ">> initializing services repo..";

    const int count = int(EDeviceClasses::_COUNT);
    _cb_list.reserve(count);
    _ds_list.reserve(count);
    _dp_list.reserve(count);
    _su_list.reserve(count);
    _tr_list.reserve(count);

    // One row per class, in class order: DEFAULT, VNA_VR, VNA_PR, LINNET_TEST, SSA, ALT. A singleton
    // is built the first time its row asks for it. The measuring classes hold null services until
    // their own services exist; DEFAULT and ALT share the default settings upgrader. VNA_PR brings
    // its own services; VNA_VR all five of its own; LINNET_TEST
    // only its data scan; SSA its calibration, data scan, device parameters and settings upgrader.
    _cb_list = {
        &SNullCalibration::instance(), // DEFAULT
        &ZData::VR::SVRCalibration::instance(), // VNA_VR
        &ZData::PR::SPRCalibration::instance(), // VNA_PR
        &SNullCalibration::instance(), // LINNET_TEST
        &ZData::SSA::SSSACalibration::instance(), // SSA
        &SNullCalibration::instance(), // ALT
    };
    _ds_list = {
        &SNullDataScan::instance(), // DEFAULT
        &ZData::VR::SVRDataScan::instance(), // VNA_VR
        &ZData::PR::SPRDataScan::instance(), // VNA_PR
        &ZData::DLT::SDLTDataScan::instance(), // LINNET_TEST
        &ZData::SSA::SSSADataScan::instance(), // SSA
        &SNullDataScan::instance(), // ALT
    };
    _dp_list = {
        &SNullDeviceParams::instance(), // DEFAULT
        &ZData::VR::SVRDeviceParams::instance(), // VNA_VR
        &ZData::PR::SPRDeviceParams::instance(), // VNA_PR
        &SNullDeviceParams::instance(), // LINNET_TEST
        &ZData::SSA::SSSADeviceParams::instance(), // SSA
        &SNullDeviceParams::instance(), // ALT
    };
    _su_list = {
        &SDefSettingsUpgrader::instance(),  // DEFAULT
        &ZCore::VR::SVRSettingsUpgrader::instance(), // VNA_VR
        &ZCore::PR::SPRSettingsUpgrader::instance(), // VNA_PR
        &SNullSettingsUpgrader::instance(), // LINNET_TEST
        &ZCore::SSA::SSSASettingsUpgrader::instance(), // SSA
        &SDefSettingsUpgrader::instance(),  // ALT
    };
    _tr_list = {
        &SNullTraces::instance(), // DEFAULT
        &ZData::VR::SVRTraces::instance(), // VNA_VR
        &ZData::PR::SPRTraces::instance(), // VNA_PR
        &SNullTraces::instance(), // LINNET_TEST
        &SNullTraces::instance(), // SSA
        &SNullTraces::instance(), // ALT
    };

    // The checks compare the signed length with the unsigned count on purpose: their texts are
    // what a failure reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
    Z_ASSERT(_cb_list.length() == quint32( EDeviceClasses::_COUNT ));
    Z_ASSERT(_ds_list.length() == quint32( EDeviceClasses::_COUNT ));
    Z_ASSERT(_dp_list.length() == quint32( EDeviceClasses::_COUNT ));
    Z_ASSERT(_su_list.length() == quint32( EDeviceClasses::_COUNT ));
    Z_ASSERT(_tr_list.length() == quint32( EDeviceClasses::_COUNT ));
#pragma GCC diagnostic pop
}

ZData::Abstract::ASCalibration* getCalibration(int device_class)
{
    return entryOf(_cb_list, device_class);
}

ZData::Abstract::ASDataScan* getDataScan(int device_class)
{
    return entryOf(_ds_list, device_class);
}

ZData::Abstract::ASDeviceParams* getDeviceParams(int device_class)
{
    return entryOf(_dp_list, device_class);
}

ZCore::Abstract::ASSettingsUpgrader* getSettingsUpgrader(int device_class)
{
    return entryOf(_su_list, device_class);
}

ZData::Abstract::ASTraces* getTraces(int device_class)
{
    return entryOf(_tr_list, device_class);
}

void resolveServices()
{
    resolveList(_cb_list);
    resolveList(_ds_list);
    resolveList(_dp_list);
    resolveList(_su_list);
    resolveList(_tr_list);
}

} // namespace ServicesRepo
