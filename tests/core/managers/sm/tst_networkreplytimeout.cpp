/*
 * Drives TNetworkReplyTimeout against a local HTTP server whose responses can stall or trickle.
 * The cases check three things: the watchdog ends a silent reply by aborting or closing it, it
 * does nothing for any other mode, and arriving body data keeps the reply alive. Each case builds
 * a reply through get(), attaches a watchdog and counts the reply's finished signals with a
 * QSignalSpy. A QPointer shows whether the watchdog has been deleted. initTestCase must start the
 * server before any case runs.
 */
#include "core/managers/sm/tnetworkreplytimeout.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testmain.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>

using TolvexTest::HttpResponse;
using TolvexTest::LocalHttpServer;
using ZData::SM::TNetworkReplyTimeout;

class TestNetworkReplyTimeout : public QObject
{
    Q_OBJECT

private:
    LocalHttpServer _server;
    QNetworkAccessManager _manager;

    // Issues a GET for the given server path. The caller owns the reply and deletes it at the end
    // of each case.
    QNetworkReply* get(const QByteArray& path)
    {
        return _manager.get(QNetworkRequest(QUrl(_server.url(QString::fromLatin1(path)))));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(_server.start()); }

    void stalledReply_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ended");

        QTest::newRow("abort") << int(TNetworkReplyTimeout::ABORT) << true;
        QTest::newRow("close") << int(TNetworkReplyTimeout::CLOSE) << true;
        // Mode 7 is neither ABORT nor CLOSE, so the reply is expected to keep running.
        QTest::newRow("other mode leaves it") << 7 << false;
    }
    void stalledReply()
    {
        QFETCH(int, mode);
        QFETCH(bool, ended);
        _server.setResponse("/stall", HttpResponse::stalled(QByteArray(4096, 'x'), 1000));

        QNetworkReply* reply = get("/stall");
        // The constructor makes the watchdog a child of the reply, as
        // inertOnFinishedOrMissingReply checks. The QPointer goes null whether the watchdog
        // deletes itself or dies with the reply.
        QPointer<TNetworkReplyTimeout> watchdog = new TNetworkReplyTimeout(reply, 200, mode);
        QVERIFY(watchdog->isArmed());
        QSignalSpy finished(reply, &QNetworkReply::finished);

        if (ended) {
            // For ABORT and CLOSE the watchdog alone must finish the reply within the hang limit.
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
            QVERIFY(!reply->isRunning());
            // Only ABORT is checked for OperationCanceledError; no error code is asserted for
            // CLOSE.
            if (mode == TNetworkReplyTimeout::ABORT)
                QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
            QTRY_VERIFY(watchdog.isNull()); // deleted itself
        } else {
            // 700 ms is more than three 200 ms intervals, long enough for the watchdog to have
            // acted if it were going to.
            QTest::qWait(700);
            QCOMPARE(finished.count(), 0);
            QVERIFY(reply->isRunning());
            QVERIFY(watchdog.isNull()); // it acted (by doing nothing) and is gone
            // The test ends the still-running reply itself before deleting it.
            reply->abort();
        }
        delete reply;
    }

    void arrivingDataKeepsReplyAlive()
    {
        // 10 pieces 80 ms apart, 250 ms interval: about 800 ms in all, never 250 ms of silence.
        const QByteArray body(10 * 512, 'y');
        _server.setResponse("/steady", HttpResponse::trickle(body, 512, 80));
        QNetworkReply* reply = get("/steady");
        // The 250 ms interval is longer than the 80 ms gap between pieces, so the watchdog is
        // never due while data flows.
        QPointer<TNetworkReplyTimeout> watchdog = new TNetworkReplyTimeout(reply, 250, TNetworkReplyTimeout::ABORT);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        // The whole body must arrive intact, so the watchdog cut nothing off.
        QCOMPARE(reply->readAll(), body);
        // A reply that finishes normally also makes the watchdog delete itself, not only a
        // timeout.
        QTRY_VERIFY(watchdog.isNull());
        delete reply;
    }

    void headersAloneDoNotRestartTheTimer()
    {
        // The head comes at once, the body never: the watchdog still fires.
        _server.setResponse("/head-only", HttpResponse::stalled(QByteArray(100, 'z'), 0));
        QNetworkReply* reply = get("/head-only");
        // No handle is kept; the watchdog goes away by itself or together with its parent reply.
        new TNetworkReplyTimeout(reply, 200, TNetworkReplyTimeout::ABORT);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        delete reply;
    }

    void inertOnFinishedOrMissingReply()
    {
        _server.setResponse("/done", HttpResponse::ok("done"));
        QNetworkReply* reply = get("/done");
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QTRY_COMPARE(finished.count(), 1);

        // Attached to a reply that has already finished, the watchdog never arms. It survives 50
        // ms, five of its 10 ms intervals.
        QPointer<TNetworkReplyTimeout> watchdog = new TNetworkReplyTimeout(reply, 10, TNetworkReplyTimeout::ABORT);
        QVERIFY(!watchdog->isArmed());
        QCOMPARE(watchdog->parent(), reply);
        QTest::qWait(50);
        QVERIFY(watchdog); // lives on as a child of the reply
        // Deleting the reply destroys its child watchdog, which nulls the QPointer.
        delete reply;
        QVERIFY(watchdog.isNull());

        // Without a reply the watchdog stays inert, so it can live on the stack.
        TNetworkReplyTimeout orphan(nullptr, 10, TNetworkReplyTimeout::ABORT);
        QVERIFY(!orphan.isArmed());
        QCOMPARE(orphan.tag(), QStringLiteral("TNetworkReplyTimeout"));
    }
};

TOLVEX_TEST_MAIN(TestNetworkReplyTimeout)
#include "tst_networkreplytimeout.moc"
