#pragma once

// ZChart::Abstract::AMarkItem — what the marks of the vector chart views (ZPRMark, ZVRMark) share as
// graphics items: a triangle pointing down at a point, labelled above it ("M1", "D1", "R"), drawn in
// the mark's outline colour; the arrow keys step it (a held key speeds up every 1250 ms), Delete or
// Backspace asks for its removal when released, and a left-button drag moves it. The outline colours
// of every mark come from the profile group "Marks".
//
// Layer boundary — what a class's mark supplies: its current paint colour, whether it may move, a
// step by a number of points, a drag to a scene position, its position notification and its
// removal request (each class's signals carry its own mark type, so they stay in its QObject).

#include "core/common/isettingsrestorable.h"
#include "core/common/itaggable.h"
#include "core/managers/nm/anotificationlistener.h"

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QRectF>
#include <QString>
#include <QTimer>

namespace ZChart {
namespace Abstract {

class AMarkItem : public QGraphicsObject,
                  public ZCore::ITaggable,
                  public ZCore::IComponentSettings,
                  public ZCore::ANotificationListener
{
    Q_OBJECT

public:
    // The arrow keys' acceleration period: every full period of a held key adds one point per step.
    static constexpr int KEY_TIMER_INTERVAL_MS = 1250;

    AMarkItem();
    ~AMarkItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The label font's layout: box 3 px wider than the text on each side, 35 px above the tip.
    QString getLabel() const { return _label; }
    QRectF getLabelRect() const { return _label_rect; }
    const QFont& getLabelFont() const { return _font; }
    void setLabel(const QString& text);

    // How long an arrow key must repeat before each further point per step (1250 ms).
    int getKeyTimerInterval() const { return _key_timer_interval; }
    void setKeyTimerInterval(int ms);
    int getStepMultiplier() const { return _step_multiplier; }

    // The class's position signal, then its chain move.
    virtual void notifyPosChanged() = 0;

    // "M<index + 1>" (NONE), "D<delta number + 1>" (DELTA) or "R" (REFERENCE), by the modifier's
    // value; false for any other value.
    static bool labelText(quint16 mod_type, int index, int delta_number, QString& text);
    // "default_outline_color" and "selected_outline_color" of the profile group "Marks": a valid
    // colour name replaces the colour given, anything else leaves it.
    static void readOutlineColors(QColor& default_color, QColor& selected_color);

protected:
    virtual QColor paintColor() const = 0;
    virtual bool isMarkMovable() const = 0;
    virtual void stepMark(int points) = 0;
    // The drag reached this scene position (left button only).
    virtual void dragMark(const QPointF& scene_pos) = 0;
    // Emits the class's removal request; the store may delete the mark before this returns.
    virtual void requestRemove() = 0;

    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool _key_held = false;
    QTimer _key_timer;
    int _key_timer_interval = KEY_TIMER_INTERVAL_MS;
    int _step_multiplier = 1;
    QFont _font;
    QString _label;
    QRectF _label_rect = QRectF(0.0, 0.0, 0.0, 0.0);
};

} // namespace Abstract
} // namespace ZChart
