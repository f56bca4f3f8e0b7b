// Which channel the PR data scan sweeps, decided from the chart views' registrations.

#include "core/services/PR/ds/prscanchannelcounter.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

using ZData::PR::EPRScanChannels;
using ZData::PR::DS::PRScanChannelCounter;

class TestPRScanChannelCounter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Steps: "+N" a view of channel N switched on, "-N" switched off, "aN" addUser only. Each step
    // lists the targets it announces (-1: none).
    void targets_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<int>("max_users");
        // S21 alone targets 2, S11 joining targets 0 for both, S21 leaving targets 1, and the last
        // user leaving announces nothing.
        QTest::newRow("S21, +S11, -S21, -S11") << QStringList{"+2", "+1", "-2", "-1"} << QList<int>{2, 0, 1, -1} << 0;
        QTest::newRow("two S11 views") << QStringList{"+1", "+1"} << QList<int>{1, 1} << 2;
        QTest::newRow("channel 0 counts as S11") << QStringList{"+0", "+2"} << QList<int>{1, 0} << 2;
        // addUser of channel 3 without raising max users announces nothing and leaves max users at
        // 0.
        QTest::newRow("channel 3 ignored") << QStringList{"a3"} << QList<int>{-1} << 0;
        QTest::newRow("remove without users") << QStringList{"-1"} << QList<int>{-1} << 0;
        // S11 alone targets 1, S21 joining targets 0, and S11 leaving targets 2.
        QTest::newRow("S21 stays after S11 leaves") << QStringList{"+1", "+2", "-1"} << QList<int>{1, 0, 2} << 1;
    }
    void targets()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, targets);
        QFETCH(int, max_users);
        PRScanChannelCounter counter;
        QCOMPARE(counter.tag(), QStringLiteral("PRScanChannelCounter"));
        QSignalSpy spy(&counter, &PRScanChannelCounter::signalChangedTargetChannel);
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps.at(i);
            const auto channel = EPRScanChannels(step.mid(1).toInt());
            // The spy is cleared each step so its count covers only that step.
            spy.clear();
            // "+" raises max users before adding and "-" removes before lowering, so total usage
            // never exceeds max users and the assertion shown in overUsage is not hit.
            if (step.startsWith('+')) {
                counter.increaseMaxUsers();
                counter.addUser(channel);
            } else if (step.startsWith('-')) {
                counter.removeUser(channel);
                counter.decreaseMaxUsers();
            } else {
                counter.addUser(channel);
            }
            // A negative target means the step emits no signalChangedTargetChannel; otherwise
            // exactly one, whose first argument is the expected channel.
            if (targets.at(i) < 0) {
                QCOMPARE(spy.count(), 0);
            } else {
                QCOMPARE(spy.count(), 1);
                QCOMPARE(spy.first().first().value<EPRScanChannels>(), EPRScanChannels(targets.at(i)));
            }
        }
        // Max users counts "+" steps less "-" steps but stays at zero instead of going below, as
        // the "remove without users" row ends at 0.
        QCOMPARE(int(counter.getMaxUsers()), max_users);
    }

    // More users than views: the assertion is logged and the target still follows.
    void overUsage()
    {
        PRScanChannelCounter counter;
        QSignalSpy spy(&counter, &PRScanChannelCounter::signalChangedTargetChannel);
        // The expectation is armed before the call that reports the assertion.
        TolvexTest::expectAssert(QStringLiteral("total_usage <= _max_users"));
        counter.addUser(EPRScanChannels::S21);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().value<EPRScanChannels>(), EPRScanChannels::S21);
        QCOMPARE(counter.getUsers(EPRScanChannels::S21), quint16(1));
        counter.decreaseMaxUsers();
        // decreaseMaxUsers at 0 stays 0 instead of wrapping the quint16 to 65535.
        QCOMPARE(counter.getMaxUsers(), quint16(0));
    }
};

TOLVEX_TEST_MAIN(TestPRScanChannelCounter)
#include "tst_prscanchannelcounter.moc"
