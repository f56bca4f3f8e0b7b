// The VR mark toolbox on the real main window with the real VR chart views, marks stores and
// services, the data coming from a simulated VR instrument that swept the default profile (1000..3000
// MHz, 1000 points, a step of 2000/999 MHz). A pool of ten toolboxes is bound as the markers page
// binds them and released when the store announces a mark's removal; the tests drive the toolboxes'
// own widgets with QTest clicks and keys.

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/VR/zvrmarkstate.h"
#include "core/common/objectpool.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/VR/vrsweptwindow.h"
#include "ui/components/VR/vrmarktoolbox.h"
#include "ui/components/clampedlineedit.h"
#include "ui/components/zdoublevalidator.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using Ui::Components::VR::VRMarkToolbox;
using ZChart::VR::EVRChartType;
using ZChart::VR::EVRDTFDomain;
using ZChart::VR::EVRMarkModType;
using ZChart::VR::EVRMarkType;
using ZChart::VR::ZVRChartView;
using ZChart::VR::ZVRMark;
using ZChart::VR::ZVRMarksStore;
using ZData::VR::TrM::VRTracesStore;
using TolvexTest::VRSweptWindow;

namespace {

// First sweep point in MHz; point i of the sweep sits at START_MHZ + i * STEP_MHZ, so point 999
// lands on 3000.
constexpr double START_MHZ = 1000.0;
constexpr double STEP_MHZ = 2000.0 / 999.0;

// The frequency of the sweep point nearest to x MHz.
double nearestPoint(double x)
{
    // The index is rounded, then clamped to the 1000 points. For example, 1500 gives (1500 - 1000)
    // / 2.002002 = 249.75, which rounds to 250, so the result is 1000 + 250 * 2.002002 =
    // 1500.5005. An input of 9999 gives an index far past 999, so it is clamped and returns 3000.
    const double idx = qBound(0.0, std::round((x - START_MHZ) / STEP_MHZ), 999.0);
    return START_MHZ + idx * STEP_MHZ;
}

// Collects a combo's item texts in order, so a whole list can be compared in one QCOMPARE; an
// empty combo gives an empty list.
QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Reads the palette's Button role, which is where the toolboxes and rows are checked for the
// colour they paint.
QColor buttonColor(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

} // namespace

// Each test starts from a LOG_MAG chart with no marks and no stored traces, a fresh shown host and
// a fresh pool of ten toolboxes. The sweep from initTestCase is shared by all tests.
class TestVRMarkToolbox : public QObject
{
    Q_OBJECT

    VRSweptWindow _bench;
    // Bound toolboxes are put into the host's layout and so become its children. Cleanup resets
    // the pool before the host.
    std::unique_ptr<ObjectPool<VRMarkToolbox>> _pool;
    std::unique_ptr<QWidget> _host;
    // Kept so cleanup can disconnect the removal handler. Without that, each test's init would add
    // another handler on the same store, and it would reach a pool that has already been replaced.
    QMetaObject::Connection _release;

    ZVRChartView* view() const { return _bench.view(0); }
    // Null when there is no view, so initTestCase can check the store without dereferencing a
    // missing view.
    ZVRMarksStore* marks() const { return view() ? view()->getMarksStore() : nullptr; }
    static VRTracesStore* traces() { return VRSweptWindow::traces().getTracesStore(); }
    // The mark's value through its move strategy, in chart x units (MHz on LOG_MAG).
    static double position(ZVRMark* mark) { return mark->getMoveStrategy()->getValue(); }

    // A mark at x MHz with its own toolbox, shown in the host as the page shows it.
    VRMarkToolbox* bindNewMark(double x)
    {
        // The mark count is compared before and after, so a createMark that adds nothing yields
        // null instead of binding some older mark. The new mark is taken to be the store's last.
        const int before = marks()->getMarks().size();
        marks()->createMark(false, x);
        if (marks()->getMarks().size() != before + 1)
            return nullptr;
        // Null once all ten toolboxes of the pool are in use.
        VRMarkToolbox* box = _pool->acquire();
        if (!box)
            return nullptr;
        // Placed in the shown host so its widgets get real geometry for QTest mouse clicks.
        _host->layout()->addWidget(box);
        box->setChartView(view());
        box->setMark(marks()->getMarks().last());
        box->show();
        return box;
    }
    // On the box's indicator: a check box takes clicks only on its indicator and its text.
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    // The configure button toggles the settings, so clicking only when they are closed keeps
    // repeated calls from folding them again.
    static void openSettings(VRMarkToolbox* box)
    {
        if (!box->isSettingsOpen())
            QTest::mouseClick(box->getConfigureButton(), Qt::LeftButton);
    }
    void typeInto(VRMarkToolbox* box, const QString& text)
    {
        // Focus only sticks in the active window, and it arrives through window events, hence the
        // wait. A failed QVERIFY here returns from this helper only, and the calling test goes on.
        QApplication::setActiveWindow(_host.get());
        QLineEdit* field = box->getPositionField();
        field->setFocus();
        QVERIFY(QTest::qWaitFor([field] { return field->hasFocus(); }, TolvexTest::HANG_MS));
        // Selecting everything first makes the typed text replace the shown position. With empty
        // text the old position stays selected, which is what the Up row relies on.
        field->selectAll();
        QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // All later checks against the 1000..3000 MHz range and sweep points rely on this one
        // sweep.
        QVERIFY(_bench.start());
        QVERIFY(_bench.connectInstrument());
        QVERIFY(VRSweptWindow::sweepOnce());
        QVERIFY(view() && view()->isLoaded());
        QVERIFY(marks());
    }

    void cleanupTestCase()
    {
        _pool.reset();
        _host.reset();
        _bench.stop();
    }

    void init()
    {
        // Chart type and stores are reset because dtfChart switches to DTF and other tests add
        // marks and traces. Clearing the marks lets every test's first mark read "M1".
        view()->setChartType(EVRChartType::LOG_MAG);
        marks()->clearMarks();
        traces()->clearTraces();
        _host.reset(new QWidget());
        _host->setLayout(new QVBoxLayout());
        _host->resize(420, 700);
        _host->show();
        // Ten toolboxes, built unbound. The three-mark tests use three of them, and bindNewMark
        // returns null when none is free.
        _pool.reset(new ObjectPool<VRMarkToolbox>(10));
        // As the markers page: the toolbox of a mark being removed goes back to the pool.
        _release = connect(marks(), &ZVRMarksStore::signalRemoving, this, [this](int idx) {
            for (VRMarkToolbox* box : _pool->usedList())
                if (box->getMark() && box->getMark()->getIndex() == idx) {
                    _pool->release(box);
                    return;
                }
        });
    }

    void cleanup()
    {
        disconnect(_release);
        _pool.reset();
        _host.reset();
    }

    // A built toolbox is hidden, "MX", megahertz; binding reads the mark and the view's range.
    void buildAndBind()
    {
        // Checked before anything is bound, while the whole pool is free.
        VRMarkToolbox* free_box = _pool->freeList().first();
        QVERIFY(free_box->isHidden());
        QCOMPARE(free_box->getMarkButton()->text(), QStringLiteral("MX"));
        QCOMPARE(free_box->getUnitLabel()->text(), QStringLiteral("MHz"));

        VRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isSettingsOpen());
        QCOMPARE(box->getMarkButton()->text(), QStringLiteral("M1"));
        // 1500 snaps to 1500.5005, shown with two decimals as "1500.50".
        QCOMPARE(box->getPositionField()->text(), QString::number(nearestPoint(1500), 'f', 2));
        // The validator bounds come from the view's x range, the swept 1000..3000.
        QCOMPARE(box->getPositionValidator()->bottom(), 1000.0);
        QCOMPARE(box->getPositionValidator()->top(), 3000.0);
        QCOMPARE(itemTexts(box->getSeriesChoice()), QStringList{QStringLiteral("main")});
        QCOMPARE(box->getTypeChoice()->currentData().toInt(), int(box->getMark()->getType()));
    }

    // The position entry: Return clamps into the chart, a focus-out (Tab) brings the text as typed
    // with any accepted separator, Up adds 5; text that is no number moves nothing.
    void positionEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("field_after"); // empty: the mark's snapped position
        // The index clamps to 999, giving 3000 and "3000.00".
        QTest::newRow("9999, Return") << "9999" << int(Qt::Key_Return) << 3000.0 << "3000.00";
        // A comma is taken as the decimal point: 2000.3 is index 499.65, which rounds to 500, so
        // the mark goes to 2001.001 and the field shows "2001.00".
        QTest::newRow("2000,3, Tab") << "2000,3" << int(Qt::Key_Tab) << nearestPoint(2000.3) << "2001.00";
        // Both non-numbers leave the mark at its snapped 1500.5005.
        QTest::newRow("1e, Tab") << "1e" << int(Qt::Key_Tab) << nearestPoint(1500) << "";
        QTest::newRow("abc, Tab") << "abc" << int(Qt::Key_Tab) << nearestPoint(1500) << "";
        // Nothing typed, so Up acts on the current position: 1500.5005 + 5, then snapped to a
        // sweep point.
        QTest::newRow("Up") << "" << int(Qt::Key_Up) << nearestPoint(nearestPoint(1500) + 5) << "";
    }
    void positionEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(double, expected);
        QFETCH(QString, field_after);
        VRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        typeInto(box, typed);
        // Only "1e" is expected to log the warning. An expected message that never arrives fails
        // the row, so none is set for "abc".
        if (typed == QLatin1String("1e"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("entered position is no number")));
        QTest::keyClick(box->getPositionField(), Qt::Key(key));
        // Compared with a tolerance because the snapped positions are products of a
        // non-terminating step.
        QVERIFY(std::abs(position(box->getMark()) - expected) < 1e-6);
        // Focus leaves the field in both branches before the mark asks for a refresh, so the text
        // checked is the one the toolbox writes back.
        if (key == Qt::Key_Tab)
            QTRY_VERIFY(!box->getPositionField()->hasFocus());
        else
            box->getMarkButton()->setFocus();
        // Makes the toolbox reread the mark's position into the field.
        box->getMark()->notifyPosChanged();
        QCOMPARE(box->getPositionField()->text(),
                 field_after.isEmpty() ? QString::number(position(box->getMark()), 'f', 2) : field_after);
    }

    // The automatically placed types disable the entry.
    void autoTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");
        // Switching to MAX_VALUE is expected to disable the entry; TRACE must enable it again.
        QTest::newRow("MAX_VALUE") << int(EVRMarkType::MAX_VALUE) << false;
        QTest::newRow("TRACE") << int(EVRMarkType::TRACE) << true;
    }
    void autoTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        VRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        // MAX_VALUE is set first, so the TRACE row is a real change away from an automatic type.
        // Setting the same index again would change nothing.
        box->getTypeChoice()->setCurrentIndex(box->getTypeChoice()->findData(int(EVRMarkType::MAX_VALUE)));
        box->getTypeChoice()->setCurrentIndex(box->getTypeChoice()->findData(type));
        QCOMPARE(int(box->getMark()->getType()), type);
        QCOMPARE(box->getPositionField()->isEnabled(), enabled);
    }

    // Reference and delta through the toolboxes' own boxes.
    void referenceAndDelta_data()
    {
        QTest::addColumn<bool>("with_reference");
        QTest::newRow("delta of a reference") << true;
        QTest::newRow("delta without reference") << false;
    }
    void referenceAndDelta()
    {
        QFETCH(bool, with_reference);
        VRMarkToolbox* m1 = bindNewMark(1500);
        VRMarkToolbox* m2 = bindNewMark(1600);
        VRMarkToolbox* m3 = bindNewMark(1700);
        QVERIFY(m1 && m2 && m3);
        // The reference and delta boxes live in the settings, which must be open to be clicked.
        for (VRMarkToolbox* box : {m1, m2, m3})
            openSettings(box);
        if (with_reference) {
            // Once M1 is the reference, the other toolboxes lose their own reference box but keep
            // delta.
            clickBox(m1->getReferenceBox());
            QCOMPARE(m1->getMark()->getModType(), EVRMarkModType::REFERENCE);
            for (VRMarkToolbox* other : {m2, m3}) {
                QVERIFY(!other->getReferenceBox()->isEnabled());
                QVERIFY(other->getDeltaBox()->isEnabled());
            }
        }
        const double before = position(m2->getMark());
        clickBox(m2->getDeltaBox());
        QCOMPARE(m2->getMark()->getModType(), EVRMarkModType::DELTA);
        // In delta the position mode and the validator bounds change. The new bounds are checked
        // as given.
        QCOMPARE(m2->getPositionMode(), quint16(1));
        QCOMPARE(m2->getPositionValidator()->bottom(), -9999.0);
        QCOMPARE(m2->getPositionValidator()->top(), 9999.0);
        // With a reference, "10" is an offset: M2 moves to the snapped M1 position + 10, and the
        // field shows a leading '+'.
        typeInto(m2, QStringLiteral("10"));
        QTest::keyClick(m2->getPositionField(), Qt::Key_Return);
        if (with_reference) {
            QVERIFY(m2->getPositionField()->text().startsWith(QLatin1Char('+')));
            QVERIFY(std::abs(position(m2->getMark()) - nearestPoint(position(m1->getMark()) + 10)) < 1e-6);
            // The reference goes: the plain marks may become it again.
            clickBox(m2->getDeltaBox());
            clickBox(m1->getReferenceBox());
            QCOMPARE(m1->getMark()->getModType(), EVRMarkModType::NONE);
            for (VRMarkToolbox* box : {m1, m2, m3}) {
                QVERIFY(box->getReferenceBox()->isEnabled());
                QVERIFY(box->getDeltaBox()->isEnabled());
            }
        } else {
            // Without a reference the delta entry leaves the mark exactly where it was.
            QCOMPARE(position(m2->getMark()), before);
        }
    }

    // The DTF chart: its own type list and the unit of its domain.
    void dtfChart_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<QString>("unit");
        QTest::newRow("time") << int(EVRDTFDomain::TIME) << "ns";
        QTest::newRow("distance") << int(EVRDTFDomain::DISTANCE) << "m";
    }
    void dtfChart()
    {
        QFETCH(int, domain);
        QFETCH(QString, unit);
        VRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        // The domain is set before the switch to DTF, and the config change is announced so the
        // toolbox rereads its unit, type list and range.
        view()->getChartConfig()->getConfigDTF()->setDomain(EVRDTFDomain(domain));
        view()->setChartType(EVRChartType::DTF);
        view()->getChartConfig()->notifyConfigChanged(EVRChartType::DTF);
        QCOMPARE(box->getUnitLabel()->text(), unit);
        const QVector<EVRMarkType> allowed = ZChart::VR::ZVRChartConfig::getMarkTypes(EVRChartType::DTF);
        QCOMPARE(box->getTypeChoice()->count(), allowed.size());
        // Same types in the same order as the chart config allows for DTF.
        for (int i = 0; i < allowed.size(); ++i)
            QCOMPARE(box->getTypeChoice()->itemData(i).toInt(), int(allowed.at(i)));
        double min = 0.0;
        double max = 0.0;
        view()->getXRange(min, max);
        QCOMPARE(box->getPositionValidator()->bottom(), min);
        QCOMPARE(box->getPositionValidator()->top(), max);
        // Put back to TIME, because init resets the chart type but not the DTF domain.
        view()->getChartConfig()->getConfigDTF()->setDomain(EVRDTFDomain::TIME);
    }

    // A picked default colour turns the custom colours on beside the standard selected colour;
    // "Reset color" brings back the standard colours.
    void customColours()
    {
        VRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        ZChart::VR::ZVRMarkState* state = box->getMark()->getState();
        const QColor standard_default = state->_default_outline_color;
        const QColor standard_selected = state->_selected_outline_color;
        const QColor picked(10, 200, 30);
        // Answers the modal colour dialog the click opens: sets the colour and accepts. With no
        // modal dialog it does nothing. The lambda captures locals by reference, so it must run
        // while this test is still in scope.
        QTimer::singleShot(0, this, [&]() {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                dialog->setCurrentColor(picked);
                dialog->accept();
            }
        });
        openSettings(box);
        QTRY_VERIFY(box->getDefaultColorButton()->isVisible());
        QTest::mouseClick(box->getDefaultColorButton(), Qt::LeftButton);
        // Picking the default colour turns custom colours on, and the selected one starts as the
        // standard selected colour.
        QVERIFY(state->getUseCustomOutlineColors());
        QCOMPARE(state->getCustomDefaultOutlineColor(), picked);
        QCOMPARE(state->getCustomSelectedOutlineColor(), standard_selected);
        QCOMPARE(buttonColor(box->getDefaultColorButton()), picked);

        // Reset turns custom colours off, and both buttons show the standard colours again.
        QTest::mouseClick(box->getResetColorsButton(), Qt::LeftButton);
        QVERIFY(!state->getUseCustomOutlineColors());
        QCOMPARE(buttonColor(box->getDefaultColorButton()), standard_default);
        QCOMPARE(buttonColor(box->getSelectedColorButton()), standard_selected);
    }

    // Only the selected mark's toolbox wears the selected colour; the configure button toggles the
    // settings and a toolbox shown again starts folded.
    void selectAndConfigure()
    {
        VRMarkToolbox* a = bindNewMark(1500);
        VRMarkToolbox* b = bindNewMark(1600);
        VRMarkToolbox* c = bindNewMark(1700);
        QVERIFY(a && b && c);
        // Clicking a toolbox's mark button makes its mark the store's selected mark.
        QTest::mouseClick(b->getMarkButton(), Qt::LeftButton);
        QCOMPARE(marks()->getSelectedMark(), b->getMark());
        for (VRMarkToolbox* box : {a, b, c}) {
            const auto* state = box->getMark()->getState();
            QCOMPARE(buttonColor(box->getMarkButton()),
                     box == b ? state->_selected_outline_color : state->_default_outline_color);
        }

        // Open, closed, open again; then hiding and showing the toolbox must leave the settings
        // folded.
        QTest::mouseClick(a->getConfigureButton(), Qt::LeftButton);
        QVERIFY(a->isSettingsOpen());
        QVERIFY(a->getSettingsGroup()->isVisible());
        QTest::mouseClick(a->getConfigureButton(), Qt::LeftButton);
        QVERIFY(a->getSettingsGroup()->isHidden());
        QTest::mouseClick(a->getConfigureButton(), Qt::LeftButton);
        a->hide();
        a->show();
        QVERIFY(!a->isSettingsOpen());
        QVERIFY(a->getSettingsGroup()->isHidden());
    }

    // Removing M2 of three releases its toolbox; the former M3 reads "M2".
    void removal()
    {
        VRMarkToolbox* a = bindNewMark(1500);
        VRMarkToolbox* b = bindNewMark(1600);
        VRMarkToolbox* c = bindNewMark(1700);
        QVERIFY(a && b && c);
        openSettings(b);
        QTRY_VERIFY(b->getRemoveButton()->isVisible());
        // The store's removal signal reaches the handler from init, which puts b back into the
        // pool. A released toolbox is hidden and holds no mark.
        QTest::mouseClick(b->getRemoveButton(), Qt::LeftButton);
        QCOMPARE(marks()->getMarks().size(), 2);
        QVERIFY(_pool->freeList().contains(b));
        QVERIFY(b->isHidden());
        QVERIFY(!b->getMark());
        // The remaining marks are renumbered, so the former M3 now reads "M2".
        QCOMPARE(a->getMarkButton()->text(), QStringLiteral("M1"));
        QCOMPARE(c->getMarkButton()->text(), QStringLiteral("M2"));
    }

    // Every toolbox lists "main" and the stored traces, and follows their removal and clearing.
    void seriesList()
    {
        VRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        VRMarkToolbox* free_box = _pool->freeList().first();
        // Each save adds one memory trace, so the list grows to "main" plus three.
        for (int i = 0; i < 3; ++i)
            QVERIFY(VRSweptWindow::traces().saveToMemory());
        QStringList expected{QStringLiteral("main")};
        for (int i = 0; i < 3; ++i)
            expected << traces()->getTrace(i)->getName();
        QCOMPARE(itemTexts(box->getSeriesChoice()), expected);
        // Free toolboxes follow the trace list too: "main" plus three gives 4.
        QCOMPARE(free_box->getSeriesChoice()->count(), 4);
        traces()->removeTrace(1);
        // The removed trace's name sits at item 2, one past "main".
        expected.removeAt(2);
        QCOMPARE(itemTexts(box->getSeriesChoice()), expected);
        traces()->clearTraces();
        QCOMPARE(itemTexts(box->getSeriesChoice()), QStringList{QStringLiteral("main")});
        QCOMPARE(free_box->getSeriesChoice()->count(), 1);
    }
};

TOLVEX_TEST_MAIN(TestVRMarkToolbox)
#include "tst_vrmarktoolbox.moc"
