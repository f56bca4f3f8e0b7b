#pragma once

// Header-only fixture for the SSA page tests: the real main window of VRPageWindow::create (every
// page controller, the UI configurator, the four SSA chart views) and an SSA instrument (type 104)
// on a pseudo-terminal.
//
//   _window = TolvexTest::VRPageWindow::create();                      // initTestCase
//   TolvexTest::SSASweepSession::resetForTest();                       // before each instrument
//   QVERIFY(TolvexTest::SSAPageWindow::startInstrument(_window, _device, options));
//   TolvexTest::SSAPageWindow::select(_window, 1);                     // the UR view (range SECOND)
//   ...
//   TolvexTest::VRPageWindow::destroy(_window);                        // cleanupTestCase

#include "charts/SSA/zssachartview.h"
#include "core/managers/dm/serialport.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/hangbound.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/vrpagewindow.h"
#include "ui/forms/mainwindow.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace TolvexTest {
namespace SSAPageWindow {

// The arrangement of the four views as a 2 x 2 grid (all four ranges are swept).
constexpr quint32 ARRANGE_2X2 = 10;

// A class load clears the window's selection and the restored settings select a view a moment
// later; true once that has happened (a selection made before would be overridden).
inline bool awaitRestoredSelection(MainWindow* window)
{
    return QTest::qWaitFor([window] { return window->selectedChartView() != nullptr; }, HANG_MS);
}

// A new SSA instrument, with options in place of the personality's when given, opened; true once
// its start-up has ended with the SSA class active, the four views in the 2 x 2 grid, the sweep
// paused and nothing in flight.
inline bool startInstrument(MainWindow* window, std::unique_ptr<SimulatedInstrument>& device,
                            const QString& options = QString())
{
    device.reset(new SimulatedInstrument());
    device->enableSSAScan();
    if (!options.isEmpty())
        device->setOptions(options);
    if (!SSASweepSession::openAndAwaitStartup(*device) || !awaitRestoredSelection(window))
        return false;
    window->changeArrangementConfig(ARRANGE_2X2);
    return SSASweepSession::pauseAndDrain();
}

// Selects the view in corner (0 UL .. 3 BR) as a click on it does.
inline ZChart::SSA::ZSSAChartView* select(MainWindow* window, int corner)
{
    auto* view = qobject_cast<ZChart::SSA::ZSSAChartView*>(window->chartViews().value(corner));
    if (view)
        view->select();
    return view;
}

// Hangs the line up as an unplugged instrument does; true once the link has closed.
inline bool unplug(SimulatedInstrument& device)
{
    auto& link = ZData::DM::SerialPort::instance();
    QSignalSpy closed(&link, &ZData::DM::SerialPort::signalClosed);
    device.hangUp();
    // The port notices the hang-up as a zero-byte read, which it may report as a read error.
    if (!QTest::qWaitFor([&] { return closed.count() > 0; }, 1000) && link.isOpen())
        link.slotErrorOccurred(QSerialPort::ReadError);
    return QTest::qWaitFor([&] { return closed.count() > 0 && !link.isOpen(); }, HANG_MS);
}

} // namespace SSAPageWindow
} // namespace TolvexTest
