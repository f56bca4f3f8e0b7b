/*
 * Holds the SSA generator's mode, target frequency and RF output index. A mode change into or out
 * of S21 is not applied at once: setMode asks the data scan to rewind range FIRST and applies the
 * mode when the data scan next emits signalFinishedIteration, through a heap-held connection kept
 * in _pending until it fires or the destructor drops it. Moving the target frequency across
 * RFO_THRESHOLD_HZ rebuilds the allowed RF output indexes from the device parameters. Settings
 * live in the "generator" group.
 */
#include "core/services/ssa/ds/ssascangenerator.h"

#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"

#include <QDebug>
#include <QSignalBlocker>

#include <algorithm>

namespace ZData {
namespace SSA {
namespace DS {

namespace {

const QString GROUP = QStringLiteral("generator");
const QString KEY_MODE = QStringLiteral("mode");
const QString KEY_TARGET_FREQ = QStringLiteral("target_freq");
const QString KEY_RFO_INDEX = QStringLiteral("rfo_index");

constexpr quint8 MODE_S21 = quint8(ESSAGeneratorMode::S21);

} // namespace

SSAScanGenerator::SSAScanGenerator(SSSADataScan* ssa_ds, SSSADeviceParams* ssa_dp)
    : QObject(nullptr), _ssa_ds(ssa_ds), _ssa_dp(ssa_dp)
{
    Z_ASSERT((_ssa_ds) != nullptr);
    Z_ASSERT((_ssa_dp) != nullptr);
    setFreqMinMax(ZCommon::TFrequency::fromHz(DEFAULT_MIN_HZ), ZCommon::TFrequency::fromHz(DEFAULT_MAX_HZ));
}

SSAScanGenerator::~SSAScanGenerator()
{
    // Disconnects and frees each connection object still waiting for the end of a sweep.
    dropPendingModeChanges();
}

void SSAScanGenerator::setMode(quint8 mode)
{
    // Values above S21 are taken as S21; when neither the current nor the new mode is S21 the mode
    // changes at once.
    const quint8 clamped = std::min(mode, MODE_S21);
    if (clamped != MODE_S21 && _mode != MODE_S21) {
        _mode = clamped;
        emit signalModeChanged();
        return;
    }
    Z_ASSERT((_ssa_ds) != nullptr);
    if (!_ssa_ds)
        return;
    // The connection is held on the heap so the lambda can carry its address and disconnect
    // itself; calls made before the sweep ends each add one, and they apply their modes in
    // connection order.
    auto* connection = new QMetaObject::Connection();
    _pending.append(connection);
    *connection = connect(_ssa_ds, &ZData::Abstract::ASDataScan::signalFinishedIteration, this,
                          [this, connection, clamped] { applyPendingMode(connection, clamped); });
    _ssa_ds->requestRewind(ESSARangeNo::FIRST);
}

void SSAScanGenerator::applyPendingMode(QMetaObject::Connection* connection, quint8 mode)
{
    disconnect(*connection);
    _pending.removeOne(connection);
    delete connection;
    _mode = mode;
    emit signalModeChanged();
    // The data scan is unpaused only after the new mode is in place.
    if (_ssa_ds)
        _ssa_ds->setIsPaused(false, true);
}

void SSAScanGenerator::dropPendingModeChanges()
{
    for (QMetaObject::Connection* connection : qAsConst(_pending)) {
        disconnect(*connection);
        delete connection;
    }
    _pending.clear();
}

void SSAScanGenerator::setRFOIndex(quint8 index)
{
    _rfo_index = index;
    emit signalRFOIndexChanged();
}

void SSAScanGenerator::setTargetFreq(const ZCommon::TFrequency& freq)
{
    const ZCommon::TFrequency threshold = ZCommon::TFrequency::fromHz(RFO_THRESHOLD_HZ);
    // Crossing is judged on the requested frequency before clamping; values above the maximum
    // become the maximum, and values at or below the minimum become the minimum.
    const bool crossed = (_target_freq < threshold) != (freq < threshold);
    ZCommon::TFrequency value = freq;
    if (_freq_max < value)
        value = _freq_max;
    if (!(_freq_min < value))
        value = _freq_min;
    _target_freq = value;
    emit signalTargetFreqChanged();
    if (crossed)
        rebuildAllowedRFOIndexes();
}

void SSAScanGenerator::setFreqMinMax(const ZCommon::TFrequency& min, const ZCommon::TFrequency& max)
{
    _freq_min = min;
    _freq_max = max;
    emit signalFreqMinMaxChanged();
}

void SSAScanGenerator::rebuildAllowedRFOIndexes()
{
    Z_ASSERT((_ssa_dp) != nullptr);
    _allowed_rfo_indexes.clear();
    if (!_ssa_dp)
        return;
    const QVector<qint8>& levels = _ssa_dp->getRFOutputs();
    if (levels.isEmpty())
        return;
    // At or above the threshold only one index is allowed: the position of HIGH_BAND_LEVEL in the
    // output levels, or NO_INDEX when the list lacks it. The clamp runs only after the
    // below-threshold list is built.
    if (!(_target_freq < ZCommon::TFrequency::fromHz(RFO_THRESHOLD_HZ))) {
        const int at = levels.indexOf(HIGH_BAND_LEVEL);
        _allowed_rfo_indexes.append(char(at < 0 ? NO_INDEX : quint8(at)));
        emit signalAllowedRFOIndexesChanged();
        return;
    }
    for (int i = 0; i < levels.size(); ++i)
        _allowed_rfo_indexes.append(char(quint8(i)));
    emit signalAllowedRFOIndexesChanged();
    clampRFOIndex();
}

bool SSAScanGenerator::clampRFOIndex()
{
    const int levels = _ssa_dp ? _ssa_dp->getRFOutputs().size() : 0;
    if (levels == 0)
        return false;
    // The allowed indexes the instrument's list holds (the marker of a missing level is none).
    QByteArray usable;
    for (char index : qAsConst(_allowed_rfo_indexes))
        if (int(quint8(index)) < levels)
            usable.append(index);
    quint8 index = _rfo_index;
    // With 4 levels: allowed {1, 2} and index 3 gives 2, the last usable one; with no usable
    // allowed index, 5 gives 3; an index already usable is kept and nothing is emitted.
    if (!usable.isEmpty()) {
        if (!usable.contains(char(index)))
            index = quint8(usable.back());
    } else if (int(index) >= levels) {
        index = quint8(levels - 1);
    }
    if (index == _rfo_index)
        return false;
    qWarning().noquote() << tag()
                         << QStringLiteral(">> output index %1 is not one the instrument allows, using %2")
                                .arg(_rfo_index)
                                .arg(index);
    _rfo_index = index;
    emit signalRFOIndexChanged();
    return true;
}

void SSAScanGenerator::generateDefaultSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(GROUP);
    settings.setValue(KEY_MODE, quint32(ESSAGeneratorMode::DISABLED));
    settings.setValue(KEY_TARGET_FREQ, DEFAULT_TARGET_HZ);
    settings.setValue(KEY_RFO_INDEX, quint32(DEFAULT_RFO_INDEX));
    settings.endGroup();
}

void SSAScanGenerator::saveSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(GROUP);
    settings.setValue(KEY_MODE, quint32(_mode));
    settings.setValue(KEY_TARGET_FREQ, _target_freq.toWholeHz());
    settings.setValue(KEY_RFO_INDEX, quint32(_rfo_index));
    settings.endGroup();
}

void SSAScanGenerator::restoreSettings(const ZCore::ZSettings& settings)
{
    // Signals of this generator are blocked for the whole restore, so the target and index signals
    // emitted here reach no one.
    const QSignalBlocker blocker(this);
    settings.beginGroup(GROUP);
    const quint64 target = settings.value(KEY_TARGET_FREQ).as<quint64>(DEFAULT_TARGET_HZ);
    const quint32 rfo_index = settings.value(KEY_RFO_INDEX).as<quint32>(DEFAULT_RFO_INDEX);
    const quint32 mode = settings.value(KEY_MODE).as<quint32>(quint32(ESSAGeneratorMode::DISABLED));
    settings.endGroup();

    setTargetFreq(ZCommon::TFrequency::fromHz(double(target)));
    // The index is stored as read, truncated to its low byte (300 becomes 44), and is not checked
    // against the allowed list.
    _rfo_index = quint8(rfo_index);
    emit signalRFOIndexChanged();
    // A paused scan has no sweep to wait for: the mode is stored as it is, and the data scan applies
    // its effects once the restore is over.
    if (!_ssa_ds || _ssa_ds->isPaused())
        _mode = std::min(quint8(mode), MODE_S21);
    else
        setMode(quint8(mode));
}

} // namespace DS
} // namespace SSA
} // namespace ZData
