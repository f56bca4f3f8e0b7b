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
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/configurator/uipreset.h"
#include "ui/forms/mainwindow.h"

#include <QLineEdit>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace TolvexTest {
namespace SSAPageWindow {

// The arrangement of the four views as a 2 x 2 grid (all four ranges are swept).
constexpr quint32 ARRANGE_2X2 = 10;

// Runs load (something that loads the SSA class or its settings: a start-up, a class switch) and
// waits for the view selection that restoring the settings makes a moment later (a selection made
// before it would be overridden). True once a view was selected.
template <typename Load>
inline bool loadAndAwaitSelection(Load&& load)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const UI::UIConfig::UIPreset* preset = UI::UIConfigurator::instance().preset(ZData::EDeviceClasses::SSA);
    if (!preset)
        return false;
    for (ZChart::Abstract::AChartView* view : preset->chart_views)
        spies.push_back(std::make_unique<QSignalSpy>(view, &ZChart::Abstract::AChartView::signalWasSelected));
    if (!load())
        return false;
    return QTest::qWaitFor(
        [&spies] {
            return std::any_of(spies.begin(), spies.end(), [](const auto& spy) { return spy->count() > 0; });
        },
        HANG_MS);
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
    if (!loadAndAwaitSelection([&device] { return SSASweepSession::openAndAwaitStartup(*device); }))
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

// The SSA page controller of class T.
template <typename T>
inline T* page()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(ZData::EDeviceClasses::SSA))
        if (auto* p = qobject_cast<T*>(c))
            return p;
    return nullptr;
}

// Replaces the whole text of a field as the user does (select all, type) and confirms it with key
// (none: left unconfirmed, with the focus).
inline void type(QLineEdit* field, const QString& text, int key = 0)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
    if (key)
        QTest::keyClick(field, Qt::Key(key));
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
