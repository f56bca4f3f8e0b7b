// The application's style: Fusion's look, with the line edits' clear-button icon made once and shared
// by every field, under the start-up style sheet and after either theme; kept when already in place.

#include "tests/support/eventcounter.h"
#include "tests/support/testmain.h"

#include "ui/components/appstyle.h"
#include "ui/controllers/shared/shtheme.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <memory>

namespace Theme = Controller::Shared::Theme;

namespace {

// The icon of the clear button of a field (Qt names the action it adds for it).
QIcon clearIcon(const QLineEdit& field)
{
    const auto* action = field.findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
    return action ? action->icon() : QIcon();
}

QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestAppStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        qApp->setStyleSheet(QString());
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void isFusion()
    {
        std::unique_ptr<QStyle> style(Ui::Components::createAppStyle());
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(style->objectName(), QStringLiteral("fusion"));
        QCOMPARE(style->standardPalette(), fusion->standardPalette());
        // The clear-button icon is the picture Fusion shows, and only it; other icons are Fusion's.
        const QIcon clear = style->standardIcon(QStyle::SP_LineEditClearButton);
        QCOMPARE(clear.availableSizes(), fusion->standardIcon(QStyle::SP_LineEditClearButton).availableSizes());
        QCOMPARE(picture(clear), picture(fusion->standardIcon(QStyle::SP_LineEditClearButton)));
        QCOMPARE(picture(style->standardIcon(QStyle::SP_DialogOkButton)),
                 picture(fusion->standardIcon(QStyle::SP_DialogOkButton)));
        QCOMPARE(style->standardIcon(QStyle::SP_LineEditClearButton).cacheKey(), clear.cacheKey());
    }

    // Every field that turns its clear button on gets the one icon, whichever way the style came.
    void fieldsShareTheClearIcon_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("start-up, with its style sheet") << "start-up";
        QTest::newRow("light theme") << "light";
        QTest::newRow("dark theme") << "dark";
    }

    void fieldsShareTheClearIcon()
    {
        QFETCH(QString, how);
        if (how == QLatin1String("start-up")) {
            QApplication::setStyle(Ui::Components::createAppStyle());
            qApp->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #aab2bf; }"));
        } else {
            QVERIFY(Theme::applyTheme(how == QLatin1String("dark") ? Theme::DARK : Theme::LIGHT));
        }

        QWidget page;
        QLineEdit first(&page);
        QLineEdit second(&page);
        first.setClearButtonEnabled(true);
        second.setClearButtonEnabled(true);
        QVERIFY(!clearIcon(first).isNull());
        QCOMPARE(clearIcon(second).cacheKey(), clearIcon(first).cacheKey());
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(picture(clearIcon(first)), picture(fusion->standardIcon(QStyle::SP_LineEditClearButton)));
    }

    void useAppStyleReplacesOnlyAnotherStyle()
    {
        QVERIFY(!Ui::Components::isAppStyle(QApplication::style()));
        Ui::Components::useAppStyle();
        QStyle* const style = QApplication::style();
        QVERIFY(Ui::Components::isAppStyle(style));
        Ui::Components::useAppStyle();
        QCOMPARE(QApplication::style(), style);
    }

    // A theme that is already in place leaves the widgets alone: replacing the style would send every
    // widget a style change and, under a widget style sheet, apply that sheet again to each one.
    void lightThemeOverTheStartUpLookTouchesNoWidget()
    {
        Ui::Components::useAppStyle();
        QStyle* const style = QApplication::style();
        QWidget window;
        QWidget stack(&window);
        stack.setStyleSheet(QStringLiteral("QWidget > QLineEdit { border: 1px solid #323232; }"));
        QLineEdit field(&stack);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        TolvexTest::EventCounter changes(QEvent::StyleChange);
        field.installEventFilter(&changes);
        QVERIFY(Theme::applyTheme(Theme::LIGHT));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(QApplication::style(), style);

        // A real change of theme still reaches the field.
        QVERIFY(Theme::applyTheme(Theme::DARK));
        QVERIFY(changes.count() > 0);
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
        QVERIFY(Theme::applyTheme(Theme::LIGHT));
        QVERIFY(Ui::Components::isAppStyle(QApplication::style()));
        QVERIFY(qApp->styleSheet().isEmpty());
    }
};

TOLVEX_TEST_MAIN(TestAppStyle)
#include "tst_appstyle.moc"
