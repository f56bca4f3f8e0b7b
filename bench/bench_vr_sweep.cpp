// Sweep throughput of the VR class: the data scan's reply parsing, accumulator, processor with its
// pipeline (calibration, electrical delay, reference resistance) and the one-port correction, on one
// thread, with no device link, queue or event loop in the timed part.
//
// Prints the scenario, "points/s: <value>" (one point = one reflection value received),
// "ratio to 75k: <value / 75000>" and "ratio to the plain path: <value>": the same replies taken the
// plain way, the whole accumulated range through a fresh correction and the steps after every
// slice, timed in the same run. Then checks that the processed points equal, bit for bit, that
// plain path's output after every slice: "check: ok", or a mismatch and exit code 1.

#include "bench/sweepbenchkit.h"
#include "core/common/tdevicereply.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/VNA/cal/oneportcorrection.h"
#include "core/services/VNA/ds/stepmath.h"
#include "core/services/VR/cal/vrcalibadjust.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/ds/vrdatascanaccumulator.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace ZData;
using namespace ZData::VR;
using cf = std::complex<float>;

namespace {

constexpr int kPoints = 1000;
constexpr int kSweepVariants = 8; // pre-built sweeps, cycled
constexpr double kMinSeconds = 3.0;
constexpr double kMinPlainSeconds = 1.0;
constexpr int kCheckSweeps = 40;

void putFloat(QByteArray& bytes, int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    qToLittleEndian(bits, bytes.data() + offset);
}

float floatAt(const QByteArray& bytes, int offset)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + offset);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The reflection a sweep measures at point i: varies per point and per sweep.
cf s11Value(int sweep, int i)
{
    return {0.3f + 0.2f * std::sin(0.013f * i + 0.7f * sweep), -0.1f + 0.25f * std::cos(0.021f * i - 0.3f * sweep)};
}

struct TSlice
{
    int start = 0;
    int count = 0;
};

// FULL, 1–6200 MHz, 1000 points: no calibration point falls on a scan point.
void fillCalibration(CAL::VRCalibData& data)
{
    data.setCalibrationType(CAL::EVRCalibrationType::FULL);
    data.initRange(1000000ull, 6200000000ull, kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const float x = float(i) / kPoints;
        data.setStandardValue(CAL::EVRCalibrationType::OPEN, i, cf(0.95f - 0.1f * x, 0.05f + 0.2f * x));
        data.setStandardValue(CAL::EVRCalibrationType::SHORT, i, cf(-0.9f + 0.05f * x, 0.1f - 0.15f * x));
        data.setStandardValue(CAL::EVRCalibrationType::LOAD, i, cf(0.03f + 0.02f * x, -0.01f * x));
    }
}

bool writeKit(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("Short:\n  L0 (E-12) H: 5.2\n  L1 (E-24) H: -120\n  L2 (E-33) H: 30\n  L3 (E-42) H: -1.5\n"
               "  Offset delay (ps): 10.5\n"
               "Open:\n  C0 (E-15) F: 40.3\n  C1 (E-27) F: 300\n  C2 (E-36) F: -25\n  C3 (E-45) F: 2\n"
               "  Offset delay (ps): 12.25\n"
               "Load:\n  Resistance (Ohm): 50\n  Inductance (E-12) H: 1\n  Offset delay (ps): 1.5\n");
    return true;
}

// The plain path after a slice: the accumulator's whole output through a fresh correction, the
// delay and the reference resistance, as the pipeline of flags 7 runs them.
QVector<TScanPoint> plainOutput(const QVector<TScanPoint>& src)
{
    SVRCalibration& calib = SVRCalibration::instance();
    SVRDataScan& ds = SVRDataScan::instance();
    QVector<TScanPoint> out = src;
    const VR::DS::VRRangeSliced* range = ds.getScanRange();
    const VNA::CAL::TScanGeometry scan{range->getStart().toHz(), range->getStop().toHz(), range->getStep().toHz(),
                                       range->getPoints()};
    VNA::CAL::OnePortCorrection fresh(calib.tag());
    fresh.apply(calib.getCalibData()->onePortView(), scan, calib.getInterpBoundaries(),
                calib.getCalibAdjust()->getCalibKit(), out, 0, quint16(out.size()));
    const float resistance = float(ds.getRefResistValue());
    for (TScanPoint& p : out) {
        p.value = VNA::DS::StepMath::elDelay(p.value, p.frequency_hz, ds.getElDelayValue());
        p.value = VNA::DS::StepMath::refResist(p.value, resistance);
    }
    return out;
}

// The plain path's parsing of one reply into points at the slice's frequencies.
QVector<TScanPoint> parseReply(const TDeviceReply& reply, const QVector<quint64>& frequencies)
{
    QVector<TScanPoint> points(frequencies.size());
    for (int i = 0; i < frequencies.size(); ++i)
        points[i] = TScanPoint(frequencies[i], {floatAt(reply.data, 8 + 8 * i), floatAt(reply.data, 12 + 8 * i)});
    return points;
}

bool samePoints(const QVector<TScanPoint>& a, const QVector<TScanPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].frequency_hz != b[i].frequency_hz || std::memcmp(&a[i].value, &b[i].value, sizeof(cf)) != 0)
            return false;
    }
    return true;
}

VR::DS::VRDataScanAccumulator* newPlainAccumulator(SVRDataScan& ds)
{
    auto* acc = new VR::DS::VRDataScanAccumulator(&ds);
    acc->setWindowSize(16);
    acc->setAveragingEnabled(true);
    return acc;
}

} // namespace

int main(int argc, char* argv[])
{
    // Everything the services write goes to a temporary application data folder.
    QTemporaryDir home;
    if (!SweepBench::usePrivateAppData(home))
        return 2;
    QApplication app(argc, argv);
    const QtMessageHandler previous = SweepBench::initServices(EDeviceClasses::VNA_VR);

    SVRDataScan& ds = SVRDataScan::instance();
    SVRCalibration& calib = SVRCalibration::instance();
    ds.setIsPaused(true, false);
    MDevice::instance().deviceInfo().setType(8);
    MDevice::instance().deviceInfo().setId(QStringLiteral("1-2-3"));
    calib.slotPostDeviceStartup(); // boundary list {99999999}
    // The start-up reads the factory calibration; nothing answers here, so the read is dropped and
    // ended as if the instrument had sent it: the pipeline leaves its bypass.
    ZData::DM::CommandQueue::instance().clear();
    calib.getCalibTransfer()->abandon();
    calib.slotFinishedRequestCalibData();
    ds.setIsPaused(true, false);
    ZData::DM::CommandQueue::instance().clear();

    VR::DS::VRRangeSliced* range = ds.getScanRange();
    range->setDeviceSliceSize();
    range->setStart(ZCommon::TFrequency::fromHz(1e9), false);
    range->setStop(ZCommon::TFrequency::fromHz(3e9), false);
    range->setPoints(kPoints, false);
    range->rewind(true);
    ds.setTimeAvgWindowSize(16);
    ds.setTimeAvgEnabled(true);
    ds.setElDelayValue(120);
    ds.setElDelayEnabled(true);
    ds.setRefResistValue(75);
    ds.setRefResistEnabled(true);
    ds.setCalibrationEnabled(true);
    fillCalibration(*calib.getCalibData());
    const QString kit_path = home.path() + QStringLiteral("/bench_kit.yaml");
    const bool kit_ok = writeKit(kit_path) && calib.getCalibAdjust()->loadCalibKitFile(kit_path);
    qInstallMessageHandler(previous);

    // Slices of one sweep and the replies of kSweepVariants sweeps.
    std::vector<TSlice> slices;
    for (int start = 0; start < kPoints; start += range->getSliceSize()) {
        TSlice slice;
        slice.start = start;
        slice.count = std::min<int>(range->getSliceSize(), kPoints - start);
        slices.push_back(slice);
    }
    std::vector<std::vector<TDeviceReply>> replies(kSweepVariants);
    for (int sweep = 0; sweep < kSweepVariants; ++sweep) {
        for (const TSlice& slice : slices) {
            TDeviceReply reply;
            reply.header = TCommandHeader(0xDA00, 8, 0, 0, 0, 0);
            reply.data = QByteArray(8 + 8 * slice.count, '\0');
            putFloat(reply.data, 0, float(slice.count));
            for (int i = 0; i < slice.count; ++i) {
                const cf a = s11Value(sweep, slice.start + i);
                putFloat(reply.data, 8 + 8 * i, a.real());
                putFloat(reply.data, 12 + 8 * i, a.imag());
            }
            replies[size_t(sweep)].push_back(reply);
        }
    }

    std::printf("scenario: device type 8, range 1000-3000 MHz, %d points (replies of %d points), averaging\n"
                "          window 16, post-processing 7 (calibration; electrical delay 120 ps; reference\n"
                "          resistance 75 ohm), FULL calibration 1-6200 MHz %d points (every point interpolated,\n"
                "          boundary list of %d: 99999999 Hz), kit %s (non-zero short and open polynomials,\n"
                "          load 50 ohm + 1 pH, three offset delays)\n",
                kPoints, int(range->getSliceSize()), kPoints, calib.getInterpBoundaries().size(),
                kit_ok ? "loaded" : "NOT LOADED");
    std::fflush(stdout);

    qInstallMessageHandler(SweepBench::silentHandler);
    // ---- timed: the data scan ----
    qint64 points = 0;
    int sweeps = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < qint64(kMinSeconds * 1e9)) {
        for (const TDeviceReply& reply : replies[size_t(sweeps % kSweepVariants)]) {
            const QVector<quint64> slice = ds.takeNextSliceForReply();
            ds.slotProcessDataScan(reply);
            points += slice.size();
        }
        ++sweeps;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    // ---- timed: the plain path, the same replies ----
    range->rewind(true);
    qint64 plain_points = 0;
    int plain_sweeps = 0;
    volatile qint64 sink = 0;
    {
        std::unique_ptr<VR::DS::VRDataScanAccumulator> plain(newPlainAccumulator(ds));
        QElapsedTimer plain_timer;
        plain_timer.start();
        while (plain_timer.nsecsElapsed() < qint64(kMinPlainSeconds * 1e9)) {
            const auto& sweep_replies = replies[size_t(plain_sweeps % kSweepVariants)];
            for (size_t k = 0; k < slices.size(); ++k) {
                const QVector<quint64> frequencies = ds.takeNextSliceForReply();
                const QVector<TScanPoint> parsed = parseReply(sweep_replies[k], frequencies);
                plain->addPoints(parsed, quint16(slices[k].start), quint16(parsed.size()));
                sink += plainOutput(plain->getOutput()).size(); // kept, so the work is not dropped
                plain_points += parsed.size();
            }
            ++plain_sweeps;
        }
        (void)sink;
        const double plain_seconds = double(plain_timer.nsecsElapsed()) / 1e9;
        const double plain_rate = double(plain_points) / plain_seconds;
        const double rate = double(points) / seconds;
        qInstallMessageHandler(previous);
        std::printf("sweeps: %d in %.3f s; plain path: %d sweeps in %.3f s\n", sweeps, seconds, plain_sweeps,
                    plain_seconds);
        std::printf("points/s: %.0f\n", rate);
        std::printf("ratio to 75k: %.2f\n", rate / 75000.0);
        std::printf("ratio to the plain path: %.2f\n", rate / plain_rate);
        std::fflush(stdout);
        qInstallMessageHandler(SweepBench::silentHandler);
    }

    // ---- check: after every slice, the processed points equal the plain path's ----
    range->rewind(true); // empties the accumulator: the check starts from a first sweep
    std::unique_ptr<VR::DS::VRDataScanAccumulator> ref(newPlainAccumulator(ds));
    bool ok = true;
    QString mismatch;
    for (int sweep = 0; sweep < kCheckSweeps && ok; ++sweep) {
        const auto& sweep_replies = replies[size_t(sweep % kSweepVariants)];
        for (size_t k = 0; k < slices.size() && ok; ++k) {
            const QVector<quint64> frequencies = ds.takeNextSliceForReply();
            ds.slotProcessDataScan(sweep_replies[k]);
            const QVector<TScanPoint> parsed = parseReply(sweep_replies[k], frequencies);
            ref->addPoints(parsed, quint16(slices[k].start), quint16(parsed.size()));
            if (!samePoints(ds.getProcessedPoints(), plainOutput(ref->getOutput())))
                mismatch = QStringLiteral("processed points differ after sweep %1 slice %2").arg(sweep).arg(k);
            ok = mismatch.isEmpty();
        }
    }
    qInstallMessageHandler(previous);

    if (!ok || !kit_ok) {
        std::printf("check: FAILED (%s)\n", ok ? "kit not loaded" : qPrintable(mismatch));
        return 1;
    }
    std::printf("check: ok\n");
    std::fflush(stdout);
    qInstallMessageHandler(SweepBench::silentHandler);
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    return 0;
}
