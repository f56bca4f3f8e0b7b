// The update manifest as read from the server's bytes, and the checks an entry passes before
// anything is offered from it.

#include "app/updater/tupdateinfo.h"
#include "app/updater/updatemanifest.h"
#include "tests/support/testmain.h"

using ZApp::Updater::EUpdateChannel;
using ZApp::Updater::TUpdateInfo;
using ZApp::Updater::UpdateManifest;
using ZCommon::TVersion;

// Exercises UpdateManifest, which turns raw manifest bytes into one TUpdateInfo per update
// channel, and TUpdateInfo::checkedForOffer, which decides whether such an entry may be offered.
// The manifest tests build text with entry(), call parse() and then read entry(channel). Readable
// text parses as OK even when the wanted entry is missing or malformed; that failure shows up as a
// failed version and an empty url. The offer tests build TUpdateInfo directly and match a key
// phrase of the refusal text. The metatype declarations let the enum and version types travel
// through QTest data columns.
Q_DECLARE_METATYPE(ZApp::Updater::EUpdateChannel)
Q_DECLARE_METATYPE(ZCommon::TVersion)

namespace {

// Sixty-four hex digits, the length of a SHA-256 digest written as hex; 63 or 65 characters are
// refused below. It is all lower-case, so the lower-casing done on offer leaves it unchanged.
const QByteArray kHash = QByteArray(64, 'a');

QByteArray entry(const QByteArray& channel, const QByteArray& version, const QByteArray& url = "https://srv/x.AppImage",
                 const QByteArray& hash = kHash)
{
    return channel + ":\n  title: T " + channel + "\n  desc: D " + channel + "\n  linux:\n    version: " + version
           + "\n    url: " + url + "\n    hash: " + hash + "\n";
}

} // namespace

class TestUpdateManifest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsChannelEntry_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<EUpdateChannel>("channel");
        QTest::addColumn<TVersion>("version");
        QTest::addColumn<QString>("url");

        // Both channels sit in one document, so the first two rows show that the parser picks the
        // requested key and not merely the first one.
        const QByteArray both = entry("release", "2.12.0", "https://a/r") + entry("dev", "2.13.1", "https://a/d");
        QTest::newRow("release") << both << EUpdateChannel::RELEASE << TVersion(2, 12, 0) << "https://a/r";
        QTest::newRow("dev") << both << EUpdateChannel::DEV << TVersion(2, 13, 1) << "https://a/d";
        // Asking for a channel the document lacks is not a parse error: the entry comes back with
        // a failed version and an empty url.
        QTest::newRow("missing channel") << entry("release", "2.12.0") << EUpdateChannel::DEV << TVersion::failed()
                                         << "";
        // The version must be three dotted numbers. Two parts, letters, a leading minus or a
        // nested map each give a failed version, while the url of the same entry is still read.
        QTest::newRow("version of two parts") << entry("release", "2.12") << EUpdateChannel::RELEASE
                                              << TVersion::failed() << "https://srv/x.AppImage";
        QTest::newRow("version with letters") << entry("release", "2.x.0") << EUpdateChannel::RELEASE
                                              << TVersion::failed() << "https://srv/x.AppImage";
        QTest::newRow("negative version") << entry("release", "-1.0.0") << EUpdateChannel::RELEASE
                                          << TVersion::failed() << "https://srv/x.AppImage";
        QTest::newRow("version as a map") << entry("release", "{a: 1}") << EUpdateChannel::RELEASE
                                          << TVersion::failed() << "https://srv/x.AppImage";
        // A document of the wrong shape, whether at the root, the channel or its linux key, still
        // parses as OK but yields neither version nor url.
        QTest::newRow("root is a scalar") << QByteArray("just text") << EUpdateChannel::RELEASE
                                          << TVersion::failed() << "";
        QTest::newRow("channel is a sequence") << QByteArray("release: [1, 2]\n") << EUpdateChannel::RELEASE
                                               << TVersion::failed() << "";
        QTest::newRow("linux is a scalar") << QByteArray("release:\n  linux: 2.12.0\n") << EUpdateChannel::RELEASE
                                           << TVersion::failed() << "";
        // Everything after the first zero byte is ignored. The broken flow sequence that follows
        // it is the kind of text that gives NOT_YAML further down, yet here it has no effect.
        QTest::newRow("text after a zero byte is ignored")
            << entry("release", "2.12.0") + QByteArray(1, '\0') + "dev: [unterminated" << EUpdateChannel::RELEASE
            << TVersion(2, 12, 0) << "https://srv/x.AppImage";
    }

    void readsChannelEntry()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(EUpdateChannel, channel);
        QFETCH(TVersion, version);
        QFETCH(QString, url);

        UpdateManifest parsed;
        // Every row expects OK, including those without a usable entry; only the entry's fields
        // tell those cases apart.
        QCOMPARE(parsed.parse(manifest), UpdateManifest::EParseResult::OK);
        const TUpdateInfo info = parsed.entry(channel);
        QCOMPARE(info.version(), version);
        QCOMPARE(info.url(), url);
    }

    void keepsTitleDescriptionAndHash()
    {
        UpdateManifest parsed;
        QCOMPARE(parsed.parse(entry("release", "2.12.0")), UpdateManifest::EParseResult::OK);
        const TUpdateInfo info = parsed.entry(EUpdateChannel::RELEASE);
        QCOMPARE(info.title(), QStringLiteral("T release"));
        QCOMPARE(info.description(), QStringLiteral("D release"));
        QCOMPARE(info.hash(), kHash);
    }

    void refusesOversizedAndBrokenBodies()
    {
        UpdateManifest parsed;
        QByteArray big = entry("release", "2.12.0");
        // Pads the body to exactly MAX_MANIFEST_SIZE bytes. The '#' run sits after the final
        // newline, so YAML reads it as a comment and the entry stays intact; a body of exactly the
        // limit is accepted.
        big.append(QByteArray(UpdateManifest::MAX_MANIFEST_SIZE - big.size(), '#'));
        QCOMPARE(parsed.parse(big), UpdateManifest::EParseResult::OK);
        QCOMPARE(parsed.entry(EUpdateChannel::RELEASE).version(), TVersion(2, 12, 0));

        // One byte more is refused as TOO_LARGE, and the error text must carry 65537, the byte
        // count of big at this point.
        big.append('#');
        QString error;
        QCOMPARE(parsed.parse(big, &error), UpdateManifest::EParseResult::TOO_LARGE);
        QVERIFY(error.contains(QStringLiteral("65537")));
        // A failed parse also clears what the previous successful parse produced, so the release
        // entry no longer has a version.
        QVERIFY(parsed.entry(EUpdateChannel::RELEASE).version().isFailed());

        // Unterminated flow collections give NOT_YAML with a non-empty message, and again leave no
        // entry behind.
        QCOMPARE(parsed.parse("release: [unterminated\n  linux: {", &error), UpdateManifest::EParseResult::NOT_YAML);
        QVERIFY(!error.isEmpty());
        QVERIFY(parsed.entry(EUpdateChannel::RELEASE).url().isEmpty());
    }

    void checksEntryBeforeOffer_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("hash");
        QTest::addColumn<bool>("allow_http");
        QTest::addColumn<QString>("reason"); // empty: offered

        // 32 mixed-case hex digits followed by 32 'F' make 64 valid digits; the row expects
        // acceptance and a lower-cased hash in the result.
        const QByteArray mixed = QByteArray("ABCDEF0123456789abcdef0123456789") + QByteArray(32, 'F');
        QTest::newRow("https") << "2.12.0" << "https://srv/x" << kHash << false << "";
        // Plain http passes only when allow_http is true. The HTTPS row shows that the scheme is
        // compared without regard to case.
        QTest::newRow("http with force_http") << "2.12.0" << "http://srv/x" << kHash << true << "";
        QTest::newRow("upper-case scheme") << "2.12.0" << "HTTPS://srv/x" << kHash << false << "";
        QTest::newRow("upper-case hash") << "2.12.0" << "https://srv/x" << mixed << false << "";
        QTest::newRow("http without force_http") << "2.12.0" << "http://srv/x" << kHash << false << "scheme";
        // File and relative urls fail a validity test even with allow_http set, whereas ftp fails
        // on its scheme, so the reason text differs.
        QTest::newRow("file url") << "2.12.0" << "file:///tmp/x" << kHash << true << "valid";
        QTest::newRow("ftp url") << "2.12.0" << "ftp://srv/x" << kHash << true << "scheme";
        QTest::newRow("relative url") << "2.12.0" << "x.AppImage" << kHash << true << "valid";
        QTest::newRow("no url") << "2.12.0" << "" << kHash << true << "no installer url";
        // parseVersion of an empty string gives a failed version, which is refused as having no
        // valid version.
        QTest::newRow("no version") << "" << "https://srv/x" << kHash << false << "no valid version";
        QTest::newRow("empty hash") << "2.12.0" << "https://srv/x" << QByteArray() << false << "no installer hash";
        // The hash must be exactly 64 characters, each a hex digit: 63 characters, 65 characters,
        // and 63 digits plus a 'g' are all refused with a SHA-256 message.
        QTest::newRow("short hash") << "2.12.0" << "https://srv/x" << QByteArray(63, 'a') << false << "SHA-256";
        QTest::newRow("long hash") << "2.12.0" << "https://srv/x" << QByteArray(65, 'a') << false << "SHA-256";
        QTest::newRow("non-hex hash") << "2.12.0" << "https://srv/x" << QByteArray(63, 'a') + 'g' << false
                                      << "SHA-256";
    }

    void checksEntryBeforeOffer()
    {
        QFETCH(QString, version);
        QFETCH(QString, url);
        QFETCH(QByteArray, hash);
        QFETCH(bool, allow_http);
        QFETCH(QString, reason);

        // Built by hand rather than through parse, with UpdateManifest::parseVersion turning the
        // text into a TVersion, so each row can vary one field.
        const TUpdateInfo info(QStringLiteral("t"), QStringLiteral("d"), UpdateManifest::parseVersion(version), url,
                               hash);
        QString why;
        const std::optional<TUpdateInfo> checked = info.checkedForOffer(allow_http, &why);
        if (reason.isEmpty()) {
            QVERIFY2(checked.has_value(), qPrintable(why));
            // An accepted entry comes back with its hash lower-cased, while url and version stay
            // as given.
            QCOMPARE(checked->hash(), hash.toLower());
            QCOMPARE(checked->url(), url);
            QCOMPARE(checked->version(), TVersion(2, 12, 0));
        } else {
            QVERIFY(!checked.has_value());
            // A refusal yields no value and fills why; the row only needs the key phrase to appear
            // in it.
            QVERIFY2(why.contains(reason), qPrintable(why));
        }
    }
};

TOLVEX_TEST_MAIN(TestUpdateManifest)
#include "tst_updatemanifest.moc"
