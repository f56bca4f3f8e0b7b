#pragma once

// Fixture for tests that drive the device manager over a real serial link to a SimulatedInstrument.
//
//   TolvexTest::SerialSession::initManagers();          // once, in initTestCase
//   TolvexTest::SerialSession::reset(200);              // in init(): closed link, empty queue, FREE
//                                                       // framer, reply waits of 200 ms
//   TolvexTest::SimulatedInstrument device;
//   QVERIFY(TolvexTest::SerialSession::open(device));    // opens device.slavePath() with the link
//   QTRY_VERIFY(startup_spy.count() == 1);
//
// The reply time-out seam (MDeviceMessage::setReplyTimeoutOverride) shortens every reply wait; the
// time-out each request asked for stays visible in MDeviceMessage::stateParams(). A FakeServer stands
// in for the server client where a test needs server results (firmware images, versions); with
// useRealServer() the real client talks to a FakeMakerServer on loopback instead.

#include "core/common/enums.h"
#include "core/managers/dm/mdevice.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace TolvexTest {

class SimulatedInstrument;

namespace SerialSession {

// Initialises the framer, the queue, the services repository, the configurator (DEFAULT preset
// loaded), the serial link and the device manager, as the start-up sequence does.
void initManagers();
// Closes the link, empties the queue, resets the framer and the device record, removes any server
// stand-in and sets the reply-wait override (0: the program's time-outs).
void reset(int reply_timeout_ms);
// Points the serial link at the instrument and opens it (no busy test).
bool open(SimulatedInstrument& instrument);
// Puts the real server client (ZData::MServer) back behind the device manager, wired as the program
// wires it (MDevice::init); call it after reset() in tests where nothing of ours is replaced. The
// client itself (host, force_http, init, test seams) is the test's to set up.
void useRealServer();

} // namespace SerialSession

// A stand-in for the server client (ZData::MServer, whose own tests drive it over HTTP): installs itself as the device manager's server access, answers
// the server elements the manager hands out (S_GET_UPDATE with the configured result, the others
// finished at once) and records the direct calls. Results are delivered through the event loop, as
// the real client's would be.
class FakeServer : public QObject
{
    Q_OBJECT

public:
    FakeServer();
    ~FakeServer() override;

    // What S_GET_UPDATE (and requestUpdate) answer: GET_UPDATE with image, or another result.
    void setUpdateResult(ZData::EServerCommands result, const QByteArray& image = QByteArray());
    // Delivers one result now (as if a reply had just been evaluated); served is the queue element
    // the request served (null for a direct call).
    void deliver(ZData::EServerCommands result, const QByteArray& image = QByteArray(),
                 const QString& message = QString(), ZData::DM::CommandQueueElem* served = nullptr);

    QList<quint16> servedCommands() const { return _served; }
    QStringList directCalls() const { return _direct_calls; }

private:
    void slotPrepare(ZData::DM::CommandQueueElem* current_process);

    ZData::EServerCommands _last = ZData::EServerCommands::UNDEFINED;
    QByteArray _data;
    QString _message;
    ZData::EServerCommands _update_result = ZData::EServerCommands::E_UPDATE_NOT_AVAILABLE;
    QByteArray _update_image;
    QPointer<ZData::DM::CommandQueueElem> _served_element;
    QList<quint16> _served;
    QStringList _direct_calls;
    QMetaObject::Connection _connection;
};

} // namespace TolvexTest
