// Sweep throughput of the SSA class: the data scan's reply handling (payload parsing, accumulator,
// processor and pipeline with the through normalisation, the signals of every stored slice) on one
// thread, with no device link, queue or event loop in the timed part.
//
// Two scenarios, each fed pre-built replies whose levels vary per point and per sweep:
//   A  generator S21: range FIRST 24-1000 MHz, 500 points in slices of 100, through-normalised by a
//      recorded through (levels varying per index);
//   B  generator off: four ranges of 1000 points, one reply each, rotating.
// Against each, the plain path on the same replies, in blocks alternating with the data scan's:
// levels and frequencies read with direct little-endian loads, copied into a 1000-point range buffer
// at the slice's offset, the three signals of a stored slice sent to one empty receiver, and for
// FIRST the whole range copied into a processed vector with the through subtracted.
//
// Prints per scenario the points/s of both (one point = one point received), the ratio to the
// full-speed USB wire for information, and the ratio of the data scan's time per point to the plain
// path's; then checks that after every slice the processed points equal, bit for bit, the whole range
// processed from scratch ("check: ok", or a mismatch and exit code 1). The last line is
// "ratio: <the larger ratio of the two scenarios>".

#include "bench/sweepbenchkit.h"
#include "core/common/tdevicereply.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/services/ssa/ds/ssadatascanaccumulator.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace ZData;
using namespace ZData::SSA;
using ZData::SSA::DS::SSAScanPoint;

namespace {

constexpr int kVariants = 8;          // pre-built sweeps, cycled
constexpr double kMinSeconds = 2.0;   // of the data scan's blocks, per scenario
constexpr int kBlockSweeps = 40;      // sweeps per block
constexpr int kCheckSweeps = 24;
// Full-speed USB bulk: 1,216,000 bytes/s, 17 bytes of framing per reply.
constexpr double kWireBytesPerSecond = 1216000.0;
constexpr double kFramingBytes = 17.0;

double wirePointsPerSecond(int points_per_reply)
{
    return kWireBytesPerSecond * points_per_reply / (kFramingBytes + 8.0 * points_per_reply);
}

float floatAt(const uchar* bytes)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void putFloat(QByteArray& bytes, int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    qToLittleEndian(bits, bytes.data() + offset);
}

// One reply: n frequencies in MHz, then n levels.
TDeviceReply makeReply(const std::vector<float>& mhz, const std::vector<float>& levels)
{
    const int n = int(mhz.size());
    TDeviceReply reply;
    reply.header = TCommandHeader(0xDA00, quint32(8 * n), 0, 0, 0, 0);
    reply.data = QByteArray(8 * n, '\0');
    for (int i = 0; i < n; ++i) {
        putFloat(reply.data, 4 * i, mhz[size_t(i)]);
        putFloat(reply.data, 4 * (n + i), levels[size_t(i)]);
    }
    return reply;
}

// A measured level: varies per point and per sweep.
float level(int sweep, int range, int index)
{
    return -60.0f + 0.02f * float(index % 500) + 3.0f * std::sin(0.07f * float(index) + 0.9f * float(sweep + range));
}

// A through: varies per index.
float throughLevel(int variant, int index)
{
    return -12.0f + 0.0005f * float(index) + 0.25f * std::cos(0.05f * float(index) + float(variant));
}

struct Slice
{
    ESSARangeNo range = ESSARangeNo::FIRST;
    int start = 0;
    int count = 0;
    bool last = false;
};

// The replies of one sweep over the given slices (frequencies on the range's grid).
std::vector<TDeviceReply> sweepReplies(const std::vector<Slice>& slices, SSSADataScan& ds, int variant, bool through)
{
    std::vector<TDeviceReply> replies;
    for (const Slice& slice : slices) {
        const SSA::DS::SSARangeSliced* range = ds.getScanRange(slice.range);
        const double start = range->getStart().toHz();
        const double step = range->getStep().toHz();
        std::vector<float> mhz(size_t(slice.count));
        std::vector<float> levels(size_t(slice.count));
        for (int i = 0; i < slice.count; ++i) {
            const int index = slice.start + i;
            mhz[size_t(i)] = float((start + index * step) / 1e6);
            levels[size_t(i)] = through ? throughLevel(variant, index) : level(variant, int(slice.range), index);
        }
        replies.push_back(makeReply(mhz, levels));
    }
    return replies;
}

// The plain path's signals and their one receiver.
class PlainSignals : public QObject
{
    Q_OBJECT
public:
    PlainSignals()
    {
        connect(this, &PlainSignals::signalParsed, this, &PlainSignals::slotParsed);
        connect(this, &PlainSignals::signalProcessed, this, &PlainSignals::slotProcessed);
        connect(this, &PlainSignals::signalLastSlice, this, &PlainSignals::slotProcessed);
    }
signals:
    void signalParsed(ZData::SSA::ESSARangeNo range_no, quint16 start_idx, quint16 slice_length);
    void signalProcessed(ZData::SSA::ESSARangeNo range_no);
    void signalLastSlice(ZData::SSA::ESSARangeNo range_no);
public slots:
    void slotParsed(ZData::SSA::ESSARangeNo, quint16, quint16) {}
    void slotProcessed(ZData::SSA::ESSARangeNo) {}
};

// The plain path: per reply the points parsed, stored at their offset, announced, and for FIRST the
// whole range processed with the through subtracted.
class PlainPath
{
public:
    PlainPath(const float* through, const int* range_points) : _through(through), _range_points(range_points)
    {
        for (auto& buffer : _buffers)
            buffer.resize(SSA::DS::SSARangeSliced::MAX_POINTS);
    }

    void handle(const TDeviceReply& reply, const Slice& slice)
    {
        const int held = reply.data.size() / 8;
        const int n = std::min(held, slice.count);
        const uchar* frequencies = reinterpret_cast<const uchar*>(reply.data.constData());
        const uchar* levels = frequencies + 4 * held;
        QVector<SSAScanPoint> points(n);
        SSAScanPoint* out = points.data();
        for (int i = 0; i < n; ++i)
            out[i] = SSAScanPoint{floatAt(frequencies + 4 * i), floatAt(levels + 4 * i)};
        QVector<SSAScanPoint>& buffer = _buffers[int(slice.range)];
        std::copy(points.constBegin(), points.constEnd(), buffer.begin() + slice.start);
        emit _signals.signalParsed(slice.range, quint16(slice.start), quint16(n));
        if (slice.range == ESSARangeNo::FIRST) {
            const int count = _range_points[0];
            _processed.resize(count);
            const SSAScanPoint* src = buffer.constData();
            SSAScanPoint* dst = _processed.data();
            for (int i = 0; i < count; ++i)
                dst[i] = SSAScanPoint{src[i].frequency, src[i].level - _through[i]};
        }
        emit _signals.signalProcessed(slice.range);
        if (slice.last)
            emit _signals.signalLastSlice(slice.range);
    }

    float sink() const { return _processed.isEmpty() ? 0.0f : _processed.last().level; }

private:
    const float* _through;
    const int* _range_points;
    QVector<SSAScanPoint> _buffers[SSA_RANGES_COUNT];
    QVector<SSAScanPoint> _processed;
    PlainSignals _signals;
};

bool sameBits(const QVector<SSAScanPoint>& a, const QVector<SSAScanPoint>& b)
{
    return a.size() == b.size()
        && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(SSAScanPoint)) == 0;
}

// Range FIRST processed from scratch: the raw points, less the through when the step is on.
QVector<SSAScanPoint> fromScratch(SSSADataScan& ds, const SSSACalibration& calib)
{
    QVector<SSAScanPoint> out = ds.getRawPoints(ESSARangeNo::FIRST);
    out.detach();
    if (ds.isCalibrationEnabled() && calib.getCalibData())
        for (int i = 0; i < std::min(out.size(), int(SSSACalibration::TABLE_SIZE)); ++i)
            out[i].level = out[i].level - calib.getCalibData()->levels[i];
    return out;
}

struct Scenario
{
    const char* name;
    std::vector<Slice> slices;                      // one sweep
    std::vector<std::vector<TDeviceReply>> replies; // per variant, one per slice
    int points_per_reply = 0;
};

struct Result
{
    double ssa_rate = 0.0;
    double plain_rate = 0.0;
    double ratio = 0.0;
};

// Feeds one sweep of replies to the data scan.
qint64 feedSweep(SSSADataScan& ds, const std::vector<TDeviceReply>& replies)
{
    qint64 points = 0;
    for (const TDeviceReply& reply : replies) {
        quint16 count = 0;
        ds.takeNextSliceForReply(nullptr, &count);
        ds.processScanReply(reply);
        points += count;
    }
    return points;
}

Result run(const Scenario& scenario, SSSADataScan& ds, PlainPath& plain)
{
    qint64 ssa_points = 0;
    qint64 plain_points = 0;
    qint64 ssa_ns = 0;
    qint64 plain_ns = 0;
    int variant = 0;
    volatile float sink = 0.0f;
    QElapsedTimer timer;
    while (ssa_ns < qint64(kMinSeconds * 1e9)) {
        timer.start();
        for (int s = 0; s < kBlockSweeps; ++s)
            ssa_points += feedSweep(ds, scenario.replies[size_t((variant + s) % kVariants)]);
        ssa_ns += timer.nsecsElapsed();

        timer.start();
        for (int s = 0; s < kBlockSweeps; ++s) {
            const auto& replies = scenario.replies[size_t((variant + s) % kVariants)];
            for (size_t k = 0; k < replies.size(); ++k) {
                plain.handle(replies[k], scenario.slices[k]);
                plain_points += scenario.slices[k].count;
            }
        }
        plain_ns += timer.nsecsElapsed();
        sink = sink + plain.sink();
        variant = (variant + kBlockSweeps) % kVariants;
    }
    (void)sink;
    Result result;
    result.ssa_rate = double(ssa_points) / (double(ssa_ns) / 1e9);
    result.plain_rate = double(plain_points) / (double(plain_ns) / 1e9);
    result.ratio = result.plain_rate / result.ssa_rate;
    return result;
}

void print(const Scenario& scenario, const Result& result)
{
    const double wire = wirePointsPerSecond(scenario.points_per_reply);
    std::printf("%s\n", scenario.name);
    std::printf("  SSA points/s: %.0f\n", result.ssa_rate);
    std::printf("  plain points/s: %.0f\n", result.plain_rate);
    std::printf("  ratio to wire: %.1f (wire %.0f points/s)\n", result.ssa_rate / wire, wire);
    std::printf("  ratio SSA / plain time per point: %.2f\n", result.ratio);
    std::fflush(stdout);
}

// Feeds sweeps and compares FIRST's processed points after every slice; "" when they all match.
QString checkSweeps(SSSADataScan& ds, const SSSACalibration& calib, const Scenario& scenario, int first_sweep)
{
    for (int sweep = first_sweep; sweep < first_sweep + kCheckSweeps; ++sweep) {
        const auto& replies = scenario.replies[size_t(sweep % kVariants)];
        for (size_t k = 0; k < replies.size(); ++k) {
            const Slice& slice = scenario.slices[k];
            ds.takeNextSliceForReply();
            ds.processScanReply(replies[k]);
            // The reply's points are where the slice says.
            const QVector<SSAScanPoint>& raw = ds.getRawPoints(slice.range);
            const uchar* bytes = reinterpret_cast<const uchar*>(replies[k].data.constData());
            for (int i = 0; i < slice.count; ++i) {
                const int index = slice.start + i;
                if (index >= raw.size() || raw.at(index).frequency != floatAt(bytes + 4 * i)
                    || raw.at(index).level != floatAt(bytes + 4 * (slice.count + i)))
                    return QStringLiteral("%1: the reply of sweep %2 slice %3 is not stored")
                        .arg(QString::fromLatin1(scenario.name).left(10))
                        .arg(sweep)
                        .arg(k);
            }
            if (slice.range == ESSARangeNo::FIRST
                && !sameBits(ds.getCurrentPoints(ESSARangeNo::FIRST), fromScratch(ds, calib)))
                return QStringLiteral("%1: FIRST differs after sweep %2 slice %3")
                    .arg(QString::fromLatin1(scenario.name).left(10))
                    .arg(sweep)
                    .arg(k);
        }
    }
    return QString();
}

// The through of the given variant recorded over one pass of FIRST (S21).
bool recordThrough(SSSADataScan& ds, SSSACalibration& calib, const std::vector<Slice>& slices, int variant)
{
    calib.setupCalibration();
    for (const TDeviceReply& reply : sweepReplies(slices, ds, variant, true)) {
        ds.takeNextSliceForReply();
        ds.processScanReply(reply);
    }
    return calib.isCalibrated() && ds.isCalibrationEnabled();
}

} // namespace

int main(int argc, char* argv[])
{
    // Everything the services write goes to a temporary application data folder.
    QTemporaryDir home;
    if (!SweepBench::usePrivateAppData(home))
        return 2;
    QApplication app(argc, argv);
    const QtMessageHandler previous = SweepBench::initServices(EDeviceClasses::SSA);

    // No instrument: the loop never queues a request, so the replies below are the only input.
    SSSADataScan& ds = SSSADataScan::instance();
    SSSACalibration& calib = SSSACalibration::instance();
    ds.slotFinishedParsingDeviceParams(); // four ranges may rotate
    const double windows[SSA_RANGES_COUNT][2] = {{24e6, 1000e6}, {1200e6, 4000e6}, {4100e6, 7200e6}, {7500e6, 9000e6}};
    for (int r = 0; r < SSA_RANGES_COUNT; ++r) {
        SSA::DS::SSARangeSliced* range = ds.getScanRange(ESSARangeNo(r));
        range->applyGeneratorMode(ESSAGeneratorMode::DISABLED);
        range->setStart(ZCommon::TFrequency::fromHz(windows[r][0]), false);
        range->setStop(ZCommon::TFrequency::fromHz(windows[r][1]), true);
    }
    // The empty receivers of the data scan's slice signals (as the plain path has).
    PlainSignals ds_receiver;
    QObject::connect(&ds, &SSSADataScan::signalParsedScanRangeData, &ds_receiver, &PlainSignals::slotParsed);
    QObject::connect(&ds, &SSSADataScan::signalProcessedScanRangeData, &ds_receiver, &PlainSignals::slotProcessed);
    QObject::connect(&ds, &SSSADataScan::signalProcessedLastRangeSlice, &ds_receiver, &PlainSignals::slotProcessed);

    // ---- scenario A: S21, calibrated ----
    ds.getScanGenerator()->setMode(quint8(ESSAGeneratorMode::S21)); // paused: applies at once, resumes
    ZData::DM::CommandQueue::instance().clear();
    Scenario a;
    a.name = "scenario A: generator S21, FIRST 24-1000 MHz, 500 points in slices of 100, through-normalised";
    a.points_per_reply = 100;
    for (int start = 0; start < 500; start += 100)
        a.slices.push_back(Slice{ESSARangeNo::FIRST, start, 100, start == 400});
    for (int v = 0; v < kVariants; ++v)
        a.replies.push_back(sweepReplies(a.slices, ds, v, false));
    const bool a_ready = ds.getScanRange(ESSARangeNo::FIRST)->getPoints() == 500
        && recordThrough(ds, calib, a.slices, 0);

    float through[SSSACalibration::TABLE_SIZE] = {};
    int range_points[1] = {500};
    if (calib.getCalibData())
        std::copy(std::begin(calib.getCalibData()->levels), std::end(calib.getCalibData()->levels), through);
    Result a_result;
    {
        PlainPath plain(through, range_points);
        a_result = run(a, ds, plain);
    }
    QString mismatch;
    if (!a_ready)
        mismatch = QStringLiteral("scenario A: the through was not recorded");
    if (mismatch.isEmpty())
        mismatch = checkSweeps(ds, calib, a, 0);
    // A new through changes every processed level from the next slice on.
    if (mismatch.isEmpty() && !recordThrough(ds, calib, a.slices, 3))
        mismatch = QStringLiteral("scenario A: the second through was not recorded");
    if (mismatch.isEmpty())
        mismatch = checkSweeps(ds, calib, a, kCheckSweeps);

    // ---- scenario B: generator off, four ranges of 1000 points ----
    ds.getScanGenerator()->setMode(quint8(ESSAGeneratorMode::DISABLED)); // idle: applies at once
    ZData::DM::CommandQueue::instance().clear();
    for (int r = 0; r < SSA_RANGES_COUNT; ++r)
        ds.updateActiveRangesCount(ESSARangeNo(r), true);
    Scenario b;
    b.name = "scenario B: generator off, four ranges of 1000 points in one reply each, rotating";
    b.points_per_reply = 1000;
    for (int r = 0; r < SSA_RANGES_COUNT; ++r)
        b.slices.push_back(Slice{ESSARangeNo(r), 0, 1000, true});
    for (int v = 0; v < kVariants; ++v)
        b.replies.push_back(sweepReplies(b.slices, ds, v, false));
    const bool b_ready = ds.getMaxRanges() == SSA_RANGES_COUNT && ds.getCurrentRangeNo() == ESSARangeNo::FIRST
        && ds.getScanRange(ESSARangeNo::FIRST)->getPoints() == 1000 && !ds.isCalibrationEnabled();
    range_points[0] = 1000;
    Result b_result;
    {
        PlainPath plain(through, range_points);
        b_result = run(b, ds, plain);
    }
    if (mismatch.isEmpty() && !b_ready)
        mismatch = QStringLiteral("scenario B: the four ranges are not rotating");
    if (mismatch.isEmpty())
        mismatch = checkSweeps(ds, calib, b, 0);
    if (mismatch.isEmpty() && ds.getCurrentRangeNo() != ESSARangeNo::FIRST)
        mismatch = QStringLiteral("scenario B: the rotation lost its step");

    qInstallMessageHandler(previous);
    print(a, a_result);
    print(b, b_result);
    if (!mismatch.isEmpty()) {
        std::printf("check: FAILED (%s)\n", qPrintable(mismatch));
        return 1;
    }
    std::printf("check: ok\n");
    std::printf("ratio: %.2f\n", std::max(a_result.ratio, b_result.ratio));
    std::fflush(stdout);
    qInstallMessageHandler(SweepBench::silentHandler);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    return 0;
}

#include "bench_ssa_sweep.moc"
