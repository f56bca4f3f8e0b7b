/*
 * Draws a chart mark: a small triangle with its tip at the item origin and a label box above it.
 * Label texts are built from the modifier type, and outline colours are read from the "Marks"
 * group of the current profile. Key and mouse input becomes calls to the hooks isMarkMovable,
 * stepMark, dragMark, notifyPosChanged and requestRemove. Holding an arrow key speeds up the
 * steps: auto-repeat starts a timer, each tick adds one to the step multiplier, and the final
 * release resets it to 1.
 */
#include "charts/common/amarkitem.h"

#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ZChart {
namespace Abstract {

AMarkItem::AMarkItem()
{
    // The label uses the system fixed-width font at 11 pt, weight 75.
    _font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    _font.setStyleHint(QFont::TypeWriter, QFont::PreferDevice);
    _font.setPointSize(11);
    _font.setWeight(75);
    _key_timer.setInterval(_key_timer_interval);
    _key_timer.setSingleShot(false);
    // Each timeout adds one to the multiplier, so the longer a key is held, the larger each step
    // becomes.
    connect(&_key_timer, &QTimer::timeout, this, [this]() { ++_step_multiplier; });
}

AMarkItem::~AMarkItem() = default;

// Type 0xFFFF gives "M<index+1>", 1 gives "D<delta_number+1>" and 0 gives "R". Any other type
// returns false with text unchanged; for example, index 2 with 0xFFFF gives "M3".
bool AMarkItem::labelText(quint16 mod_type, int index, int delta_number, QString& text)
{
    switch (mod_type) {
    case 0xFFFF:
        text = QStringLiteral("M%1").arg(index + 1);
        return true;
    case 1:
        text = QStringLiteral("D%1").arg(delta_number + 1);
        return true;
    case 0:
        text = QStringLiteral("R");
        return true;
    default:
        return false;
    }
}

void AMarkItem::readOutlineColors(QColor& default_color, QColor& selected_color)
{
    ZCore::ZSettings copy;
    // Without a profile, both colours keep the values the caller passed in.
    if (!ZCore::MSettings::instance().copyCurrentSettings(copy))
        return;
    copy.beginGroup(QStringLiteral("Marks"));
    const QString def = copy.value(QStringLiteral("default_outline_color")).as<QString>(QString());
    const QString sel = copy.value(QStringLiteral("selected_outline_color")).as<QString>(QString());
    copy.endGroup();
    // An empty or invalid colour name leaves that colour as it was.
    if (!def.isEmpty() && QColor::isValidColor(def))
        default_color = QColor(def);
    if (!sel.isEmpty() && QColor::isValidColor(sel))
        selected_color = QColor(sel);
}

void AMarkItem::setLabel(const QString& text)
{
    // prepareGeometryChange must run before the label rect changes, because boundingRect depends
    // on it.
    prepareGeometryChange();
    _label = text;
    const QFontMetrics metrics(_font);
    const int w = metrics.horizontalAdvance(_label);
    const int h = metrics.height();
    // Integer arithmetic: for w = 40, left = (-46)/2 = -23 and width = 46, so the box spans -23 to
    // 23. Its top is at -35, above the triangle's base at -15.
    _label_rect = QRectF((-6 - w) / 2, -35, w + 6, h);
    update();
}

QRectF AMarkItem::boundingRect() const
{
    // At least ±7 wide and reaching 2 below the tip, leaving room for the 3-px pen around the ±5
    // triangle.
    const double left = std::min(_label_rect.left(), -7.0);
    const double right = std::max(_label_rect.right(), 7.0);
    const double top = _label_rect.top();
    return QRectF(QPointF(left, top), QPointF(right, 2.0));
}

void AMarkItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const QColor color = paintColor();
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(-5, -15);
    path.lineTo(5, -15);
    path.lineTo(0, 0);
    painter->setFont(_font);
    // The outline is drawn twice: first with a 3-px pen without antialiasing, then with a 1-px
    // antialiased pen. Antialiasing stays on for the label.
    painter->setPen(QPen(color, 3, Qt::SolidLine));
    painter->drawPath(path);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(color, 1, Qt::SolidLine));
    painter->drawPath(path);
    // A black box with alpha 200 sits behind the text, so the label stays readable over the
    // series.
    painter->fillRect(_label_rect, QColor(0, 0, 0, 200));
    painter->setPen(QPen(color));
    painter->drawText(_label_rect, Qt::AlignCenter, _label);
}

void AMarkItem::setKeyTimerInterval(int ms)
{
    _key_timer_interval = ms;
    _key_timer.setInterval(ms);
}

void AMarkItem::keyPressEvent(QKeyEvent* event)
{
    // An immovable mark ignores the key, so the event goes on to other handlers.
    if (!isMarkMovable()) {
        event->ignore();
        return;
    }
    event->accept();
    int direction = 0;
    if (event->key() == Qt::Key_Left)
        direction = -1;
    else if (event->key() == Qt::Key_Right)
        direction = 1;
    else
        return;
    _key_held = true;
    // Only auto-repeat starts the timer, so a single press steps by the current multiplier, which
    // is 1 after a release.
    if (event->isAutoRepeat() && !_key_timer.isActive())
        _key_timer.start();
    stepMark(direction * _step_multiplier);
    notifyPosChanged();
}

void AMarkItem::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // The store takes the mark out while it handles the request: touch nothing afterwards.
        requestRemove();
        return;
    }
    // Only a non-repeat release of an arrow key ends the hold; the release events inside
    // auto-repeat keep it, and the acceleration continues.
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && !event->isAutoRepeat())
        _key_held = false;
    if (!_key_held) {
        _key_timer.stop();
        _step_multiplier = 1;
    }
}

void AMarkItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    // Drags only with the left button alone; the event is accepted either way.
    if (!isMarkMovable() || event->buttons() != Qt::LeftButton)
        return;
    dragMark(event->scenePos());
    notifyPosChanged();
}

} // namespace Abstract
} // namespace ZChart
