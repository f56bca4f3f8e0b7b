#pragma once

#include "core/common/enums.h"
#include "core/services/abstract/aservice.h"

#include <QObject>
#include <QStringRef>
#include <QVector>

#include <utility>

namespace ZData {

// Result of parsing one device option: the option's code and a success flag. The code is
// meaningful only when the flag is true.
using TOptionParseResult = std::pair<EDeviceOptions, bool>;

namespace Abstract {

// Device-parameters role of a device class: keeps the options an instrument reports at start-up.
// The device manager splits each option text "KEY=v1,v2,..." into the key and its values and calls
// parse() on the active preset's service; it calls clearData() when a link opens and after each
// preset load. The option codes are Utility::ZString::hashStringRef of the keys, and the DP parsers
// (dpparse*.h) convert the values.
class ASDeviceParams : public QObject, public ZCore::Abstract::AService
{
    Q_OBJECT

public:
    ASDeviceParams() : QObject(nullptr) {}
    ~ASDeviceParams() override = default;

    // Forget every parsed option value.
    virtual void clearData() {}

    virtual TOptionParseResult parse(const QStringRef& key, const QVector<QStringRef>& values) = 0;
};

} // namespace Abstract
} // namespace ZData
