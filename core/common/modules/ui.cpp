/*
 * Widget helpers for styling, placement, enabling and short-lived dialogs, acting on Qt objects
 * the caller passes in, most of them returning quietly on null. Placement works in two steps:
 * screenIndexOf finds the screen that holds the largest part of a widget's frame, and
 * tryToFixWidgetScreenPos recentres the widget through setWidgetAtScreenCenter only when no screen
 * overlaps it.
 */
#include "core/common/modules/ui.h"

#include "core/common/zassert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Utility {
namespace UI {

QString tag()
{
    static const QString text = QStringLiteral("Utility::UI");
    return text;
}

void loadStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << tag() << ">> style from given path cannot be loaded:" << path;
        return;
    }
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
}

QString dateTimeStamp()
{
    // The stamp holds dots and an underscore instead of colons and spaces, so it can be part of a
    // file name.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
}

QString dateStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("hh.mm.ss"));
}

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    if (!widget)
        return;
    QPalette palette = widget->palette();
    // QPalette::All sets the role for the active, inactive and disabled groups alike, so the
    // colour stays when the widget is disabled or loses focus.
    palette.setBrush(QPalette::All, role, QBrush(colour, Qt::SolidPattern));
    widget->setPalette(palette);
}

void setButtonColor(QWidget* widget, const QColor& colour)
{
    setPaletteColor(widget, QPalette::Button, colour);
}

void copyPaletteBrush(QWidget* source, QPalette::ColorRole source_role, QWidget* target,
                      QPalette::ColorRole target_role)
{
    if (!source || !target)
        return;
    const QBrush brush = source->palette().brush(QPalette::Active, source_role);
    QPalette palette = target->palette();
    palette.setBrush(QPalette::All, target_role, brush);
    target->setPalette(palette);
}

namespace {

QString colorDeclaration(const QColor& colour)
{
    return QStringLiteral("color: rgb(%1, %2, %3)")
        .arg(QString::number(colour.red()), QString::number(colour.green()),
             QString::number(colour.blue()));
}

} // namespace

void setTextColorStyle(QWidget* widget, const QColor& colour)
{
    if (!widget)
        return;
    // Replaces the widget's whole style sheet with one colour declaration; alpha is dropped
    // because only red, green and blue are written.
    widget->setStyleSheet(colorDeclaration(colour));
}

void prependTextColorStyle(QWidget* widget, const QColor& colour)
{
    if (!widget)
        return;
    // Each call adds another declaration in front of the current sheet, joined by "; ", so calling
    // it twice leaves two color declarations.
    widget->setStyleSheet(colorDeclaration(colour) + QStringLiteral("; ") + widget->styleSheet());
}

void prependLabelText(QLabel* label, const QString& text)
{
    Z_ASSERT((label) != nullptr);
    if (!label)
        return;
    label->setText(text + label->text());
}

void appendLabelText(QLabel* label, const QString& text)
{
    Z_ASSERT((label) != nullptr);
    if (!label)
        return;
    label->setText(label->text() + text);
}

QPoint centeredPosition(const QRect& screen_geometry, const QSize& size)
{
    // right() and bottom() are one less than left + width. For example, a screen at x 0 that is
    // 1920 wide gives x = (0 + 1919) / 2 = 959, and a 400-wide widget then starts at 959 - 200 =
    // 759.
    const int x = (screen_geometry.left() + screen_geometry.right()) / 2;
    const int y = (screen_geometry.top() + screen_geometry.bottom()) / 2;
    return QPoint(x - qRound(size.width() * 0.5), y - qRound(size.height() * 0.5));
}

void setWidgetAtScreenCenter(QWidget* widget, QScreen* screen)
{
    qWarning().noquote() << tag() << ">> setWidgetAtScreenCenter..";
    if (!widget) {
        qWarning().noquote() << tag() << ">> given widget is nullptr";
        return;
    }
    // Without a screen argument the primary screen is used; that can be null too, so it is tested
    // again.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        qWarning().noquote() << tag() << ">> no screen to centre the widget on";
        return;
    }
    widget->move(centeredPosition(screen->geometry(), widget->size()));
}

int screenIndexOf(const QWidget* widget)
{
    if (!widget)
        return -1;
    // A child widget's frameGeometry is relative to its parent, so its top-left is first moved to
    // global coordinates.
    QRect frame = widget->frameGeometry();
    if (!widget->isWindow())
        frame.moveTopLeft(widget->mapToGlobal(QPoint(0, 0)));
    const QList<QScreen*> screens = QGuiApplication::screens();
    int best = -1;
    qint64 best_area = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect overlap = screens.at(i)->geometry().intersected(frame);
        // The area is computed in qint64 so that large overlaps cannot overflow int. Only areas
        // above 0 count, so a widget touching no screen leaves best at -1, and on an equal overlap
        // the lower index wins.
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > best_area) {
            best_area = area;
            best = i;
        }
    }
    return best;
}

void tryToFixWidgetScreenPos(QWidget* widget)
{
    qDebug().noquote() << tag() << ">> tryToFixWidgetScreenPos..";
    if (!widget) {
        qWarning().noquote() << tag() << ">> given widget is nullptr";
        return;
    }
    if (screenIndexOf(widget) < 0) {
        qWarning().noquote() << tag()
                             << ">> target widget appears to be missing on any screen. Resetting its postition..";
        setWidgetAtScreenCenter(widget);
        return;
    }
    qDebug().noquote() << tag() << ">> no need to fix pos of the given widget";
}

void setButtonGroupEnabled(QButtonGroup* group, bool enabled)
{
    if (!group)
        return;
    const auto buttons = group->buttons();
    for (QAbstractButton* button : buttons)
        button->setEnabled(enabled);
}

void setComboBoxItemEnabled(QComboBox* combo_box, int row, bool enabled)
{
    if (!combo_box)
        return;
    // Only a QStandardItemModel gives per-item access here; a combo box with any other model, or a
    // row without an item, is left unchanged.
    auto* model = qobject_cast<QStandardItemModel*>(combo_box->model());
    if (!model)
        return;
    if (QStandardItem* item = model->item(row, 0))
        item->setEnabled(enabled);
}

void showAndDeleteOnFinish(QDialog* dialog)
{
    if (!dialog)
        return;
    // The handler owns the connection handle; it breaks its own connection, so a dialog finished
    // twice is deleted once.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dialog, &QDialog::finished, dialog, [dialog, connection](int) {
        QObject::disconnect(*connection);
        dialog->deleteLater();
    });
    dialog->show();
}

void showTemporarily(QWidget* widget, int msec)
{
    if (!widget)
        return;
    widget->show();
    // The timer takes the widget as its context, so it is dropped if the widget is destroyed
    // first; showing a widget again adds a second hide timer.
    QTimer::singleShot(msec, widget, &QWidget::hide);
}

} // namespace UI
} // namespace Utility
