// Traces of a live SSA sweep: a simulated SSA instrument on a pseudo-terminal answers the scan
// requests of the real data scan; the traces service writes range FIRST's sweep to a file and
// reads it back.

#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using ZCommon::TFrequency;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;
using ZData::SSA::DS::SSAScanPoint;
using ZData::SSA::TrM::SSATraceData;
namespace Session = TolvexTest::SSASweepSession;

namespace {

TFrequency mhz(double value)
{
    return TFrequency::fromHz(value * 1e6);
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestSSATracesSweep : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    SSSADataScan& scan() { return SSSADataScan::instance(); }
    SSSATraces& traces() { return SSSATraces::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
    }
    void cleanupTestCase() { _env.reset(); }
    void init() { Session::resetForTest(); }
    void cleanup() { TolvexTest::PRSweepSession::closeAfterTest(); }

    // One sweep of range FIRST at 100-200 MHz, bandwidth index 1 (3 kHz), generator off: the file
    // has the exact bytes, and reading it back gives the sweep's points.
    void sweepToFileAndBack()
    {
        TolvexTest::SimulatedInstrument instrument;
        instrument.enableSSAScan();
        QVERIFY(Session::openAndAwaitStartup(instrument));
        QVERIFY(Session::pauseAndDrain());
        ZData::SSA::DS::SSARangeSliced* first = scan().getScanRange(ESSARangeNo::FIRST);
        QVERIFY(first);
        first->setStart(mhz(100), false);
        first->setStop(mhz(200), true);
        first->setBWIndex(1);

        QSignalSpy last(&scan(), &SSSADataScan::signalProcessedLastRangeSlice);
        scan().setIsPaused(false, true);
        QTRY_VERIFY(last.count() >= 1);
        QVERIFY(Session::pauseAndDrain());
        QVector<SSAScanPoint> sweep;
        scan().copyProcessedPoints(ESSARangeNo::FIRST, &sweep);
        QCOMPARE(sweep.size(), 1000);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sweep.s1p"));
        QVERIFY(traces().saveTraceFile(path, ESSARangeNo::FIRST));
        const QByteArray bytes = fileContent(path);
        QCOMPARE(bytes.size(), 22137);
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
                 QByteArray("08d7fa3cd99c5f4fef5db25e089cb9ccc1421f3822685ee6236fee617c232eb0"));
        const QList<QByteArray> lines = bytes.split('\n');
        QCOMPARE(lines.at(6), QByteArray("100000000\t-49.000000\t"));
        QCOMPARE(lines.at(7), QByteArray("100099998\t-48.999001\t"));
        QCOMPARE(lines.at(lines.size() - 2), QByteArray("199899993\t-48.000999\t"));
        QVERIFY(lines.last().isEmpty());
        QCOMPARE(traces().getTracesStore()->getTracesCount(), 0);

        QVERIFY(traces().readTraceFile(path));
        SSATraceData* trace = traces().getTracesStore()->getTrace(0);
        QVERIFY(trace);
        QCOMPARE(trace->getName(), QStringLiteral("sweep"));
        QCOMPARE(trace->getBandwidth(), quint32(3000));
        QCOMPARE(trace->getData().size(), sweep.size());
        // Frequencies come back through whole Hz in 32-bit floats: within a float step at 200 MHz.
        for (int i = 0; i < sweep.size(); ++i) {
            QVERIFY2(std::abs(trace->getData().at(i).frequency - sweep.at(i).frequency) <= 3e-5f, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(trace->getData().at(i).level - sweep.at(i).level) <= 5e-7f, qPrintable(QString::number(i)));
        }
        // The file read back is written again byte for byte.
        const QString again = dir.filePath(QStringLiteral("again.s1p"));
        QVERIFY(traces().saveMemoryTraceToFile(trace, again, ESSARangeNo::FIRST));
        QCOMPARE(fileContent(again), bytes);
    }
};

TOLVEX_TEST_MAIN(TestSSATracesSweep)
#include "tst_ssatracessweep.moc"
