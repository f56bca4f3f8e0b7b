/*
 * Builds the dark palette and line-edit style sheet, and applies either theme to the running
 * QApplication, then restores the message-box font that restyling drops. applyTheme is the only
 * function here that changes application state; it refuses a non-GUI application and any index
 * other than LIGHT or DARK. applyMessageBoxTheme copies the current application palette onto one
 * box, so the box shows whichever theme was applied last.
 */
#include "ui/controllers/shared/shtheme.h"

#include "ui/components/appstyle.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QWidget>

namespace Controller {
namespace Shared {
namespace Theme {

namespace {

// Used for the dark palette's window, base, alternate base and button roles.
const QColor DARK_GREY(53, 53, 53);
const QColor SELECTION(142, 45, 197);

// Setting a style or a style sheet drops the per-class fonts: the message-box font again.
void applyMessageBoxFont()
{
    QFont font = QApplication::font();
    // Starts from the current application font so only the size differs, and registers it for the
    // QMessageBox class alone.
    font.setPointSize(MESSAGE_BOX_POINT_SIZE);
    QApplication::setFont(font, "QMessageBox");
}

} // namespace

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, DARK_GREY);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, DARK_GREY);
    palette.setColor(QPalette::AlternateBase, DARK_GREY);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, DARK_GREY);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Highlight, SELECTION);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

QString darkStyleSheet()
{
    return QStringLiteral("QLineEdit { background-color: #2b2b2b; color: lightGray; border: 1px solid #555; "
                          "selection-background-color: #8e2dc5; selection-color: black; }\n"
                          "QLineEdit:focus { background-color: #333333; border: 1px solid #888; }");
}

bool isValidIndex(int index)
{
    return index == LIGHT || index == DARK;
}

bool applyTheme(int index)
{
    // qobject_cast gives null for a QCoreApplication without widgets, where no style or palette
    // can be set.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || !isValidIndex(index))
        return false;
    // Both themes draw with the application style; one already in place is kept (see useAppStyle).
    if (index == DARK) {
        Ui::Components::useAppStyle();
        QApplication::setPalette(darkPalette());
        app->setStyleSheet(QString());
        app->setStyleSheet(darkStyleSheet());
    } else {
        QApplication::setPalette(QPalette());
        Ui::Components::useAppStyle();
        app->setStyleSheet(QString());
    }
    // Runs after every successful apply, because the palette, style and sheet changes above drop
    // per-class fonts.
    applyMessageBoxFont();
    return true;
}

void applyMessageBoxTheme(QWidget* box)
{
    if (!box)
        return;
    const QPalette palette = QApplication::palette();
    box->setPalette(palette);
    // Pins the box background and its label and button text to the palette's Window and WindowText
    // colours, e.g. #353535 and #ffffff under the dark palette.
    box->setStyleSheet(QStringLiteral("QMessageBox{background-color:%1;} QLabel{color:%2;} QPushButton{color:%2;}")
                           .arg(palette.color(QPalette::Window).name(), palette.color(QPalette::WindowText).name()));
}

} // namespace Theme
} // namespace Shared
} // namespace Controller
