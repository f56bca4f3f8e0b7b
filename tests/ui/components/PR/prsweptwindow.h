#pragma once

// Fixture of the PR mark widget and markers page tests: the real main window with the real UI
// configurator, page controllers and PR services, connected over a pseudo-terminal to a simulated PR
// instrument that has swept one range. After sweepOnce() the sweep is paused with an empty queue and
// the data scan holds the points of the whole range, so marks find their points.
//
//   PRSweptWindow bench;                            // in the test class
//   QVERIFY(bench.start());                         // initTestCase: managers, window, repositories
//   QVERIFY(bench.connectInstrument());             // the PR class loads with the instrument
//   QVERIFY(bench.sweepOnce(1000, 3000, 201));      // 1000..3000 MHz, 10 MHz steps
//   ...
//   bench.stop();                                   // cleanupTestCase
//
// Header only: the UI tests of two folders share it.

#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"
#include "tests/support/hangbound.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace TolvexTest {

class PRSweptWindow
{
public:
    MainWindow* window = nullptr;
    std::unique_ptr<RecordingBoxPresenter> boxes;
    std::unique_ptr<SimulatedInstrument> instrument;

    static ZData::PR::SPRDataScan& scan() { return ZData::PR::SPRDataScan::instance(); }

    bool start()
    {
        if (!ZCore::MLocalization::instance().init())
            return false;
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        boxes.reset(new RecordingBoxPresenter());
        SerialSession::initManagers();
        SerialSession::reset(2000);
        if (!ZCore::MSettings::instance().init())
            return false;
        if (!UI::UIConfig::PFCharts::instance().init() || !UI::UIConfig::ChartsRepo::instance().init())
            return false;
        window = new MainWindow();
        UI::UIConfig::PgControllersRepo::instance().populateLists(window);
        if (!UI::UIConfigurator::instance().init())
            return false;
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        window->resize(1400, 900);
        window->show();
        return true;
    }

    void stop()
    {
        SerialSession::reset(0);
        instrument.reset();
        UI::UIConfigurator::instance().releaseControllers();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        delete window;
        window = nullptr;
        boxes.reset();
    }

    ZChart::PR::ZPRChartView* view(int corner) const
    {
        return qobject_cast<ZChart::PR::ZPRChartView*>(window->chartViews().value(corner));
    }

    // The instrument answers, the PR class loads and its calibration start-up ends; the sweep is then
    // paused with an empty queue.
    bool connectInstrument()
    {
        instrument.reset(new SimulatedInstrument());
        instrument->setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
        instrument->enablePRScan();
        QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
        QSignalSpy calibrated(&ZData::PR::SPRCalibration::instance(),
                              &ZData::PR::SPRCalibration::signalFinishedCalibration);
        if (!SerialSession::open(*instrument))
            return false;
        if (finished.isEmpty() && !finished.wait(TolvexTest::HANG_MS))
            return false;
        if (calibrated.isEmpty() && !calibrated.wait(TolvexTest::HANG_MS))
            qWarning("calibration start-up did not finish");
        return pauseAndDrain();
    }

    // Sweeps start..stop MHz once with the given point count, then pauses.
    bool sweepOnce(double start_mhz, double stop_mhz, int points)
    {
        if (!pauseAndDrain())
            return false;
        auto* range = scan().getScanRange();
        if (!range)
            return false;
        range->setStart(ZCommon::TFrequency::fromHz(start_mhz * 1e6), false);
        range->setStop(ZCommon::TFrequency::fromHz(stop_mhz * 1e6), false);
        range->setPoints(points, true);
        QSignalSpy last_slice(&scan(), &ZData::PR::SPRDataScan::signalProcessedLastSlice);
        scan().setIsPaused(false, true);
        QElapsedTimer timer;
        timer.start();
        while (last_slice.isEmpty() && timer.elapsed() < TolvexTest::HANG_MS)
            QTest::qWait(10);
        return !last_slice.isEmpty() && pauseAndDrain() && scan().hasScanData();
    }

    static bool pauseAndDrain()
    {
        scan().setIsPaused(true, true);
        QElapsedTimer drain;
        drain.start();
        while (!ZData::DM::CommandQueue::instance().isEmpty() && drain.elapsed() < TolvexTest::HANG_MS)
            QTest::qWait(10);
        return ZData::DM::CommandQueue::instance().isEmpty() && scan().isPaused();
    }

    // Selects the view through the window, as a click on it does.
    void select(int corner) const
    {
        if (window->selectedChartView() == view(corner))
            view((corner + 1) % 4)->select();
        view(corner)->select();
    }
};

} // namespace TolvexTest
