#pragma once

// The "LOSS" settings: loss in dB (0) or in dB per metre (1) of a cable of the given length. The group
// keeps the key "domain" for the loss type, as older profiles have it. The loss type is held as its
// number; each chart class reads and writes it through its own enumeration.
//
// A loss type other than 0 or 1 is taken as 0, from a setter or from a profile, unless the class
// asks to keep its current type (the PR charts keep it when a profile holds an unknown type).

#include "charts/common/config/chartconfigbase.h"
#include "core/common/isettingsrestorable.h"

#include <QtGlobal>

namespace ZChart {
namespace Config {

class ChartConfigLoss : public ChartConfigBase, public ZCore::IComponentSettings
{
public:
    static constexpr quint16 LOSS_DB = 0;
    static constexpr quint16 LOSS_DB_PER_METER = 1;

    // What a restored loss type other than 0 or 1 becomes.
    enum class UnknownRestoredType { TAKE_AS_DB, KEEP_CURRENT };

    explicit ChartConfigLoss(QString name, UnknownRestoredType unknown = UnknownRestoredType::TAKE_AS_DB);

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    // A value other than 0 or 1 is taken as 0.
    void setLossTypeValue(quint16 type);
    quint16 getLossTypeValue() const { return _loss_type; }
    void setCableLength(double metres) { _cable_length = metres; }
    double getCableLength() const { return _cable_length; }

protected:
    // Stores the number as given.
    void storeLossTypeValue(quint16 type) { _loss_type = type; }

private:
    UnknownRestoredType _unknown;
    quint16 _loss_type = LOSS_DB;
    double _cable_length = 1.0;
};

} // namespace Config
} // namespace ZChart
