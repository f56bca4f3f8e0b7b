// Class switches with a class's whole state in place, in one running application: an instrument of
// one class is attached over TCP (a simulated instrument behind its network bridge) and worked with
// as a user does (a new range and point count on the scan page, the upper view to Smith, a mark
// double-clicked onto the bottom view, Open, Short and Load measured, the sweep saved to a trace
// file and loaded back); the instrument is unplugged and plugged in again within a moment and the
// sweep resumes; it is unplugged for good, the device manager gives up after its resends and drops
// the link; the language is switched to Russian; then an instrument of another class is attached.
// The second class comes up and sweeps, and the first class's views and pages are left unloaded.
// Each row of the table is one such path; the rows run one after the other in the same process, so
// each row's first attach is itself a switch from the class the row before ended with.

#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamarksstore.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmarksstore.h"
#include "app/appinitializer.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/tcplink.h"
#include "core/services/VNA/avnacalibration.h"
#include "core/services/abstract/asdatascan.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/freedmemoryfill.h"
#include "tests/support/hangbound.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedcalibpresets.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/configurator/uipreset.h"
#include "ui/controllers/PR/pcprcalib.h"
#include "ui/controllers/PR/pcprcharts.h"
#include "ui/controllers/PR/pcprscan.h"
#include "ui/controllers/PR/pcprtraces.h"
#include "ui/controllers/SSA/pcssascan.h"
#include "ui/controllers/SSA/pcssatraces.h"
#include "ui/controllers/VR/pcvrcalib.h"
#include "ui/controllers/VR/pcvrcharts.h"
#include "ui/controllers/VR/pcvrscan.h"
#include "ui/controllers/VR/pcvrtraces.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using ZChart::Abstract::AChartView;
using ZData::EDeviceClasses;

namespace {

constexpr quint16 SCAN_DATA = 0xDA00;

const QString SSA_OPTIONS =
    QStringLiteral("SR=24000000,12000000000;PC=1020;BW=1,3,10,30,100,300,1000;RFI=0,-10,-20;RFO=-20,-14,0,5");

// An instrument of one class behind its network bridge.
struct Instrument
{
    EDeviceClasses device_class = EDeviceClasses::DEFAULT;
    std::unique_ptr<TolvexTest::SimulatedInstrument> device;
    std::unique_ptr<TolvexTest::SimulatedVRCalibSlots> vr_slots;
    std::unique_ptr<TolvexTest::SimulatedCalibPresets> pr_presets;
    std::unique_ptr<TolvexTest::InstrumentHttpBridge> bridge;

    int sweeps() const { return device->countOf(SCAN_DATA); }
};

std::unique_ptr<Instrument> makeInstrument(EDeviceClasses device_class)
{
    auto instrument = std::make_unique<Instrument>();
    instrument->device_class = device_class;
    instrument->device = std::make_unique<TolvexTest::SimulatedInstrument>();
    TolvexTest::SimulatedInstrument& device = *instrument->device;
    if (!device.isValid())
        return nullptr;
    device.setDeviceId(quint32(device_class), 7, 11);
    switch (device_class) {
    case EDeviceClasses::VNA_VR:
        device.setOptions(QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4"));
        device.enableVRScan();
        instrument->vr_slots = std::make_unique<TolvexTest::SimulatedVRCalibSlots>(device);
        instrument->vr_slots->setSlot(0, TolvexTest::SimulatedVRCalibSlots::ideal(1000000, 6200000000, 1000));
        break;
    case EDeviceClasses::VNA_PR:
        device.setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=3"));
        device.enablePRScan();
        instrument->pr_presets = std::make_unique<TolvexTest::SimulatedCalibPresets>(device);
        instrument->pr_presets->setPreset(0, TolvexTest::SimulatedCalibPresets::ideal(1000000, 8800000000, 1000));
        break;
    case EDeviceClasses::SSA:
        device.setOptions(SSA_OPTIONS);
        device.enableSSAScan();
        break;
    default:
        return nullptr;
    }
    instrument->bridge = std::make_unique<TolvexTest::InstrumentHttpBridge>(device.slavePath());
    if (!instrument->bridge->start())
        return nullptr;
    return instrument;
}

QString prefixOf(EDeviceClasses device_class)
{
    switch (device_class) {
    case EDeviceClasses::VNA_VR:
        return QStringLiteral("vr");
    case EDeviceClasses::VNA_PR:
        return QStringLiteral("pr");
    case EDeviceClasses::SSA:
        return QStringLiteral("ssa");
    default:
        return QString();
    }
}

template <typename Page>
Page* pageOf(EDeviceClasses device_class)
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(device_class))
        if (auto* p = qobject_cast<Page*>(c))
            return p;
    return nullptr;
}

template <typename Page>
Page* sharedPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (auto* p = qobject_cast<Page*>(c))
            return p;
    return nullptr;
}

int marksOn(AChartView* view)
{
    if (auto* vr = qobject_cast<ZChart::VR::ZVRChartView*>(view))
        return vr->getMarksStore() ? vr->getMarksStore()->getMarksCount() : -1;
    if (auto* pr = qobject_cast<ZChart::PR::ZPRChartView*>(view))
        return pr->getMarksStore() ? pr->getMarksStore()->getMarksCount() : -1;
    if (auto* ssa = qobject_cast<ZChart::SSA::ZSSAChartView*>(view))
        return ssa->getMarksStore() ? ssa->getMarksStore()->getMarksCount() : -1;
    return -1;
}

ZData::Abstract::ASDataScan* dataScanOf(EDeviceClasses device_class)
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(device_class);
    return preset ? preset->getDataScan() : nullptr;
}

// Counts the whole sweeps of the class from now on (the spectrum analyser reports each range's end).
std::unique_ptr<QSignalSpy> sweepSpy(EDeviceClasses device_class)
{
    ZData::Abstract::ASDataScan* scan = dataScanOf(device_class);
    if (auto* ssa = qobject_cast<ZData::SSA::SSSADataScan*>(scan))
        return std::make_unique<QSignalSpy>(ssa, &ZData::SSA::SSSADataScan::signalProcessedLastRangeSlice);
    return std::make_unique<QSignalSpy>(scan, &ZData::Abstract::ASDataScan::signalProcessedLastSlice);
}

} // namespace

class TestClassSwitchE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classSwitch_data();
    void classSwitch();
    void cleanup();

private:
    void attach(Instrument& instrument);
    void detach();
    void scanRange(const Instrument& instrument);
    void smithOnTop(EDeviceClasses device_class);
    void markOnBottom(const Instrument& instrument);
    void calibrate(EDeviceClasses device_class);
    void traceFile(EDeviceClasses device_class);
    void replug(Instrument& instrument);
    void unplugForGood(Instrument& instrument);
    void russian();
    void unplugAfterAnAnswer(Instrument& instrument);
    void leftUnloaded(EDeviceClasses device_class);

    QWidget* widget(const QString& name) const;
    void openPage(Controller::Abstract::APgController* page);
    void backToMenu();
    void type(QLineEdit* field, const QString& text);
    void acceptDialog(QFileDialog* dialog, const QString& path);

    TolvexTest::RecordingBoxPresenter _boxes;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<Instrument> _first;
    std::unique_ptr<Instrument> _second;
};

void TestClassSwitchE2E::initTestCase()
{
    QTRY_VERIFY(ZApp::AppInitializer::instance().getMainWindow());
    _window = ZApp::AppInitializer::instance().getMainWindow();
    _ui = _window->ui();
}

void TestClassSwitchE2E::classSwitch_data()
{
    QTest::addColumn<EDeviceClasses>("first");
    QTest::addColumn<EDeviceClasses>("second");
    QTest::addColumn<bool>("replugged");

    QTest::newRow("VR to SSA, replugged") << EDeviceClasses::VNA_VR << EDeviceClasses::SSA << true;
    QTest::newRow("VR to PR") << EDeviceClasses::VNA_VR << EDeviceClasses::VNA_PR << false;
    QTest::newRow("PR to SSA, replugged") << EDeviceClasses::VNA_PR << EDeviceClasses::SSA << true;
    QTest::newRow("PR to VR") << EDeviceClasses::VNA_PR << EDeviceClasses::VNA_VR << false;
    QTest::newRow("SSA to VR, replugged") << EDeviceClasses::SSA << EDeviceClasses::VNA_VR << true;
    QTest::newRow("SSA to PR") << EDeviceClasses::SSA << EDeviceClasses::VNA_PR << false;
}

void TestClassSwitchE2E::classSwitch()
{
    QFETCH(EDeviceClasses, first);
    QFETCH(EDeviceClasses, second);
    QFETCH(bool, replugged);

    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    _first = makeInstrument(first);
    QVERIFY(_first);
    _second = makeInstrument(second);
    QVERIFY(_second);

    // Every step leaves the application as the next one expects it; a failed step ends the row.
    const QList<std::function<void()>> steps{
        [&] { attach(*_first); },
        [&] { scanRange(*_first); },
        [&] { smithOnTop(first); },
        [&] { markOnBottom(*_first); },
        [&] { calibrate(first); },
        [&] { traceFile(first); },
        [&] {
            if (replugged)
                this->replug(*_first);
        },
        [&] { unplugForGood(*_first); },
        [&] { russian(); },
        [&] { attach(*_second); },
        [&] { leftUnloaded(first); },
    };
    for (const auto& step : steps) {
        step();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestClassSwitchE2E::cleanup()
{
    detach();
    _first.reset();
    _second.reset();
    _dir.reset();
}

// ---- helpers ----

QWidget* TestClassSwitchE2E::widget(const QString& name) const
{
    return _window->findChild<QWidget*>(name);
}

void TestClassSwitchE2E::openPage(Controller::Abstract::APgController* page)
{
    QVERIFY(page);
    backToMenu();
    QVERIFY(page->mainMenuButton()->isVisible());
    QTest::mouseClick(page->mainMenuButton(), Qt::LeftButton);
}

void TestClassSwitchE2E::backToMenu()
{
    const EDeviceClasses active = UI::UIConfigurator::instance().getActiveDeviceClass();
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().controllersFor(active))
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
}

void TestClassSwitchE2E::type(QLineEdit* field, const QString& text)
{
    QVERIFY(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void TestClassSwitchE2E::acceptDialog(QFileDialog* dialog, const QString& path)
{
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name_edit);
    name_edit->setText(path);
    QTest::keyClick(name_edit, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

// ---- steps ----

// Attached over TCP: the start-up ends with the instrument's class active and its sweep running.
void TestClassSwitchE2E::attach(Instrument& instrument)
{
    detach();
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    // As the device connector does before it opens the link.
    QVERIFY(ZData::DM::TcpLink::instance().init());
    ZData::DM::TcpLink::instance().open(instrument.bridge->address());
    QTRY_VERIFY_WITH_TIMEOUT(startup.count() >= 1, TolvexTest::HANG_MS);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), instrument.device_class,
                              TolvexTest::HANG_MS);
    QTRY_VERIFY_WITH_TIMEOUT(_window->selectedChartView(), TolvexTest::HANG_MS);
    const int seen = instrument.sweeps();
    QTRY_VERIFY_WITH_TIMEOUT(instrument.sweeps() >= seen + 3, TolvexTest::HANG_MS);
    ZData::Abstract::ASDataScan* scan = dataScanOf(instrument.device_class);
    QVERIFY(scan);
    QVERIFY(!scan->isPaused());
}

void TestClassSwitchE2E::detach()
{
    auto& link = ZData::DM::TcpLink::instance();
    if (link.isOpen())
        link.close();
    QTRY_VERIFY_WITH_TIMEOUT(!link.isOpen(), TolvexTest::HANG_MS);
}

// 100 to 2000 MHz (and 200 points where the class has a point count) typed on the scan page; the
// sweeps then start at 100 MHz.
void TestClassSwitchE2E::scanRange(const Instrument& instrument)
{
    const EDeviceClasses cls = instrument.device_class;
    const QString prefix = prefixOf(cls);
    Controller::Abstract::APgController* page = nullptr;
    if (cls == EDeviceClasses::VNA_VR)
        page = pageOf<Controller::VR::PCVRScan>(cls);
    else if (cls == EDeviceClasses::VNA_PR)
        page = pageOf<Controller::PR::PCPRScan>(cls);
    else
        page = pageOf<Controller::SSA::PCSSAScan>(cls);
    openPage(page);
    auto* start = qobject_cast<QLineEdit*>(widget(QStringLiteral("le_%1_scan_start").arg(prefix)));
    auto* stop = qobject_cast<QLineEdit*>(widget(QStringLiteral("le_%1_scan_stop").arg(prefix)));
    QVERIFY(start && stop && start->isVisible());
    type(start, QStringLiteral("100"));
    type(stop, QStringLiteral("2000"));
    QCOMPARE(start->text(), QStringLiteral("100.000"));
    QCOMPARE(stop->text(), QStringLiteral("2000.000"));
    if (auto* points = qobject_cast<QComboBox*>(widget(QStringLiteral("comb_%1_scan_points").arg(prefix)))) {
        const int idx = points->findData(200);
        QVERIFY(idx >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(points->isEnabled(), TolvexTest::HANG_MS);
        points->setCurrentIndex(idx);
        // The count changes once the sweep rests; until then the box is locked.
        QTRY_VERIFY_WITH_TIMEOUT(points->isEnabled() && points->currentData().toInt() == 200, TolvexTest::HANG_MS);
    }

    const TolvexTest::SimulatedInstrument& device = *instrument.device;
    const auto startsAt100 = [&] {
        if (cls == EDeviceClasses::SSA) {
            const auto& requests = device.ssaScanRequests();
            return !requests.isEmpty() && requests.last().start_hz == 100000000;
        }
        const auto& requests = cls == EDeviceClasses::VNA_VR ? device.vrScanRequests() : device.prScanRequests();
        for (int i = requests.size() - 1; i >= 0; --i)
            if (!requests.at(i).frequencies.isEmpty())
                return requests.at(i).frequencies.first() == 100000000ull;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(startsAt100(), TolvexTest::HANG_MS);
}

// The upper-left view to Smith through the plots page (the classes that have the chart).
void TestClassSwitchE2E::smithOnTop(EDeviceClasses device_class)
{
    if (device_class == EDeviceClasses::SSA)
        return;
    AChartView* top = _window->chartViews().value(0);
    QVERIFY(top && top->isVisible());
    top->select();
    if (device_class == EDeviceClasses::VNA_VR)
        openPage(pageOf<Controller::VR::PCVRCharts>(device_class));
    else
        openPage(pageOf<Controller::PR::PCPRCharts>(device_class));
    auto* types = qobject_cast<QComboBox*>(widget(QStringLiteral("comb_%1_plots_type").arg(prefixOf(device_class))));
    QVERIFY(types && types->isVisible());
    const int smith = types->findData(uint(0)); // Smith is the first chart type of both classes
    QVERIFY(smith >= 0);
    types->setCurrentIndex(smith);
    if (auto* vr = qobject_cast<ZChart::VR::ZVRChartView*>(top))
        QCOMPARE(vr->getChartType(), ZChart::VR::EVRChartType::SMITH);
    else if (auto* pr = qobject_cast<ZChart::PR::ZPRChartView*>(top))
        QCOMPARE(pr->getChartType(), ZChart::PR::EPRChartType::SMITH);
    else
        QFAIL("the upper-left view is not a view of the class");
}

// A double-click in the middle of the lowest view shown puts a mark there.
void TestClassSwitchE2E::markOnBottom(const Instrument& instrument)
{
    backToMenu();
    AChartView* bottom = nullptr;
    for (AChartView* view : _window->chartViews())
        if (view && view->isVisible()
            && (!bottom || view->mapTo(_window, QPoint()).y() > bottom->mapTo(_window, QPoint()).y()))
            bottom = view;
    QVERIFY(bottom);
    // The live series holds a sweep.
    const auto swept = sweepSpy(instrument.device_class);
    QVERIFY(swept->isValid());
    QTRY_VERIFY_WITH_TIMEOUT(swept->count() >= 1, TolvexTest::HANG_MS);
    const int before = marksOn(bottom);
    QVERIFY(before >= 0);
    QTest::mouseDClick(bottom->viewport(), Qt::LeftButton, Qt::NoModifier, bottom->viewport()->rect().center());
    QTRY_COMPARE(marksOn(bottom), before + 1);
}

// Open, Short and Load measured on the calibration page (the vector classes).
void TestClassSwitchE2E::calibrate(EDeviceClasses device_class)
{
    if (device_class == EDeviceClasses::SSA)
        return;
    if (device_class == EDeviceClasses::VNA_VR)
        openPage(pageOf<Controller::VR::PCVRCalib>(device_class));
    else
        openPage(pageOf<Controller::PR::PCPRCalib>(device_class));
    auto* calibration = qobject_cast<ZData::VNA::AVNACalibration*>(
        ZCore::AppConfigurator::instance().getPreset(device_class)->getCalibration());
    QVERIFY(calibration);
    const QString prefix = prefixOf(device_class);
    for (const char* standard : {"open", "short", "load"}) {
        auto* button = qobject_cast<QPushButton*>(widget(QStringLiteral("b_%1_calib_do_%2").arg(prefix, standard)));
        QVERIFY(button && button->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), TolvexTest::HANG_MS);
        QSignalSpy finished(calibration, &ZData::VNA::AVNACalibration::signalFinishedCalibType);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    }
}

// The sweep saved to a trace file and that file loaded back.
void TestClassSwitchE2E::traceFile(EDeviceClasses device_class)
{
    Controller::Abstract::AVNATracesPage* page = nullptr;
    if (device_class == EDeviceClasses::VNA_VR)
        page = pageOf<Controller::VR::PCVRTraces>(device_class);
    else if (device_class == EDeviceClasses::VNA_PR)
        page = pageOf<Controller::PR::PCPRTraces>(device_class);
    else
        page = pageOf<Controller::SSA::PCSSATraces>(device_class);
    openPage(page);
    const QString prefix = prefixOf(device_class);
    auto* save = qobject_cast<QPushButton*>(widget(QStringLiteral("b_%1_trace_save_file").arg(prefix)));
    auto* load = qobject_cast<QPushButton*>(widget(QStringLiteral("b_%1_trace_load_file").arg(prefix)));
    QVERIFY(save && load && save->isVisible());
    const int entries = page->usedEntries().size();
    // A whole sweep after the calibration's: the file holds the current sweep.
    const auto swept = sweepSpy(device_class);
    QVERIFY(swept->isValid());
    QTRY_VERIFY_WITH_TIMEOUT(swept->count() >= 2, TolvexTest::HANG_MS);

    page->getSaveDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
    QTest::mouseClick(save, Qt::LeftButton);
    acceptDialog(page->getSaveDialog(), QDir(_dir->path()).filePath(QStringLiteral("sweep")));
    QDir dir(_dir->path());
    QTRY_COMPARE(dir.entryList(QDir::Files).size(), 1);
    const QString path = dir.filePath(dir.entryList(QDir::Files).first());

    page->getLoadDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
    QTest::mouseClick(load, Qt::LeftButton);
    acceptDialog(page->getLoadDialog(), path);
    QTRY_COMPARE(page->usedEntries().size(), entries + 1);
    backToMenu();
}

// Unplugged and plugged in again at once: the request that found no instrument is sent again and
// the sweep goes on.
void TestClassSwitchE2E::replug(Instrument& instrument)
{
    auto& framer = ZData::MDeviceMessage::instance();
    QSignalSpy lost(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalLost);
    // A short wait for replies while the instrument is away, so that its resend comes soon.
    framer.setReplyTimeoutOverride(1500);
    unplugAfterAnAnswer(instrument);
    QTRY_VERIFY_WITH_TIMEOUT(lost.count() >= 1, TolvexTest::HANG_MS);
    QVERIFY(instrument.bridge->restart());
    const int seen = instrument.sweeps();
    QTRY_VERIFY_WITH_TIMEOUT(instrument.sweeps() >= seen + 3, TolvexTest::HANG_MS);
    framer.setReplyTimeoutOverride(0);
    QVERIFY(ZData::DM::TcpLink::instance().isOpen());
    QVERIFY(!dataScanOf(instrument.device_class)->isPaused());
}

// Unplugged for good: after its resends the device manager drops the link.
void TestClassSwitchE2E::unplugForGood(Instrument& instrument)
{
    auto& framer = ZData::MDeviceMessage::instance();
    TolvexTest::MessageCapture messages;
    framer.setReplyTimeoutOverride(200);
    unplugAfterAnAnswer(instrument);
    const auto gaveUp = [&] {
        for (const QString& text : messages.texts(QtWarningMsg))
            if (text.contains(QStringLiteral("limit of resends is exceeded")))
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(gaveUp(), TolvexTest::HANG_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!ZData::DM::TcpLink::instance().isOpen(), TolvexTest::HANG_MS);
    framer.setReplyTimeoutOverride(0);
    QCOMPARE(UI::UIConfigurator::instance().getActiveDeviceClass(), instrument.device_class);
}

// Between two requests, so that no request is left waiting for the instrument with the time-out it
// was sent with.
void TestClassSwitchE2E::unplugAfterAnAnswer(Instrument& instrument)
{
    TolvexTest::InstrumentHttpBridge* bridge = instrument.bridge.get();
    QObject context;
    bool unplugged = false;
    connect(bridge, &TolvexTest::InstrumentHttpBridge::signalAnswered, &context, [&] {
        if (!unplugged) {
            unplugged = true;
            bridge->stop();
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(unplugged, TolvexTest::HANG_MS);
    QVERIFY(!bridge->isListening());
}

void TestClassSwitchE2E::russian()
{
    auto* settings = sharedPage<Controller::Shared::PCShSettings>();
    openPage(settings);
    QComboBox* languages = _ui->comb_sh_settings_lang;
    const int ru = languages->findText(QStringLiteral("Русский"));
    QVERIFY(ru >= 0);
    // Chosen anew in every row: another language first when Russian is already on.
    if (languages->currentIndex() == ru)
        languages->setCurrentIndex(ru == 0 ? 1 : 0);
    languages->setCurrentIndex(ru);
    QCOMPARE(settings->mainMenuButton()->text(), QStringLiteral("Настройки"));
    backToMenu();
}

// The first class's views are out of the window and unloaded; its pages have no menu button.
void TestClassSwitchE2E::leftUnloaded(EDeviceClasses device_class)
{
    const auto* preset = UI::UIConfigurator::instance().preset(device_class);
    QVERIFY(preset);
    for (AChartView* view : preset->chart_views) {
        QVERIFY(!_window->chartViews().contains(view));
        QVERIFY(!view->isVisible());
        QVERIFY(!view->selectionFrame());
    }
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().controllersFor(device_class))
        QVERIFY(!page->mainMenuButton()->isVisible());
}

TOLVEX_IN_PROCESS_TEST_MAIN(TestClassSwitchE2E, 600000)
#include "tst_class_switch_e2e.moc"
