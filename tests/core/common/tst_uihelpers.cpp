/*
 * Checks the Utility::UI helpers one at a time against real widgets: style sheet loading, time
 * stamps, palette and text colours, label text, screen centring and repositioning, button groups,
 * combo box items and windows that delete or hide themselves. Many helpers warn through messages
 * prefixed "Utility::UI >>". Each test declares the expected messages with QTest::ignoreMessage
 * before the call, and a declared message that never arrives fails the test. Most helpers are also
 * called with null arguments to show that they return quietly or with a warning. cleanup empties
 * the application style sheet after each test, so loadStyleSheet leaves nothing behind for later
 * tests.
 */
#include "core/common/modules/ui.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QStringListModel>

namespace UI = Utility::UI;

class TestUiHelpers : public QObject
{
    Q_OBJECT

private:
    // Every centring call emits this trace first, including calls that then reject a null widget,
    // so each call needs its own declaration.
    static void expectCentringTrace()
    {
        QTest::ignoreMessage(QtWarningMsg, "Utility::UI >> setWidgetAtScreenCenter..");
    }

private Q_SLOTS:
    void cleanup() { qApp->setStyleSheet(QString()); }

    void tag() { QCOMPARE(UI::tag(), QStringLiteral("Utility::UI")); }

    void loadStyleSheet()
    {
        // The non-ASCII comment makes the exact comparison below fail unless the file is decoded
        // as UTF-8.
        const QString text = QString::fromUtf8("QLabel { color: rgb(1, 2, 3); } /* größe */");
        const QString path = QDir(TolvexTest::testRoot()).filePath(QStringLiteral("style.qss"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();

        UI::loadStyleSheet(path);
        QCOMPARE(qApp->styleSheet(), text);

        const QString missing = QDir(TolvexTest::testRoot()).filePath(QStringLiteral("missing.qss"));
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("Utility::UI >> style from given path cannot be loaded: ") + missing));
        // A missing file only warns; the sheet applied before stays in force.
        UI::loadStyleSheet(missing);
        QCOMPARE(qApp->styleSheet(), text);
    }

    void stamps()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const QString date_time = UI::dateTimeStamp();
        const QString date = UI::dateStamp();
        const QString time = UI::timeStamp();
        const QDateTime after = QDateTime::currentDateTime();

        QVERIFY2(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}_\\d{2}\\.\\d{2}\\.\\d{2}$").match(date_time).hasMatch(),
                 qPrintable(date_time));
        QVERIFY(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$").match(date).hasMatch());
        QVERIFY(QRegularExpression("^\\d{2}\\.\\d{2}\\.\\d{2}$").match(time).hasMatch());

        // Local time, 24-hour clock: the stamp parses back to a moment between the two readings.
        const QDateTime parsed = QDateTime::fromString(date_time, QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
        QVERIFY(parsed.isValid());
        // Stamps carry no milliseconds, so the lower bound is the first reading cut to its whole
        // second; for example, 12:00:00.750 gives a bound of 12:00:00.000, which a stamp from that
        // second equals.
        QVERIFY(parsed >= before.addMSecs(-before.time().msec()));
        QVERIFY(parsed <= after);
        // Single-digit fields are zero padded: 9 h 5 min 7 s becomes 09.05.07.
        QCOMPARE(QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7)).toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss")),
                 QStringLiteral("2024-02-03_09.05.07"));
    }

    void paletteColours()
    {
        QPushButton button;
        // The solid Button brush must be set in all three colour groups, not just the active one.
        UI::setButtonColor(&button, Qt::red);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(button.palette().brush(group, QPalette::Button).color(), QColor(Qt::red));
            QCOMPARE(button.palette().brush(group, QPalette::Button).style(), Qt::SolidPattern);
        }

        UI::setPaletteColor(&button, QPalette::WindowText, Qt::green);
        // Only the named role changes: WindowText is green even when disabled, while the red
        // Button colour from above is kept.
        QCOMPARE(button.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::green));
        QCOMPARE(button.palette().color(QPalette::Active, QPalette::Button), QColor(Qt::red));

        QWidget target;
        // The brush is copied for every group, from the button's Button role into the target's
        // Window role.
        UI::copyPaletteBrush(&button, QPalette::Button, &target, QPalette::Window);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(target.palette().color(group, QPalette::Window), QColor(Qt::red));

        // Null widgets are ignored.
        UI::setButtonColor(nullptr, Qt::red);
        UI::setPaletteColor(nullptr, QPalette::Button, Qt::red);
        UI::copyPaletteBrush(nullptr, QPalette::Button, &target, QPalette::Base);
        UI::copyPaletteBrush(&button, QPalette::Button, nullptr, QPalette::Base);
        // Neither null call touched the target, whose Base colour still matches a freshly built
        // widget.
        QCOMPARE(target.palette().color(QPalette::Base), QWidget().palette().color(QPalette::Base));
    }

    void textColourStyles()
    {
        QLabel label;
        UI::prependTextColorStyle(&label, QColor(255, 0, 0));
        // Each prepend puts "color: rgb(r, g, b); " with its trailing space before the existing
        // sheet, so two calls leave two rules with the newest first.
        QCOMPARE(label.styleSheet(), QStringLiteral("color: rgb(255, 0, 0); "));
        UI::prependTextColorStyle(&label, QColor(0, 0, 255));
        QCOMPARE(label.styleSheet(), QStringLiteral("color: rgb(0, 0, 255); color: rgb(255, 0, 0); "));

        // The previous style sheet is kept as text, whatever it holds.
        label.setStyleSheet(QStringLiteral("font: %1"));
        // The old text, including "%1", is kept verbatim behind the new rule.
        UI::prependTextColorStyle(&label, QColor(1, 2, 3));
        QCOMPARE(label.styleSheet(), QStringLiteral("color: rgb(1, 2, 3); font: %1"));

        // setTextColorStyle replaces the whole sheet and adds no trailing separator.
        UI::setTextColorStyle(&label, QColor(10, 20, 30));
        QCOMPARE(label.styleSheet(), QStringLiteral("color: rgb(10, 20, 30)"));

        UI::setTextColorStyle(nullptr, Qt::red);
        UI::prependTextColorStyle(nullptr, Qt::red);
    }

    void labelTexts()
    {
        QLabel label(QStringLiteral("middle"));
        UI::prependLabelText(&label, QStringLiteral("<"));
        UI::appendLabelText(&label, QStringLiteral(">"));
        QCOMPARE(label.text(), QStringLiteral("<middle>"));

        // Unlike the other helpers, the label text functions report a null label as a Z_ASSERT
        // trace from ui.cpp, matched here with any line number.
        const QRegularExpression assertion(
            "^Z_ASSERT core/common/modules/ui\\.cpp @ \\d+\\nfailed expression: \\(label\\) != nullptr$");
        QTest::ignoreMessage(QtWarningMsg, assertion);
        UI::prependLabelText(nullptr, QStringLiteral("x"));
        // One declaration is used up by one message, so each null call needs its own.
        QTest::ignoreMessage(QtWarningMsg, assertion);
        UI::appendLabelText(nullptr, QStringLiteral("x"));
    }

    void centeredPosition_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        // Expected points are the screen rect's centre minus half the size, with halves rounded
        // up: centre x is (0 + 1919) / 2 = 959, and 959 - 51 = 908 for width 101.
        QTest::newRow("full HD, odd width") << QRect(0, 0, 1920, 1080) << QSize(101, 100) << QPoint(908, 489);
        QTest::newRow("second screen") << QRect(1920, 0, 1920, 1080) << QSize(101, 100) << QPoint(2828, 489);
        // Integer halving of negative sums truncates toward zero: (-1280 + -1) / 2 gives -640, and
        // -640 - 100 = -740.
        QTest::newRow("negative origin") << QRect(-1280, -1024, 1280, 1024) << QSize(200, 101) << QPoint(-740, -563);
        // A widget larger than the screen gets a negative offset: 399 - 500 = -101.
        QTest::newRow("larger than screen") << QRect(0, 0, 800, 600) << QSize(1000, 700) << QPoint(-101, -51);
    }

    void centeredPosition()
    {
        QFETCH(QRect, screen);
        QFETCH(QSize, size);
        QTEST(UI::centeredPosition(screen, size), "expected");
    }

    void setWidgetAtScreenCenter()
    {
        QScreen* primary = QGuiApplication::primaryScreen();
        QVERIFY(primary);
        QWidget widget;
        widget.resize(101, 100);
        widget.move(3, 4);
        expectCentringTrace();
        UI::setWidgetAtScreenCenter(&widget);
        // Without a screen argument the widget is placed as centeredPosition would place it on the
        // primary screen, the same result as passing that screen explicitly below.
        QCOMPARE(widget.pos(), UI::centeredPosition(primary->geometry(), QSize(101, 100)));

        widget.move(3, 4);
        expectCentringTrace();
        UI::setWidgetAtScreenCenter(&widget, primary);
        QCOMPARE(widget.pos(), UI::centeredPosition(primary->geometry(), QSize(101, 100)));

        expectCentringTrace();
        QTest::ignoreMessage(QtWarningMsg, "Utility::UI >> given widget is nullptr");
        UI::setWidgetAtScreenCenter(nullptr);
    }

    void tryToFixWidgetScreenPos()
    {
        QScreen* primary = QGuiApplication::primaryScreen();
        QVERIFY(primary);
        const QRect screen = primary->geometry();

        QWidget lost;
        lost.resize(120, 80);
        // 5000 px past the primary screen's bottom-right corner puts the widget on no screen,
        // which screenIndexOf reports as -1.
        lost.move(screen.right() + 5000, screen.bottom() + 5000); // a screen that is gone
        QCOMPARE(UI::screenIndexOf(&lost), -1);
        QTest::ignoreMessage(QtWarningMsg,
                             "Utility::UI >> target widget appears to be missing on any screen. Resetting its postition..");
        expectCentringTrace();
        // The lost widget is warned about and centred on the primary screen, after which it is
        // found on screen 0.
        UI::tryToFixWidgetScreenPos(&lost);
        QCOMPARE(lost.pos(), UI::centeredPosition(screen, QSize(120, 80)));
        QCOMPARE(UI::screenIndexOf(&lost), 0);

        // Partly on the screen counts as on the screen.
        QWidget visible;
        visible.resize(120, 80);
        // The left edge sits 10 px inside the right border, so most of the 120 px width is off
        // screen.
        const QPoint partly(screen.right() - 10, screen.top() + 10);
        visible.move(partly);
        {
            // Collects every message logged in this block, so the test can require that no warning
            // was raised and the position is unchanged.
            TolvexTest::MessageCapture capture;
            UI::tryToFixWidgetScreenPos(&visible);
            QCOMPARE(visible.pos(), partly);
            QVERIFY(capture.texts(QtWarningMsg).isEmpty());
        }

        QTest::ignoreMessage(QtWarningMsg, "Utility::UI >> given widget is nullptr");
        UI::tryToFixWidgetScreenPos(nullptr);
    }

    void buttonGroup()
    {
        QWidget parent;
        QButtonGroup group;
        auto* first = new QPushButton(&parent);
        auto* second = new QPushButton(&parent);
        group.addButton(first);
        group.addButton(second);
        // Every button in the group takes the state; the two buttons here show it.
        UI::setButtonGroupEnabled(&group, false);
        QVERIFY(!first->isEnabled());
        QVERIFY(!second->isEnabled());
        UI::setButtonGroupEnabled(&group, true);
        QVERIFY(first->isEnabled());
        QVERIFY(second->isEnabled());
        UI::setButtonGroupEnabled(nullptr, false);
    }

    void comboBoxItems()
    {
        QComboBox combo;
        combo.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        auto* model = qobject_cast<QStandardItemModel*>(combo.model());
        QVERIFY(model);
        // The row's QStandardItem is disabled, which clears Qt::ItemIsEnabled in the model flags
        // for row 1 only.
        UI::setComboBoxItemEnabled(&combo, 1, false);
        QVERIFY(!model->item(1)->isEnabled());
        QVERIFY(!(model->flags(model->index(1, 0)) & Qt::ItemIsEnabled));
        QVERIFY(model->item(0)->isEnabled());
        UI::setComboBoxItemEnabled(&combo, 1, true);
        QVERIFY(model->item(1)->isEnabled());

        // Rows outside the model and null boxes do nothing.
        UI::setComboBoxItemEnabled(&combo, 3, false);
        UI::setComboBoxItemEnabled(&combo, -1, false);
        UI::setComboBoxItemEnabled(nullptr, 0, false);
        for (int row = 0; row < 3; ++row)
            QVERIFY(model->item(row)->isEnabled());

        QComboBox other;
        QStringListModel list({QStringLiteral("x"), QStringLiteral("y")});
        other.setModel(&list);
        const Qt::ItemFlags before = list.flags(list.index(0, 0));
        // With a model that is not a QStandardItemModel, the call leaves the row flags exactly as
        // they were.
        UI::setComboBoxItemEnabled(&other, 0, false);
        QCOMPARE(list.flags(list.index(0, 0)), before);
    }

    void showAndDeleteOnFinish()
    {
        // QPointer turns null when the dialog is destroyed, which is how the test detects
        // self-deletion.
        QPointer<QDialog> dialog = new QDialog;
        UI::showAndDeleteOnFinish(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        dialog->accept();
        dialog->reject(); // a second finish before the deferred deletion is harmless
        // Deletion is deferred, so the pointer only becomes null once events are processed, which
        // QTRY_VERIFY does while it polls.
        QTRY_VERIFY(dialog.isNull());

        UI::showAndDeleteOnFinish(nullptr);
    }

    void showTemporarily()
    {
        QWidget widget;
        // The widget is shown at once and hidden by a timer after about 30 ms; HANG_MS bounds the
        // wait.
        UI::showTemporarily(&widget, 30);
        QVERIFY(widget.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!widget.isVisible(), TolvexTest::HANG_MS);

        // A widget destroyed before the time runs out is left alone by the timer.
        auto* short_lived = new QWidget;
        UI::showTemporarily(short_lived, 20);
        delete short_lived;
        // 60 ms is three times the 20 ms delay, so the timer has fired before the test moves on.
        QTest::qWait(60);

        UI::showTemporarily(nullptr, 10);
    }
};

TOLVEX_TEST_MAIN(TestUiHelpers)
#include "tst_uihelpers.moc"
