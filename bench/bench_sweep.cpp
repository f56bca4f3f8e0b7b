// Sweep throughput of the PR class: the data scan's reply parsing, both accumulators and processors
// with their pipelines (calibration, electrical delay, reference resistance) and the calibration
// correction, on one thread, with no device link, queue or event loop in the timed part.
//
// Prints the scenario, "points/s: <value>" (one point = one channel value received) and
// "ratio to 75k: <value / 75000>", then checks that the processed points equal, bit for bit, the
// whole range processed from scratch (the accumulator output through a fresh correction and the
// steps) after every slice: "check: ok", or a mismatch and exit code 1.

#include "bench/sweepbenchkit.h"
#include "core/common/tdevicereply.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibcorrection.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/ds/prdatascanaccumulator.h"
#include "core/services/PR/ds/prpipelinesteps.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/prtypes.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace ZData;
using namespace ZData::PR;
using cf = std::complex<float>;

namespace {

constexpr int kPoints = 1000;
constexpr int kSweepVariants = 8; // pre-built sweeps, cycled
constexpr double kMinSeconds = 3.0;
constexpr int kCheckSweeps = 40;

void putFloat(QByteArray& bytes, int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    qToLittleEndian(bits, bytes.data() + offset);
}

// S11 and S21 values a sweep measures at point i: vary per point and per sweep.
cf s11Value(int sweep, int i)
{
    return {0.3f + 0.2f * std::sin(0.013f * i + 0.7f * sweep), -0.1f + 0.25f * std::cos(0.021f * i - 0.3f * sweep)};
}
cf s21Value(int sweep, int i)
{
    return {0.6f + 0.1f * std::cos(0.017f * i + 0.5f * sweep), 0.2f * std::sin(0.011f * i + 0.9f * sweep)};
}

struct TSlice
{
    int start = 0;
    int count = 0;
};

void fillCalibration(CAL::PRCalibData& data)
{
    data.setCalibrationType(CAL::EPRCalibrationType::FULL);
    data.initRange(0, 1000000ull, 8800000000ull, kPoints);
    data.initRange(1, 1000000ull, 8800000000ull, kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const float x = float(i) / kPoints;
        data.setStandardValue(0, i, cf(0.95f - 0.1f * x, 0.05f + 0.2f * x));
        data.setStandardValue(1, i, cf(-0.9f + 0.05f * x, 0.1f - 0.15f * x));
        data.setStandardValue(2, i, cf(0.03f + 0.02f * x, -0.01f * x));
        data.setStandardValue(3, i, cf(0.8f - 0.2f * x, -0.1f + 0.3f * x));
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
               "Load:\n  Resistance (Ohm): 50\n  Inductance (E-12) H: 1\n  Offset delay (ps): 1.5\n"
               "Through:\n  Offset delay (ps): 50\n");
    return true;
}

// From scratch: the accumulator's whole output through a fresh correction, the delay and the
// reference resistance, as the pipeline of flags 7 specifies.
QVector<TScanPoint> reference(const QVector<TScanPoint>& src, bool s21)
{
    SPRCalibration& calib = SPRCalibration::instance();
    SPRDataScan& ds = SPRDataScan::instance();
    QVector<TScanPoint> out = src;
    const PR::DS::PRRangeSliced* range = ds.getScanRange();
    const CAL::TPRScanGeometry scan{range->getStart().toHz(), range->getStop().toHz(), range->getStep().toHz(),
                                    range->getPoints()};
    CAL::PRCalibCorrection fresh;
    const CAL::TPRCalibKit* kit = calib.getCalibAdjust()->getCalibKit();
    if (s21)
        fresh.applyS21(*calib.getCalibData(), scan, calib.getBandEdges(), kit, out, 0, quint16(out.size()));
    else
        fresh.applyS11(*calib.getCalibData(), scan, calib.getBandEdges(), kit, out, 0, quint16(out.size()));
    const float resistance = float(ds.getRefResistValue());
    for (TScanPoint& p : out) {
        p.value = PR::DS::PRPSElDelay::apply(p.value, p.frequency_hz, ds.getElDelayValue());
        p.value = PR::DS::PRPSRefResist::apply(p.value, resistance);
    }
    return out;
}

bool samePoints(const QVector<TScanPoint>& a, const QVector<TScanPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].frequency_hz != b[i].frequency_hz
            || std::memcmp(&a[i].value, &b[i].value, sizeof(cf)) != 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Everything the services write goes to a temporary application data folder.
    QTemporaryDir home;
    if (!SweepBench::usePrivateAppData(home))
        return 2;
    QApplication app(argc, argv);
    const QtMessageHandler previous = SweepBench::initServices(EDeviceClasses::VNA_PR);

    SPRDataScan& ds = SPRDataScan::instance();
    SPRCalibration& calib = SPRCalibration::instance();
    ds.setIsPaused(true, false);
    MDevice::instance().deviceInfo().setType(100);
    MDevice::instance().deviceInfo().setId(QStringLiteral("1-2-3"));
    updateScanLimits(100);
    calib.slotPostDeviceStartup(); // band edges of type 100
    // Without an SR option the start-up reads the factory calibration; nothing answers here, so the
    // read-back is ended as if the instrument had sent it: the pipelines leave their bypass.
    calib.slotFinishedRequestCalibData();
    ds.setIsPaused(true, false);

    PR::DS::PRRangeSliced* range = ds.getScanRange();
    range->setStart(ZCommon::TFrequency::fromHz(1e9), false);
    range->setStop(ZCommon::TFrequency::fromHz(3e9), false);
    range->setPoints(kPoints, false);
    ds.setActiveChannel(EPRScanChannels::S11);
    ds.setActiveChannel(EPRScanChannels::S11_S21);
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
    for (int start = 0; start < kPoints; start += range->getSliceSize())
        slices.push_back({start, std::min<int>(range->getSliceSize(), kPoints - start)});
    std::vector<std::vector<TDeviceReply>> replies(kSweepVariants);
    for (int sweep = 0; sweep < kSweepVariants; ++sweep) {
        for (const TSlice& slice : slices) {
            TDeviceReply reply;
            reply.header = TCommandHeader(0xDA00, 100, quint16(EPRScanChannels::S11_S21), 0, 0, 0);
            reply.data = QByteArray(8 + 16 * slice.count, '\0');
            putFloat(reply.data, 0, float(slice.count));
            for (int i = 0; i < slice.count; ++i) {
                const cf a = s11Value(sweep, slice.start + i);
                const cf b = s21Value(sweep, slice.start + i);
                putFloat(reply.data, 8 + 16 * i, a.real());
                putFloat(reply.data, 12 + 16 * i, a.imag());
                putFloat(reply.data, 16 + 16 * i, b.real());
                putFloat(reply.data, 20 + 16 * i, b.imag());
            }
            replies[size_t(sweep)].push_back(reply);
        }
    }

    std::printf("scenario: device type 100, channels S11+S21 (slices of %d), range 1000-3000 MHz, %d points,\n"
                "          averaging window 16, post-processing 7 (calibration; electrical delay 120 ps;\n"
                "          reference resistance 75 ohm), FULL calibration 1-8800 MHz %d points (every point\n"
                "          interpolated, band edges of type 100: %d), kit %s (non-zero short and open\n"
                "          polynomials, load 50 ohm + 1 pH, four offset delays)\n",
                int(range->getSliceSize()), kPoints, kPoints, calib.getBandEdges().size(),
                kit_ok ? "loaded" : "NOT LOADED");
    std::fflush(stdout);

    qInstallMessageHandler(SweepBench::silentHandler);
    // ---- timed part ----
    qint64 points = 0;
    int sweeps = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < qint64(kMinSeconds * 1e9)) {
        for (const TDeviceReply& reply : replies[size_t(sweeps % kSweepVariants)]) {
            const QVector<quint64> slice = ds.takeNextSliceForReply();
            ds.slotProcessDataScan(reply);
            points += 2 * slice.size();
        }
        ++sweeps;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    // ---- check: after every slice, the processed points equal the whole range from scratch ----
    QObject::connect(&ds, &SPRDataScan::signalClearedBuffersData, [] {});
    range->rewind(true); // empties the accumulators: the check starts from a first sweep
    PR::DS::PRDataScanAccumulator ref_s11(&ds);
    PR::DS::PRDataScanAccumulator ref_s21(&ds);
    for (PR::DS::PRDataScanAccumulator* acc : {&ref_s11, &ref_s21}) {
        acc->setWindowSize(16);
        acc->setAveragingEnabled(true);
    }
    bool ok = true;
    QString mismatch;
    for (int sweep = 0; sweep < kCheckSweeps && ok; ++sweep) {
        const auto& sweep_replies = replies[size_t(sweep % kSweepVariants)];
        for (size_t k = 0; k < slices.size() && ok; ++k) {
            const QVector<quint64> frequencies = ds.takeNextSliceForReply();
            ds.slotProcessDataScan(sweep_replies[k]);
            QVector<TScanPoint> p11;
            QVector<TScanPoint> p21;
            for (int i = 0; i < frequencies.size(); ++i) {
                p11.append(TScanPoint(frequencies[i], s11Value(sweep % kSweepVariants, slices[k].start + i)));
                p21.append(TScanPoint(frequencies[i], s21Value(sweep % kSweepVariants, slices[k].start + i)));
            }
            ref_s11.addPoints(p11, quint16(slices[k].start), quint16(p11.size()));
            ref_s21.addPoints(p21, quint16(slices[k].start), quint16(p21.size()));
            if (!samePoints(ds.getProcessedPoints(EPRScanChannels::S11), reference(ref_s11.getOutput(), false)))
                mismatch = QStringLiteral("S11 differs after sweep %1 slice %2").arg(sweep).arg(k);
            else if (!samePoints(ds.getProcessedPoints(EPRScanChannels::S21), reference(ref_s21.getOutput(), true)))
                mismatch = QStringLiteral("S21 differs after sweep %1 slice %2").arg(sweep).arg(k);
            ok = mismatch.isEmpty();
        }
    }
    qInstallMessageHandler(previous);

    const double rate = double(points) / seconds;
    std::printf("sweeps: %d in %.3f s\n", sweeps, seconds);
    std::printf("points/s: %.0f\n", rate);
    std::printf("ratio to 75k: %.2f\n", rate / 75000.0);
    if (!ok || !kit_ok) {
        std::printf("check: FAILED (%s)\n", ok ? "kit not loaded" : qPrintable(mismatch));
        return 1;
    }
    std::printf("check: ok\n");
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    return 0;
}
