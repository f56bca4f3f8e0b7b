// The application's style: Fusion's look, with the line edits' clear-button icon made once and shared
// by every field, under the start-up style sheet and after either theme.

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
};

TOLVEX_TEST_MAIN(TestAppStyle)
#include "tst_appstyle.moc"
