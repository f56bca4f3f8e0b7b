// The SSA traces service through the real configurator and settings manager: its place in the SSA
// row, its life cycle, the "Traces" settings (file list, holder colours) and memory traces written
// to files.

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointF>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSADeviceParams;
using ZData::SSA::SSSATraces;
using ZData::SSA::DS::SSAScanPoint;
using ZData::SSA::TrM::SSATraceData;
using ZData::SSA::TrM::SSATraceHolderData;
using ZData::SSA::TrM::SSATracesStore;

namespace {

// Same layout as the trace file tests' worked example, but with a bandwidth of 1000 Hz.
const QByteArray TRACE_TEXT = "!Start (Hz):      24000000.000000\n"
                              "!Stop (Hz):       1000000000.000000\n"
                              "!Points:          2\n"
                              "!Bandwidth (Hz):  1000\n"
                              "!Data:\n"
                              "# Hz S RI R 0\n"
                              "24000000\t-87.500000\t\n"
                              "1000000000\t-85.000000\t\n";

// True only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A missing or unreadable file yields "<missing>", so it is not taken for an empty one.
QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A memory trace of the two usual points. Bandwidth 0 leaves it without a bandwidth, so saving it
// needs a list from the instrument. It is not marked loaded from a file, so a settings save does
// not list it.
SSATraceData* memoryTrace(quint32 bandwidth)
{
    auto* trace = new SSATraceData(2, ZCommon::TFrequency::fromHz(24e6), ZCommon::TFrequency::fromHz(1e9));
    trace->getData() << SSAScanPoint{24.0f, -87.5f} << SSAScanPoint{1000.0f, -85.0f};
    trace->setBandwidth(bandwidth);
    trace->setMemoryName();
    return trace;
}

// The bandwidth list of the SSA instrument's options, in kHz: 1, 3, 10, 30, 100, 300.
void setBandwidths()
{
    // With this list, bandwidth index 1 gives 3000 Hz, 3 gives 30000 and 5 gives 300000, as the
    // tests below expect.
    const QString key = QStringLiteral("BW");
    const QString values = QStringLiteral("1,3,10,30,100,300");
    // parse gets the key and the values as string references into key and values, which must still
    // exist during the call.
    SSSADeviceParams::instance().parse(QStringRef(&key), values.splitRef(QLatin1Char(',')));
}

SSSADataScan* dataScan()
{
    // Null if the SSA preset's data scan is not an SSSADataScan; initTestCase loads the SSA preset
    // first.
    return dynamic_cast<SSSADataScan*>(AppConfigurator::instance().getPreset(EDeviceClasses::SSA)->getDataScan());
}

ZSettings& profile()
{
    // Needs MSettings initialised with a current profile; the assertion stops a null one from
    // being dereferenced.
    ZSettings* settings = MSettings::instance().currentSettings();
    Q_ASSERT(settings);
    return *settings;
}

// Writes the "loaded" list of the open profile.
void writeLoadedList(const QStringList& paths)
{
    ZSettings& settings = profile();
    settings.beginGroup(QStringLiteral("Traces"));
    // Removing the old array first keeps a shorter list from leaving stale entries behind it.
    settings.remove(QStringLiteral("loaded"));
    settings.beginWriteArray(QStringLiteral("loaded"));
    for (int i = 0; i < paths.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("path"), paths.at(i));
    }
    settings.endArray();
    settings.endGroup();
}

QStringList loadedList()
{
    ZSettings& settings = profile();
    QStringList out;
    settings.beginGroup(QStringLiteral("Traces"));
    // beginReadArray returns the stored size, and a missing path entry reads as an empty string.
    const int n = settings.beginReadArray(QStringLiteral("loaded"));
    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        out << settings.value(QStringLiteral("path")).as<QString>(QString());
    }
    settings.endArray();
    settings.endGroup();
    return out;
}

} // namespace

// All slots share one service, one profile and one temporary directory, so state left by one test
// is visible to the next unless init or the test resets it.
class TestSSSATraces : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    QTemporaryDir _dir;

    SSSATraces& service() { return SSSATraces::instance(); }
    SSATracesStore* store() { return service().getTracesStore(); }
    // Absolute path in the shared temporary directory; names repeat across tests and the files are
    // overwritten.
    QString file(const QString& name) { return QDir(_dir.path()).absoluteFilePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        // The repository, configurator and settings manager are set up in this order before the
        // service is checked, and the service has no store until the SSA preset loads.
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(MSettings::instance().init());
        QCOMPARE(ServicesRepo::getTraces(int(EDeviceClasses::SSA)), static_cast<ZData::Abstract::ASTraces*>(&service()));
        QCOMPARE(service().tag(), QStringLiteral("SSSATraces"));
        QVERIFY(!service().getTracesStore());
        // Loading the SSA preset creates the store that every later test uses.
        AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
    }

    void init()
    {
        // Each test starts from an empty store; the store must exist, which is why
        // unloadDropsTheStore loads SSA again before it ends.
        QVERIFY(store());
        store()->clearTraces();
    }

    void loadCreatesTheStoreInTheClassFolder()
    {
        // Same directory as in the store test: AppDataLocation plus /traces/SSA.
        QVERIFY(service().isLoaded());
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/traces/SSA");
        QCOMPARE(store()->getTracesDir(), dir);
        QVERIFY(QFileInfo(dir).isDir());
    }

    void emptyPathsAndNoTrace()
    {
        // The ignored warnings must match the service's messages character for character.
        QTest::ignoreMessage(QtWarningMsg, "SSSATraces >> given path is emtpy thus cannot read trace file");
        QVERIFY(!service().readTraceFile(QString()));
        QTest::ignoreMessage(QtWarningMsg, "SSSATraces >> given path is emtpy thus cannot save trace file");
        QVERIFY(!service().saveTraceFile(QString(), ESSARangeNo::FIRST));
        QTest::ignoreMessage(QtWarningMsg, "SSSATraces >> given path is emtpy thus cannot save trace file");
        QVERIFY(!service().saveTraceHolderFile(QString()));
        // A null memory trace is refused, with no warning expected.
        QVERIFY(!service().saveMemoryTraceToFile(nullptr, file(QStringLiteral("x.s1p")), ESSARangeNo::FIRST));
        QVERIFY(store()->isEmpty());
    }

    void holderSettingsLiveInTheService()
    {
        // refreshTraceHolder flips the flag on each call, so two calls bring it back.
        const bool flag = service().getTraceHolderRefreshFlag();
        service().refreshTraceHolder();
        QCOMPARE(service().getTraceHolderRefreshFlag(), !flag);
        service().refreshTraceHolder();
        QCOMPARE(service().getTraceHolderRefreshFlag(), flag);
        // AVERAGE_10 reads back as mode 4; OFF is then set again so later tests start from it.
        service().setTraceHolderMode(SSSATraces::AVERAGE_10);
        QCOMPARE(service().getTraceHolderMode(), quint8(4));
        service().setTraceHolderMode(SSSATraces::OFF);

        // No holder yet: nothing to remove.
        QSignalSpy removed(store(), &SSATracesStore::signalRemovedTraceHolder);
        // With no holder in the store, removeTraceHolder emits nothing.
        service().removeTraceHolder();
        QCOMPARE(removed.count(), 0);
        QVERIFY(!service().getTraceHolder());
    }

    // A file trace is read under its file's name; the full store refuses a seventh.
    void readTraceFileIntoTheStore()
    {
        // A two-dot name with its own suffix still gives the name "run".
        const QString path = file(QStringLiteral("run.1.s21p"));
        QVERIFY(writeFile(path, TRACE_TEXT));
        // Six reads of the same file fill the store, each as a separate trace.
        for (int i = 0; i < 6; ++i)
            QVERIFY(service().readTraceFile(path));
        QCOMPARE(store()->getTrace(5)->getName(), QStringLiteral("run"));
        QTest::ignoreMessage(QtWarningMsg, "SSATracesStore >> traces list is full");
        // The seventh read is refused with the store's warning, and the count stays at six.
        QVERIFY(!service().readTraceFile(path));
        QCOMPARE(store()->getTracesCount(), 6);
    }

    void refusesFilesWithoutTheirPoints_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason"); // the reader's warning after "SSATracesFormatStratS11Text >> "
        // head is TRACE_TEXT up to its first data line, the first "24000000" followed by a tab.
        const QByteArray head = TRACE_TEXT.left(TRACE_TEXT.indexOf("24000000\t"));
        const QByteArray head5 = QByteArray(head).replace("!Points:          2", "!Points:          5");
        QTest::newRow("5 points declared, 2 lines") << head5 + "24000000\t-87.5\t\n25000000\t-86.0\t\n"
                                                    << QStringLiteral("trace file holds 2 of its 5 points");
        // The line of words is not counted, so only 1 of the 2 declared points is found.
        QTest::newRow("words in place of a point") << head + "24000000\t-87.5\t\nfoo bar\n"
                                                   << QStringLiteral("trace file holds 1 of its 2 points");
        QTest::newRow("level nan") << head + "24000000\t-87.5\t\n25000000\tnan\t\n"
                                   << QStringLiteral("trace file point 1 is not a finite number");
        // -1e39 lies beyond float range and is reported as not finite.
        QTest::newRow("level beyond a float") << head + "24000000\t-1e39\t\n25000000\t1\t\n"
                                              << QStringLiteral("trace file point 0 is not a finite number");
        // 1e30 Hz is above 2^64 Hz, about 1.8e19; the negative row's -24 MHz is below 0.
        QTest::newRow("frequency 1e30 Hz") << head + "24000000\t-87.5\t\n1e30\t-86.0\t\n"
                                           << QStringLiteral("trace file point 1 has a frequency outside 0 .. 2^64 Hz");
        QTest::newRow("negative frequency") << head + "-24000000\t-87.5\t\n25000000\t-86.0\t\n"
                                            << QStringLiteral("trace file point 0 has a frequency outside 0 .. 2^64 Hz");
        QTest::newRow("no point declared") << QByteArray(head).replace("!Points:          2", "!Points:          0")
                                           << QStringLiteral("trace file holds no point");
        // An empty file and the generated bytes give the same warning as a declared count of 0.
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("trace file holds no point");
        QByteArray noise;
        // The row needs only bytes that hold no readable point.
        for (int i = 0; i < 64; ++i)
            noise.append(char((i * 73 + 41) % 256));
        QTest::newRow("64 bytes of noise") << noise << QStringLiteral("trace file holds no point");
    }
    // A file that does not hold every point it declares, as finite numbers within 0 .. 2^64 Hz, is
    // refused with a box naming it; the store keeps what it held.
    void refusesFilesWithoutTheirPoints()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        TolvexTest::RecordingBoxPresenter boxes;
        // A trace already in the store shows that a refused file leaves it there.
        QVERIFY(store()->addTrace(memoryTrace(1000)));
        QSignalSpy loaded(store(), &SSATracesStore::signalLoadedTrace);
        const QString path = file(QStringLiteral("bad.s1p"));
        QVERIFY(writeFile(path, content));
        // Two warnings come in order: the reader's reason, then one naming the path. The box is a
        // warning whose text holds the path.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SSATracesFormatStratS11Text >> " + reason));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot load trace data from file: ")
                                                               + QRegularExpression::escape(path)));
        QVERIFY(!service().readTraceFile(path));
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.last().kind, ZCore::EMessageBoxKind::WARNING);
        QVERIFY2(boxes.last().text.contains(path), qPrintable(boxes.last().text));
        // The entry already there survives, and no load signal is emitted.
        QCOMPARE(store()->getTracesCount(), 1);
        QCOMPARE(loaded.count(), 0);
    }

    // Memory traces are not listed; file traces are, by position.
    void savedSettingsListFileTraces()
    {
        const QString a = file(QStringLiteral("a.s1p"));
        const QString b = file(QStringLiteral("b.s1p"));
        QVERIFY(writeFile(a, TRACE_TEXT));
        QVERIFY(writeFile(b, TRACE_TEXT));
        // The memory trace sits between the file traces at index 1, yet the saved list holds a
        // then b with no gap, so list positions are not store indexes.
        QVERIFY(service().readTraceFile(a));
        QVERIFY(store()->addTrace(memoryTrace(1000)));
        QVERIFY(service().readTraceFile(b));
        MSettings::instance().requestImmediateSave();
        QCOMPARE(loadedList(), QStringList({a, b}));

        // A later save with no file traces writes an empty list over the earlier one.
        store()->clearTraces();
        store()->addTrace(memoryTrace(1000));
        MSettings::instance().requestImmediateSave();
        QVERIFY(loadedList().isEmpty());
    }

    void restoreSkipsAMissingFile()
    {
        const QString one = file(QStringLiteral("one.s1p"));
        const QString two = file(QStringLiteral("two.s1p"));
        const QString three = file(QStringLiteral("three.s1p"));
        QVERIFY(writeFile(one, TRACE_TEXT));
        QVERIFY(writeFile(three, TRACE_TEXT));
        // The restore clears the store before loading, which drops this memory trace.
        store()->addTrace(memoryTrace(1000));
        // two.s1p is never written, so the middle entry of the list is missing.
        writeLoadedList({one, two, three});

        QStringList order;
        // The lambdas capture order by reference, so these connections are cut right after the
        // restore, before order goes out of scope.
        connect(&service(), &SSSATraces::signalRestoringSettings, this, [&] { order << QStringLiteral("restoring"); });
        connect(store(), &SSATracesStore::signalClearingTraces, this, [&] { order << QStringLiteral("clearing"); });
        connect(store(), &SSATracesStore::signalLoadedTrace, this, [&](int i) { order << QStringLiteral("loaded %1").arg(i); });
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SSATracesFormatter >> tried to open missing trace file: " + two));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SSSATraces >> failed to load trace file at: " + two + ". Given index will be ignored: 1"));
        // The restore emits its own signal, clears the store, then loads one and three as indexes
        // 0 and 1. The missing file warns twice and is skipped.
        MSettings::instance().requestImmediateRestore();
        disconnect(&service(), nullptr, this, nullptr);
        disconnect(store(), nullptr, this, nullptr);

        QCOMPARE(order, QStringList({"restoring", "clearing", "loaded 0", "loaded 1"}));
        QCOMPARE(store()->getTrace(0)->getName(), QStringLiteral("one"));
        QCOMPARE(store()->getTrace(1)->getName(), QStringLiteral("three"));
        // The ignored index is the entry's position in the settings list, 1, not a store index.
        QCOMPARE(service().getIgnoredTraceIndexes(), QVector<qint16>({1}));

        // Restoring an empty list empties the ignored indexes again.
        writeLoadedList({});
        MSettings::instance().requestImmediateRestore();
        QVERIFY(service().getIgnoredTraceIndexes().isEmpty());
    }

    void holderColourSettings_data()
    {
        QTest::addColumn<QString>("yaml"); // the holder keys of the "Traces" group, "" for none
        QTest::addColumn<int>("palette");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("color");
        // With no keys the palette is 0, the flag is off and the colour stays the one set before
        // the restore.
        QTest::newRow("none") << QString() << 0 << false << QStringLiteral("#0abab5");
        QTest::newRow("enabled without colour") << QStringLiteral("palette:4 enabled:true") << 4 << true << QStringLiteral("#0abab5");
        QTest::newRow("enabled, colour") << QStringLiteral("palette:4 enabled:true color:#FF8000") << 4 << true << QStringLiteral("#ff8000");
        // An unreadable colour turns the flag off as well, and the colour stays.
        QTest::newRow("not a colour") << QStringLiteral("palette:2 enabled:true color:not-a-colour") << 2 << false << QStringLiteral("#0abab5");
        // 259 reads back as 3 (259 − 256). With the flag off the colour key is not taken.
        QTest::newRow("disabled, colour ignored") << QStringLiteral("palette:259 enabled:false color:#123456") << 3 << false << QStringLiteral("#0abab5");
        // A palette of x reads as 0 and a flag of maybe as false.
        QTest::newRow("flag no boolean") << QStringLiteral("palette:x enabled:maybe") << 0 << false << QStringLiteral("#0abab5");
    }
    // The holder colour keys restored, then saved back: the colour key only with the flag.
    void holderColourSettings()
    {
        QFETCH(QString, yaml);
        QFETCH(int, palette);
        QFETCH(bool, enabled);
        QFETCH(QString, color);

        // Set before each restore so rows without a valid colour key show this colour unchanged.
        service().setTraceHolderCustomColor(QColor(0x0A, 0xBA, 0xB5));
        ZSettings& settings = profile();
        settings.beginGroup(QStringLiteral("Traces"));
        // The previous row's keys are removed so each row restores only its own.
        for (const char* key : {"trace_holder_palette", "trace_holder_palette_custom_enabled", "trace_holder_palette_custom_color"})
            settings.remove(QString::fromLatin1(key));
        for (const QString& entry : yaml.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The key is the text before the first colon and the value is everything after it.
            // palette maps to trace_holder_palette, and the other keys get the
            // trace_holder_palette_custom_ prefix.
            const QString key = entry.section(QLatin1Char(':'), 0, 0);
            const QString value = entry.section(QLatin1Char(':'), 1);
            const QString full = key == QStringLiteral("palette") ? QStringLiteral("trace_holder_palette")
                                                                   : QStringLiteral("trace_holder_palette_custom_") + key;
            settings.setValue(full, value);
        }
        settings.endGroup();

        MSettings::instance().requestImmediateRestore();
        QCOMPARE(int(service().getTraceHolderPalette()), palette);
        QCOMPARE(service().isTraceHolderCustomColorEnabled(), enabled);
        // QColor::name() gives lower-case #rrggbb, so #FF8000 compares as #ff8000.
        QCOMPARE(service().getTraceHolderCustomColor().name(), color);

        // A different colour before the save shows whether the colour key is written at all.
        service().setTraceHolderCustomColor(QColor(0x12, 0x34, 0x56));
        MSettings::instance().requestImmediateSave();
        settings.beginGroup(QStringLiteral("Traces"));
        // Defaults opposite to the expected values make a missing key fail the comparison.
        QCOMPARE(settings.value(QStringLiteral("trace_holder_palette")).as<int>(-1), palette);
        QCOMPARE(settings.value(QStringLiteral("trace_holder_palette_custom_enabled")).as<bool>(!enabled), enabled);
        QCOMPARE(settings.contains(QStringLiteral("trace_holder_palette_custom_color")), enabled);
        if (enabled)
            QCOMPARE(settings.value(QStringLiteral("trace_holder_palette_custom_color")).as<QString>(QString()), QStringLiteral("#123456"));
        settings.endGroup();
        // The flag and palette go back to their defaults for the tests after this one.
        service().setTraceHolderCustomColorEnabled(false);
        service().setTraceHolderPalette(0);
    }

    // A memory trace keeps the bandwidth it was made with; once written it is named after the file,
    // signals it and is listed by the next save.
    void memoryTraceToFile()
    {
        // The header gets this bandwidth, 30000, in place of TRACE_TEXT's 1000, whatever range
        // FIRST holds.
        SSATraceData* trace = memoryTrace(30000);
        store()->addTrace(trace);
        QSignalSpy saved(trace, &SSATraceData::signalSavedMemoryFile);
        const QString path = file(QStringLiteral("kept.s2p"));
        // A successful save renames the trace after the file ("kept" from kept.s2p), marks it
        // loaded from a file and emits signalSavedMemoryFile once.
        QVERIFY(service().saveMemoryTraceToFile(trace, path, ESSARangeNo::FIRST));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(trace->getName(), QStringLiteral("kept"));
        QVERIFY(trace->isLoadedFromFile());
        QCOMPARE(fileContent(path), QByteArray(TRACE_TEXT).replace("!Bandwidth (Hz):  1000\n", "!Bandwidth (Hz):  30000\n"));
        MSettings::instance().requestImmediateSave();
        // Now marked loaded from a file, the trace is listed by the save.
        QCOMPARE(loadedList(), QStringList({path}));

        // A refused save changes nothing of the trace.
        SSATraceData* unsaved = memoryTrace(0);
        store()->addTrace(unsaved);
        const QString name = unsaved->getName();
        QSignalSpy unsaved_spy(unsaved, &SSATraceData::signalSavedMemoryFile);
        QTest::ignoreMessage(QtWarningMsg, "SSATracesFormatter >> failed to get BW values");
        QVERIFY(!service().saveMemoryTraceToFile(unsaved, file(QStringLiteral("no.s1p")), ESSARangeNo::FIRST));
        QCOMPARE(unsaved->getName(), name);
        QCOMPARE(unsaved_spy.count(), 0);
        // The failed save creates no file.
        QVERIFY(!QFile::exists(file(QStringLiteral("no.s1p"))));
    }

    // The holder over the data scan's hold buffer: saved to a file as the buffer was at that moment,
    // in the store at most once, forgotten when it leaves the store.
    void traceHolderOverTheHoldBuffer()
    {
        setBandwidths();
        SSSADataScan* ds = dataScan();
        QVERIFY(ds);
        // Range FIRST is put at bandwidth index 1, which is 3000 Hz with this list, before the
        // holder file is written.
        ds->getScanRange(ESSARangeNo::FIRST)->setBWIndex(1);
        // Hold buffer points are given as frequency in MHz and level; the holder's start and stop
        // below are the first and last x times 1e6.
        ds->setTraceHolderData({QPointF(300.0, -71.5), QPointF(450.25, -62.75), QPointF(600.0, -66.0625)});

        const QString path = file(QStringLiteral("holder.s1p"));
        // Saving the holder file does not put a holder in the store; the byte count and hash pin
        // the exact text.
        QVERIFY(service().saveTraceHolderFile(path));
        const QByteArray bytes = fileContent(path);
        QCOMPARE(bytes.size(), 200);
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
                 QByteArray("1122a801c3d0e4523840e7954e55da63c401269c201d206b2af94ad8e4b5e994"));
        QVERIFY(store()->isEmpty());

        store()->addTrace(memoryTrace(1000));
        store()->addTrace(memoryTrace(1000));
        QSignalSpy loaded(store(), &SSATracesStore::signalLoadedTraceHolder);
        // With two traces present the holder becomes the third entry, at index 2, and LoadedHolder
        // carries the count after it, 3.
        service().createTraceHolder();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toInt(), 3);
        QPointer<SSATraceHolderData> holder = service().getTraceHolder();
        QVERIFY(holder);
        QCOMPARE(store()->getTrace(2), holder.data());
        QCOMPARE(holder->getStart().toHz(), 300e6);
        QCOMPARE(holder->getStop().toHz(), 600e6);
        QCOMPARE(holder->getPoints(), quint32(3));
        // The span stays 0 although start and stop differ.
        QCOMPARE(holder->getSpan().toHz(), 0.0);

        // A new curve is read at the next getData.
        ds->setTraceHolderData({QPointF(100.0, -1.0), QPointF(200.0, -2.0)});
        QCOMPARE(holder->getData().size(), 2);
        QCOMPARE(holder->getStop().toHz(), 200e6);
        QCOMPARE(holder->getSpan().toHz(), 0.0);

        // A second createTraceHolder while one is in the store adds nothing and emits nothing.
        service().createTraceHolder();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(store()->getTracesCount(), 3);

        QSignalSpy removed(store(), &SSATracesStore::signalRemovedTraceHolder);
        // Unlike the store's removeTraceHolder, the service's removal destroys the holder;
        // RemovedHolder carries index 2.
        service().removeTraceHolder();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), 2);
        QVERIFY(holder.isNull());
        QVERIFY(!service().getTraceHolder());
        QCOMPARE(store()->getTracesCount(), 2);

        // Cleared with the store's entries: the service forgets it.
        service().createTraceHolder();
        holder = service().getTraceHolder();
        QVERIFY(holder);
        // Clearing the store destroys the holder, and the service no longer returns it.
        store()->clearTraces();
        QVERIFY(holder.isNull());
        QVERIFY(!service().getTraceHolder());
        // With no holder left this call does nothing, so the test ends without one.
        service().removeTraceHolder();
    }

    // A memory trace keeps the bandwidth of the range it was taken from, whatever range FIRST's
    // bandwidth is when it is written.
    void memoryTraceKeepsItsRangesBandwidth()
    {
        setBandwidths();
        SSSADataScan* ds = dataScan();
        // With range SECOND at index 3 (30000 Hz), saveToMemory gives the new trace that bandwidth
        // and a name starting with mem_.
        ds->getScanRange(ESSARangeNo::SECOND)->setBWIndex(3);
        QVERIFY(service().saveToMemory(ESSARangeNo::SECOND));
        SSATraceData* trace = store()->getTrace(0);
        QVERIFY(trace);
        QVERIFY(trace->getName().startsWith(QStringLiteral("mem_")));
        QCOMPARE(trace->getBandwidth(), quint32(30000));

        // Range FIRST then moves to index 5 (300000 Hz), yet the memory trace's file still carries
        // 30000.
        ds->getScanRange(ESSARangeNo::FIRST)->setBWIndex(5);
        const QString path = file(QStringLiteral("second.s1p"));
        QVERIFY(service().saveMemoryTraceToFile(trace, path, ESSARangeNo::FIRST));
        QVERIFY(fileContent(path).contains("\n!Bandwidth (Hz):  30000\n"));

        // The range's current data straight to a file takes the range's bandwidth.
        const QString direct = file(QStringLiteral("first.s1p"));
        // saveTraceFile writes range FIRST's current bandwidth, 300000.
        QVERIFY(service().saveTraceFile(direct, ESSARangeNo::FIRST));
        QVERIFY(fileContent(direct).contains("\n!Bandwidth (Hz):  300000\n"));
    }

    // Leaving the class destroys the store and its traces without a signal.
    void unloadDropsTheStore()
    {
        QPointer<SSATraceData> trace = memoryTrace(1000);
        store()->addTrace(trace);
        QSignalSpy clearing(store(), &SSATracesStore::signalClearingTraces);
        // Loading the DEFAULT preset destroys the store and its trace, and the spy made on that
        // store records no clearing.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(trace.isNull());
        QVERIFY(!service().getTracesStore());
        QCOMPARE(clearing.count(), 0);
        // SSA is loaded again so a store exists for any test that follows.
        AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
        QVERIFY(service().getTracesStore());
    }
};

TOLVEX_TEST_MAIN(TestSSSATraces)
#include "tst_sssatraces.moc"
