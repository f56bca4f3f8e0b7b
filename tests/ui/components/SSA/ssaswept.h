#pragma once

// Header-only fixture for the SSA widget and page tests that need swept data: the real main window
// with every page controller and the four SSA views (SSAPageWindow), a simulated type-104 instrument
// on a pseudo-terminal, the four views in the 2 x 2 grid, range FIRST (the UL view) at 100..200 MHz
// and SECOND (UR) at 100..200 MHz, both swept once with the instrument's own level curve; the sweep
// is paused with nothing in flight afterwards.
//
//   TolvexTest::SSASwept bench;
//   QVERIFY(bench.start());                 // initTestCase (or create(), then attach())
//   bench.fileTrace("t0");                  // a trace of FIRST's spectrum read back from <tmp>/t0.s1p
//   bench.stop();                           // cleanupTestCase

#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/support/hangbound.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssapagewindow.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/vrpagewindow.h"
#include "ui/forms/mainwindow.h"

#include <QObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace TolvexTest {

class SSASwept
{
public:
    MainWindow* window() const { return _window; }
    SimulatedInstrument* instrument() const { return _instrument.get(); }
    static ZData::SSA::SSSADataScan& scan() { return ZData::SSA::SSSADataScan::instance(); }
    static ZData::SSA::SSSATraces& traces() { return ZData::SSA::SSSATraces::instance(); }
    static ZData::SSA::TrM::SSATracesStore* store() { return traces().getTracesStore(); }
    ZChart::SSA::ZSSAChartView* view(int corner) const
    {
        return qobject_cast<ZChart::SSA::ZSSAChartView*>(_window->chartViews().value(corner));
    }

    bool start() { return create() && attach(); }

    // The window alone, the DEFAULT class active.
    bool create()
    {
        _window = VRPageWindow::create();
        return _window != nullptr;
    }

    // A new instrument (the class loads again), ranges set and swept.
    bool attach()
    {
        SSASweepSession::resetForTest(3000);
        if (!SSAPageWindow::startInstrument(_window, _instrument))
            return false;
        for (auto no : {ZData::SSA::ESSARangeNo::FIRST, ZData::SSA::ESSARangeNo::SECOND}) {
            ZData::SSA::DS::SSARangeSliced* range = scan().getScanRange(no);
            range->setStart(ZCommon::TFrequency::fromHz(100e6), true);
            range->setStop(ZCommon::TFrequency::fromHz(200e6), true);
        }
        return sweep();
    }

    // Sweeps until FIRST and SECOND were processed again; paused and drained after.
    bool sweep()
    {
        QSet<int> seen;
        QObject context;
        QObject::connect(&scan(), &ZData::SSA::SSSADataScan::signalProcessedScanRangeData, &context,
                         [&seen](ZData::SSA::ESSARangeNo range) { seen.insert(int(range)); });
        scan().setIsPaused(false, true);
        const bool swept = QTest::qWaitFor([&seen] { return seen.contains(0) && seen.contains(1); }, HANG_MS);
        return SSASweepSession::pauseAndDrain() && swept;
    }

    // FIRST's spectrum written to <tmp>/<name>.s1p and read back into the store (named name).
    bool fileTrace(const QString& name)
    {
        const QString path = _dir.filePath(name + QStringLiteral(".s1p"));
        return traces().saveTraceFile(path, ZData::SSA::ESSARangeNo::FIRST) && traces().readTraceFile(path);
    }

    // A memory trace of three points (100, 150, 200 MHz at -60 dBm) added to the store, without a
    // sweep; true when the store took it.
    static bool memoryTrace()
    {
        auto* trace = new ZData::SSA::TrM::SSATraceData(3, ZCommon::TFrequency::fromHz(100e6),
                                                        ZCommon::TFrequency::fromHz(200e6));
        for (float mhz : {100.0f, 150.0f, 200.0f})
            trace->getChannelData().append(ZData::SSA::DS::SSAScanPoint{mhz, -60.0f});
        trace->setMemoryName();
        return store() && store()->addTrace(trace);
    }

    void stop()
    {
        if (!_window)
            return;
        VRPageWindow::destroy(_window);
        _window = nullptr;
        _instrument.reset();
    }

private:
    MainWindow* _window = nullptr;
    std::unique_ptr<SimulatedInstrument> _instrument;
    QTemporaryDir _dir;
};

} // namespace TolvexTest
