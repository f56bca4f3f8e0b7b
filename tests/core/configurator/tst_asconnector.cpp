// The service connector over the real services repository: one connection per class entry, so a
// service listed under several classes delivers once per entry; the connections outlive the
// connector; a null receiver connects nothing.

#include "core/configurator/asconnector.h"
#include "core/configurator/servicesrepo.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"

#include <QHash>

namespace {

class Receiver : public QObject
{
    Q_OBJECT

public:
    QList<bool> pauses;
    QList<bool> user_pauses;

public Q_SLOTS:
    void slotScanPause(bool is_paused) { pauses << is_paused; }
    void slotUserScanPause(bool is_paused) { user_pauses << is_paused; }
};

} // namespace

class TestASConnector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ServicesRepo::init(); }
    void onePerClassEntry();
    void nullReceiverConnectsNothing();
};

void TestASConnector::onePerClassEntry()
{
    Receiver receiver;
    {
        const ZCore::Connector::ASConnector<ZData::Abstract::ASDataScan> connector;
        QCOMPARE(connector.targets().size(), ZData::DEVICE_CLASSES_COUNT);
        for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i)
            QCOMPARE(connector.targets().at(i), ServicesRepo::getDataScan(i));
        connector.connect(&ZData::Abstract::ASDataScan::signalScanPause, &receiver, &Receiver::slotScanPause);
        connector.connect(&ZData::Abstract::ASDataScan::signalUserScanPause, &receiver, &Receiver::slotUserScanPause);
    }

    // How many class entries list each service.
    QHash<ZData::Abstract::ASDataScan*, int> entries;
    for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i)
        ++entries[ServicesRepo::getDataScan(i)];
    // DEFAULT and ALT share the null service.
    QVERIFY(entries.value(ServicesRepo::getDataScan(int(ZData::EDeviceClasses::DEFAULT))) >= 2);

    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        receiver.pauses.clear();
        receiver.user_pauses.clear();
        Q_EMIT it.key()->signalScanPause(true);
        Q_EMIT it.key()->signalUserScanPause(false);
        QCOMPARE(receiver.pauses, QList<bool>() << QVector<bool>(it.value(), true).toList());
        QCOMPARE(receiver.user_pauses.size(), it.value());
    }
}

void TestASConnector::nullReceiverConnectsNothing()
{
    const ZCore::Connector::ASConnector<ZData::Abstract::ASDataScan> connector;
    TolvexTest::expectAssert(QStringLiteral("(receiver) != nullptr"));
    connector.connect(&ZData::Abstract::ASDataScan::signalScanPause, static_cast<Receiver*>(nullptr),
                      &Receiver::slotScanPause);
    // Nothing to deliver to: the emission reaches no slot and the process goes on.
    Q_EMIT ServicesRepo::getDataScan(0)->signalScanPause(false);
}

TOLVEX_TEST_MAIN(TestASConnector)
#include "tst_asconnector.moc"
