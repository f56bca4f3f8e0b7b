#pragma once

// The LINNET_TEST class on a real main window for view and page tests: the managers, the chart and
// page repositories, the UI configurator and the main window (1600 x 1000, shown), with the class
// active and its four ZDLTChartView loaded; and a sweep fed to the real data scan through its reply
// slot with the simulated instrument's default channel values.
//
//   TolvexTest::DLTWindow _w;                 // a test member
//   QVERIFY(_w.create());                     // in initTestCase
//   _w.feedSweep();                           // one whole sweep of the current range
//   _w.view(1)->...                           // UR
//   _w.destroy();                             // in cleanupTestCase
//
// Header only: it needs the chart and UI layers, which the test support library does not link.

#include "charts/dltest/zdltchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/dltest/dltrangesliced.h"
#include "core/services/dltest/sdltdatascan.h"
#include "tests/support/simulatedinstrument.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <functional>

namespace TolvexTest {

class DLTWindow
{
public:
    using Channels = std::array<SimulatedInstrument::ScalarFunction, 3>;

    bool create()
    {
        if (!ZCore::MLocalization::instance().init())
            return false;
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        if (!ZCore::AppConfigurator::instance().init() || !ZCore::MSettings::instance().init()
            || !UI::UIConfig::PFCharts::instance().init() || !UI::UIConfig::ChartsRepo::instance().init())
            return false;
        _window = new MainWindow();
        UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
        if (!UI::UIConfigurator::instance().init())
            return false;
        switchClass(ZData::EDeviceClasses::DEFAULT);
        switchClass(ZData::EDeviceClasses::LINNET_TEST);
        _window->resize(1600, 1000);
        _window->show();
        return view(0) && view(0)->isLoaded();
    }

    void destroy()
    {
        UI::UIConfigurator::instance().releaseControllers();
        switchClass(ZData::EDeviceClasses::DEFAULT);
        delete _window;
        _window = nullptr;
    }

    static void switchClass(ZData::EDeviceClasses device_class)
    {
        ZCore::AppConfigurator::instance().loadPreset(device_class);
    }

    MainWindow* window() const { return _window; }
    // The view of a corner (0 UL .. 3 BR), as the chart repository made them.
    static ZChart::DLT::ZDLTChartView* view(int corner)
    {
        const auto views = UI::UIConfig::PFCharts::instance().chartViews(quint16(ZData::EDeviceClasses::LINNET_TEST), 4);
        return qobject_cast<ZChart::DLT::ZDLTChartView*>(views.value(corner, nullptr));
    }
    static ZData::DLT::SDLTDataScan& scan() { return ZData::DLT::SDLTDataScan::instance(); }

    // The reply the simulated instrument would give to a slice.
    static QByteArray replyPayload(const QVector<quint64>& slice, const Channels& channels = defaultChannels())
    {
        QByteArray out;
        out.reserve(12 * slice.size());
        for (quint64 f : slice) {
            for (const auto& channel : channels) {
                const float value = channel(f);
                quint32 bits = 0;
                std::memcpy(&bits, &value, 4);
                char bytes[4];
                qToLittleEndian<quint32>(bits, bytes);
                out.append(bytes, 4);
            }
        }
        return out;
    }
    static Channels defaultChannels()
    {
        return {SimulatedInstrument::defaultReflected(), SimulatedInstrument::defaultIncident(),
                SimulatedInstrument::defaultTransmitted()};
    }

    // One reply per slice until the range has handed out its last slice.
    static void feedSweep(const Channels& channels = defaultChannels())
    {
        auto* range = scan().getScanRange();
        if (!range)
            return;
        do {
            const QVector<quint64> slice = scan().takeNextSliceForReply();
            ZData::TDeviceReply reply;
            const QByteArray payload = replyPayload(slice, channels);
            reply.header = ZData::TCommandHeader(0xDA0D, 0x0DA0, quint16(slice.size()), quint16(payload.size()), 0, 0);
            reply.data = payload;
            scan().slotProcessScanData(reply);
        } while (range->getPointIndex() != 0);
    }

private:
    MainWindow* _window = nullptr;
};

} // namespace TolvexTest
