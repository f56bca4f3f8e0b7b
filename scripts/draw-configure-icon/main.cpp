// Draws the mark toolbox's "configure" icon (a gear), 64 x 64, in the style of the other ":/ui/" icons.
// Build and run from the source root (any Qt 5 with Gui):
//   g++ -std=c++17 -fPIC scripts/draw-configure-icon/main.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-configure-icon
//   QT_QPA_PLATFORM=offscreen /tmp/draw-configure-icon resources/images
// It writes <dir>/ui/configure.png.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    QDir().mkpath(dir + QStringLiteral("/ui"));

    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor ink(0x2b, 0x3a, 0x4a);
    const QPointF centre(32, 32);
    const int teeth = 8;
    const qreal outer = 27, inner = 20;
    QPainterPath gear;
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: rise, top, fall, gap, a quarter of the tooth pitch each.
        const qreal angle = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const qreal r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 8, 8);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0x8a, 0x9b, 0xae));
    p.drawPath(gear.subtracted(hole));
    p.end();

    return image.save(dir + QStringLiteral("/ui/configure.png")) ? 0 : 1;
}
