// The VR calibration page on the real main window with the real page framework and VR services,
// driven through its widgets while a simulated type-8 instrument sweeps and keeps calibration slots
// on a pseudo-terminal: measuring and removing standards, reverting, the slot list, reading and
// writing slots (the 0xFCA0 / 0xFCB0.. frames on the wire), the CW rule, theme and language, the
// file dialogs, the kit list, the kit label, new kit files and repeated class switches.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/VR/cal/tvrcalibkit.h"
#include "core/services/VR/cal/vrcalibadjust.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/colourlog.h"
#include "tests/support/hangbound.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/testmain.h"
#include "tests/support/vrpagewindow.h"
#include "tests/support/vrsweepsession.h"
#include "ui/components/VR/vrcalibindicator.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/VR/pcvrcalib.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrl>

#include <memory>

using Controller::VR::PCVRCalib;
using ZData::EDeviceClasses;
using ZData::VR::SVRCalibration;
using ZData::VR::SVRDataScan;
using ZData::VR::CAL::EVRCalibrationType;
using Slots = TolvexTest::SimulatedVRCalibSlots;
namespace Session = TolvexTest::SerialSession;

namespace {

constexpr quint16 SCAN = 0xDA00;
constexpr quint16 READ_RANGE = 0xFCA0;
constexpr quint16 WRITE_RANGE = 0xFCB0;
constexpr quint16 WRITE_DATA = 0xFCB1;
constexpr quint16 WRITE_VCO = 0xFCB2;
const QString OPTIONS = QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4");
const QColor GREEN(Qt::green);
const QColor YELLOW(Qt::yellow);
const QColor RED(Qt::red);
const QColor BLACK(Qt::black);

QColor buttonColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::Button);
}

QColor defaultColor()
{
    return QApplication::palette().color(QPalette::Button);
}

using TolvexTest::VRPageWindow::itemTexts;

// The indicator's text as "<text>:<colour name>" runs.
QStringList indicatorRuns(const QTextEdit* field)
{
    QStringList runs;
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                runs << it.fragment().text() + QLatin1Char(':') + it.fragment().charFormat().foreground().color().name();
    return runs;
}

QString colourStyle(const QColor& c)
{
    return QStringLiteral("color: rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Records what the page asks the desktop to open.
class DesktopRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class TestPCVRCalib : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    std::unique_ptr<Slots> _slots;

    Ui::MainWindow* ui() const { return _window->ui(); }
    static SVRCalibration& calib() { return SVRCalibration::instance(); }
    static SVRDataScan& ds() { return SVRDataScan::instance(); }
    static QString calibsDir() { return TolvexTest::appDataDir() + QStringLiteral("/calibs/VNA_VR"); }
    static QString standardsDir() { return calibsDir() + QStringLiteral("/standards"); }
    static PCVRCalib* page()
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_VR))
            if (auto* p = qobject_cast<PCVRCalib*>(c))
                return p;
        return nullptr;
    }
    static void switchClass(EDeviceClasses c) { ZCore::AppConfigurator::instance().loadPreset(c); }
    QList<QPushButton*> doButtons() const
    {
        return {ui()->b_vr_calib_do_open, ui()->b_vr_calib_do_short, ui()->b_vr_calib_do_load};
    }
    QList<QWidget*> standardsAndFileControls() const
    {
        return {ui()->b_vr_calib_do_open,          ui()->b_vr_calib_do_short,         ui()->b_vr_calib_do_load,
                ui()->b_vr_calib_remove_open,      ui()->b_vr_calib_remove_short,     ui()->b_vr_calib_remove_load,
                ui()->b_vr_calib_remove_all,       ui()->b_vr_calib_save_file,        ui()->b_vr_calib_open_file,
                ui()->b_vr_calib_create_standards, ui()->b_vr_calib_open_standards_dir, ui()->comb_vr_calib_standards};
    }
    bool allEnabled(const QList<QWidget*>& widgets, bool enabled) const
    {
        for (QWidget* w : widgets)
            if (w->isEnabled() != enabled)
                return false;
        return true;
    }
    // Ids of the measure buttons that are green.
    QList<int> greenButtons() const
    {
        QList<int> ids;
        for (QAbstractButton* b : page()->getDoGroup()->buttons())
            if (buttonColor(b) == GREEN)
                ids << page()->getDoGroup()->id(b);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The colours of button when a transfer starts and when the calibration service has taken its
    // end (before the page unlocks), recorded into colours while context lives.
    static void recordTransferColours(QObject* context, QPushButton* button, QList<QColor>* colours)
    {
        auto* transfer = calib().getCalibTransfer();
        const auto record = [button, colours] { *colours << buttonColor(button); };
        connect(transfer, &ZData::VR::CAL::VRCalibTransfer::signalInitRequestCalibData, context, record);
        connect(transfer, &ZData::VR::CAL::VRCalibTransfer::signalInitSendCalibData, context, record);
        connect(&calib(), &SVRCalibration::signalFinishedCalibration, context, record);
    }

    // A VR instrument whose slot 0 holds its factory calibration; true once the start-up has let
    // the sweep run with the page loaded.
    bool startDevice(const QString& options = OPTIONS)
    {
        if (!TolvexTest::VRPageWindow::startInstrument(_device, _slots, options))
            return false;
        (void)QTest::qWaitFor([this] { return _device->countOf(SCAN) >= 2; }, TolvexTest::HANG_MS);
        return _device->countOf(SCAN) >= 2 && page() && page()->getSaveDialog();
    }
    void measure(QPushButton* button)
    {
        QSignalSpy finished(&calib(), &SVRCalibration::signalFinishedCalibType);
        click(button);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
        // The calibration change ends after the type's signal.
        QTRY_VERIFY(buttonColor(button) == GREEN);
    }
    void nonNative(QFileDialog* dialog) { dialog->setOption(QFileDialog::DontUseNativeDialog, true); }
    void finishWith(QFileDialog* dialog, const QString& directory, const QString& name)
    {
        QTRY_VERIFY(dialog->isVisible());
        dialog->setDirectory(directory);
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();
        QVERIFY(!dialog->isVisible());
    }
    Controller::Shared::PCShSettings* settingsPage() const
    {
        for (auto* c : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
            if (auto* s = qobject_cast<Controller::Shared::PCShSettings*>(c))
                return s;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void measureRemoveAndRevert();
    void readSlots();
    void failedSlotReadLeavesThePageIdle();
    void noPresetsKeepsTheDeviceControlsOff();
    void sendWritesOnlyAFullCalibrationIntoASlot();
    void themeAndCWMode();
    void fileDialogs();
    void kitListLabelAndNewKits();
    void classSwitchesLeaveOneConnection();
};

void TestPCVRCalib::initTestCase()
{
    _boxes.reset(new TolvexTest::RecordingBoxPresenter());
    _window = TolvexTest::VRPageWindow::create();
    QVERIFY(_window);
    QVERIFY(page());
}

void TestPCVRCalib::cleanupTestCase()
{
    TolvexTest::VRPageWindow::destroy(_window);
    _boxes.reset();
}

void TestPCVRCalib::init()
{
    TolvexTest::VRSweepSession::resetForTest(3000);
    switchClass(EDeviceClasses::DEFAULT);
    QDir(calibsDir()).removeRecursively();
    _boxes->clear();
}

void TestPCVRCalib::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    Session::reset(0);
    switchClass(EDeviceClasses::DEFAULT);
    _slots.reset();
    _device.reset();
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
}

// A measurement locks what could disturb it until its sweep is over; the three standards in turn
// leave three green buttons and the autosave file; Remove takes one standard back; two presses of
// Remove all before the sweep rests reset twice.
void TestPCVRCalib::measureRemoveAndRevert()
{
    QVERIFY(startDevice());
    QVERIFY(!ds().isPaused());
    QVERIFY(allEnabled(standardsAndFileControls(), true));
    QVERIFY(ui()->b_vr_calib_download->isEnabled());
    QVERIFY(!ui()->b_vr_calib_upload->isEnabled()); // the factory calibration is not sent
    QCOMPARE(greenButtons(), QList<int>());

    // A late reply keeps a request in flight when Open is pressed.
    _device->addFault(SCAN, TolvexTest::InstrumentFault::late(80), -1);
    QTRY_VERIFY(ds().wasSent() && !ds().wasReplied());
    QSignalSpy finished(&calib(), &SVRCalibration::signalFinishedCalibType);
    TolvexTest::ColourLog open_colours(ui()->b_vr_calib_do_open);
    click(ui()->b_vr_calib_do_open);
    _device->clearFaults();
    QVERIFY(allEnabled(standardsAndFileControls(), false));
    QVERIFY(!ui()->b_vr_calib_download->isEnabled());
    QVERIFY(!ui()->b_vr_calib_upload->isEnabled());
    QVERIFY(ui()->comb_vr_calib_slot->isEnabled());
    QVERIFY(buttonColor(ui()->b_vr_calib_do_open) != YELLOW);
    QTRY_VERIFY(open_colours.contains(YELLOW));
    QCOMPARE(ui()->l_vr_calib_loaded_source_name->text(), QStringLiteral("none"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
    QTRY_COMPARE(greenButtons(), QList<int>{1});
    QVERIFY(allEnabled(standardsAndFileControls(), true));
    QVERIFY(ui()->b_vr_calib_download->isEnabled());
    QVERIFY(!ui()->b_vr_calib_upload->isEnabled());

    measure(ui()->b_vr_calib_do_short);
    measure(ui()->b_vr_calib_do_load);
    QCOMPARE(greenButtons(), (QList<int>{1, 2, 4}));
    QTextEdit* indicator = page()->getCalibIndicator()->textField();
    QCOMPARE(indicatorRuns(indicator), QStringList{QStringLiteral("SOL:#ffffff")});
    QVERIFY(QFile::exists(calibsDir() + QStringLiteral("/1-2-3/autosave.cbinx")));
    QVERIFY(ui()->b_vr_calib_upload->isEnabled());

    click(ui()->b_vr_calib_remove_short);
    QTRY_COMPARE_WITH_TIMEOUT(greenButtons(), (QList<int>{1, 4}), TolvexTest::HANG_MS);
    QCOMPARE(buttonColor(ui()->b_vr_calib_do_short), defaultColor());
    QCOMPARE(indicator->toPlainText(), QStringLiteral("OL"));
    QVERIFY(allEnabled(standardsAndFileControls(), true));
    QVERIFY(!ui()->b_vr_calib_upload->isEnabled());

    // Remove all changes no widget at once; both presses run when the sweep rests.
    ds().setIsPaused(false, true);
    _device->addFault(SCAN, TolvexTest::InstrumentFault::late(80), -1);
    QTRY_VERIFY(ds().wasSent() && !ds().wasReplied());
    TolvexTest::MessageCapture capture;
    click(ui()->b_vr_calib_remove_all);
    click(ui()->b_vr_calib_remove_all);
    _device->clearFaults();
    QVERIFY(allEnabled(standardsAndFileControls(), true));
    QTRY_COMPARE_WITH_TIMEOUT(capture.texts(QtWarningMsg).filter(QStringLiteral(">> reverting to the factory calibration..")).size(),
                              2, TolvexTest::HANG_MS);
    QCOMPARE(greenButtons(), QList<int>());
    for (QPushButton* b : doButtons())
        QCOMPARE(buttonColor(b), defaultColor());
}

// Slots "1" to "4"; slot 3 is read with Get (options 3 on the wire); an empty slot gives the warning
// box and the page back to idle.
void TestPCVRCalib::readSlots()
{
    QVERIFY(startDevice());
    QComboBox* slot_box = ui()->comb_vr_calib_slot;
    QCOMPARE(itemTexts(slot_box), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(slot_box->currentIndex(), 0);
    QCOMPARE(slot_box->itemData(3).toUInt(), 4u);
    _slots->setSlot(3, Slots::ideal(1000000, 6200000000, 1000, 7));

    QSignalSpy read(calib().getCalibTransfer(), &ZData::VR::CAL::VRCalibTransfer::signalFinishedRequestCalibData);
    const int frames_before = _device->frames().size();
    slot_box->setCurrentIndex(2);
    {
        QList<QColor> colours;
        QObject recording;
        recordTransferColours(&recording, ui()->b_vr_calib_download, &colours);
        click(ui()->b_vr_calib_download);
        QVERIFY(!ui()->b_vr_calib_download->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(colours, (QList<QColor>{YELLOW, YELLOW}));
    }
    QTRY_COMPARE(buttonColor(ui()->b_vr_calib_download), defaultColor());
    QCOMPARE(ui()->l_vr_calib_loaded_source_name->text(), QStringLiteral("slot #3"));
    // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the page for a look by eye.
    if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS")) {
        ui()->nav_bar_menu->setCurrentWidget(ui()->p_vr_calibration);
        _window->grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath("vr_calib.png"));
        ui()->nav_bar_menu->setCurrentIndex(0);
    }
    QVERIFY(ui()->b_vr_calib_download->isEnabled());
    QVERIFY(allEnabled(standardsAndFileControls(), true));
    QList<quint16> range_options;
    for (int i = frames_before; i < _device->frames().size(); ++i)
        if (_device->frames().at(i).command == READ_RANGE)
            range_options << _device->frames().at(i).options;
    QCOMPARE(range_options, QList<quint16>{3});
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(ui()->l_vr_calib_loaded_source_name->text(), QStringLiteral("слот №3"));
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));

    // Slot 4 was never written: its range reply holds 0 points.
    slot_box->setCurrentIndex(3);
    click(ui()->b_vr_calib_download);
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 2, TolvexTest::HANG_MS);
    QTRY_COMPARE(_boxes->count(), 1);
    QCOMPARE(_boxes->last().text, QStringLiteral("tried to request nonexistent calibration from slot: 4. Falling back "
                                                 "to factory calibration.."));
    QTRY_VERIFY(ui()->b_vr_calib_download->isEnabled());
    QVERIFY(allEnabled(standardsAndFileControls(), true));
    QCOMPARE(buttonColor(ui()->b_vr_calib_download), defaultColor());
}

// Slot 3 whose data replies never answer the part asked for: the read fails after its retries; the
// page comes back to idle without naming the slot, the indicator shows the factory calibration and
// Send stays off.
void TestPCVRCalib::failedSlotReadLeavesThePageIdle()
{
    QVERIFY(startDevice());
    _slots->setSlot(3, Slots::ideal(1000000, 6200000000, 1000, 7));
    _slots->setPartReplyHead(0xFCA1, 0, 20, 1 + ZData::VR::CAL::VRCalibTransfer::PART_RETRIES);
    QSignalSpy finished(calib().getCalibTransfer(), &ZData::VR::CAL::VRCalibTransfer::signalFinishedRequestCalibData);
    QSignalSpy failed(calib().getCalibTransfer(), &ZData::VR::CAL::VRCalibTransfer::signalFailedRequestCalibData);
    ui()->comb_vr_calib_slot->setCurrentIndex(2);
    click(ui()->b_vr_calib_download);
    QVERIFY(!ui()->b_vr_calib_download->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, TolvexTest::HANG_MS);
    QTRY_VERIFY(ui()->b_vr_calib_download->isEnabled());
    QTRY_COMPARE(buttonColor(ui()->b_vr_calib_download), defaultColor());
    QVERIFY(allEnabled(standardsAndFileControls(), true));
    QVERIFY(!ui()->b_vr_calib_upload->isEnabled());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(ui()->l_vr_calib_loaded_source_name->text(), QStringLiteral("none"));
    QCOMPARE(page()->getCalibIndicator()->textField()->toPlainText(), qtTrId("nb_calib_factory"));
    QCOMPARE(_boxes->count(), 0);
}

// An instrument without slots: one "presets are disabled" entry; Get, Send and the list stay off,
// also after a measurement and after a read; the entry and the source label follow the language.
void TestPCVRCalib::noPresetsKeepsTheDeviceControlsOff()
{
    QVERIFY(startDevice(QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=0")));
    QComboBox* slot_box = ui()->comb_vr_calib_slot;
    QCOMPARE(itemTexts(slot_box), QStringList{QStringLiteral("presets are disabled")});
    QCOMPARE(slot_box->itemData(0).toInt(), -1);
    const QList<QWidget*> device{slot_box, ui()->b_vr_calib_download, ui()->b_vr_calib_upload};
    QVERIFY(allEnabled(device, false));
    measure(ui()->b_vr_calib_do_open);
    QVERIFY(allEnabled(device, false));
    QSignalSpy read(calib().getCalibTransfer(), &ZData::VR::CAL::VRCalibTransfer::signalFinishedRequestCalibData);
    calib().getCalibTransfer()->setTargetCalibIdx(0);
    calib().getCalibTransfer()->initRequestCalibData();
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, TolvexTest::HANG_MS);
    QVERIFY(allEnabled(device, false));
    QVERIFY(allEnabled(standardsAndFileControls(), true));

    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
    QCOMPARE(slot_box->itemText(0), QStringLiteral("пресеты отключены"));
    QCOMPARE(ui()->l_vr_calib_loaded_source_name->text(), QStringLiteral("нет"));
}

// Send: off until the calibration holds all three standards; then the whole calibration goes into
// the chosen slot (0xFCB0 with that slot, then the VCO and data parts). A write asked for while the
// calibration is not whole never reaches the instrument.
void TestPCVRCalib::sendWritesOnlyAFullCalibrationIntoASlot()
{
    QVERIFY(startDevice());
    ds().getScanRange()->setStart(ZCommon::TFrequency::fromHz(1500e6), true);
    ds().getScanRange()->setStop(ZCommon::TFrequency::fromHz(2500e6), true);
    QCOMPARE(ds().getScanRange()->getPoints(), 1000);
    QPushButton* send = ui()->b_vr_calib_upload;
    QVERIFY(!send->isEnabled());
    measure(ui()->b_vr_calib_do_open);
    measure(ui()->b_vr_calib_do_short);
    QVERIFY(!send->isEnabled());
    measure(ui()->b_vr_calib_do_load);
    QVERIFY(send->isEnabled());

    QSignalSpy written(calib().getCalibTransfer(), &ZData::VR::CAL::VRCalibTransfer::signalFinishedSendCalibData);
    const int frames_before = _device->frames().size();
    ui()->comb_vr_calib_slot->setCurrentIndex(1);
    {
        QList<QColor> colours;
        QObject recording;
        recordTransferColours(&recording, send, &colours);
        click(send);
        QVERIFY(!send->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(colours, (QList<QColor>{YELLOW, YELLOW}));
    }
    QTRY_COMPARE(buttonColor(send), defaultColor());
    QVERIFY(send->isEnabled());
    QList<quint16> commands;
    const TolvexTest::ReceivedFrame* range_frame = nullptr;
    for (int i = frames_before; i < _device->frames().size(); ++i) {
        const TolvexTest::ReceivedFrame& f = _device->frames().at(i);
        if (f.command == WRITE_RANGE && !range_frame)
            range_frame = &f;
        if ((f.command == WRITE_RANGE || f.command == WRITE_VCO || f.command == WRITE_DATA)
            && (commands.isEmpty() || commands.last() != f.command))
            commands << f.command;
        if (f.command == WRITE_RANGE || f.command == WRITE_VCO || f.command == WRITE_DATA)
            QCOMPARE(f.options, quint16(2));
    }
    QCOMPARE(commands, (QList<quint16>{WRITE_RANGE, WRITE_VCO, WRITE_DATA}));
    QVERIFY(range_frame);
    QCOMPARE(range_frame->payload,
             QByteArray::fromHex("002f685900000000" "00f9029500000000" "e803000000000000"));
    QCOMPARE(_slots->slot(2).points, qint64(1000));

    // Not whole any more: Send is off, and a write that is asked for anyway is refused when it runs.
    click(ui()->b_vr_calib_remove_short);
    QTRY_VERIFY(!send->isEnabled());
    QTRY_VERIFY(ui()->b_vr_calib_do_short->isEnabled());
    const int writes = _device->countOf(WRITE_RANGE);
    TolvexTest::MessageCapture capture;
    page()->slotUploadCalib();
    QTRY_VERIFY(ui()->b_vr_calib_download->isEnabled());
    QCOMPARE(capture.texts(QtWarningMsg).filter(QStringLiteral("calibration not sent")).size(), 1);
    QTest::qWait(50);
    QCOMPARE(_device->countOf(WRITE_RANGE), writes);
    QVERIFY(allEnabled(standardsAndFileControls(), true));
}

// A theme change re-reads the default colour and leaves green buttons green; CW mode closes the
// page's menu entry and opening it again follows CW off.
void TestPCVRCalib::themeAndCWMode()
{
    QVERIFY(startDevice());
    measure(ui()->b_vr_calib_do_open);
    const QPalette before = QApplication::palette();
    QPalette other = before;
    other.setColor(QPalette::Button, QColor(12, 34, 56));
    QApplication::setPalette(other);
    Controller::Shared::PCShSettings* settings = settingsPage();
    QVERIFY(settings);
    emit settings->signalThemeChanged(1);
    QCOMPARE(buttonColor(ui()->b_vr_calib_do_short), QColor(12, 34, 56));
    QCOMPARE(buttonColor(ui()->b_vr_calib_download), QColor(12, 34, 56));
    QCOMPARE(buttonColor(ui()->b_vr_calib_do_open), GREEN);
    QApplication::setPalette(before);
    emit settings->signalThemeChanged(0);
    QCOMPARE(buttonColor(ui()->b_vr_calib_do_short), before.color(QPalette::Button));

    ds().setUseCWMode(true);
    QVERIFY(!page()->mainMenuButton()->isEnabled());
    // A class switch during CW mode: the state is taken again at the next load.
    switchClass(EDeviceClasses::DEFAULT);
    ds().setUseCWMode(false);
    switchClass(EDeviceClasses::VNA_VR);
    QVERIFY(page()->mainMenuButton()->isEnabled());
    ds().setUseCWMode(true);
    QVERIFY(!page()->mainMenuButton()->isEnabled());
    ds().setUseCWMode(false);
    QVERIFY(page()->mainMenuButton()->isEnabled());
}

// Save offers only the calibration filter and writes a bare name as .cbinx; load offers both
// filters with "All files (*)" selected and takes the file over.
void TestPCVRCalib::fileDialogs()
{
    QVERIFY(startDevice());
    measure(ui()->b_vr_calib_do_open);
    const QString device_dir = calibsDir() + QStringLiteral("/1-2-3");
    QFileDialog* save = page()->getSaveDialog();
    nonNative(save);
    QCOMPARE(save->nameFilters(), QStringList{QStringLiteral("Calibration data (*.cbinx)")});
    QCOMPARE(save->defaultSuffix(), QStringLiteral("cbinx"));
    click(ui()->b_vr_calib_save_file);
    finishWith(save, device_dir, QStringLiteral("bench_cal"));
    QTRY_VERIFY(QFile::exists(device_dir + QStringLiteral("/bench_cal.cbinx")));

    click(ui()->b_vr_calib_remove_all);
    QTRY_COMPARE_WITH_TIMEOUT(greenButtons(), QList<int>(), TolvexTest::HANG_MS);

    QFileDialog* load = page()->getLoadDialog();
    nonNative(load);
    QCOMPARE(load->nameFilters(),
             (QStringList{QStringLiteral("All files (*)"), QStringLiteral("Calibration data (*.cbinx *.cbin)")}));
    QCOMPARE(load->selectedNameFilter(), QStringLiteral("All files (*)"));
    QCOMPARE(load->fileMode(), QFileDialog::ExistingFile);
    click(ui()->b_vr_calib_open_file);
    finishWith(load, device_dir, QStringLiteral("bench_cal.cbinx"));
    QTRY_COMPARE_WITH_TIMEOUT(greenButtons(), QList<int>{1}, TolvexTest::HANG_MS);
    QTRY_COMPARE(ui()->l_vr_calib_loaded_source_name->text(), QStringLiteral("bench_cal.cbinx"));
}

// The kit list holds the readable files of the kit directory (not its subdirectories) by base name;
// the label compares the calibration's kit with the selection; a new kit file is listed once and
// handed to the desktop, a failing desktop gives one warning box.
void TestPCVRCalib::kitListLabelAndNewKits()
{
    QVERIFY(QDir().mkpath(standardsDir() + QStringLiteral("/sub")));
    ZData::VR::CAL::TVRCalibKit kit;
    for (const QString& name : {QStringLiteral("a.yaml"), QStringLiteral("b.yaml"), QStringLiteral("sub/c.yaml")})
        QVERIFY(kit.save(standardsDir() + QStringLiteral("/") + name));
    QFile notes(standardsDir() + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a kit\n");
    notes.close();

    QVERIFY(startDevice());
    QComboBox* box = ui()->comb_vr_calib_standards;
    QCOMPARE(box->itemText(0), QStringLiteral("disabled"));
    QStringList listed = itemTexts(box).mid(1);
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, (QStringList{"a", "b", "notes"}));

    // A calibration naming kit "a": saved while "a" is in use.
    const int kit_a = box->findText(QStringLiteral("a"));
    box->setCurrentIndex(kit_a);
    QVERIFY(calib().getCalibAdjust()->getCalibKit());
    QFileDialog* save = page()->getSaveDialog();
    nonNative(save);
    click(ui()->b_vr_calib_save_file);
    finishWith(save, calibsDir(), QStringLiteral("with_kit"));
    QCOMPARE(calib().getCalibData()->getCalibKitName(), QStringLiteral("a"));
    QLabel* label = ui()->l_vr_calib_kit_file_name;
    box->setCurrentIndex(0);
    QCOMPARE(label->text(), QStringLiteral("a"));
    QCOMPARE(label->styleSheet(), colourStyle(RED));
    box->setCurrentIndex(kit_a);
    QCOMPARE(label->styleSheet(), colourStyle(BLACK));
    // A device start-up lists the directory again and keeps the kit in use selected.
    page()->slotDeviceStartupFinished();
    QCOMPARE(box->currentText(), QStringLiteral("a"));

    DesktopRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    QFileDialog* create = page()->getCreateStandardsDialog();
    nonNative(create);
    click(ui()->b_vr_calib_create_standards);
    finishWith(create, standardsDir(), QStringLiteral("New.yaml"));
    const QString path = standardsDir() + QStringLiteral("/New.yaml");
    QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    click(ui()->b_vr_calib_create_standards);
    finishWith(create, standardsDir(), QStringLiteral("new.yaml"));
    QCOMPARE(itemTexts(box).filter(QRegularExpression(QStringLiteral("^[Nn]ew$"))), QStringList{"New"});
    QCOMPARE(_boxes->count(), 0);

    DesktopRecorder refusing;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &refusing, "missingSlot");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
    click(ui()->b_vr_calib_create_standards);
    finishWith(create, standardsDir(), QStringLiteral("other"));
    QCOMPARE(_boxes->count(), 1);
    QCOMPARE(_boxes->last().text, QStringLiteral("Can't request OS to open calib standards file.\nPlease, try to "
                                                 "browse following path manually: ")
                                      + standardsDir() + QStringLiteral("/other.yaml"));
    QVERIFY(itemTexts(box).contains(QStringLiteral("other")));
}

// Switching away and back twice: one connection per signal (one press of Get sends one 0xFCA0);
// unloading twice is harmless.
void TestPCVRCalib::classSwitchesLeaveOneConnection()
{
    QVERIFY(startDevice());
    // Each time the class comes back the instrument's options are parsed again, as after a
    // re-attach.
    for (int i = 0; i < 2; ++i) {
        switchClass(EDeviceClasses::DEFAULT);
        switchClass(EDeviceClasses::VNA_VR);
        ZData::MDevice::instance().parseOptions(OPTIONS.split(QLatin1Char(';')));
    }
    QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
    QSignalSpy read(calib().getCalibTransfer(), &ZData::VR::CAL::VRCalibTransfer::signalFinishedRequestCalibData);
    _slots->setSlot(1, Slots::ideal(1000000, 6200000000, 1000, 3));
    const int ranges = _device->countOf(READ_RANGE);
    QTRY_VERIFY(ui()->b_vr_calib_download->isEnabled());
    click(ui()->b_vr_calib_download);
    QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, TolvexTest::HANG_MS);
    QTRY_VERIFY(ui()->b_vr_calib_download->isEnabled());
    QCOMPARE(_device->countOf(READ_RANGE), ranges + 1);
    QCOMPARE(ui()->l_vr_calib_loaded_source_name->text(), QStringLiteral("slot #1"));

    // A finished type that is no button: the assertion, the page idle, no colour changed.
    const QList<int> green = greenButtons();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\(button\\) != nullptr")));
    page()->slotFinishedCalibType(3);
    QCOMPARE(greenButtons(), green);
    QVERIFY(allEnabled(standardsAndFileControls(), true));

    QVERIFY(page()->unload());
    QVERIFY(page()->unload());
    QVERIFY(!page()->getSaveDialog());
    QVERIFY(page()->load());
    QVERIFY(page()->getSaveDialog());
}

TOLVEX_TEST_MAIN(TestPCVRCalib)
#include "tst_pcvrcalib.moc"
