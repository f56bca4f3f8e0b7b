// The SSA traces page's rows on the real main window with the real SSA services and four spectrum
// views: memory traces taken from a sweep of a simulated SSA instrument (type 104) on a
// pseudo-terminal, trace files written through the traces service, the row's save dialog driven as
// Qt's own (non-native) file dialog.

#include "core/common/objectpool.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/support/hangbound.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssapagewindow.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"
#include "tests/support/vrpagewindow.h"
#include "ui/components/SSA/ssatraceslistentry.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using TolvexTest::SimulatedInstrument;
using Ui::Components::SSA::SSATracesListEntry;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;
using ZData::SSA::TrM::SSATraceData;
using ZData::SSA::TrM::SSATracesStore;
namespace Window = TolvexTest::SSAPageWindow;

namespace {

const QString OPTIONS =
    QStringLiteral("SR=24000000,12000000000;PC=1020;BW=1,3,10,30,100,300,1000;RFI=0,-10,-20;RFO=-20,-14,0,5");
const QString FILTER_S11 = QStringLiteral("S11 text file (*.s1p)");

QString canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class TestSSATracesListEntry : public QObject
{
    Q_OBJECT

    MainWindow* _window = nullptr;
    std::unique_ptr<SimulatedInstrument> _instrument;
    std::unique_ptr<TolvexTest::RecordingBoxPresenter> _boxes;
    QTemporaryDir _dir;

    static SSSATraces& traces() { return SSSATraces::instance(); }
    static SSATracesStore* store() { return traces().getTracesStore(); }
    QString path(const QString& name) const { return QDir(_dir.path()).filePath(name); }

    // The sweep of the range taken into the store as a memory trace; its index.
    static int memoryTrace(ESSARangeNo range = ESSARangeNo::FIRST)
    {
        return traces().saveToMemory(range) ? store()->getTracesCount() - 1 : -1;
    }
    // A memory trace written to <tmp>/<name>.s1p, so bound to that file; its index.
    int fileTrace(const QString& name)
    {
        const int idx = memoryTrace();
        if (idx < 0 || !traces().saveMemoryTraceToFile(store()->getTrace(idx), path(name + ".s1p"), ESSARangeNo::FIRST))
            return -1;
        return idx;
    }

    static std::unique_ptr<SSATracesListEntry> makeRow()
    {
        auto row = std::make_unique<SSATracesListEntry>(0);
        row->create();
        if (row->getSaveDialog())
            row->getSaveDialog()->setOption(QFileDialog::DontUseNativeDialog, true);
        return row;
    }

    // Types name into the open dialog and accepts it.
    static bool typeAndAccept(QFileDialog* dialog, const QString& name)
    {
        if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, TolvexTest::HANG_MS))
            return false;
        auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name_edit)
            return false;
        name_edit->setText(name);
        QTest::keyClick(name_edit, Qt::Key_Return);
        return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, TolvexTest::HANG_MS);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _window = TolvexTest::VRPageWindow::create();
        QVERIFY(_window);
        _boxes.reset(new TolvexTest::RecordingBoxPresenter());
        TolvexTest::SSASweepSession::resetForTest(3000);
        QVERIFY(Window::startInstrument(_window, _instrument, OPTIONS));
        // Every range once, so that a memory trace holds a spectrum.
        QVERIFY(TolvexTest::SSASweepSession::sweepSlices(4));
        QVERIFY(store());
        QVERIFY(!SSSADataScan::instance().getCurrentPoints(ESSARangeNo::FIRST).isEmpty());
    }
    void cleanupTestCase()
    {
        TolvexTest::VRPageWindow::destroy(_window);
        _instrument.reset();
        _boxes.reset();
    }
    void init() { store()->clearTraces(); }

    // What a bound row shows: the trace's name, and the save button only for a memory trace.
    void boundRow_data()
    {
        QTest::addColumn<bool>("from_file");
        QTest::newRow("memory trace") << false;
        QTest::newRow("file trace") << true;
    }
    void boundRow()
    {
        QFETCH(bool, from_file);
        const int idx = from_file ? fileTrace(QStringLiteral("bound")) : memoryTrace();
        QVERIFY(idx >= 0);
        auto row = makeRow();
        QCOMPARE(row->tag(), QStringLiteral("SSATracesListEntry"));
        QCOMPARE(row->getIndex(), -1);
        QCOMPARE(row->getActionIconName(), QString()); // the remove icon, not a chart row's eye
        row->setTraceData(store()->getTrace(idx));
        row->setIndex(idx);
        QCOMPARE(row->getTraceData(), store()->getTrace(idx));
        if (from_file) {
            QCOMPARE(row->getNameLabel()->text(), QStringLiteral("bound"));
        } else {
            QVERIFY(row->getNameLabel()->text().startsWith(QStringLiteral("mem_")));
            QCOMPARE(row->getNameLabel()->text(), store()->getTrace(idx)->getName());
        }
        QCOMPARE(row->getSaveButton()->isHidden(), from_file);
    }

    // A memory trace saved through the row's dialog under a name without suffix: the file is written
    // in the SSA format (it reads back as a trace of the same points), the row is renamed without any
    // action of a page, and the next dialog opens in that folder with the file selected.
    void saveThroughTheDialog()
    {
        auto row = makeRow();
        ZCore::ZSettings settings;
        settings.setValue(QStringLiteral("trace_save_path"), _dir.path());
        row->restoreSettings(settings);
        const int idx = memoryTrace();
        QVERIFY(idx >= 0);
        SSATraceData* trace = store()->getTrace(idx);
        row->setTraceData(trace);
        row->setIndex(idx);
        row->show();

        QFileDialog* dialog = row->getSaveDialog();
        QCOMPARE(canonical(dialog->directory().absolutePath()), canonical(_dir.path()));
        QCOMPARE(dialog->nameFilters(), QStringList{FILTER_S11});
        QCOMPARE(dialog->selectedNameFilter(), FILTER_S11);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("s1p"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(!dialog->parent());

        // A rejected dialog only logs.
        QTest::mouseClick(row->getSaveButton(), Qt::LeftButton);
        QTRY_VERIFY(dialog->isVisible());
        QTest::ignoreMessage(QtDebugMsg, "SSATracesListEntry >> save dialog wasn't accepted");
        dialog->reject();
        QVERIFY(!QFileInfo::exists(path("x.s1p")));
        QVERIFY(!row->getSaveButton()->isHidden());
        QVERIFY(!trace->isLoadedFromFile());

        QTest::mouseClick(row->getSaveButton(), Qt::LeftButton);
        QVERIFY(typeAndAccept(dialog, QStringLiteral("x")));
        QTRY_VERIFY(QFileInfo::exists(path("x.s1p")));
        QVERIFY(trace->isLoadedFromFile());
        QCOMPARE(row->getNameLabel()->text(), QStringLiteral("x"));
        QVERIFY(row->getSaveButton()->isHidden());
        QCOMPARE(canonical(dialog->directory().absolutePath()), canonical(_dir.path()));
        QCOMPARE(dialog->selectedFiles().value(0), path("x.s1p"));

        QVERIFY(traces().readTraceFile(path("x.s1p")));
        SSATraceData* back = store()->getTrace(store()->getTracesCount() - 1);
        QCOMPARE(back->getPoints(), trace->getPoints());
        QCOMPARE(back->getBandwidth(), trace->getBandwidth());
    }

    // The bandwidth written is the trace's own, whatever range FIRST's bandwidth is by then.
    void savedFileKeepsTheTracesBandwidth()
    {
        auto* second = SSSADataScan::instance().getScanRange(ESSARangeNo::SECOND);
        auto* first = SSSADataScan::instance().getScanRange(ESSARangeNo::FIRST);
        const quint8 first_bw = first->getBWIndex();
        const quint8 second_bw = second->getBWIndex();
        second->setBWIndex(3);
        first->setBWIndex(0);
        const int idx = memoryTrace(ESSARangeNo::SECOND);
        QVERIFY(idx >= 0);
        const quint32 bandwidth = store()->getTrace(idx)->getBandwidth();
        QCOMPARE(bandwidth, quint32(30000));
        auto row = makeRow();
        row->setTraceData(store()->getTrace(idx));
        row->getSaveDialog()->setDirectory(_dir.path());
        row->show();
        QTest::mouseClick(row->getSaveButton(), Qt::LeftButton);
        QVERIFY(typeAndAccept(row->getSaveDialog(), QStringLiteral("bw")));
        QTRY_VERIFY(QFileInfo::exists(path("bw.s1p")));
        QVERIFY(traces().readTraceFile(path("bw.s1p")));
        QCOMPARE(store()->getTrace(store()->getTracesCount() - 1)->getBandwidth(), bandwidth);
        first->setBWIndex(first_bw);
        second->setBWIndex(second_bw);
    }

    // A save the service cannot write keeps the memory trace, its name and its button.
    void failedSaveKeepsTheTrace()
    {
        auto row = makeRow();
        const int idx = memoryTrace();
        QVERIFY(idx >= 0);
        const QString name = store()->getTrace(idx)->getName();
        row->setTraceData(store()->getTrace(idx));
        row->show();
        const int boxes = _boxes->count();
        QTest::mouseClick(row->getSaveButton(), Qt::LeftButton);
        QVERIFY(typeAndAccept(row->getSaveDialog(), QStringLiteral("/proc/tolvex-ssa-trace")));
        QTRY_VERIFY(_boxes->count() > boxes);
        QVERIFY(!store()->getTrace(idx)->isLoadedFromFile());
        QCOMPARE(row->getNameLabel()->text(), name);
        QVERIFY(!row->getSaveButton()->isHidden());
    }

    // The remove button removes the row's trace through the store; a free row does nothing; a row
    // given back shows nothing and binds the next trace alone.
    void removeAndRelease()
    {
        ObjectPool<SSATracesListEntry> pool(1);
        SSATracesListEntry* row = pool.acquire();
        row->create();
        QVERIFY(memoryTrace() == 0 && memoryTrace() == 1);

        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        QCOMPARE(store()->getTracesCount(), 2);

        row->setTraceData(store()->getTrace(1));
        row->setIndex(1);
        QSignalSpy removing(store(), &SSATracesStore::signalRemovingTrace);
        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.first().first().toInt(), 1);
        QCOMPARE(store()->getTracesCount(), 1);
        QVERIFY(!row->getTraceData());

        row->setTraceData(store()->getTrace(0));
        row->setIndex(0);
        pool.release(row);
        QCOMPARE(row->getIndex(), -1);
        QCOMPARE(row->getNameLabel()->text(), QString());
        QVERIFY(row->isHidden());
        QVERIFY(!row->getTraceData());
        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        QCOMPARE(store()->getTracesCount(), 1);

        // Handed out again: the new trace alone; a save of the old one no longer reaches the row.
        QVERIFY(memoryTrace() == 1);
        SSATracesListEntry* again = pool.acquire();
        QCOMPARE(again, row);
        again->setTraceData(store()->getTrace(1));
        QCOMPARE(again->getNameLabel()->text(), store()->getTrace(1)->getName());
        QVERIFY(traces().saveMemoryTraceToFile(store()->getTrace(0), path("old.s1p"), ESSARangeNo::FIRST));
        QCOMPARE(again->getNameLabel()->text(), store()->getTrace(1)->getName());
        QVERIFY(!again->getSaveButton()->isHidden());
    }

    // A language change retitles and refilters the row's dialog.
    void followsTheLanguage()
    {
        auto row = makeRow();
        QVERIFY(memoryTrace() == 0);
        row->setTraceData(store()->getTrace(0));
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QCOMPARE(row->getSaveDialog()->windowTitle(), QStringLiteral("Сохранить файл трассы"));
        QCOMPARE(row->getSaveDialog()->nameFilters(), QStringList{QStringLiteral("Текстовый файл S11 (*.s1p)")});
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(row->getSaveDialog()->windowTitle(), QStringLiteral("Save trace file"));
        QCOMPARE(row->getSaveDialog()->nameFilters(), QStringList{FILTER_S11});
    }
};

TOLVEX_TEST_MAIN(TestSSATracesListEntry)
#include "tst_ssatraceslistentry.moc"
