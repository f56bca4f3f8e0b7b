// The PR class end to end, in the whole start-up inside this process: a simulated PR instrument on a
// pseudo-terminal is attached and swept; the user works through every PR page (a new start frequency
// on the scan page, OPEN measured on the calibration page, the upper-right view to S21 on the plots
// page so both channels are swept, a trace kept in memory and the sweep saved to <tmp>/t.s2p and
// loaded back on the traces page, two marks on the markers page, the language switched to Russian),
// closes the port and attaches the instrument again. After the second start-up the pages are usable,
// no measure button is left yellow, the status bar holds each indicator once and the loaded trace is
// back; quitting ends with code 0 and leaves the trace file listed in the profile.

#include "app/appinitializer.h"
#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedcalibpresets.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/PR/pcprcharts.h"
#include "core/services/PR/sprcalibration.h"
#include "ui/components/PR/prcalibindicator.h"
#include "ui/components/PR/prprocessindicator.h"
#include "ui/components/PR/prscanparamsindicator.h"
#include "ui/components/PR/prtraceslistentry.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "ui/controllers/PR/pcprcalib.h"
#include "ui/controllers/PR/pcprmarkers.h"
#include "ui/controllers/PR/pcprscan.h"
#include "charts/PR/zprmarksstore.h"
#include "ui/components/PR/prmarktoolbox.h"
#include "ui/controllers/PR/pcprtraces.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <yaml-cpp/yaml.h>

using ZChart::PR::ZPRChartView;
using ZData::EDeviceClasses;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRDataScan;
using ZData::PR::SPRTraces;

namespace {

template <typename Page>
Page* prPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_PR))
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

ZData::PR::TrM::PRTracesStore* tracesStore()
{
    return SPRTraces::instance().getTracesStore();
}

} // namespace

class TestPRE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholePRClass();

private:
    void script();
    void attach();
    void scanStart();
    void calibrationOpen();
    void chartsBothChannels();
    void tracesMemoryFileReload();
    void twoMarkers();
    void russian();
    void reconnect();
    void afterReconnect();

    // Types a path into one of Qt's own file dialogs and confirms it.
    void acceptDialog(QFileDialog* dialog, const QString& path);
    void openPage(Controller::Abstract::APgController* page);
    void backToMenu();
    QList<QPushButton*> measureButtons() const;
    QList<QWidget*> calibrationControls() const;
    QList<QWidget*> scanControls() const;

    TolvexTest::SimulatedInstrument* _device = nullptr;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    QString _trace_path;
    QString _trace_name;
};

void TestPRE2E::acceptDialog(QFileDialog* dialog, const QString& path)
{
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name_edit);
    name_edit->setText(path);
    QTest::keyClick(name_edit, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

void TestPRE2E::openPage(Controller::Abstract::APgController* page)
{
    QVERIFY(page);
    QVERIFY(page->mainMenuButton()->isVisible());
    QTest::mouseClick(page->mainMenuButton(), Qt::LeftButton);
}

// Back to the main menu from whatever page is shown.
void TestPRE2E::backToMenu()
{
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_PR))
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
}

QList<QPushButton*> TestPRE2E::measureButtons() const
{
    return {_ui->b_pr_calib_do_open, _ui->b_pr_calib_do_short, _ui->b_pr_calib_do_load, _ui->b_pr_calib_do_through};
}

QList<QWidget*> TestPRE2E::calibrationControls() const
{
    QList<QWidget*> all{_ui->b_pr_calib_remove_open, _ui->b_pr_calib_remove_short, _ui->b_pr_calib_remove_load,
                        _ui->b_pr_calib_remove_through, _ui->b_pr_calib_remove_all, _ui->b_pr_calib_save_file,
                        _ui->b_pr_calib_open_file, _ui->b_pr_calib_create_standards, _ui->comb_pr_calib_standards};
    for (QPushButton* b : measureButtons())
        all << b;
    return all;
}

QList<QWidget*> TestPRE2E::scanControls() const
{
    return {_ui->le_pr_scan_start,           _ui->le_pr_scan_stop,     _ui->le_pr_scan_center,
            _ui->le_pr_scan_span,            _ui->comb_pr_scan_points, _ui->comb_pr_scan_band,
            _ui->cb_pr_scan_cw_mode_enabled, _ui->cb_pr_scan_el_delay_enabled, _ui->cb_pr_scan_time_avg_enabled,
            _ui->cb_pr_scan_ref_resist_enabled};
}

void TestPRE2E::attach()
{
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = _device->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_PR, TolvexTest::HANG_MS);
    QTRY_VERIFY_WITH_TIMEOUT(_window->selectedChartView(), TolvexTest::HANG_MS);
    // The sweep runs on its own after the instrument's start-up.
    const int seen = _device->prScanRequests().size();
    QTRY_VERIFY_WITH_TIMEOUT(_device->prScanRequests().size() >= seen + 3, TolvexTest::HANG_MS);
    QVERIFY(!SPRDataScan::instance().isPaused());
}

// The start frequency typed on the scan page while the sweep runs: the next sweeps begin there.
void TestPRE2E::scanStart()
{
    backToMenu();
    openPage(prPage<Controller::PR::PCPRScan>());
    QVERIFY(_ui->p_pr_scan->isVisible());
    for (QWidget* w : scanControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    auto* start = _ui->le_pr_scan_start;
    start->setFocus();
    start->selectAll();
    QTest::keyClick(start, Qt::Key_Backspace);
    QTest::keyClicks(start, QStringLiteral("1500"));
    QTest::keyClick(start, Qt::Key_Return);
    QCOMPARE(start->text(), QStringLiteral("1500.000"));
    QCOMPARE(SPRDataScan::instance().getScanRange()->getStart().toMHz(), 1500.0);
    const int seen = _device->prScanRequests().size();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto requests = _device->prScanRequests();
            for (int i = seen; i < requests.size(); ++i)
                if (!requests.at(i).frequencies.isEmpty() && requests.at(i).frequencies.first() == 1500000000ull)
                    return true;
            return false;
        }(),
        TolvexTest::HANG_MS);
    QVERIFY(!SPRDataScan::instance().isPaused());
}

// OPEN measured on the calibration page while the sweep runs.
void TestPRE2E::calibrationOpen()
{
    backToMenu();
    openPage(prPage<Controller::PR::PCPRCalib>());
    QVERIFY(_ui->p_pr_calibration->isVisible());
    // The calibration's start-up work (factory preset read back) is over.
    QTRY_COMPARE_WITH_TIMEOUT(ZData::PR::SPRCalibration::instance().getCalibState(),
                              ZData::PR::SPRCalibration::ECalibrationState::Success, TolvexTest::HANG_MS);
    for (QWidget* w : calibrationControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QSignalSpy finished(&ZData::PR::SPRCalibration::instance(), &ZData::PR::SPRCalibration::signalFinishedCalibType);
    QTest::mouseClick(_ui->b_pr_calib_do_open, Qt::LeftButton);
    QVERIFY(!_ui->b_pr_calib_do_short->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    QCOMPARE(_ui->b_pr_calib_do_open->palette().color(QPalette::Button), QColor(Qt::green));
    for (QWidget* w : calibrationControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!SPRDataScan::instance().isPaused());
}

// The upper-right view to S21 through the plots page while the sweep runs: both channels swept.
void TestPRE2E::chartsBothChannels()
{
    auto* ur = qobject_cast<ZPRChartView*>(_window->chartViews().value(1));
    QVERIFY(ur && ur->isVisible());
    ur->select();
    backToMenu();
    openPage(prPage<Controller::PR::PCPRCharts>());
    QVERIFY(_ui->p_pr_charts->isVisible());
    QComboBox* channels = _ui->comb_pr_plots_scan_channel;
    channels->setCurrentIndex(channels->findText(QStringLiteral("S21")));
    QTRY_VERIFY_WITH_TIMEOUT(channels->isEnabled(), TolvexTest::HANG_MS);
    QCOMPARE(ur->getScanChannel(), EPRScanChannels::S21);
    QCOMPARE(SPRDataScan::instance().getActiveChannel(), EPRScanChannels::S11_S21);
    const int seen = _device->prScanRequests().size();
    QTRY_VERIFY_WITH_TIMEOUT(_device->prScanRequests().size() >= seen + 2, TolvexTest::HANG_MS);
    QCOMPARE(_device->prScanRequests().last().options, quint16(0));
}

// A memory trace, the sweep saved to <tmp>/t.s2p and that file loaded back.
void TestPRE2E::tracesMemoryFileReload()
{
    auto* page = prPage<Controller::PR::PCPRTraces>();
    QVERIFY(page);
    backToMenu();
    openPage(page);
    QVERIFY(_ui->p_pr_traces->isVisible());
    QVERIFY(tracesStore());
    QCOMPARE(tracesStore()->getTracesCount(), 0);

    QTest::mouseClick(_ui->b_pr_trace_save_memory, Qt::LeftButton);
    QTRY_COMPARE(tracesStore()->getTracesCount(), 1);
    QCOMPARE(page->getEntriesPool()->usedList().size(), 1);

    QTest::mouseClick(_ui->b_pr_trace_save_file, Qt::LeftButton);
    QFileDialog* save = page->getSaveDialog();
    // Both channels are swept: the two-port type is chosen.
    QCOMPARE(save->defaultSuffix(), QStringLiteral("s2p"));
    acceptDialog(save, _trace_path);
    QTRY_VERIFY(QFile::exists(_trace_path));
    QVERIFY(QFileInfo(_trace_path).size() > 0);
    QCOMPARE(tracesStore()->getTracesCount(), 1); // a file save keeps nothing in memory

    QTest::mouseClick(_ui->b_pr_trace_load_file, Qt::LeftButton);
    acceptDialog(page->getLoadDialog(), _trace_path);
    QTRY_COMPARE(tracesStore()->getTracesCount(), 2);
    QCOMPARE(page->getEntriesPool()->usedList().size(), 2);
    _trace_name = tracesStore()->getTrace(1)->getName();
    QVERIFY(!_trace_name.isEmpty());
    QVERIFY(_ui->b_pr_trace_load_file->isEnabled());
    QVERIFY(_ui->b_pr_remove_traces->isEnabled());
}

// Two marks on the selected (upper-right) view, typed on the markers page.
void TestPRE2E::twoMarkers()
{
    auto* page = prPage<Controller::PR::PCPRMarkers>();
    QVERIFY(page);
    backToMenu();
    openPage(page);
    QVERIFY(_ui->p_pr_markers->isVisible());
    auto* view = qobject_cast<ZPRChartView*>(_window->selectedChartView());
    QVERIFY(view);
    QCOMPARE(page->getChartView(), view);
    // The live sweep and the two stored traces.
    QComboBox* series = _ui->comb_pr_add_mark_series;
    QCOMPARE(series->count(), 3);
    QCOMPARE(series->itemText(0), QStringLiteral("main"));
    QCOMPARE(series->itemText(2), _trace_name);
    // The field starts at the lower end of the view's range, the new start.
    QCOMPARE(_ui->le_pr_add_mark_freq->text(), QStringLiteral("1500.00"));
    for (const QString& position : {QStringLiteral("1800"), QStringLiteral("2600")}) {
        QLineEdit* field = _ui->le_pr_add_mark_freq;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, position);
        QTest::mouseClick(_ui->b_pr_add_mark_freq, Qt::LeftButton);
    }
    QVERIFY(view->getMarksStore());
    QCOMPARE(view->getMarksStore()->getMarksCount(), 2);
    QCOMPARE(page->getToolboxesPool()->usedList().size(), 2);
    QVERIFY(_ui->b_pr_remove_marks->isEnabled());
}

void TestPRE2E::russian()
{
    auto* settings = sharedPage<Controller::Shared::PCShSettings>();
    QVERIFY(settings);
    backToMenu();
    openPage(settings);
    QComboBox* languages = _ui->comb_sh_settings_lang;
    const int ru = languages->findText(QStringLiteral("Русский"));
    QVERIFY(ru >= 0);
    languages->setCurrentIndex(ru);
    QCOMPARE(languages->currentText(), QStringLiteral("Русский"));
    QCOMPARE(settings->mainMenuButton()->text(), QStringLiteral("Настройки"));
}

void TestPRE2E::reconnect()
{
    ZData::DM::SerialPort::instance().close();
    QVERIFY(!ZData::DM::SerialPort::instance().isOpen());
    attach();
}

// After the new start-up: the pages work, the loaded trace is back and nothing is left twice.
void TestPRE2E::afterReconnect()
{
    // Traces: the file-bound trace is reloaded from the profile; the memory trace is gone.
    QVERIFY(tracesStore());
    QTRY_COMPARE_WITH_TIMEOUT(tracesStore()->getTracesCount(), 1, TolvexTest::HANG_MS);
    QCOMPARE(tracesStore()->getTrace(0)->getName(), _trace_name);
    auto* traces = prPage<Controller::PR::PCPRTraces>();
    QVERIFY(traces && traces->getEntriesPool());
    QCOMPARE(traces->getEntriesPool()->usedList().size(), 1);
    for (QPushButton* button : {_ui->b_pr_trace_save_memory, _ui->b_pr_trace_save_file, _ui->b_pr_trace_load_file,
                                _ui->b_pr_remove_traces})
        QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));

    // Scan: every sweep control usable, the start typed before is kept.
    for (QWidget* w : scanControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(_ui->le_pr_scan_start->text(), QStringLiteral("1500.000"));

    // Calibration: every control usable, no measure button left yellow.
    for (QWidget* w : calibrationControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    for (QPushButton* b : measureButtons())
        QVERIFY2(b->palette().color(QPalette::Button) != QColor(Qt::yellow), qPrintable(b->objectName()));

    // The status bar holds each indicator once.
    QStatusBar* bar = _ui->sb_main;
    QCOMPARE(bar->findChildren<Ui::Components::PR::PRCalibIndicator*>().size(), 1);
    QCOMPARE(bar->findChildren<Ui::Components::PR::PRScanParamsIndicator*>().size(), 1);
    QCOMPARE(bar->findChildren<Ui::Components::PR::PRProcessIndicator*>().size(), 1);

    // Markers: the series list is the live sweep and the reloaded trace.
    QComboBox* series = _ui->comb_pr_add_mark_series;
    QTRY_COMPARE(series->count(), 2);
    QCOMPARE(series->itemText(0), QStringLiteral("основная")); // "main", in the language chosen
    QCOMPARE(series->itemText(1), _trace_name);
    QVERIFY(_ui->le_pr_add_mark_freq->isEnabled());
    QVERIFY(_ui->b_pr_add_mark_freq->isEnabled());

    // The plots page still drives the selected view.
    QVERIFY(_ui->comb_pr_plots_scan_channel->isEnabled());
    QVERIFY(_ui->comb_pr_plots_type->isEnabled());
    QCOMPARE(_ui->comb_sh_settings_lang->currentText(), QStringLiteral("Русский"));
}

void TestPRE2E::script()
{
    auto& initializer = ZApp::AppInitializer::instance();
    QTRY_VERIFY(initializer.getMainWindow());
    _window = initializer.getMainWindow();
    _ui = _window->ui();

    attach();
    if (QTest::currentTestFailed())
        return;
    scanStart();
    if (QTest::currentTestFailed())
        return;
    calibrationOpen();
    if (QTest::currentTestFailed())
        return;
    chartsBothChannels();
    if (QTest::currentTestFailed())
        return;
    tracesMemoryFileReload();
    if (QTest::currentTestFailed())
        return;
    twoMarkers();
    if (QTest::currentTestFailed())
        return;
    russian();
    if (QTest::currentTestFailed())
        return;
    reconnect();
    if (QTest::currentTestFailed())
        return;
    afterReconnect();
}

void TestPRE2E::wholePRClass()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    _trace_path = QDir(dir.path()).filePath(QStringLiteral("t.s2p"));
    TolvexTest::RecordingBoxPresenter boxes;
    TolvexTest::SimulatedInstrument device;
    QVERIFY(device.isValid());
    device.setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=3"));
    device.enablePRScan();
    // Factory preset 0 is read back at each start-up.
    TolvexTest::SimulatedCalibPresets presets(device);
    presets.setPreset(0, TolvexTest::SimulatedCalibPresets::ideal(1000000, 8800000000, 1000));
    _device = &device;

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(120000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);

    // Quitting wrote the profile: the loaded trace file is listed in its Traces group.
    const QString current = TolvexTest::appDataDir() + "/profiles/VNA_PR/current.yaml";
    QVERIFY(QFile::exists(current));
    const YAML::Node loaded = YAML::LoadFile(current.toStdString())["Traces"]["loaded"];
    // The profile's arrays are maps of indexes.
    QVERIFY(loaded.IsMap());
    QCOMPARE(int(loaded.size()), 1);
    QCOMPARE(QString::fromStdString(loaded["0"]["path"].as<std::string>()), _trace_path);
}

TOLVEX_TEST_MAIN(TestPRE2E)
#include "tst_pr_e2e.moc"
