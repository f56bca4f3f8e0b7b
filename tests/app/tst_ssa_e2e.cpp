// The SSA class end to end, in the whole start-up inside this process: a simulated SSA instrument
// (type 104 with bandwidths, RF inputs and output levels) on a pseudo-terminal is attached and
// sweeps. The user lays the four views out 2 x 2 on the plots page, gives the upper-right view's
// range a new start on the scan page, sets the generator to Point at -14 dBm and 7000 MHz, measures
// a through in S21 (its button turns green) and goes back to Point, keeps two memory traces, saves
// one of them to <tmp>/a.s1p from its row and loads that file back, switches the trace holder to
// Maximum, places two markers (the second on a trace) and switches the language to Russian. The
// instrument is unplugged and attached again: the pages are usable, no combo or through button is
// disabled or yellow, every reloaded file trace has its entry, the series lists hold "main" and
// those traces (the renewed store has no holder until the next mode change; Minimum then appends
// one). Quitting ends with code 0 and the profile's General group holds trace_save_path = <tmp>.

#include "app/appinitializer.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/hangbound.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/components/SSA/ssamarktoolbox.h"
#include "ui/components/SSA/ssatraceslistentry.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/SSA/pcssacharts.h"
#include "ui/controllers/SSA/pcssagenerator.h"
#include "ui/controllers/SSA/pcssamarkers.h"
#include "ui/controllers/SSA/pcssascan.h"
#include "ui/controllers/SSA/pcssatraces.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <yaml-cpp/yaml.h>

using ZChart::SSA::ZSSAChartView;
using ZData::EDeviceClasses;
using ZData::SSA::ESSAGeneratorMode;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSACalibration;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;

namespace {

const QString OPTIONS =
    QStringLiteral("SR=24000000,12000000000;PC=1020;BW=1,3,10,30,100,300,1000;RFI=0,-10,-20;RFO=-20,-14,0,5");
const QString HOLDER = QStringLiteral("Holder");
const QColor GREEN(0, 255, 0);
const QColor YELLOW(255, 255, 0);

template <typename Page>
Page* ssaPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::SSA))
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

SSSADataScan& scan()
{
    return SSSADataScan::instance();
}

SSSATraces& traces()
{
    return SSSATraces::instance();
}

ZData::SSA::TrM::SSATracesStore* tracesStore()
{
    return traces().getTracesStore();
}

ZData::SSA::DS::SSAScanGenerator* generator()
{
    return scan().getScanGenerator();
}

QColor buttonColor(const QPushButton* button)
{
    return button->palette().color(QPalette::Current, QPalette::Button);
}

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class TestSSAE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeSSAClass();

private:
    void script();
    void attach();
    void plots2x2();
    void scanStartOnUR();
    void generatorPoint();
    void throughInS21();
    void backToPoint();
    void tracesAndFile();
    void holderMaximum();
    void markers();
    void russian();
    void reconnect();
    void afterReconnect();

    void open(TolvexTest::SimulatedInstrument& device);
    void openPage(Controller::Abstract::APgController* page);
    void backToMenu();
    void acceptDialog(QFileDialog* dialog, const QString& path);
    // Replaces the field's text as the user does; Return confirms it when confirm is set.
    void type(QLineEdit* field, const QString& text, bool confirm = true);
    void pickGeneratorMode(ESSAGeneratorMode mode);
    QList<QComboBox*> seriesLists() const;
    QList<QWidget*> pageControls() const;

    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    TolvexTest::RecordingBoxPresenter* _boxes = nullptr;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    QString _dir;
};

void TestSSAE2E::open(TolvexTest::SimulatedInstrument& device)
{
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = device.slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::SSA,
                              TolvexTest::HANG_MS);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ZSSAChartView*>(_window->selectedChartView()), TolvexTest::HANG_MS);
    // The sweep runs by itself.
    const int seen = device.ssaScanRequests().size();
    QTRY_VERIFY_WITH_TIMEOUT(device.ssaScanRequests().size() >= seen + 3, TolvexTest::HANG_MS);
    QVERIFY(!scan().isPaused());
}

void TestSSAE2E::openPage(Controller::Abstract::APgController* page)
{
    QVERIFY(page);
    backToMenu();
    QVERIFY(page->mainMenuButton()->isVisible());
    QVERIFY(page->mainMenuButton()->isEnabled());
    QTest::mouseClick(page->mainMenuButton(), Qt::LeftButton);
}

void TestSSAE2E::backToMenu()
{
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::SSA))
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (page->backButton() && page->backButton()->isVisible())
            QTest::mouseClick(page->backButton(), Qt::LeftButton);
}

void TestSSAE2E::acceptDialog(QFileDialog* dialog, const QString& path)
{
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name_edit);
    name_edit->setText(path);
    QTest::keyClick(name_edit, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

void TestSSAE2E::type(QLineEdit* field, const QString& text, bool confirm)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    if (confirm)
        QTest::keyClick(field, Qt::Key_Return);
}

// The mode as the user picks it; a change the sweep uses waits for the iteration's end.
void TestSSAE2E::pickGeneratorMode(ESSAGeneratorMode mode)
{
    _ui->comb_ssa_gen_mode->setCurrentIndex(int(mode));
    QTRY_VERIFY_WITH_TIMEOUT(generator() && generator()->getMode() == quint8(mode) && _ui->comb_ssa_gen_mode->isEnabled(),
                             TolvexTest::HANG_MS);
}

// The markers page's list for new markers and each of its toolboxes' lists.
QList<QComboBox*> TestSSAE2E::seriesLists() const
{
    QList<QComboBox*> lists{_ui->comb_ssa_add_mark_series};
    if (auto* page = ssaPage<Controller::SSA::PCSSAMarkers>())
        for (auto* toolbox : page->getToolboxesPool()->usedList())
            lists << toolbox->getSeriesChoice();
    return lists;
}

// The controls of the pages that must be usable (the output level only in Point mode).
QList<QWidget*> TestSSAE2E::pageControls() const
{
    return {_ui->le_ssa_scan_start,          _ui->le_ssa_scan_stop,     _ui->comb_ssa_scan_band,
            _ui->comb_ssa_scan_mode,         _ui->comb_ssa_scan_rfi,    _ui->comb_ssa_gen_mode,
            _ui->comb_ssa_plots_arrangement_, _ui->comb_ssa_wfall,      _ui->comb_ssa_trace_holder,
            _ui->b_ssa_trace_save_file,      _ui->b_ssa_trace_load_file, _ui->b_ssa_trace_save_memory,
            _ui->le_ssa_add_mark_freq,       _ui->b_ssa_add_mark_freq,  _ui->comb_ssa_add_mark_series};
}

void TestSSAE2E::attach()
{
    open(*_device);
}

// The four views in the 2 x 2 grid from the plots page: all four ranges are swept.
void TestSSAE2E::plots2x2()
{
    openPage(ssaPage<Controller::SSA::PCSSACharts>());
    QVERIFY(_ui->p_ssa_charts->isVisible());
    QComboBox* arrangement = _ui->comb_ssa_plots_arrangement_;
    QCOMPARE(arrangement->count(), 11);
    arrangement->setCurrentIndex(arrangement->findData(10));
    QCOMPARE(_window->arrangeConfigIndex(), quint32(10));
    for (auto* view : _window->chartViews())
        QVERIFY(view && view->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(scan().getActiveViewsCount(), quint16(4), TolvexTest::HANG_MS);
}

// The upper-right view (range SECOND) starts at 150 MHz from the scan page; the instrument is asked
// for that window.
void TestSSAE2E::scanStartOnUR()
{
    auto* ur = qobject_cast<ZSSAChartView*>(_window->chartViews().value(1));
    QVERIFY(ur);
    ur->select();
    openPage(ssaPage<Controller::SSA::PCSSAScan>());
    QVERIFY(_ui->p_ssa_scan->isVisible());
    type(_ui->le_ssa_scan_start, QStringLiteral("150"));
    QCOMPARE(_ui->le_ssa_scan_start->text(), QStringLiteral("150.000"));
    QCOMPARE(scan().getScanRange(ESSARangeNo::SECOND)->getStart().toMHz(), 150.0);
    const int seen = _device->ssaScanRequests().size();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto& requests = _device->ssaScanRequests();
            for (int i = seen; i < requests.size(); ++i)
                if (requests.at(i).start_hz == 150000000)
                    return true;
            return false;
        }(),
        TolvexTest::HANG_MS);
}

// Point mode at -14 dBm and 7000 MHz: the instrument is told so.
void TestSSAE2E::generatorPoint()
{
    openPage(ssaPage<Controller::SSA::PCSSAGenerator>());
    QVERIFY(_ui->p_ssa_generator->isVisible());
    pickGeneratorMode(ESSAGeneratorMode::POINT);
    QComboBox* rfo = _ui->comb_ssa_gen_rfo;
    QVERIFY(rfo->isEnabled());
    const int level = rfo->findText(QStringLiteral("-14 "), Qt::MatchStartsWith);
    QVERIFY2(level >= 0, qPrintable(itemTexts(rfo).join(QStringLiteral(", "))));
    rfo->setCurrentIndex(level);
    type(_ui->le_ssa_gen_target_freq, QStringLiteral("7000"));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto& requests = _device->ssaGeneratorRequests();
            return !requests.isEmpty() && requests.last().target_hz == 7000000000LL
                && requests.last().rfo_index == level && requests.last().mode == qint8(ESSAGeneratorMode::POINT);
        }(),
        TolvexTest::HANG_MS);
    QCOMPARE(generator()->getTargetFreq().toMHz(), 7000.0);
}

// S21, then the through measured: the button turns green.
void TestSSAE2E::throughInS21()
{
    pickGeneratorMode(ESSAGeneratorMode::S21);
    QVERIFY(!_ui->comb_ssa_plots_arrangement_->isEnabled());
    QPushButton* through = _ui->b_ssa_gen_do_through;
    QTRY_VERIFY(through->isVisible() && through->isEnabled());
    QTest::mouseClick(through, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(SSSACalibration::instance().isCalibrated() && through->isEnabled(), TolvexTest::HANG_MS);
    QCOMPARE(buttonColor(through), GREEN);
}

void TestSSAE2E::backToPoint()
{
    pickGeneratorMode(ESSAGeneratorMode::POINT);
    QVERIFY(_ui->comb_ssa_plots_arrangement_->isEnabled());
}

// Two memory traces; the first saved to <tmp>/a.s1p from its row, that file loaded back; the sweep
// saved to <tmp>/sweep.s1p through the page.
void TestSSAE2E::tracesAndFile()
{
    auto* page = ssaPage<Controller::SSA::PCSSATraces>();
    openPage(page);
    QVERIFY(_ui->p_ssa_traces->isVisible());
    QCOMPARE(tracesStore()->getTracesCount(), 0);
    QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
    QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 4, TolvexTest::HANG_MS);
    QTest::mouseClick(_ui->b_ssa_trace_save_memory, Qt::LeftButton);
    QTest::mouseClick(_ui->b_ssa_trace_save_memory, Qt::LeftButton);
    QCOMPARE(tracesStore()->getTracesCount(), 2);
    QCOMPARE(page->usedEntries().size(), 2);

    auto* row = qobject_cast<Ui::Components::SSA::SSATracesListEntry*>(page->usedEntries().first());
    QVERIFY(row && !row->getSaveButton()->isHidden());
    QCOMPARE(row->getSaveDialog()->nameFilters(), QStringList{QStringLiteral("S11 text file (*.s1p)")});
    row->getSaveDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
    QTest::mouseClick(row->getSaveButton(), Qt::LeftButton);
    acceptDialog(row->getSaveDialog(), QDir(_dir).filePath(QStringLiteral("a")));
    QTRY_VERIFY(QFile::exists(QDir(_dir).filePath(QStringLiteral("a.s1p"))));
    QCOMPARE(row->getNameLabel()->text(), QStringLiteral("a"));
    QVERIFY(row->getSaveButton()->isHidden());

    page->getSaveDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
    QTest::mouseClick(_ui->b_ssa_trace_save_file, Qt::LeftButton);
    acceptDialog(page->getSaveDialog(), QDir(_dir).filePath(QStringLiteral("sweep")));
    QTRY_VERIFY(QFile::exists(QDir(_dir).filePath(QStringLiteral("sweep.s1p"))));

    page->getLoadDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
    QTest::mouseClick(_ui->b_ssa_trace_load_file, Qt::LeftButton);
    acceptDialog(page->getLoadDialog(), QDir(_dir).filePath(QStringLiteral("a.s1p")));
    QTRY_COMPARE(tracesStore()->getTracesCount(), 3);
    QCOMPARE(page->usedEntries().size(), 3);
    QCOMPARE(tracesStore()->getTrace(2)->getName(), QStringLiteral("a"));
}

void TestSSAE2E::holderMaximum()
{
    _ui->comb_ssa_trace_holder->setCurrentIndex(2);
    QVERIFY(traces().getTraceHolder());
    QCOMPARE(tracesStore()->getTrace(3), traces().getTraceHolder());
    QCOMPARE(itemTexts(_ui->comb_ssa_add_mark_series).count(HOLDER), 1);
    QCOMPARE(itemTexts(_ui->comb_ssa_add_mark_series).last(), HOLDER);
    QVERIFY(!_ui->btn_ssa_trace_holder_color->isHidden());
}

// Two markers on the selected (upper-right) view, the second on the trace loaded from a.s1p.
void TestSSAE2E::markers()
{
    auto* page = ssaPage<Controller::SSA::PCSSAMarkers>();
    openPage(page);
    QVERIFY(_ui->p_ssa_markers->isVisible());
    auto* view = qobject_cast<ZSSAChartView*>(_window->selectedChartView());
    QVERIFY(view);
    QCOMPARE(page->getChartView(), view);
    type(_ui->le_ssa_add_mark_freq, QStringLiteral("175"), false);
    QTest::mouseClick(_ui->b_ssa_add_mark_freq, Qt::LeftButton);
    // The trace loaded from a.s1p: store entry 2, series 3.
    _ui->comb_ssa_add_mark_series->setCurrentIndex(3);
    QCOMPARE(view->getSelectedSeriesName(), QStringLiteral("a"));
    type(_ui->le_ssa_add_mark_freq, QStringLiteral("180"), false);
    QTest::mouseClick(_ui->b_ssa_add_mark_freq, Qt::LeftButton);
    QCOMPARE(view->getMarksStore()->getMarksCount(), 2);
    QCOMPARE(view->getMarksStore()->getMarks().at(1)->getSeriesIdx(), quint16(3));
    QCOMPARE(page->getToolboxesPool()->usedList().size(), 2);
    for (QComboBox* list : seriesLists())
        QCOMPARE(itemTexts(list).last(), HOLDER);
}

void TestSSAE2E::russian()
{
    auto* settings = sharedPage<Controller::Shared::PCShSettings>();
    openPage(settings);
    QComboBox* languages = _ui->comb_sh_settings_lang;
    const int ru = languages->findText(QStringLiteral("Русский"));
    QVERIFY(ru >= 0);
    languages->setCurrentIndex(ru);
    QCOMPARE(settings->mainMenuButton()->text(), QStringLiteral("Настройки"));
    backToMenu();
}

// Unplugged (the line hangs up), then the instrument is attached again.
void TestSSAE2E::reconnect()
{
    auto& link = ZData::DM::SerialPort::instance();
    QSignalSpy closed(&link, &ZData::DM::SerialPort::signalClosed);
    _device->hangUp();
    // The port notices the hang-up as a zero-byte read, which it may report as a read error.
    if (!QTest::qWaitFor([&] { return closed.count() > 0; }, 1000) && link.isOpen())
        link.slotErrorOccurred(QSerialPort::ReadError);
    QTRY_VERIFY_WITH_TIMEOUT(closed.count() > 0 && !link.isOpen(), TolvexTest::HANG_MS);

    _device.reset(new TolvexTest::SimulatedInstrument());
    QVERIFY(_device->isValid());
    _device->setOptions(OPTIONS);
    _device->enableSSAScan();
    open(*_device);
}

// The pages are usable; the file traces are back, each with its entry; the series lists hold "main"
// and those traces until the holder is switched on again.
void TestSSAE2E::afterReconnect()
{
    QTRY_COMPARE_WITH_TIMEOUT(tracesStore()->getTracesCount(), 2, TolvexTest::HANG_MS);
    QVERIFY(!traces().getTraceHolder());
    QCOMPARE(ssaPage<Controller::SSA::PCSSATraces>()->usedEntries().size(), 2);
    QCOMPARE(tracesStore()->getTrace(0)->getName(), QStringLiteral("a"));
    QCOMPARE(tracesStore()->getTrace(1)->getName(), QStringLiteral("a"));

    for (QWidget* w : pageControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(_ui->comb_ssa_gen_rfo->isEnabled(), generator()->getMode() == quint8(ESSAGeneratorMode::POINT));
    QPushButton* through = _ui->b_ssa_gen_do_through;
    QVERIFY(through->isEnabled());
    QVERIFY(buttonColor(through) != YELLOW);
    for (auto* page : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::SSA))
        QVERIFY2(page->mainMenuButton()->isEnabled(), qPrintable(page->tag()));

    const QStringList series{QStringLiteral("основная"), QStringLiteral("a"), QStringLiteral("a")};
    for (QComboBox* list : seriesLists())
        QCOMPARE(itemTexts(list), series);

    openPage(ssaPage<Controller::SSA::PCSSATraces>());
    _ui->comb_ssa_trace_holder->setCurrentIndex(0);
    _ui->comb_ssa_trace_holder->setCurrentIndex(1);
    QVERIFY(traces().getTraceHolder());
    for (QComboBox* list : seriesLists())
        QCOMPARE(itemTexts(list), series + QStringList{HOLDER});
    backToMenu();
}

void TestSSAE2E::script()
{
    auto& initializer = ZApp::AppInitializer::instance();
    QTRY_VERIFY(initializer.getMainWindow());
    _window = initializer.getMainWindow();
    _ui = _window->ui();
    for (auto step : {&TestSSAE2E::attach, &TestSSAE2E::plots2x2, &TestSSAE2E::scanStartOnUR,
                      &TestSSAE2E::generatorPoint, &TestSSAE2E::throughInS21, &TestSSAE2E::backToPoint,
                      &TestSSAE2E::tracesAndFile, &TestSSAE2E::holderMaximum, &TestSSAE2E::markers,
                      &TestSSAE2E::russian, &TestSSAE2E::reconnect, &TestSSAE2E::afterReconnect}) {
        (this->*step)();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestSSAE2E::wholeSSAClass()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    _dir = dir.path();
    TolvexTest::RecordingBoxPresenter boxes;
    _boxes = &boxes;
    _device.reset(new TolvexTest::SimulatedInstrument());
    QVERIFY(_device->isValid());
    _device->setOptions(OPTIONS);
    _device->enableSSAScan();

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(170000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);

    // Quitting wrote the profile: the page's save folder in General.
    const QString current = TolvexTest::appDataDir() + "/profiles/SSA/current.yaml";
    QVERIFY(QFile::exists(current));
    const YAML::Node general = YAML::LoadFile(current.toStdString())["General"];
    QVERIFY(general.IsMap());
    QCOMPARE(QString::fromStdString(general["trace_save_path"].as<std::string>()), canonical(_dir));
    _device.reset();
}

TOLVEX_TEST_MAIN(TestSSAE2E)
#include "tst_ssa_e2e.moc"
