// The SSA mark toolbox on the real main window with the real SSA chart views, marks stores and
// services; the UL view shows range FIRST (100..200 MHz) swept by a simulated type-104 instrument. A
// pool of ten toolboxes is bound as the markers page binds them and a toolbox goes back to the pool
// when the store announces its marker's removal; the tests drive the toolboxes' own widgets.

#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "charts/SSA/zssamarkstate.h"
#include "core/common/objectpool.h"
#include "core/managers/mlocalization.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "tests/support/testmain.h"
#include "tests/ui/components/SSA/ssaswept.h"
#include "ui/components/SSA/ssamarktoolbox.h"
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

using Ui::Components::SSA::SSAMarkToolbox;
using ZChart::SSA::ESSAMarkModType;
using ZChart::SSA::ESSAMarkType;
using ZChart::SSA::ZSSAChartView;
using ZChart::SSA::ZSSAMark;
using ZChart::SSA::ZSSAMarksStore;
using TolvexTest::SSASwept;
using TolvexTest::VRPageWindow::itemTexts;

namespace {

QColor buttonColor(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

} // namespace

class TestSSAMarkToolbox : public QObject
{
    Q_OBJECT

    SSASwept _bench;
    std::unique_ptr<ObjectPool<SSAMarkToolbox>> _pool;
    std::unique_ptr<QWidget> _host;
    QMetaObject::Connection _release;

    ZSSAChartView* view() const { return _bench.view(0); }
    ZSSAMarksStore* marks() const { return view() ? view()->getMarksStore() : nullptr; }
    static double position(ZSSAMark* mark) { return mark->getMoveStrategy()->getFreqMHz(); }

    // A marker at x MHz with its own toolbox, shown in the host as the page shows it.
    SSAMarkToolbox* bindNewMark(double x)
    {
        const int before = marks()->getMarks().size();
        marks()->createMark(x);
        if (marks()->getMarks().size() != before + 1)
            return nullptr;
        SSAMarkToolbox* box = _pool->acquire();
        _host->layout()->addWidget(box);
        box->setChartView(view());
        box->setMark(marks()->getMarks().last());
        box->show();
        return box;
    }
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    static void openSettings(SSAMarkToolbox* box)
    {
        if (!box->isSettingsOpen())
            QTest::mouseClick(box->getConfigureButton(), Qt::LeftButton);
    }
    void typeInto(SSAMarkToolbox* box, const QString& text)
    {
        QApplication::setActiveWindow(_host.get());
        QLineEdit* field = box->getPositionField();
        field->setFocus();
        QVERIFY(QTest::qWaitFor([field] { return field->hasFocus(); }, TolvexTest::HANG_MS));
        field->selectAll();
        QTest::keyClicks(field, text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_bench.start());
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
        marks()->clearMarks();
        SSASwept::store()->clearTraces();
        _host.reset(new QWidget());
        _host->setLayout(new QVBoxLayout());
        _host->resize(420, 700);
        _host->show();
        _pool.reset(new ObjectPool<SSAMarkToolbox>(10));
        _release = connect(marks(), &ZSSAMarksStore::signalRemoving, this, [this](int idx) {
            for (SSAMarkToolbox* box : _pool->usedList())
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
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    }

    // A free toolbox is hidden, "MX", with no types and bounds 0..0; binding reads the marker, the
    // view's types and its scan range. The Coupled box of the vector classes is never shown.
    void buildAndBind()
    {
        SSAMarkToolbox* free_box = _pool->freeList().first();
        QVERIFY(free_box->isHidden());
        QCOMPARE(free_box->getMarkButton()->text(), QStringLiteral("MX"));
        QCOMPARE(free_box->getTypeChoice()->count(), 0);
        QCOMPARE(free_box->getPositionValidator()->top(), 0.0);

        SSAMarkToolbox* box = bindNewMark(150);
        QVERIFY(box && box->isVisible());
        QVERIFY(!box->isSettingsOpen());
        QCOMPARE(box->getMarkButton()->text(), QStringLiteral("M1"));
        QCOMPARE(box->getUnitLabel()->text(), QStringLiteral("MHz"));
        QCOMPARE(box->getPositionField()->text(), QString::number(position(box->getMark()), 'f', 2));
        QVERIFY(std::abs(position(box->getMark()) - 150.0) < 0.2);
        QCOMPARE(box->getPositionValidator()->bottom(), 100.0);
        QCOMPARE(box->getPositionValidator()->top(), 200.0);
        QCOMPARE(itemTexts(box->getSeriesChoice()), QStringList{QStringLiteral("main")});
        openSettings(box);
        QTRY_VERIFY(box->getRemoveButton()->isVisible());
        QVERIFY(box->getCoupledBox()->isHidden());
    }

    void typeTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("en") << "en" << QStringList{"Auto", "Min.", "Max."};
        QTest::newRow("ru") << "ru" << QStringList{"Авто", "Мин.", "Макс."};
    }
    void typeTexts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        SSAMarkToolbox* box = bindNewMark(150);
        QVERIFY(box);
        ZCore::MLocalization::instance().loadLanguageByCode(language);
        QCOMPARE(itemTexts(box->getTypeChoice()), texts);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(box->getTypeChoice()->itemData(i).toInt(), i);
    }

    // The types that place themselves disable the position field.
    void autoTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Min.") << int(ESSAMarkType::MIN_VALUE) << false;
        QTest::newRow("Max.") << int(ESSAMarkType::MAX_VALUE) << false;
        QTest::newRow("Auto after Max.") << int(ESSAMarkType::TRACE) << true;
    }
    void autoTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        SSAMarkToolbox* box = bindNewMark(150);
        QVERIFY(box);
        box->getTypeChoice()->setCurrentIndex(int(ESSAMarkType::MAX_VALUE));
        box->getTypeChoice()->setCurrentIndex(type);
        QCOMPARE(int(box->getMark()->getType()), type);
        QCOMPARE(box->getPositionField()->isEnabled(), enabled);
    }

    // A plain marker's position: any accepted separator, Return or leaving the field; text that is
    // no number moves nothing and the field shows the position again (not 0).
    void absolutePosition_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("target"); // < 0: unchanged
        QTest::newRow("170.5, Return") << "170.5" << int(Qt::Key_Return) << 170.5;
        QTest::newRow("120,25, Tab") << "120,25" << int(Qt::Key_Tab) << 120.25;
        QTest::newRow("130'5, Tab") << "130'5" << int(Qt::Key_Tab) << 130.5;
        QTest::newRow("abc, Tab") << "abc" << int(Qt::Key_Tab) << -1.0;
    }
    void absolutePosition()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(double, target);
        SSAMarkToolbox* box = bindNewMark(150);
        QVERIFY(box);
        const double before = position(box->getMark());
        typeInto(box, typed);
        QTest::keyClick(box->getPositionField(), Qt::Key(key));
        if (target < 0) {
            QCOMPARE(position(box->getMark()), before);
        } else {
            QVERIFY2(std::abs(position(box->getMark()) - target) < 0.2, qPrintable(QString::number(position(box->getMark()))));
        }
        QTRY_VERIFY(!box->getPositionField()->hasFocus() || key == Qt::Key_Return);
        box->getMarkButton()->setFocus();
        box->getMark()->notifyPosChanged();
        QCOMPARE(box->getPositionField()->text(), QString::number(position(box->getMark()), 'f', 2));
    }

    // Reference on M1: its Delta box goes off, every other Reference box off and Delta on. A delta
    // marker shows its signed offset, takes -9999..9999 and reads "1,5" on leaving the field.
    void referenceAndDelta()
    {
        SSAMarkToolbox* m1 = bindNewMark(120);
        SSAMarkToolbox* m2 = bindNewMark(150);
        SSAMarkToolbox* m3 = bindNewMark(180);
        QVERIFY(m1 && m2 && m3);
        for (SSAMarkToolbox* box : {m1, m2, m3})
            openSettings(box);
        QTRY_VERIFY(m1->getReferenceBox()->isVisible());
        clickBox(m1->getReferenceBox());
        QCOMPARE(m1->getMark()->getModType(), ESSAMarkModType::REFERENCE);
        QVERIFY(!m1->getDeltaBox()->isEnabled());
        for (SSAMarkToolbox* other : {m2, m3}) {
            QVERIFY(!other->getReferenceBox()->isEnabled());
            QVERIFY(other->getDeltaBox()->isEnabled());
        }

        clickBox(m2->getDeltaBox());
        QCOMPARE(m2->getMark()->getModType(), ESSAMarkModType::DELTA);
        QCOMPARE(m2->getPositionMode(), quint16(1));
        QCOMPARE(m2->getPositionValidator()->bottom(), -9999.0);
        QCOMPARE(m2->getPositionValidator()->top(), 9999.0);
        typeInto(m2, QStringLiteral("12.5"));
        QTest::keyClick(m2->getPositionField(), Qt::Key_Return);
        QCOMPARE(m2->getMark()->getMoveStrategy()->getDelta(), 12.5);
        m1->getMarkButton()->setFocus();
        m2->getMark()->notifyPosChanged();
        QCOMPARE(m2->getPositionField()->text(), QStringLiteral("+12.50"));

        typeInto(m2, QStringLiteral("1,5"));
        QTest::keyClick(m2->getPositionField(), Qt::Key_Tab);
        QCOMPARE(m2->getMark()->getMoveStrategy()->getDelta(), 1.5);
        QVERIFY(std::abs(position(m2->getMark()) - (position(m1->getMark()) + 1.5)) < 0.2);

        typeInto(m2, QStringLiteral("abc"));
        QTest::keyClick(m2->getPositionField(), Qt::Key_Tab);
        QCOMPARE(m2->getMark()->getMoveStrategy()->getDelta(), 1.5);
        QTRY_VERIFY(!m2->getPositionField()->hasFocus());
        QCOMPARE(m2->getPositionField()->text(), QStringLiteral("+1.50"));
    }

    // A picked default colour turns the custom colours on and copies the selected outline colour;
    // "Reset color" brings both standard colours back; a cancelled dialog changes nothing.
    void customColours()
    {
        SSAMarkToolbox* box = bindNewMark(150);
        QVERIFY(box);
        ZChart::SSA::ZSSAMarkState* state = box->getMark()->getState();
        const QColor standard_default = state->_default_outline_color;
        const QColor standard_selected = state->_selected_outline_color;
        openSettings(box);
        QTRY_VERIFY(box->getDefaultColorButton()->isVisible());

        QTimer::singleShot(0, this, [] {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QTest::mouseClick(box->getDefaultColorButton(), Qt::LeftButton);
        QVERIFY(!state->getUseCustomOutlineColors());
        QVERIFY(!state->getCustomDefaultOutlineColor().isValid());

        const QColor picked(10, 200, 30);
        QTimer::singleShot(0, this, [&picked] {
            if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                dialog->setCurrentColor(picked);
                dialog->accept();
            }
        });
        QTest::mouseClick(box->getDefaultColorButton(), Qt::LeftButton);
        QVERIFY(state->getUseCustomOutlineColors());
        QCOMPARE(state->getCustomDefaultOutlineColor(), picked);
        QCOMPARE(state->getCustomSelectedOutlineColor(), standard_selected);
        QCOMPARE(buttonColor(box->getDefaultColorButton()), picked);

        QTest::mouseClick(box->getResetColorsButton(), Qt::LeftButton);
        QVERIFY(!state->getUseCustomOutlineColors());
        QCOMPARE(buttonColor(box->getDefaultColorButton()), standard_default);
        QCOMPARE(buttonColor(box->getSelectedColorButton()), standard_selected);
    }

    // The configure button of a hidden toolbox leaves the details closed; a toolbox shown again
    // starts with them closed.
    void configure()
    {
        SSAMarkToolbox* box = bindNewMark(150);
        QVERIFY(box);
        box->hide();
        box->slotConfigurePressed();
        QVERIFY(!box->isSettingsOpen());
        QVERIFY(box->getSettingsGroup()->isHidden());
        box->show();
        QTest::mouseClick(box->getConfigureButton(), Qt::LeftButton);
        QVERIFY(box->getSettingsGroup()->isVisible());
        box->hide();
        box->show();
        QVERIFY(!box->isSettingsOpen());
        QVERIFY(box->getSettingsGroup()->isHidden());
    }

    // The series list mirrors the traces store: "main", the traces, the holder's "Holder" where the
    // store holds it. A second holder notice keeps one "Holder", at the end. The traces page's notice
    // of the holder's removal takes only "Holder" out. Choosing "Holder" names it on the view.
    void seriesListMirrorsTheStore()
    {
        SSAMarkToolbox* box = bindNewMark(150);
        QVERIFY(box);
        SSAMarkToolbox* free_box = _pool->freeList().first();
        QVERIFY(_bench.fileTrace(QStringLiteral("t0")));
        QVERIFY(_bench.fileTrace(QStringLiteral("t1")));
        SSASwept::traces().createTraceHolder();
        QVERIFY(_bench.fileTrace(QStringLiteral("t2")));
        const QStringList with_holder{"main", "t0", "t1", "Holder", "t2"};
        QCOMPARE(itemTexts(box->getSeriesChoice()), with_holder);
        // (A free toolbox names its entry 0 when it is shown.)
        QCOMPARE(itemTexts(free_box->getSeriesChoice()).mid(1), with_holder.mid(1));
        // A toolbox built while the store holds them lists them too.
        SSAMarkToolbox late(42);
        QCOMPARE(itemTexts(late.getSeriesChoice()).mid(1), with_holder.mid(1));

        box->slotLoadedTraceHolder(4);
        QCOMPARE(itemTexts(box->getSeriesChoice()), (QStringList{"main", "t0", "t1", "t2", "Holder"}));
        box->slotClearedTraces();
        for (int i = 0; i < SSASwept::store()->getTracesCount(); ++i)
            box->slotLoadedTrace(i);
        QCOMPARE(itemTexts(box->getSeriesChoice()), with_holder);

        box->getSeriesChoice()->setCurrentIndex(3);
        QCOMPARE(view()->getSelectedSeriesName(), QStringLiteral("Holder"));
        QCOMPARE(box->getMark()->getSeriesIdx(), quint16(3));
        box->getSeriesChoice()->setCurrentIndex(4);
        QCOMPARE(view()->getSelectedSeriesName(), QStringLiteral("t2"));
        QCOMPARE(box->getMark()->getSeriesIdx(), quint16(4));

        // The traces page: notice (list position), then the holder leaves the store.
        SSASwept::store()->notifyRemovingTraceHolder(3);
        SSASwept::traces().removeTraceHolder();
        const QStringList traces_only{"main", "t0", "t1", "t2"};
        QCOMPARE(itemTexts(box->getSeriesChoice()), traces_only);
        QCOMPARE(itemTexts(free_box->getSeriesChoice()).mid(1), traces_only.mid(1));

        SSASwept::store()->removeTrace(1);
        QCOMPARE(itemTexts(box->getSeriesChoice()), (QStringList{"main", "t0", "t2"}));
        SSASwept::store()->clearTraces();
        QCOMPARE(itemTexts(box->getSeriesChoice()), QStringList{"main"});
        QCOMPARE(box->getSeriesChoice()->currentIndex(), 0);
    }

    // Given back, a toolbox no longer follows its former marker or view.
    void releaseCutsTheBinding()
    {
        SSAMarkToolbox* box = bindNewMark(150);
        QVERIFY(box);
        ZSSAMark* mark = box->getMark();
        _pool->release(box);
        QVERIFY(box->isHidden());
        QVERIFY(!box->getMark());
        const QString text = box->getPositionField()->text();
        const QString label = box->getMarkButton()->text();
        mark->getMoveStrategy()->moveToFreq(180);
        mark->notifyPosChanged();
        Q_EMIT mark->signalUpdated(mark);
        Q_EMIT view()->signalConfigChangesApplied();
        QCOMPARE(box->getPositionField()->text(), text);
        QCOMPARE(box->getMarkButton()->text(), label);
        // Its buttons act on nothing.
        box->slotMarkRemovePressed();
        box->slotUiChangedSelectMarkSeries(0);
        QCOMPARE(marks()->getMarks().size(), 1);
    }
};

TOLVEX_TEST_MAIN(TestSSAMarkToolbox)
#include "tst_ssamarktoolbox.moc"
