// The device connector dialog with the real identification manager over listed pseudo-terminals,
// the real serial link and device manager, and the TCP link against a loopback instrument bridge:
// the device list and its details, serial connect and disconnect, the TCP fields, connect, history
// and completer, the host check, language loads, and the geometry kept in the settings profile.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/listedports.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/forms/deviceconnector.h"
#include "ui/forms/deviceconnectorform.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>

#include <algorithm>
#include <memory>
#include <vector>

using TolvexTest::InstrumentHttpBridge;
using TolvexTest::ListedPorts;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

namespace {

constexpr quint16 TYPE = 0xD001;
constexpr quint16 DISCONNECT = 0xDEAD;
constexpr int SCAN_MS = 200;

ZData::MDeviceID& identification()
{
    return ZData::MDeviceID::instance();
}

ZData::DM::TcpLink& tcpLink()
{
    return ZData::DM::TcpLink::instance();
}

// Window/Connection <key> of the current settings profile.
QString connectionValue(const QString& key)
{
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy))
        return QStringLiteral("<no profile>");
    copy.beginGroup(QStringLiteral("Window"));
    copy.beginGroup(QStringLiteral("Connection"));
    const YAML::Node node = copy.value(key);
    return node.IsScalar() ? QString::fromStdString(node.Scalar()) : QString();
}

} // namespace

class TestDeviceConnector : public QObject
{
    Q_OBJECT

    std::shared_ptr<ListedPorts> _ports = std::make_shared<ListedPorts>();
    std::vector<std::unique_ptr<SimulatedInstrument>> _instruments;
    std::unique_ptr<QWidget> _window;
    DeviceConnector* _dialog = nullptr;
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;

    Ui::DeviceConnector* form() { return _dialog->form(); }

    SimulatedInstrument& listInstrument(quint32 a, quint32 b, quint32 c)
    {
        _instruments.push_back(std::make_unique<SimulatedInstrument>());
        SimulatedInstrument& instrument = *_instruments.back();
        instrument.setDeviceId(a, b, c);
        _ports->addInstrument(instrument.slavePath());
        return instrument;
    }

    QStringList listTexts()
    {
        QStringList texts;
        for (int i = 0; i < form()->comb_device_info->count(); ++i)
            texts << form()->comb_device_info->itemText(i);
        return texts;
    }

    void typeTcp(const QString& host, const QString& port)
    {
        form()->transport_tabs->setCurrentIndex(1);
        form()->edit_ip_address->setText(host);
        form()->edit_port->setText(port);
    }

    void clickConnect() { QTest::mouseClick(form()->btn_connect, Qt::LeftButton); }

    static bool noProbeRunning()
    {
        const auto& used = identification().probes()->usedList();
        return std::none_of(used.begin(), used.end(), [](const auto* probe) { return probe->isRunning(); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(ZCore::MLocalization::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        Session::initManagers();
        ZCore::MLocalization::instance().loadDefaultLanguage();
        QVERIFY(ZCore::MSettings::instance().currentSettings());
        QVERIFY(identification().init());
        identification().setPortSource(_ports);
        identification().setScanInterval(SCAN_MS);
        identification().setProbeTimeout(SCAN_MS - 50);
        QVERIFY(tcpLink().init());

        _window = std::make_unique<QWidget>();
        _window->resize(900, 600);
        _window->show();
        _dialog = new DeviceConnector(_window.get());
        _dialog->slotRetranslate();
        // The dialog's first scan cycle follows the window's first drawing: settled before the tests.
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        QCoreApplication::processEvents();
    }

    void cleanupTestCase()
    {
        tcpLink().close();
        Session::reset(0);
        _window.reset();
        _instruments.clear();
    }

    void init()
    {
        _boxes = std::make_unique<TolvexTest::RecordingBoxPresenter>();
        Session::reset(300);
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        identification().startScanning();
    }

    void cleanup()
    {
        _dialog->hide();
        tcpLink().close();
        _ports->clear();
        Session::reset(0);
        // Two scans over an empty port list forget every device; the list follows.
        identification().slotPerformScan();
        identification().slotPerformScan();
        QTRY_COMPARE(form()->comb_device_info->count(), 0);
        _instruments.clear();
        form()->edit_ip_address->clear();
        form()->edit_port->clear();
        form()->transport_tabs->setCurrentIndex(0);
        QCOMPARE(_boxes->count(), 0);
    }

    void construction()
    {
        QCOMPARE(_dialog->tag(), QStringLiteral("DeviceConnector"));
        QCOMPARE(_dialog->parentWidget(), _window.get());
        QCOMPARE(_dialog->minimumSize(), QSize(650, 300));
        QVERIFY(!_dialog->windowIcon().isNull());
        QVERIFY(!form()->btn_refresh->icon().isNull());
        QCOMPARE(_dialog->windowTitle(), QStringLiteral("Select device.."));
        QCOMPARE(form()->label_3->text(), QStringLiteral("Current\nversion:"));
        QCOMPARE(form()->btn_connect->text(), QStringLiteral(" Connect"));
        QCOMPARE(form()->btn_connect->font().family(), QStringLiteral("Arial"));
        QVERIFY(!form()->btn_connect->isHidden());
        QVERIFY(form()->btn_disconnect->isHidden());
        QVERIFY(!form()->btn_connect->isEnabled());
        QVERIFY(identification().isScanning());
    }

    // Ids sort as text; the first arrival is selected with its details; the last one going empties
    // the list and the details, and Connect is off on the Serial tab.
    void deviceListFollowsTheScan()
    {
        listInstrument(2, 1, 1);
        listInstrument(12, 3, 4);
        QTRY_COMPARE(form()->comb_device_info->count(), 2);
        QCOMPARE(listTexts(), (QStringList{"12-3-4\nTolvex Plover 1", "2-1-1\nTolvex Plover 1"}));
        QCOMPARE(form()->comb_device_info->itemData(0).toString(), QStringLiteral("12-3-4"));
        const int current = form()->comb_device_info->currentIndex();
        QVERIFY(current >= 0);
        QCOMPARE(form()->l_state->text(), QStringLiteral("Main app"));
        QCOMPARE(form()->l_module->text(), QStringLiteral("Tolvex VNA PR"));
        QCOMPARE(form()->l_fw_version->text(), QStringLiteral("1.2.3"));
        QVERIFY(form()->btn_connect->isEnabled());

        // A new identification of a listed id changes nothing.
        const QStringList before = listTexts();
        ZData::DMI::IDDeviceInfo again = identification().deviceInfo(QStringLiteral("2-1-1"));
        again.device_type = 104;
        _dialog->slotIdentifiedDevice(again);
        QCOMPARE(listTexts(), before);
        QCOMPARE(form()->comb_device_info->currentIndex(), current);

        _ports->removePort(_instruments.at(1)->slavePath());
        QTRY_COMPARE(form()->comb_device_info->count(), 1);
        QCOMPARE(form()->comb_device_info->itemData(form()->comb_device_info->currentIndex()).toString(),
                 QStringLiteral("2-1-1"));
        _ports->clear();
        QTRY_COMPARE(form()->comb_device_info->count(), 0);
        QCOMPARE(form()->l_state->text(), QStringLiteral("Undefined"));
        QCOMPARE(form()->l_module->text(), QStringLiteral("Default"));
        QCOMPARE(form()->l_fw_version->text(), QStringLiteral("0.0.0"));
        QVERIFY(!form()->btn_connect->isEnabled());
    }

    void serialConnectAndDisconnect()
    {
        TolvexTest::FakeServer server;
        SimulatedInstrument& instrument = listInstrument(1, 2, 3);
        instrument.setFulltype(140); // ALT: a class whose services send nothing of their own
        QTRY_COMPARE(form()->comb_device_info->count(), 1);
        _dialog->open();
        QVERIFY(_dialog->isVisible());
        QCOMPARE(_dialog->windowModality(), Qt::WindowModal);

        // No probe of the scan may share the line with the link (both would read its replies).
        QTRY_VERIFY(noProbeRunning());
        QSignalSpy opened(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalOpened);
        clickConnect();
        QVERIFY(!_dialog->isVisible());
        QCOMPARE(form()->comb_device_info->count(), 0);
        QVERIFY(opened.wait(3000));
        QTRY_VERIFY(instrument.countOf(TYPE) >= 1);
        QCOMPARE(form()->l_tcp_status->text(), QStringLiteral("Not connected")); // serial never writes it

        _dialog->open();
        QVERIFY(!form()->btn_disconnect->isHidden());
        QVERIFY(form()->btn_connect->isHidden());
        QCOMPARE(_dialog->focusWidget(), form()->btn_disconnect);

        // Disconnect queues the device manager's DISCONNECT element, which closes the link (it is a
        // queue element only: nothing goes to the instrument).
        QSignalSpy closed(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed);
        QTest::ignoreMessage(QtWarningMsg, "MDevice >> limit of resends is exceeded. Disconnecting..");
        QTest::mouseClick(form()->btn_disconnect, Qt::LeftButton);
        QVERIFY(_dialog->isVisible());
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(instrument.countOf(DISCONNECT), 0);
        QVERIFY(!form()->btn_connect->isHidden());
        QVERIFY(form()->btn_disconnect->isHidden());
    }

    // A record the identification manager forgot meanwhile: nothing is opened, the entry goes, the
    // details show the empty record and the dialog stays open.
    void serialConnectOfAForgottenDevice()
    {
        ZData::DMI::IDDeviceInfo ghost;
        ghost.device_id = QStringLiteral("9-9-9");
        ghost.device_type = 100;
        ghost.device_state = 0;
        _dialog->slotIdentifiedDevice(ghost);
        QCOMPARE(form()->comb_device_info->count(), 1);
        _dialog->open();
        QSignalSpy opening(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalOpening);
        clickConnect();
        QVERIFY(_dialog->isVisible());
        QCOMPARE(opening.count(), 0);
        QCOMPARE(form()->comb_device_info->count(), 0);
        QCOMPARE(form()->l_state->text(), QStringLiteral("Undefined"));
        QCOMPARE(form()->l_fw_version->text(), QStringLiteral("0.0.0"));
        QVERIFY(!form()->btn_connect->isEnabled());
    }

    void tcpConnectEnabling_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty host") << "" << "80" << false;
        QTest::newRow("blank host") << "   " << "80" << false;
        QTest::newRow("port 0") << "h" << "0" << false;
        QTest::newRow("port 65536") << "h" << "65536" << false;
        QTest::newRow("letters") << "h" << "ab" << false;
        QTest::newRow("empty port") << "h" << "" << false;
        QTest::newRow("port 1") << "h" << "1" << true;
        QTest::newRow("blanks around the port") << "h" << " 8080 " << true;
    }

    void tcpConnectEnabling()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(bool, enabled);
        typeTcp(host, port);
        QCOMPARE(form()->btn_connect->isEnabled(), enabled);
        QCOMPARE(form()->l_tcp_status->text(), QStringLiteral("Not connected"));
        // Back on the Serial tab with an empty list, Connect is off whatever the fields hold.
        form()->transport_tabs->setCurrentIndex(0);
        QVERIFY(!form()->btn_connect->isEnabled());
    }

    // The host check at Connect: no link call, the scan untouched.
    void tcpInputRefused_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("status");
        QTest::newRow("blank inside") << "10.0.0.5 x" << "Invalid IP address or host name";
        QTest::newRow("colon") << "10.0.0.5:81" << "Invalid IP address or host name";
        QTest::newRow("slash") << "lab/x" << "Invalid IP address or host name";
        QTest::newRow("at sign") << "user@lab" << "Invalid IP address or host name";
        QTest::newRow("leading hyphen") << "-lab" << "Invalid IP address or host name";
        QTest::newRow("control character") << QStringLiteral("lab\x01") << "Invalid IP address or host name";
    }

    void tcpInputRefused()
    {
        QFETCH(QString, host);
        QFETCH(QString, status);
        typeTcp(host, QStringLiteral("80"));
        QSignalSpy opening(&tcpLink(), &ZData::DM::TcpLink::signalOpening);
        clickConnect();
        QCOMPARE(form()->l_tcp_status->text(), status);
        QCOMPARE(opening.count(), 0);
        QVERIFY(identification().isScanning());
    }

    void tcpHostCheck_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ipv4") << "10.0.0.5" << true;
        QTest::newRow("name") << "lab1" << true;
        QTest::newRow("dotted name with hyphen") << "bench-3.example.org" << true;
        QTest::newRow("trailing hyphen") << "lab-" << false;
        QTest::newRow("empty label") << "lab..org" << false;
        QTest::newRow("tab") << "lab\tx" << false;
    }

    void tcpHostCheck()
    {
        QFETCH(QString, host);
        QFETCH(bool, valid);
        QCOMPARE(DeviceConnector::isValidHost(host), valid);
    }

    // Connect to the bridge: connecting, then connected to the endpoint pressed; the dialog hides,
    // the history starts with it, the scan is stopped; edits afterwards change neither.
    void tcpConnect()
    {
        TolvexTest::FakeServer server;
        SimulatedInstrument instrument;
        instrument.setFulltype(10); // an unknown type: the class, and so the profile, stays as it is
        InstrumentHttpBridge bridge(instrument.slavePath());
        QVERIFY(bridge.start());
        const QString endpoint = bridge.address();
        typeTcp(QStringLiteral("127.0.0.1"), QString::number(bridge.port()));
        _dialog->open();
        QVERIFY(form()->btn_connect->isEnabled());

        clickConnect();
        QCOMPARE(form()->l_tcp_status->text(), QStringLiteral("Connecting..."));
        QVERIFY(!identification().isScanning());
        // What the dialog shows and keeps at the moment the link opens (connected after the
        // dialog's own reactions, so they have run).
        QString status_at_open;
        QString stored_at_open;
        bool visible_at_open = true;
        QSignalSpy opened(&tcpLink(), &ZData::DM::TcpLink::signalOpened);
        connect(&tcpLink(), &ZData::DM::TcpLink::signalOpened, this, [&] {
            status_at_open = form()->l_tcp_status->text();
            stored_at_open = connectionValue(QStringLiteral("tcp_history"));
            visible_at_open = _dialog->isVisible();
        });
        QVERIFY(opened.wait(3000));
        tcpLink().disconnect(this);
        QCOMPARE(status_at_open, QStringLiteral("Connected to %1").arg(endpoint));
        QVERIFY(!visible_at_open);
        QVERIFY2(stored_at_open.startsWith(endpoint), qPrintable(stored_at_open));
        QCOMPARE(_dialog->tcpHistory().value(0), endpoint);
        QVERIFY(!form()->btn_disconnect->isHidden());

        form()->edit_port->setText(QStringLiteral("81"));
        QCOMPARE(form()->l_tcp_status->text(), QStringLiteral("Connected to %1").arg(endpoint));
        QCOMPARE(_dialog->tcpHistory().value(0), endpoint);
        _dialog->open();
        QCOMPARE(form()->l_tcp_status->text(), QStringLiteral("Connected to %1").arg(endpoint));
        QVERIFY(form()->btn_connect->isHidden());

        QSignalSpy closed(&tcpLink(), &ZData::DM::TcpLink::signalClosed);
        tcpLink().close();
        QCOMPARE(form()->l_tcp_status->text(), QStringLiteral("Not connected"));
        QVERIFY(!form()->btn_connect->isHidden());
    }

    // Eleven endpoints keep the newest ten; one already listed moves to the front once.
    void tcpHistoryKeepsTen()
    {
        std::vector<std::unique_ptr<QTcpServer>> listeners;
        QStringList endpoints;
        const auto connectTo = [&](int i) {
            typeTcp(QStringLiteral("127.0.0.1"), QString::number(listeners.at(size_t(i))->serverPort()));
            QSignalSpy opened(&tcpLink(), &ZData::DM::TcpLink::signalOpened);
            clickConnect();
            QVERIFY(opened.wait(3000));
            tcpLink().close();
        };
        for (int i = 0; i < 11; ++i) {
            listeners.push_back(std::make_unique<QTcpServer>());
            QVERIFY(listeners.back()->listen(QHostAddress::LocalHost));
            endpoints.prepend(QStringLiteral("127.0.0.1:%1").arg(listeners.back()->serverPort()));
            connectTo(i);
        }
        QCOMPARE(_dialog->tcpHistory(), endpoints.mid(0, 10));
        QCOMPARE(connectionValue(QStringLiteral("tcp_history")), endpoints.mid(0, 10).join('\n'));

        connectTo(4);
        const QString moved = QStringLiteral("127.0.0.1:%1").arg(listeners.at(4)->serverPort());
        QCOMPARE(_dialog->tcpHistory().first(), moved);
        QCOMPARE(_dialog->tcpHistory().count(moved), 1);
        QCOMPARE(_dialog->tcpHistory().size(), 10);
    }

    // Finishing the host looks its port up in the history (case-sensitive); the completer offers
    // hosts case-insensitively by content.
    void historyPortAndCompleter()
    {
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Window"));
        settings->beginGroup(QStringLiteral("Connection"));
        settings->setValue(QStringLiteral("tcp_history"), QStringLiteral("lab1:99\nlab1:1234\n\nnocolon"));
        settings->endAllGroups();
        TolvexTest::MessageCapture capture; // the restore's centring line
        _dialog->restoreSettings();
        QCOMPARE(_dialog->tcpHistory(), (QStringList{"lab1:99", "lab1:1234", "nocolon"}));

        typeTcp(QString(), QStringLiteral("7"));
        form()->edit_ip_address->setText(QStringLiteral("lab1"));
        QTest::keyClick(form()->edit_ip_address, Qt::Key_Return);
        QCOMPARE(form()->edit_port->text(), QStringLiteral("99"));

        form()->edit_port->setText(QStringLiteral("7"));
        form()->edit_ip_address->setText(QStringLiteral("LAB1"));
        QTest::keyClick(form()->edit_ip_address, Qt::Key_Return);
        QCOMPARE(form()->edit_port->text(), QStringLiteral("7"));

        QCompleter* completer = form()->edit_ip_address->completer();
        QVERIFY(completer);
        completer->setCompletionPrefix(QStringLiteral("AB"));
        QCOMPARE(completer->completionCount(), 1);
        QCOMPARE(completer->currentCompletion(), QStringLiteral("lab1"));
        completer->setCompletionPrefix(QStringLiteral("colon"));
        QCOMPARE(completer->currentCompletion(), QStringLiteral("nocolon"));

        // Showing with an empty host fills both fields from the newest entry.
        form()->edit_ip_address->clear();
        form()->edit_port->clear();
        _dialog->open();
        QCOMPARE(form()->edit_ip_address->text(), QStringLiteral("lab1"));
        QCOMPARE(form()->edit_port->text(), QStringLiteral("99"));
        QCOMPARE(form()->l_tcp_status->text(), QStringLiteral("Not connected"));
    }

    // A language load sets the captions and leaves the fields as typed.
    void languageLoadKeepsTheFields()
    {
        typeTcp(QStringLiteral("lab1"), QStringLiteral("8080"));
        auto& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.translationFilePath(QStringLiteral("ru")));
        QCOMPARE(form()->edit_port->text(), QStringLiteral("8080"));
        QCOMPARE(form()->edit_ip_address->text(), QStringLiteral("lab1"));
        QCOMPARE(_dialog->windowTitle(), qtTrId("devcon_window_title"));
        QCOMPARE(form()->btn_connect->text(), QLatin1Char(' ') + qtTrId("devcon_btn_connect"));
        QVERIFY(_dialog->windowTitle() != QStringLiteral("Select device.."));
        localization.loadLanguage(localization.translationFilePath(QStringLiteral("en")));
        QCOMPARE(_dialog->windowTitle(), QStringLiteral("Select device.."));
        QCOMPARE(form()->edit_port->text(), QStringLiteral("8080"));
    }

    // Closing writes the geometry as lower-case hex; restoring it gives the same geometry; a
    // geometry that is no scalar centres the dialog.
    void geometryInTheProfile()
    {
        _dialog->open();
        _dialog->move(40, 30);
        const QRect placed = _dialog->geometry();
        _dialog->close();
        const QString hex = connectionValue(QStringLiteral("geometry"));
        QVERIFY(QRegularExpression(QStringLiteral("^(?:[0-9a-f]{2})+$")).match(hex).hasMatch());

        _dialog->move(300, 200);
        TolvexTest::MessageCapture capture;
        _dialog->restoreSettings();
        QCOMPARE(_dialog->geometry(), placed);

        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        settings->beginGroup(QStringLiteral("Window"));
        settings->beginGroup(QStringLiteral("Connection"));
        settings->remove(QStringLiteral("geometry"));
        settings->beginGroup(QStringLiteral("geometry"));
        settings->setValue(QStringLiteral("a"), 1);
        settings->endAllGroups();
        _dialog->restoreSettings();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(qAbs(_dialog->geometry().center().x() - screen.center().x()) <= 1 + _dialog->frameGeometry().width() - _dialog->width());
        QVERIFY(qAbs(_dialog->geometry().center().y() - screen.center().y()) <= 1 + _dialog->frameGeometry().height() - _dialog->height());
    }

    // The dialog takes the size its contents need, never less than the form's 657 x 343, when it is
    // first placed from the profile or first shown, with what its fields hold by then.
    void sizeFitsTheContents_data()
    {
        QTest::addColumn<bool>("placed_first");
        QTest::newRow("first shown") << false;
        QTest::newRow("first placed, then shown") << true;
    }

    void sizeFitsTheContents()
    {
        QFETCH(bool, placed_first);
        auto dialog = std::make_unique<DeviceConnector>(_window.get());
        QCOMPARE(dialog->size(), QSize(657, 343));
        dialog->form()->l_module->setText(QString(90, QLatin1Char('W')));
        const QSize needed = dialog->sizeHint();
        QVERIFY2(needed.width() > 657, qPrintable(QString::number(needed.width())));

        if (placed_first) {
            ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
            settings->beginGroup(QStringLiteral("Window"));
            settings->beginGroup(QStringLiteral("Connection"));
            settings->remove(QStringLiteral("geometry"));
            settings->endAllGroups();
            TolvexTest::MessageCapture capture;
            dialog->restoreSettings();
            QVERIFY(dialog->width() >= needed.width());
            // Centred with the size it has.
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            QVERIFY(qAbs(dialog->geometry().center().x() - screen.center().x()) <= 1);
        }
        const QSize placed = dialog->size();
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(dialog->width() >= needed.width());
        QVERIFY(dialog->height() >= 343);
        if (placed_first)
            QCOMPARE(dialog->size(), placed);
        QVERIFY(dialog->form()->l_module->width() >= dialog->form()->l_module->sizeHint().width());
        dialog->close();
    }

    // The main window builds its connector and opens it window-modally from its connect button.
    void mainWindowOpensItsConnector()
    {
        MainWindow window;
        DeviceConnector* connector = window.deviceConnector();
        QVERIFY(connector);
        QCOMPARE(connector->parentWidget(), &window);
        QVERIFY(!connector->isVisible());
        QTest::mouseClick(window.ui()->b_connect_device, Qt::LeftButton);
        QVERIFY(connector->isVisible());
        QCOMPARE(connector->windowModality(), Qt::WindowModal);
        connector->close();
    }

    // Listing the ports would hold back the first drawing of the window the connector belongs to:
    // made for a window not yet on screen, the connector switches scanning on and runs the first
    // cycle right after that window is first drawn; a scan stopped before then stays stopped.
    // Without a window, or for one already on screen, the cycle runs at once.
    void firstScanWaitsForTheWindow_data()
    {
        QTest::addColumn<QString>("window");      // "none", "drawn", "new"
        QTest::addColumn<bool>("stopBeforeDrawn");
        QTest::addColumn<int>("cyclesAtConstruction");
        QTest::addColumn<int>("cyclesAfterDrawn");
        QTest::newRow("no window") << QStringLiteral("none") << false << 1 << 1;
        QTest::newRow("window on screen") << QStringLiteral("drawn") << false << 1 << 1;
        QTest::newRow("window shown later") << QStringLiteral("new") << false << 0 << 1;
        QTest::newRow("stopped before drawn") << QStringLiteral("new") << true << 0 << 0;
    }

    void firstScanWaitsForTheWindow()
    {
        QFETCH(QString, window);
        QFETCH(bool, stopBeforeDrawn);
        QFETCH(int, cyclesAtConstruction);
        QFETCH(int, cyclesAfterDrawn);
        // No periodic cycle within the test: only the connector's own.
        identification().setScanInterval(60000);
        identification().stopScanning();

        QWidget host;
        host.resize(300, 200);
        if (window == QLatin1String("drawn")) {
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
        }
        QSignalSpy cycles(&identification(), &ZData::MDeviceID::signalPerformingScan);
        std::unique_ptr<DeviceConnector> connector(
            new DeviceConnector(window == QLatin1String("none") ? nullptr : &host));
        QCOMPARE(cycles.count(), cyclesAtConstruction);
        QVERIFY(identification().isScanning());
        QVERIFY(identification().isScanTimerActive());

        if (stopBeforeDrawn)
            identification().stopScanning();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The cycle follows the drawing on the next turn of the event loop.
        QTRY_COMPARE(cycles.count(), cyclesAfterDrawn);
        QCoreApplication::processEvents();
        QCOMPARE(cycles.count(), cyclesAfterDrawn);
        QCOMPARE(identification().isScanning(), !stopBeforeDrawn);

        connector.reset();
        identification().setScanInterval(SCAN_MS);
    }
};

TOLVEX_TEST_MAIN(TestDeviceConnector)
#include "tst_deviceconnector.moc"
