// The VR trace rows (traces page and plots page) on the real main window with the real VR services
// and chart views: memory traces taken from a sweep of a simulated VR instrument, trace files
// written through the traces service, the save dialog driven as Qt's own (non-native) file dialog.

#include "charts/VR/vrtraceseriesstore.h"
#include "core/common/objectpool.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/VR/vrsweptwindow.h"
#include "ui/components/VR/vrcharttraceslistentry.h"
#include "ui/components/VR/vrtraceslistentry.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using ZChart::VR::VRTraceSeriesStore;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesStore;
using Ui::Components::VR::VRChartTracesListEntry;
using Ui::Components::VR::VRTracesListEntry;
using TolvexTest::VRSweptWindow;

namespace {

// The English filter text. It is checked on the dialog, and again after switching back from
// another language.
const QString FILTER_S11 = QStringLiteral("S11 text file (*.s1p)");

QColor buttonColor(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

} // namespace

class TestVRTracesListEntry : public QObject
{
    Q_OBJECT

    VRSweptWindow _bench;
    // Trace files are written here; the directory is removed with the test object.
    QTemporaryDir _dir;

    static VRTracesStore* store() { return VRSweptWindow::traces().getTracesStore(); }

    // The sweep taken into the store as a memory trace; its index.
    static int memoryTrace()
    {
        // A saved trace is the store's last, so its index is count - 1; -1 when the save fails.
        return VRSweptWindow::traces().saveToMemory() ? store()->getTracesCount() - 1 : -1;
    }
    // A memory trace written to <tmp>/<name>.s1p, so bound to that file; its index.
    int fileTrace(const QString& name)
    {
        const int idx = memoryTrace();
        // Once written, the trace is bound to the file and named after it, so boundRow expects the
        // name "bound".
        if (idx < 0 || !VRSweptWindow::traces().saveMemoryTraceToFile(store()->getTrace(idx), path(name + ".s1p")))
            return -1;
        return idx;
    }
    QString path(const QString& name) const { return QDir(_dir.path()).filePath(name); }

    template <typename Row>
    std::unique_ptr<Row> makeRow()
    {
        auto row = std::make_unique<Row>(0);
        // Builds the row's widgets. The traces row has a save dialog and the chart row has none,
        // as boundRow checks. Qt's own dialog is forced so its name field can be found and typed
        // into.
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
        // The file-name line edit of Qt's widget-based file dialog; it is not found when a native
        // dialog is used.
        auto* name_edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name_edit)
            return false;
        name_edit->setText(name);
        QTest::keyClick(name_edit, Qt::Key_Return);
        // False when the dialog does not close within the hang limit.
        return QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, TolvexTest::HANG_MS);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QVERIFY(_bench.start());
        QVERIFY(_bench.connectInstrument());
        QVERIFY(VRSweptWindow::sweepOnce());
        QVERIFY(_bench.view(0) && _bench.view(0)->isLoaded());
    }
    void cleanupTestCase() { _bench.stop(); }
    // An empty store lets each test's first memory trace get index 0.
    void init() { store()->clearTraces(); }

    // What a bound row shows: the name, and a save button only on a traces row for a memory trace.
    void boundRow_data()
    {
        QTest::addColumn<bool>("chart_row");
        QTest::addColumn<bool>("from_file");
        QTest::addColumn<bool>("save_shown");
        QTest::newRow("traces row, memory trace") << false << false << true;
        QTest::newRow("traces row, file trace") << false << true << false;
        QTest::newRow("chart row, memory trace") << true << false << false;
        QTest::newRow("chart row, file trace") << true << true << false;
    }
    void boundRow()
    {
        QFETCH(bool, chart_row);
        QFETCH(bool, from_file);
        QFETCH(bool, save_shown);
        const int idx = from_file ? fileTrace(QStringLiteral("bound")) : memoryTrace();
        QVERIFY(idx >= 0);
        std::unique_ptr<VRTracesListEntry> row;
        if (chart_row)
            row = makeRow<VRChartTracesListEntry>();
        else
            row = makeRow<VRTracesListEntry>();
        QCOMPARE(row->tag(), chart_row ? QStringLiteral("VRChartTracesListEntry") : QStringLiteral("VRTracesListEntry"));
        QCOMPARE(row->getSaveDialog() == nullptr, chart_row);
        row->setTraceData(store()->getTrace(idx));
        row->setIndex(idx);
        QCOMPARE(row->getNameLabel()->text(), from_file ? QStringLiteral("bound") : store()->getTrace(idx)->getName());
        // isHidden reads the row's own flag; the row is never shown, so isVisible would be false
        // in every case.
        QCOMPARE(!row->getSaveButton()->isHidden(), save_shown);
    }

    // A memory trace saved through the row's dialog under a name without suffix.
    void saveThroughTheDialog()
    {
        auto row = makeRow<VRTracesListEntry>();
        ZCore::ZSettings settings;
        settings.setValue(QStringLiteral("trace_save_path"), _dir.path());
        // The stored save path becomes the dialog's directory, checked at the end of the test.
        row->restoreSettings(settings);
        const int idx = memoryTrace();
        QVERIFY(idx >= 0);
        row->setTraceData(store()->getTrace(idx));
        row->setIndex(idx);
        row->show();

        QFileDialog* dialog = row->getSaveDialog();
        QCOMPARE(dialog->nameFilters(), QStringList{FILTER_S11});
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("s1p"));
        // Overwrite confirmation stays on.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QTest::mouseClick(row->getSaveButton(), Qt::LeftButton);
        // Typed without a suffix; the default suffix makes the file a.s1p.
        QVERIFY(typeAndAccept(dialog, QStringLiteral("a")));

        // Waited for, since the file is written after the dialog closes.
        QTRY_VERIFY(QFileInfo::exists(path("a.s1p")));
        QVERIFY(store()->getTrace(idx)->isLoadedFromFile());
        QCOMPARE(row->getNameLabel()->text(), QStringLiteral("a"));
        QVERIFY(row->getSaveButton()->isHidden());
        // Compared as canonical paths, because the temporary path may pass through symbolic links.
        QCOMPARE(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(), QFileInfo(_dir.path()).canonicalFilePath());
    }

    // A save the service cannot write (a folder where no file can be made) keeps the memory trace and
    // its button; a rejected dialog only logs.
    void failedSaveKeepsTheTrace()
    {
        auto row = makeRow<VRTracesListEntry>();
        const int idx = memoryTrace();
        QVERIFY(idx >= 0);
        row->setTraceData(store()->getTrace(idx));
        row->show();
        const int boxes = _bench.boxes->count();
        QTest::mouseClick(row->getSaveButton(), Qt::LeftButton);
        // A file cannot be created under /proc, so the service fails. That failure shows one more
        // message box, and the trace stays a memory trace.
        QVERIFY(typeAndAccept(row->getSaveDialog(), QStringLiteral("/proc/tolvex-trace")));
        QTRY_COMPARE(_bench.boxes->count(), boxes + 1);
        QVERIFY(!store()->getTrace(idx)->isLoadedFromFile());
        QVERIFY(!row->getSaveButton()->isHidden());

        // The rejection only logs this exact debug line.
        QTest::ignoreMessage(QtDebugMsg, "VRTracesListEntry >> save dialog wasn't accepted");
        row->slotProcessSaveFile(QDialog::Rejected);
    }

    void removeAndRelease()
    {
        ObjectPool<VRTracesListEntry> pool(2);
        VRTracesListEntry* row = pool.acquire();
        row->create();
        // && evaluates left to right, so the two traces get indexes 0 and 1 in that order.
        QVERIFY(memoryTrace() == 0 && memoryTrace() == 1);

        // A free row does nothing.
        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        QCOMPARE(store()->getTracesCount(), 2);

        row->setTraceData(store()->getTrace(1));
        row->setIndex(1);
        QSignalSpy removing(store(), &VRTracesStore::signalRemovingTrace);
        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        // One removal signal carries index 1, and the row then forgets its trace.
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.first().first().toInt(), 1);
        QCOMPARE(store()->getTracesCount(), 1);
        QVERIFY(!row->getTraceData());

        row->setTraceData(store()->getTrace(0));
        row->setIndex(0);
        // Release resets the row to index -1 and an empty name and hides it; a click afterwards
        // removes nothing.
        pool.release(row);
        QCOMPARE(row->getIndex(), -1);
        QCOMPARE(row->getNameLabel()->text(), QString());
        QVERIFY(row->isHidden());
        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        QCOMPARE(store()->getTracesCount(), 1);
    }

    void followsTheLanguage()
    {
        auto row = makeRow<VRTracesListEntry>();
        QVERIFY(memoryTrace() == 0);
        row->setTraceData(store()->getTrace(0));
        // Switching language renames the dialog and its filter. English is loaded again at the end
        // so later tests see the English texts.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QCOMPARE(row->getSaveDialog()->windowTitle(), QStringLiteral("Сохранить файл трассы"));
        QCOMPARE(row->getSaveDialog()->nameFilters(), QStringList{QStringLiteral("Текстовый файл S11 (*.s1p)")});
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(row->getSaveDialog()->windowTitle(), QStringLiteral("Save trace file"));
        QCOMPARE(row->getSaveDialog()->nameFilters(), QStringList{FILTER_S11});
    }

    // The plots page's row shows and hides its trace's series on the view, in the series' colour.
    void chartRowTogglesTheSeries()
    {
        ZChart::VR::ZVRChartView* view = _bench.view(0);
        QVERIFY(memoryTrace() == 0);
        // The single memory trace gives the view exactly one trace series store.
        QCOMPARE(view->getTraceSeriesStoresCount(), 1);
        VRTraceSeriesStore* series = view->getTraceSeriesStore(0);

        // Without a view the toggle does nothing.
        auto unbound = makeRow<VRChartTracesListEntry>();
        unbound->setTraceData(store()->getTrace(0));
        unbound->setSeriesStore(series);
        // The row has a trace and a series store but no view, so the series stays visible.
        QTest::mouseClick(unbound->getActionButton(), Qt::LeftButton);
        QVERIFY(series->isSeriesVisible());

        auto row = makeRow<VRChartTracesListEntry>();
        row->setIndex(0);
        row->setChartView(view);
        row->setTraceData(store()->getTrace(0));
        row->setSeriesStore(series);
        // The icon and the button colour follow the series' state and colour as soon as the row is
        // bound.
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/shown"));
        QCOMPARE(buttonColor(row->getActionButton()), series->getSeriesColor());

        QTest::mouseClick(row->getActionButton(), Qt::LeftButton);
        QVERIFY(!series->isSeriesVisible());
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/hidden"));
        QCOMPARE(store()->getTracesCount(), 1); // toggling never removes

        // Changes made on the series directly reach the row's icon and colour as well.
        series->setSeriesVisible(true);
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/shown"));
        series->setSeriesVisible(false);
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/hidden"));
        series->setSeriesVisible(true);
        series->setSeriesColor(QColor(Qt::red));
        QCOMPARE(buttonColor(row->getActionButton()), QColor(Qt::red));

        // Released: the store no longer reaches the row.
        row->resetItem();
        QVERIFY(!row->getSeriesStore());
        series->setSeriesVisible(false);
        QCOMPARE(row->getActionIconName(), QStringLiteral(":/ui/shown"));
        series->setSeriesVisible(true);
    }
};

TOLVEX_TEST_MAIN(TestVRTracesListEntry)
#include "tst_vrtraceslistentry.moc"
