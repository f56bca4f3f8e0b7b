// The PR mark toolbox on the real main window with the real PR chart views, marks stores and services,
// the data coming from a simulated PR instrument that swept 1000..3000 MHz in 10 MHz steps. A pool
// of ten toolboxes is bound as the markers page binds them; the tests drive the toolboxes' own
// widgets with QTest clicks and keys.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstate.h"
#include "core/common/objectpool.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/prmemorytrace.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/PR/prsweptwindow.h"
#include "ui/components/PR/prmarktoolbox.h"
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

using Ui::Components::PR::PRMarkToolbox;
using ZChart::PR::EPRChartType;
using ZChart::PR::EPRMarkModType;
using ZChart::PR::EPRMarkType;
using ZChart::PR::ZPRChartView;
using ZChart::PR::ZPRMark;
using ZChart::PR::ZPRMarksStore;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;

namespace {

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QColor buttonColor(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

PRTraceData* memoryTrace()
{
    QVector<ZData::TScanPoint> s11;
    for (quint64 f : {quint64(1000000000), quint64(2000000000), quint64(3000000000)})
        s11.append(ZData::TScanPoint(f, {0.5f, -0.25f}));
    return TolvexTest::newMemoryTrace(ZCommon::TFrequency::fromHz(1e9), ZCommon::TFrequency::fromHz(3e9), s11);
}

} // namespace

class TestPRMarkToolbox : public QObject
{
    Q_OBJECT

    TolvexTest::PRSweptWindow _bench;
    std::unique_ptr<ObjectPool<PRMarkToolbox>> _pool;
    std::unique_ptr<QWidget> _host;

    ZPRChartView* view() const { return _bench.view(0); }
    ZPRMarksStore* marks() const { return view() ? view()->getMarksStore() : nullptr; }
    static PRTracesStore* traces() { return SPRTraces::instance().getTracesStore(); }

    // A mark at x MHz with its own toolbox, shown in the host as the page shows it.
    PRMarkToolbox* bindNewMark(double x)
    {
        const int before = marks()->getMarks().size();
        marks()->createMark(false, x);
        if (marks()->getMarks().size() != before + 1)
            return nullptr;
        return bind(marks()->getMarks().last());
    }
    PRMarkToolbox* bind(ZPRMark* mark)
    {
        PRMarkToolbox* box = _pool->acquire();
        if (!box)
            return nullptr;
        _host->layout()->addWidget(box);
        box->setChartView(view());
        box->setMark(mark);
        box->show();
        return box;
    }
    static double position(ZPRMark* mark) { return mark->getMoveStrategy()->getValue(); }
    // On the box's indicator: a check box takes clicks only on its indicator and its text.
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_bench.start());
        QVERIFY(_bench.connectInstrument());
        QVERIFY(_bench.sweepOnce(1000, 3000, 201));
        QVERIFY(view() && view()->isLoaded());
        QVERIFY(marks());
        QVERIFY(!QIcon(QStringLiteral(":/ui/configure")).isNull());
    }

    void cleanupTestCase()
    {
        _pool.reset();
        _host.reset();
        _bench.stop();
    }

    void init()
    {
        view()->setChartType(EPRChartType::LOG_MAG);
        marks()->clearMarks();
        traces()->clearTraces();
        _host.reset(new QWidget());
        _host->setLayout(new QVBoxLayout());
        _host->resize(420, 600);
        _host->show();
        _pool.reset(new ObjectPool<PRMarkToolbox>(10));
    }

    void cleanup()
    {
        _pool.reset();
        _host.reset();
    }

    // A freshly built toolbox is hidden with its settings closed, "MX" on the mark button and the
    // megahertz unit; binding reads the mark.
    void buildAndBind()
    {
        PRMarkToolbox* free_box = _pool->freeList().first();
        QVERIFY(free_box->isHidden());
        QCOMPARE(free_box->getMarkButton()->text(), QStringLiteral("MX"));
        QCOMPARE(free_box->getUnitLabel()->text(), QStringLiteral("MHz"));
        QCOMPARE(itemTexts(free_box->getSeriesChoice()), QStringList{QString()});

        PRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isSettingsOpen());
        QCOMPARE(box->getMarkButton()->text(), QStringLiteral("M1"));
        QCOMPARE(box->getPositionField()->text(), QStringLiteral("1500.00"));
        QCOMPARE(box->getPositionValidator()->bottom(), 1000.0);
        QCOMPARE(box->getPositionValidator()->top(), 3000.0);
        QCOMPARE(itemTexts(box->getSeriesChoice()), QStringList{QStringLiteral("main")});
        QCOMPARE(box->getRemoveButton()->text(), QStringLiteral("Remove"));
        QCOMPARE(box->getCoupledBox()->text(), QStringLiteral("Coupled"));
        QCOMPARE(box->getTypeChoice()->currentData().toInt(), int(box->getMark()->getType()));
        QVERIFY(box->getPositionField()->isEnabled());
    }

    // A language load rewrites the texts of a bound toolbox.
    void languageSwitch()
    {
        PRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("ru"));
        QCOMPARE(box->getRemoveButton()->text(), QStringLiteral("Удалить"));
        QCOMPARE(box->getResetColorsButton()->text(), QStringLiteral("Сбросить цвет"));
        QVERIFY(box->getSeriesChoice()->itemText(0) != QStringLiteral("main"));
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        QCOMPARE(box->getRemoveButton()->text(), QStringLiteral("Remove"));
        QCOMPARE(box->getSeriesChoice()->itemText(0), QStringLiteral("main"));
        QCOMPARE(box->getUnitLabel()->text(), QStringLiteral("MHz"));
    }

    // DELTA: the field holds the signed offset from the reference and its bounds are ±9999 whatever the
    // chart; the reference mark's own toolbox has Reference checked and Delta off.
    void deltaMarkShowsSignedOffset()
    {
        PRMarkToolbox* ref_box = bindNewMark(1500);
        PRMarkToolbox* delta_box = bindNewMark(1520);
        QVERIFY(ref_box && delta_box);
        ZPRMark* ref = ref_box->getMark();
        ZPRMark* delta = delta_box->getMark();
        marks()->setRefMark(ref, true);
        marks()->setMarkDelta(delta, true);

        QCOMPARE(delta_box->getPositionMode(), quint16(1));
        QCOMPARE(delta_box->getPositionField()->text(), QStringLiteral("+20.00"));
        QCOMPARE(delta_box->getPositionValidator()->bottom(), -9999.0);
        QCOMPARE(delta_box->getPositionValidator()->top(), 9999.0);
        QVERIFY(delta_box->getMarkButton()->text().startsWith(QLatin1Char('D')));
        QVERIFY(delta_box->getDeltaBox()->isChecked());
        QVERIFY(!delta_box->getReferenceBox()->isEnabled());

        QCOMPARE(ref_box->getMarkButton()->text(), QStringLiteral("R"));
        QVERIFY(ref_box->getReferenceBox()->isChecked());
        QVERIFY(ref_box->getReferenceBox()->isEnabled());
        QVERIFY(!ref_box->getDeltaBox()->isEnabled());

        // An offset typed and confirmed moves the delta mark relative to the reference.
        QLineEdit* field = delta_box->getPositionField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("-30"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(position(delta), 1470.0);
    }

    // On a DTF chart in the time domain the unit is "ns" and the bounds are the DTF window.
    void dtfTimeDomain()
    {
        PRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        view()->setChartType(EPRChartType::DTF);
        QCOMPARE(box->getUnitLabel()->text(), QStringLiteral("ns"));
        double min = 0.0;
        double max = 0.0;
        view()->getXRange(&min, &max);
        QVERIFY(max > min);
        QCOMPARE(box->getPositionValidator()->bottom(), min);
        QCOMPARE(box->getPositionValidator()->top(), max);
        // The type list is the DTF chart's.
        QVERIFY(box->getTypeChoice()->findData(int(EPRMarkType::DTF_POINT)) >= 0);
    }

    // A chart type that does not allow the mark's type lists its own types; the choice shows the first
    // once the mark has taken it.
    void chartTypeChangeRelistsTypes()
    {
        PRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        box->getTypeChoice()->setCurrentIndex(box->getTypeChoice()->findData(int(EPRMarkType::MAX_VALUE)));
        QCOMPARE(box->getMark()->getType(), EPRMarkType::MAX_VALUE);
        QVERIFY(!box->getPositionField()->isEnabled());

        view()->setChartType(EPRChartType::SMITH);
        const QVector<EPRMarkType> allowed = ZChart::PR::ZPRChartConfig::getMarkTypes(EPRChartType::SMITH);
        QCOMPARE(box->getTypeChoice()->count(), allowed.size());
        for (int i = 0; i < allowed.size(); ++i)
            QCOMPARE(box->getTypeChoice()->itemData(i).toInt(), int(allowed.at(i)));
        QCOMPARE(box->getMark()->getType(), allowed.first());
        QCOMPARE(box->getTypeChoice()->currentIndex(), 0);
        QVERIFY(box->getPositionField()->isEnabled());
    }

    // Position entry: Return clamps into the scan before the mark moves; a focus-out commit brings the
    // text as typed, with any accepted separator; text that is no number moves nothing and the field
    // shows the mark's position again.
    void enteringAPosition_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("by_return");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("field_after");
        QTest::newRow("beyond the scan, Return") << QStringLiteral("9000") << true << 3000.0 << QStringLiteral("3000.00");
        QTest::newRow("inside, Return") << QStringLiteral("2011") << true << 2010.0 << QStringLiteral("2011.00");
        QTest::newRow("comma, focus out") << QStringLiteral("2400,5") << false << 2400.0 << QStringLiteral("2400.00");
        QTest::newRow("apostrophe, focus out") << QStringLiteral("1799'9") << false << 1800.0 << QStringLiteral("1800.00");
        QTest::newRow("no number, focus out") << QStringLiteral("1e") << false << 1500.0 << QStringLiteral("1500.00");
    }
    void enteringAPosition()
    {
        QFETCH(QString, typed);
        QFETCH(bool, by_return);
        QFETCH(double, expected);
        QFETCH(QString, field_after);
        PRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        QApplication::setActiveWindow(_host.get());
        QLineEdit* field = box->getPositionField();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, typed);
        if (expected == 1500.0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("entered position is no number")));
        if (by_return)
            QTest::keyClick(field, Qt::Key_Return);
        else
            box->getMarkButton()->setFocus();
        QCOMPARE(position(box->getMark()), expected);
        QCOMPARE(field->text(), field_after);
    }

    // The auto-positioned types disable the field; picking a type in the choice changes the mark.
    void autoMarksDisableTheField_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("min") << int(EPRMarkType::MIN_VALUE) << false;
        QTest::newRow("max") << int(EPRMarkType::MAX_VALUE) << false;
        QTest::newRow("log mag") << int(EPRMarkType::LMAG) << true;
    }
    void autoMarksDisableTheField()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        PRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        const int row = box->getTypeChoice()->findData(type);
        QVERIFY2(row >= 0, "the log. mag. chart offers the type");
        box->getTypeChoice()->setCurrentIndex(row);
        QCOMPARE(int(box->getMark()->getType()), type);
        QCOMPARE(box->getPositionField()->isEnabled(), enabled);
    }

    // The series list is "main" plus one item per stored trace and follows the traces store in every
    // state of the toolbox, free ones included.
    void seriesListFollowsTheTraces()
    {
        PRMarkToolbox* box = bindNewMark(1500);
        PRMarkToolbox* free_box = _pool->freeList().first();
        QVERIFY(box);
        for (int i = 0; i < 3; ++i)
            QVERIFY(traces()->addTrace(memoryTrace()));
        QStringList expected{QStringLiteral("main")};
        for (int i = 0; i < 3; ++i)
            expected << traces()->getTrace(i)->getName();
        QCOMPARE(itemTexts(box->getSeriesChoice()), expected);
        QCOMPARE(free_box->getSeriesChoice()->count(), 4);
        // A toolbox built now lists the traces already stored.
        PRMarkToolbox late(42);
        QStringList late_expected = expected;
        late_expected[0] = QString(); // "main" comes with the first show
        QCOMPARE(itemTexts(late.getSeriesChoice()), late_expected);

        // The user puts the mark on the third trace; removing the second moves it down with its trace.
        box->getSeriesChoice()->setCurrentIndex(3);
        QCOMPARE(box->getMark()->getSeriesIdx(), quint16(3));
        traces()->removeTrace(1);
        expected.removeAt(2);
        QCOMPARE(itemTexts(box->getSeriesChoice()), expected);
        QCOMPARE(box->getMark()->getSeriesIdx(), quint16(2));
        QCOMPARE(box->getSeriesChoice()->currentIndex(), 2);

        traces()->clearTraces();
        QCOMPARE(itemTexts(box->getSeriesChoice()), QStringList{QStringLiteral("main")});
        QCOMPARE(box->getSeriesChoice()->currentIndex(), 0);
        QCOMPARE(free_box->getSeriesChoice()->count(), 1);
    }

    // Unchecking Delta on a delta mark with no reference in the store enables Reference; a reference
    // set elsewhere disables Reference and enables Delta on a plain mark.
    void modifierBoxes()
    {
        PRMarkToolbox* a = bindNewMark(1500);
        PRMarkToolbox* b = bindNewMark(1600);
        QVERIFY(a && b);
        marks()->setMarkDelta(b->getMark(), true);
        QVERIFY(b->getDeltaBox()->isChecked());
        QVERIFY(!b->getReferenceBox()->isEnabled());
        b->getConfigureButton()->click();
        QTRY_VERIFY(b->getDeltaBox()->isVisible());
        clickBox(b->getDeltaBox());
        QCOMPARE(b->getMark()->getModType(), EPRMarkModType::NONE);
        QVERIFY(b->getReferenceBox()->isEnabled());
        QVERIFY(!b->getDeltaBox()->isChecked());
        QCOMPARE(b->getPositionMode(), quint16(0));

        a->getConfigureButton()->click();
        QTRY_VERIFY(a->getReferenceBox()->isVisible());
        clickBox(a->getReferenceBox());
        QCOMPARE(a->getMark()->getModType(), EPRMarkModType::REFERENCE);
        QVERIFY(!b->getReferenceBox()->isEnabled());
        QVERIFY(b->getDeltaBox()->isEnabled());
        QVERIFY(a->getReferenceBox()->isEnabled());
        QVERIFY(!a->getDeltaBox()->isEnabled());

        // Coupled reaches the store.
        clickBox(b->getCoupledBox());
        QVERIFY(b->getMark()->isChained());
        clickBox(b->getCoupledBox());
        QVERIFY(!b->getMark()->isChained());

        // The reference goes: both plain marks may become it again.
        clickBox(a->getReferenceBox());
        QCOMPARE(a->getMark()->getModType(), EPRMarkModType::NONE);
        QVERIFY(b->getReferenceBox()->isEnabled());
        QVERIFY(a->getDeltaBox()->isEnabled());
    }

    // Picking a default colour turns the custom colours on, with the standard selected colour beside the
    // picked one; "Reset color" brings back the standard colours on both buttons and the mark.
    void customColours()
    {
        PRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        ZChart::PR::ZPRMarkState* state = box->getMark()->getState();
        const QColor standard_default = state->_default_outline_color;
        const QColor standard_selected = state->_selected_outline_color;
        QVERIFY(!state->getUseCustomOutlineColors());
        QCOMPARE(buttonColor(box->getDefaultColorButton()), standard_default);

        const QColor picked(10, 200, 30);
        QString title;
        QTimer::singleShot(0, this, [&]() {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->setCurrentColor(picked);
            dialog->accept();
        });
        box->getConfigureButton()->click();
        QTRY_VERIFY(box->getDefaultColorButton()->isVisible());
        QTest::mouseClick(box->getDefaultColorButton(), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Pick default color"));
        QVERIFY(state->getUseCustomOutlineColors());
        QCOMPARE(state->getCustomDefaultOutlineColor(), picked);
        QCOMPARE(state->getCustomSelectedOutlineColor(), standard_selected);
        QCOMPARE(buttonColor(box->getDefaultColorButton()), picked);
        QCOMPARE(buttonColor(box->getSelectedColorButton()), standard_selected);
        QCOMPARE(state->getOutlineColor(), box->getMark()->getState()->isSelected() ? standard_selected : picked);

        // A cancelled dialog changes nothing.
        QTimer::singleShot(0, this, []() {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QTest::mouseClick(box->getDefaultColorButton(), Qt::LeftButton);
        QCOMPARE(state->getCustomDefaultOutlineColor(), picked);

        QTest::mouseClick(box->getResetColorsButton(), Qt::LeftButton);
        QVERIFY(!state->getUseCustomOutlineColors());
        QCOMPARE(buttonColor(box->getDefaultColorButton()), standard_default);
        QCOMPARE(buttonColor(box->getSelectedColorButton()), standard_selected);
        QCOMPARE(state->getOutlineColor(), state->isSelected() ? standard_selected : standard_default);
        QCOMPARE(box->getResetColorsButton()->text(), QStringLiteral("Reset color"));
    }

    // The mark button selects its mark: the previously selected toolbox takes its default colour and
    // this one the selected colour.
    void markButtonSelects()
    {
        PRMarkToolbox* a = bindNewMark(1500);
        PRMarkToolbox* b = bindNewMark(1600);
        QVERIFY(a && b);
        QTest::mouseClick(a->getMarkButton(), Qt::LeftButton);
        QCOMPARE(marks()->getSelectedMark(), a->getMark());
        QVERIFY(a->isSelectedLook());
        QCOMPARE(buttonColor(a->getMarkButton()), a->getMark()->getState()->_selected_outline_color);

        QTest::mouseClick(b->getMarkButton(), Qt::LeftButton);
        QCOMPARE(marks()->getSelectedMark(), b->getMark());
        QVERIFY(!a->isSelectedLook());
        QVERIFY(b->isSelectedLook());
        QCOMPARE(buttonColor(a->getMarkButton()), a->getMark()->getState()->_default_outline_color);
        QCOMPARE(buttonColor(b->getMarkButton()), b->getMark()->getState()->_selected_outline_color);
    }

    // The configure button opens and closes the settings; hiding and showing always closes them.
    void configureOpensAndCloses()
    {
        PRMarkToolbox* box = bindNewMark(1500);
        QVERIFY(box);
        QTest::mouseClick(box->getConfigureButton(), Qt::LeftButton);
        QVERIFY(box->isSettingsOpen());
        QVERIFY(box->getSettingsGroup()->isVisible());
        // The layout that adopted the toolbox shows it once more, later: the settings stay open.
        QCoreApplication::processEvents();
        QVERIFY(box->isSettingsOpen());
        QTest::mouseClick(box->getConfigureButton(), Qt::LeftButton);
        QVERIFY(!box->isSettingsOpen());
        QVERIFY(box->getSettingsGroup()->isHidden());

        QTest::mouseClick(box->getConfigureButton(), Qt::LeftButton);
        QVERIFY(box->getSettingsGroup()->isVisible());
        box->hide();
        box->show();
        QVERIFY(!box->isSettingsOpen());
        QVERIFY(box->getSettingsGroup()->isHidden());

        // A hidden toolbox does not open.
        box->hide();
        box->slotConfigurePressed();
        QVERIFY(!box->isSettingsOpen());
    }

    // The store's announcement of the bound mark's removal hides that toolbox only; the remove button
    // removes the bound mark through the store.
    void removal()
    {
        PRMarkToolbox* a = bindNewMark(1500);
        PRMarkToolbox* b = bindNewMark(1600);
        PRMarkToolbox* c = bindNewMark(1700);
        QVERIFY(a && b && c);
        marks()->removeMark(a->getMark(), true);
        QVERIFY(a->isHidden());
        QVERIFY(b->isVisible());
        QVERIFY(c->isVisible());
        QCOMPARE(b->getMarkButton()->text(), QStringLiteral("M1"));

        b->getConfigureButton()->click();
        QTRY_VERIFY(b->getRemoveButton()->isVisible());
        QTest::mouseClick(b->getRemoveButton(), Qt::LeftButton);
        QCOMPARE(marks()->getMarks().size(), 1);
        QVERIFY(b->isHidden());
        QVERIFY(b->getMark() == nullptr);
        QCOMPARE(c->getMarkButton()->text(), QStringLiteral("M1"));
    }

    // A toolbox given back and handed out again follows only its new mark; a store destroyed with its
    // view leaves no dangling mark behind.
    void reuseAndUnload()
    {
        PRMarkToolbox* box = bindNewMark(1500);
        ZPRMark* first = box->getMark();
        marks()->createMark(false, 1600);
        ZPRMark* second = marks()->getMarks().last();
        _pool->release(box);
        QVERIFY(box->isHidden());
        QVERIFY(box->getMark() == nullptr);
        PRMarkToolbox* again = bind(second);
        QCOMPARE(again, _pool->usedList().last());
        QVERIFY(again->getMark() == second);

        const int row_before = again->getTypeChoice()->currentIndex();
        first->setType(EPRMarkType::MAX_VALUE);
        QCOMPARE(again->getTypeChoice()->currentIndex(), row_before);
        QVERIFY(again->getPositionField()->isEnabled());

        // The class goes: view, store and marks are destroyed under the bound toolbox.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        QVERIFY(again->getMark() == nullptr);
        again->slotEnteredNewMarkPos();
        again->slotMarkRemovePressed();
        _pool->releaseAll();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_PR);
        QVERIFY(view()->isLoaded());
        QVERIFY(TolvexTest::PRSweptWindow::pauseAndDrain());
    }
};

TOLVEX_TEST_MAIN(TestPRMarkToolbox)
#include "tst_prmarktoolbox.moc"
