// The VR class end to end, in the whole start-up inside this process: a simulated VR instrument on a
// pseudo-terminal is attached and swept; the user works through every VR page (a new start frequency
// on the scan page; Open, Short and Load measured and written to slot 2, and the empty slot 3 read, on
// the calibration page; the upper-left view to DTF in distance and the upper-right to SWR with its
// limit line on the plots page; two marks, the second a delta of the first; a trace kept in memory
// and the sweep saved to <tmp>/t.s1p and loaded back; the language switched to Russian), closes the
// port and attaches the instrument again. After the second start-up the pages are usable, no measure
// button is left yellow, the status bar holds each indicator once and the loaded trace is back;
// quitting ends with code 0 and leaves a valid one-port Touchstone file.

#include "app/appinitializer.h"
#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/common/config/chartconfigswr.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/hangbound.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/testmain.h"
#include "ui/components/VR/vrcalibindicator.h"
#include "ui/components/VR/vrmarktoolbox.h"
#include "ui/components/VR/vrprocessindicator.h"
#include "ui/components/VR/vrscanparamsindicator.h"
#include "ui/components/clampedlineedit.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/VR/pccharts/vrchartsdtfpage.h"
#include "ui/controllers/VR/pccharts/vrchartsswrpages.h"
#include "ui/controllers/VR/pcvrcalib.h"
#include "ui/controllers/VR/pcvrcharts.h"
#include "ui/controllers/VR/pcvrmarkers.h"
#include "ui/controllers/VR/pcvrscan.h"
#include "ui/controllers/VR/pcvrtraces.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QtTest>

using ZChart::VR::EVRChartType;
using ZChart::VR::ZVRChartView;
using ZData::EDeviceClasses;
using ZData::VR::SVRCalibration;
using ZData::VR::SVRDataScan;
using ZData::VR::SVRTraces;

namespace {

// Command code that the test looks for among the frames the simulated instrument receives after
// the calibration upload; calibration() checks the options field of such frames.
constexpr quint16 WRITE_RANGE = 0xFCB0;

// Walks the page controllers registered for the VR class and returns the first one that
// qobject_cast accepts as Page, or nullptr when none matches; openPage() fails the step on
// nullptr.
template <typename Page>
Page* vrPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_VR))
        if (auto* p = qobject_cast<Page*>(c))
            return p;
    return nullptr;
}

// Same search as vrPage(), but over the controllers shared by all device classes, such as the
// settings page.
template <typename Page>
Page* sharedPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (auto* p = qobject_cast<Page*>(c))
            return p;
    return nullptr;
}

// The store is fetched from the traces service on every call instead of being kept, so checks
// after the reconnect see whatever store the service holds at that moment.
ZData::VR::TrM::VRTracesStore* tracesStore()
{
    return SVRTraces::instance().getTracesStore();
}

// Measure buttons show their state through the palette's Button role: measure() waits for green
// and afterReconnect() rejects yellow.
QColor buttonColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::Button);
}

} // namespace

// One Qt test slot drives the whole run; the private steps are called in a fixed order by script()
// inside the in-process start-up, and each step begins from the main menu.
class TestVRE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeVRClass();

private:
    // Runs inside the start-up's event loop, so every QTRY_ wait lets the application and the
    // simulated instrument go on working.
    void script();
    void attach();
    void scanStart();
    void calibration();
    void calibrationEmptySlot();
    void charts();
    void markers();
    void traces();
    void russian();
    void reconnect();
    void afterReconnect();

    void acceptDialog(QFileDialog* dialog, const QString& path);
    void openPage(Controller::Abstract::APgController* page);
    void backToMenu();
    void measure(QPushButton* button);
    QList<QPushButton*> measureButtons() const;
    QList<QWidget*> calibrationControls() const;
    QList<QWidget*> scanControls() const;

    // These point at locals of wholeVRClass() and are valid only while startup.run() is executing.
    TolvexTest::SimulatedInstrument* _device = nullptr;
    TolvexTest::SimulatedVRCalibSlots* _slots = nullptr;
    TolvexTest::RecordingBoxPresenter* _boxes = nullptr;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    // Set before the start-up runs; traces() saves and loads this path, and wholeVRClass() parses
    // the file after the application has quit.
    QString _trace_path;
};

// Drives a widget-based QFileDialog by typing into its child line edit named fileNameEdit and
// pressing Return; a native dialog has no such child, so the QVERIFY would fail. The final wait
// makes sure the dialog has closed before the caller checks the file.
void TestVRE2E::acceptDialog(QFileDialog* dialog, const QString& path)
{
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name_edit);
    name_edit->setText(path);
    QTest::keyClick(name_edit, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

// Requires the page's main-menu button to be visible, which holds only while the menu is showing;
// callers therefore call backToMenu() first.
void TestVRE2E::openPage(Controller::Abstract::APgController* page)
{
    QVERIFY(page);
    QVERIFY(page->mainMenuButton()->isVisible());
    QTest::mouseClick(page->mainMenuButton(), Qt::LeftButton);
}

// Clicks every visible back button, VR pages first and then shared pages, so the menu is reached
// from whichever page is open; when the menu already shows, nothing is clicked.
void TestVRE2E::backToMenu()
{
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_VR))
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
}

// The spy is created before the click so that a finish signal emitted during the click is still
// counted; exactly one finished standard is expected per click, after which the button must turn
// green.
void TestVRE2E::measure(QPushButton* button)
{
    QSignalSpy finished(&SVRCalibration::instance(), &SVRCalibration::signalFinishedCalibType);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    QTRY_COMPARE(buttonColor(button), QColor(Qt::green));
}

// Open, Short and Load in that order, the order in which calibration() measures them.
QList<QPushButton*> TestVRE2E::measureButtons() const
{
    return {_ui->b_vr_calib_do_open, _ui->b_vr_calib_do_short, _ui->b_vr_calib_do_load};
}

// Every calibration control the test expects enabled when no transfer is running: the remove, file
// and download buttons, the slot combo and the three measure buttons. The upload button is not
// among them.
QList<QWidget*> TestVRE2E::calibrationControls() const
{
    QList<QWidget*> all{_ui->b_vr_calib_remove_open, _ui->b_vr_calib_remove_short, _ui->b_vr_calib_remove_load,
                        _ui->b_vr_calib_remove_all,  _ui->b_vr_calib_save_file,    _ui->b_vr_calib_open_file,
                        _ui->comb_vr_calib_slot,     _ui->b_vr_calib_download};
    for (QPushButton* b : measureButtons())
        all << b;
    return all;
}

QList<QWidget*> TestVRE2E::scanControls() const
{
    return {_ui->le_vr_scan_start,           _ui->le_vr_scan_stop,     _ui->le_vr_scan_center,
            _ui->le_vr_scan_span,            _ui->comb_vr_scan_points, _ui->comb_vr_scan_band,
            _ui->cb_vr_scan_cw_mode_enabled, _ui->cb_vr_scan_el_delay_enabled};
}

// The spy is created on each call, so the second attach in reconnect() counts only its own
// start-up. The port name is assigned through the reference that portName() returns, then the port
// is opened.
void TestVRE2E::attach()
{
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = _device->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_VR,
                              TolvexTest::HANG_MS);
    QTRY_VERIFY_WITH_TIMEOUT(_window->selectedChartView(), TolvexTest::HANG_MS);
    // The sweep runs on its own once the calibration's start-up has ended.
    const int seen = _device->vrScanRequests().size();
    QTRY_VERIFY_WITH_TIMEOUT(_device->vrScanRequests().size() >= seen + 3, TolvexTest::HANG_MS);
    QVERIFY(!SVRDataScan::instance().isPaused());
}

// Types a new start frequency and follows it from the line edit to the scan service and then to
// the requests the instrument receives.
void TestVRE2E::scanStart()
{
    backToMenu();
    openPage(vrPage<Controller::VR::PCVRScan>());
    QVERIFY(_ui->p_vr_scan->isVisible());
    for (QWidget* w : scanControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    auto* start = _ui->le_vr_scan_start;
    start->setFocus();
    start->selectAll();
    // selectAll() followed by Backspace empties the field so that the typed text does not append
    // to the old value.
    QTest::keyClick(start, Qt::Key_Backspace);
    QTest::keyClicks(start, QStringLiteral("2000"));
    QTest::keyClick(start, Qt::Key_Return);
    // The edit reformats the typed 2000 to three decimals once Return commits it.
    QCOMPARE(start->text(), QStringLiteral("2000.000"));
    QCOMPARE(SVRDataScan::instance().getScanRange()->getStart().toMHz(), 2000.0);
    const int seen = _device->vrScanRequests().size();
    // Only requests after the ones already seen are searched, so sweeps at the old start do not
    // count; 2000 MHz times 1e6 gives the 2000000000 Hz expected as the first frequency.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto& requests = _device->vrScanRequests();
            for (int i = seen; i < requests.size(); ++i)
                if (!requests.at(i).frequencies.isEmpty() && requests.at(i).frequencies.first() == 2000000000ull)
                    return true;
            return false;
        }(),
        TolvexTest::HANG_MS);
}

// Open, Short and Load measured; the calibration written to slot 2.
void TestVRE2E::calibration()
{
    // After all three standards the indicator reads SOL, then the calibration is uploaded to the
    // slot chosen in the combo.
    auto* page = vrPage<Controller::VR::PCVRCalib>();
    backToMenu();
    openPage(page);
    QVERIFY(_ui->p_vr_calibration->isVisible());
    for (QPushButton* b : measureButtons())
        measure(b);
    QCOMPARE(page->getCalibIndicator()->textField()->toPlainText(), QStringLiteral("SOL"));

    auto* transfer = SVRCalibration::instance().getCalibTransfer();
    QSignalSpy written(transfer, &ZData::VR::CAL::VRCalibTransfer::signalFinishedSendCalibData);
    const int frames_before = _device->frames().size();
    // Combo index 1 is slot 2: the write frames must carry 2 in their options field.
    _ui->comb_vr_calib_slot->setCurrentIndex(1);
    QTRY_VERIFY(_ui->b_vr_calib_upload->isEnabled());
    QTest::mouseClick(_ui->b_vr_calib_upload, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, TolvexTest::HANG_MS);
    // Each later frame with that command overwrites the flag, so the last such frame decides the
    // result.
    bool range_written = false;
    for (int i = frames_before; i < _device->frames().size(); ++i)
        if (_device->frames().at(i).command == WRITE_RANGE)
            range_written = _device->frames().at(i).options == 2;
    QVERIFY(range_written);
    // The simulated slot 2 must now hold the 1000 points of the written calibration.
    QCOMPARE(_slots->slot(2).points, qint64(1000));
}

// Slot 3 holds nothing: one warning box, the page unlocked again.
void TestVRE2E::calibrationEmptySlot()
{
    backToMenu();
    openPage(vrPage<Controller::VR::PCVRCalib>());
    QVERIFY(_ui->p_vr_calibration->isVisible());
    auto* transfer = SVRCalibration::instance().getCalibTransfer();
    QSignalSpy read(transfer, &ZData::VR::CAL::VRCalibTransfer::signalFinishedRequestCalibData);
    // Combo index 2 is slot 3, which wholeVRClass() never fills, so the read must end in a warning
    // naming slot 3.
    _ui->comb_vr_calib_slot->setCurrentIndex(2);
    QTRY_VERIFY(_ui->b_vr_calib_download->isEnabled());
    QTest::mouseClick(_ui->b_vr_calib_download, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, TolvexTest::HANG_MS);
    // Exactly one box here, and wholeVRClass() checks that it stays the only box of the whole run.
    QTRY_COMPARE(_boxes->count(), 1);
    QVERIFY(_boxes->last().text.contains(QStringLiteral("slot: 3")));
    // The page must unlock once the failed read ends; every calibration control is checked, not
    // only the download button.
    QTRY_VERIFY(_ui->b_vr_calib_download->isEnabled());
    for (QWidget* w : calibrationControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
}

// Upper-left to DTF in distance, upper-right to SWR with the limit line on, through the plots page.
void TestVRE2E::charts()
{
    auto* page = vrPage<Controller::VR::PCVRCharts>();
    // value() returns nullptr for a missing index, so the cast yields nullptr and the QVERIFY
    // below fails.
    auto* ul = qobject_cast<ZVRChartView*>(_window->chartViews().value(0));
    auto* ur = qobject_cast<ZVRChartView*>(_window->chartViews().value(1));
    QVERIFY(ul && ur);
    // The plots page edits whichever view is selected, so the upper-left view is selected before
    // the page opens.
    ul->select();
    backToMenu();
    openPage(page);
    QVERIFY(_ui->p_vr_charts->isVisible());
    QComboBox* types = _ui->comb_vr_plots_type;
    // The type combo stores each chart type as uint item data, so findData needs the same
    // conversion.
    types->setCurrentIndex(types->findData(uint(EVRChartType::DTF)));
    QCOMPARE(ul->getChartType(), EVRChartType::DTF);
    auto* dtf = qobject_cast<Ui::VR::PgCharts_Page::VRChartsDTFPage*>(page->chartPage(EVRChartType::DTF));
    QVERIFY(dtf && dtf->isVisible());
    // The first QComboBox child of the DTF page is its domain selector; index 1 is the distance
    // domain.
    auto* domain = dtf->findChild<QComboBox*>();
    QVERIFY(domain);
    domain->setCurrentIndex(1);
    QCOMPARE(ul->getChartConfig()->getConfigDTF()->getDomain(), ZChart::VR::EVRDTFDomain::DISTANCE);

    // Selecting another view while the page stays open must rebind the page to it, which
    // boundChartView() confirms.
    ur->select();
    QCOMPARE(page->boundChartView(), ur);
    types->setCurrentIndex(types->findData(uint(EVRChartType::SWR)));
    QCOMPARE(ur->getChartType(), EVRChartType::SWR);
    auto* swr = page->chartPage(EVRChartType::SWR);
    QVERIFY(swr && swr->isVisible());
    // The first QCheckBox of the SWR page switches the limit line on.
    auto* enabled = swr->findChild<QCheckBox*>();
    enabled->setChecked(true);
    QVERIFY(ur->getChartConfig()->getConfigSWR(EVRChartType::SWR)->isLimitLineEnabled());
}

// Two marks on the selected (upper-right) view; the second made a delta of the first.
void TestVRE2E::markers()
{
    auto* page = vrPage<Controller::VR::PCVRMarkers>();
    backToMenu();
    openPage(page);
    QVERIFY(_ui->p_vr_markers->isVisible());
    // The view selected last in charts() is the upper-right one, and the marks page must be bound
    // to it.
    auto* view = qobject_cast<ZVRChartView*>(_window->selectedChartView());
    QVERIFY(view);
    QCOMPARE(page->getChartView(), view);
    // The mark field starts at the scan start set in scanStart(), shown with two decimals.
    QCOMPARE(_ui->le_vr_add_mark_freq->text(), QStringLiteral("2000.00"));
    // For each position the old text is selected so the typed value replaces it, and each click on
    // the add button adds one mark: 2200 and 2600.
    for (const QString& position : {QStringLiteral("2200"), QStringLiteral("2600")}) {
        QLineEdit* field = _ui->le_vr_add_mark_freq;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, position);
        QTest::mouseClick(_ui->b_vr_add_mark_freq, Qt::LeftButton);
    }
    QCOMPARE(view->getMarksStore()->getMarks().size(), 2);
    const auto* pool = page->getToolboxesPool();
    QCOMPARE(pool->usedList().size(), 2);
    // The second used toolbox belongs to the second mark; its configure button must be clicked
    // before its delta box.
    Ui::Components::VR::VRMarkToolbox* second = pool->usedList().at(1);
    second->getConfigureButton()->click();
    second->getDeltaBox()->click();
    QCOMPARE(view->getMarksStore()->getMarks().at(1)->getModType(), ZChart::VR::EVRMarkModType::DELTA);
}

// A memory trace, the sweep saved to <tmp>/t.s1p and that file loaded back.
void TestVRE2E::traces()
{
    auto* page = vrPage<Controller::VR::PCVRTraces>();
    backToMenu();
    openPage(page);
    QVERIFY(_ui->p_vr_traces->isVisible());
    QCOMPARE(tracesStore()->getTracesCount(), 0);
    // The sweep runs on after the calibration's transfers: a whole sweep is done before the saves.
    QVERIFY(!SVRDataScan::instance().isPaused());
    // A completed sweep, signalled by its last processed slice, is needed before the memory and
    // file saves.
    QSignalSpy processed(&SVRDataScan::instance(), &ZData::Abstract::ASDataScan::signalProcessedLastSlice);
    QTRY_VERIFY_WITH_TIMEOUT(processed.count() >= 1, TolvexTest::HANG_MS);
    QTest::mouseClick(_ui->b_vr_trace_save_memory, Qt::LeftButton);
    QTRY_COMPARE(tracesStore()->getTracesCount(), 1);

    QTest::mouseClick(_ui->b_vr_trace_save_file, Qt::LeftButton);
    QFileDialog* save = page->getSaveDialog();
    // Only the one-port Touchstone filter is offered for saving.
    QCOMPARE(save->nameFilters(), QStringList{QStringLiteral("S11 text file (*.s1p)")});
    acceptDialog(save, _trace_path);
    QTRY_VERIFY(QFile::exists(_trace_path));

    QTest::mouseClick(_ui->b_vr_trace_load_file, Qt::LeftButton);
    acceptDialog(page->getLoadDialog(), _trace_path);
    // Loading the file adds a second trace after the memory trace, and its name matches the base
    // name of t.s1p.
    QTRY_COMPARE(tracesStore()->getTracesCount(), 2);
    QCOMPARE(page->usedEntries().size(), 2);
    QCOMPARE(tracesStore()->getTrace(1)->getName(), QStringLiteral("t"));
}

void TestVRE2E::russian()
{
    auto* settings = sharedPage<Controller::Shared::PCShSettings>();
    QVERIFY(settings);
    backToMenu();
    openPage(settings);
    QComboBox* languages = _ui->comb_sh_settings_lang;
    // The item is looked up by its shown text; a missing entry returns -1 and fails the step.
    const int ru = languages->findText(QStringLiteral("Русский"));
    QVERIFY(ru >= 0);
    languages->setCurrentIndex(ru);
    // The menu button's text changes as soon as the combo does, with no restart.
    QCOMPARE(settings->mainMenuButton()->text(), QStringLiteral("Настройки"));
}

void TestVRE2E::reconnect()
{
    // Closing the port and attaching again makes the application run its whole start-up a second
    // time against the same instrument.
    ZData::DM::SerialPort::instance().close();
    QVERIFY(!ZData::DM::SerialPort::instance().isOpen());
    attach();
}

void TestVRE2E::afterReconnect()
{
    QVERIFY(tracesStore());
    // One trace comes back after the second start-up, not two; the series combo below shows it is
    // the file trace t.
    QTRY_COMPARE_WITH_TIMEOUT(tracesStore()->getTracesCount(), 1, TolvexTest::HANG_MS);
    for (QPushButton* button : {_ui->b_vr_trace_save_memory, _ui->b_vr_trace_save_file, _ui->b_vr_trace_load_file,
                                _ui->b_vr_remove_traces})
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    QCOMPARE(vrPage<Controller::VR::PCVRTraces>()->usedEntries().size(), 1);
    for (QWidget* w : scanControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QTRY_VERIFY_WITH_TIMEOUT(_ui->b_vr_calib_download->isEnabled(), TolvexTest::HANG_MS);
    for (QWidget* w : calibrationControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // No measure button may be left yellow after the second start-up.
    for (QPushButton* b : measureButtons())
        QVERIFY2(buttonColor(b) != QColor(Qt::yellow), qPrintable(b->objectName()));

    // One indicator of each kind shows that the second start-up did not add a second set to the
    // status bar.
    QStatusBar* bar = _ui->sb_main;
    QCOMPARE(bar->findChildren<Ui::Components::VR::VRCalibIndicator*>().size(), 1);
    QCOMPARE(bar->findChildren<Ui::Components::VR::VRScanParamsIndicator*>().size(), 1);
    QCOMPARE(bar->findChildren<Ui::Components::VR::VRProcessIndicator*>().size(), 1);

    // The main series item is named in Russian because the language switch from russian() still
    // holds.
    QComboBox* series = _ui->comb_vr_add_mark_series;
    QTRY_COMPARE(series->count(), 2);
    QCOMPARE(series->itemText(0), QStringLiteral("основная"));
    QCOMPARE(series->itemText(1), QStringLiteral("t"));
}

void TestVRE2E::script()
{
    auto& initializer = ZApp::AppInitializer::instance();
    QTRY_VERIFY(initializer.getMainWindow());
    _window = initializer.getMainWindow();
    _ui = _window->ui();
    // Member-function pointers run the steps in order; reconnect() and afterReconnect() must come
    // after the steps that leave state behind.
    for (auto step : {&TestVRE2E::attach, &TestVRE2E::scanStart, &TestVRE2E::calibration,
                      &TestVRE2E::calibrationEmptySlot, &TestVRE2E::charts, &TestVRE2E::markers, &TestVRE2E::traces,
                      &TestVRE2E::russian, &TestVRE2E::reconnect, &TestVRE2E::afterReconnect}) {
        (this->*step)();
        // A failed QVERIFY returns only from the step it is in, so the script stops here rather
        // than running later steps on broken state.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestVRE2E::wholeVRClass()
{
    // The temporary directory and the trace file in it are removed when this function returns,
    // after the file has been parsed below.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    _trace_path = QDir(dir.path()).filePath(QStringLiteral("t.s1p"));
    TolvexTest::RecordingBoxPresenter boxes;
    _boxes = &boxes;
    TolvexTest::SimulatedInstrument device;
    QVERIFY(device.isValid());
    // The options string and the VR scan are set on the instrument before the application starts
    // and attaches to it.
    device.setOptions(QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4"));
    device.enableVRScan();
    TolvexTest::SimulatedVRCalibSlots calib_slots(device);
    // Only slot 0 is filled; slot 3 stays empty for calibrationEmptySlot().
    calib_slots.setSlot(0, TolvexTest::SimulatedVRCalibSlots::ideal(1000000, 6200000000, 1000));
    _device = &device;
    _slots = &calib_slots;

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    // Runs the application's start-up with the script and returns its exit code once the
    // application has quit.
    const int result = startup.run(150000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 1); // the empty slot's warning

    // The saved sweep: a one-port Touchstone file of 1000 points from 2 GHz to 3 GHz.
    QFile file(_trace_path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    double scale = 1e9; // Touchstone's default unit is GHz
    QList<double> frequencies;
    // Exactly one option line is allowed; a second '#' line fails the check below.
    bool option_line = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('!')))
            continue;
        if (line.startsWith(QLatin1Char('#'))) {
            QVERIFY(!option_line);
            option_line = true;
            const QString options = line.toUpper();
            // The unit is picked from the option line, with a leading space in each token. For
            // example, "# MHZ S RI R 50" gives 1e6, so a data line starting with 2000.000 becomes
            // 2e9 Hz; without a unit the default 1e9 stays.
            scale = options.contains(QStringLiteral(" MHZ")) ? 1e6
                    : options.contains(QStringLiteral(" KHZ")) ? 1e3
                    : options.contains(QStringLiteral(" GHZ")) ? 1e9
                    : options.contains(QStringLiteral(" HZ"))  ? 1.0
                                                                : 1e9;
            // The parameter type must be S.
            QVERIFY(options.contains(QStringLiteral(" S ")));
            continue;
        }
        // A one-port data line has a frequency and the two numbers of S11, three fields in all.
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        QCOMPARE(fields.size(), 3); // frequency and one complex S11
        bool ok = false;
        frequencies << fields.at(0).toDouble(&ok) * scale;
        QVERIFY(ok);
        // The two S11 values are only checked to parse as numbers; their values are discarded.
        fields.at(1).toDouble(&ok);
        QVERIFY(ok);
        fields.at(2).toDouble(&ok);
        QVERIFY(ok);
    }
    QVERIFY(option_line);
    QCOMPARE(frequencies.size(), 1000);
    // qRound64 absorbs floating-point error from the unit scaling: the first point must be 2 GHz
    // and the last 3 GHz.
    QCOMPARE(qRound64(frequencies.first()), qint64(2000000000));
    QCOMPARE(qRound64(frequencies.last()), qint64(3000000000));
}

TOLVEX_TEST_MAIN(TestVRE2E)
#include "tst_vr_e2e.moc"
