// Draws the main window's pictures: the 64 x 64 icons under ":/ui/" and the application icon.
// Build and run from the source root (any Qt 5 with Gui):
//   g++ -std=c++17 -fPIC scripts/draw-ui-icons/main.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-ui-icons
//   QT_QPA_PLATFORM=offscreen /tmp/draw-ui-icons resources/images
// It writes <dir>/ui/<name>.png and <dir>/app_icon.png.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace {

// Palette shared by the icon painters and the application icon; kInk is the outline colour of most
// icons, the others are accents.
const QColor kInk(0x2b, 0x3a, 0x4a);
const QColor kBlue(0x2f, 0x6f, 0xd0);
const QColor kGreen(0x2e, 0x9e, 0x4f);
const QColor kRed(0xd0, 0x3b, 0x3b);
const QColor kAmber(0xe0, 0x9a, 0x1f);

// All coordinates here are in 64 x 64 icon units, so the default width of 5 is about a thirteenth
// of the icon; round caps and joins keep line ends and corners soft at any width.
QPen pen(const QColor& colour, qreal width = 5)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The head is built from u, the unit vector along the shaft, and n, its normal: each barb ends 13
// back along u and 11 to one side. For (32,6) to (32,44): d=(0,38), len=38, u=(0,1), n=(-1,0), so
// the barbs end at (21,31) and (43,31). The from and to points must differ, or len is zero.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(pen(colour, 6));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u(d.x() / len, d.y() / len), n(-u.y(), u.x());
    p.drawLine(to, to - u * 13 + n * 11);
    p.drawLine(to, to - u * 13 - n * 11);
}

// An open-topped U under the download and upload arrows; the download arrow's tip at y 44 lands
// inside it, above its base at y 54.
void tray(QPainter& p)
{
    p.setPen(pen(kInk));
    p.drawPolyline(QPolygonF({{10, 40}, {10, 54}, {54, 54}, {54, 40}}));
}

// The step from (24,14) to (29,20) forms the tab. When open, a lighter front flap is drawn over
// the back; its top edge runs to x 62, past the back's right edge at 58, which gives the tilt. The
// pen and brush stay set for the caller.
void folder(QPainter& p, bool open)
{
    p.setPen(pen(kInk, 4));
    p.setBrush(QColor(0xf2, 0xc9, 0x4c));
    QPainterPath back;
    back.moveTo(6, 14);
    back.lineTo(24, 14);
    back.lineTo(29, 20);
    back.lineTo(58, 20);
    back.lineTo(58, 52);
    back.lineTo(6, 52);
    back.closeSubpath();
    p.drawPath(back);
    if (open) {
        p.setBrush(QColor(0xf7, 0xdb, 0x85));
        p.drawPolygon(QPolygonF({{12, 28}, {62, 28}, {54, 52}, {6, 52}}));
    }
}

// The lid is two quadratic curves meeting at (6,32) and (58,32), with control points above and
// below. The brush is cleared first so the lid stays hollow, then set to kInk for the pupil.
void eye(QPainter& p, bool crossed)
{
    p.setPen(pen(kInk, 4));
    p.setBrush(Qt::NoBrush);
    QPainterPath lid;
    lid.moveTo(6, 32);
    lid.quadTo(32, 6, 58, 32);
    lid.quadTo(32, 58, 6, 32);
    p.drawPath(lid);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(32, 32), 7, 7);
    if (crossed) {
        p.setPen(pen(kRed, 5));
        p.drawLine(QPointF(12, 52), QPointF(52, 12));
    }
}

// Every measure is a fraction of r, so one shape serves both sizes. For save, r=(8,8,48,48): the
// corner cut runs from x 46.4 on the top edge to y 17.6 on the right edge, and the label ends at y
// 55, one unit above the body's bottom at 56.
void floppy(QPainter& p, const QRectF& r)
{
    p.setPen(pen(kInk, 4));
    p.setBrush(kBlue);
    QPainterPath body;
    body.moveTo(r.left(), r.top());
    body.lineTo(r.right() - r.width() * 0.2, r.top());
    body.lineTo(r.right(), r.top() + r.height() * 0.2);
    body.lineTo(r.right(), r.bottom());
    body.lineTo(r.left(), r.bottom());
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + r.width() * 0.22, r.top() + 1, r.width() * 0.45, r.height() * 0.3));
    p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.55, r.width() * 0.7, r.height() * 0.45 - 1));
}

// Unbroken, the pins end at x 34, the socket's left edge, so they touch. Broken, the pins end at
// 30 and the socket moves 8 right to 42, leaving a gap of 12.
void plug(QPainter& p, const QColor& colour, bool broken)
{
    p.setPen(pen(colour, 5));
    p.setBrush(colour);
    // Left half: plug body with two pins.
    p.drawRoundedRect(QRectF(12, 22, 14, 20), 3, 3);
    p.drawLine(QPointF(26, 27), QPointF(broken ? 30 : 34, 27));
    p.drawLine(QPointF(26, 37), QPointF(broken ? 30 : 34, 37));
    p.drawLine(QPointF(4, 32), QPointF(12, 32));
    // Right half: socket.
    const qreal shift = broken ? 8 : 0;
    p.drawRoundedRect(QRectF(34 + shift, 20, 14, 24), 3, 3);
    p.drawLine(QPointF(48 + shift, 32), QPointF(60, 32));
}

using Painter = std::function<void(QPainter&)>;

// Built once, on the first call. Each key becomes the file name <key>.png, and std::map yields the
// entries in key order, so the files are written alphabetically.
const std::map<QString, Painter>& icons()
{
    static const std::map<QString, Painter> all = {
        {"add", [](QPainter& p) {
             p.setPen(pen(kGreen, 9));
             p.drawLine(QPointF(32, 10), QPointF(32, 54));
             p.drawLine(QPointF(10, 32), QPointF(54, 32));
         }},
        {"remove", [](QPainter& p) {
             p.setPen(pen(kRed, 9));
             p.drawLine(QPointF(14, 14), QPointF(50, 50));
             p.drawLine(QPointF(50, 14), QPointF(14, 50));
         }},
        {"remove_all", [](QPainter& p) {
             p.setPen(pen(kInk, 4));
             p.setBrush(QColor(0xe6, 0xe9, 0xee));
             p.drawPolygon(QPolygonF({{16, 18}, {48, 18}, {45, 58}, {19, 58}}));
             p.drawLine(QPointF(10, 14), QPointF(54, 14));
             p.drawLine(QPointF(26, 8), QPointF(38, 8));
             p.setPen(pen(kRed, 4));
             // Three red stripes on the can's front.
             for (qreal x : {26.0, 32.0, 38.0})
                 p.drawLine(QPointF(x, 26), QPointF(x, 50));
         }},
        {"appdata_folder", [](QPainter& p) { folder(p, false); }},
        {"open_file", [](QPainter& p) { folder(p, true); }},
        {"bug_report", [](QPainter& p) {
             p.setPen(pen(kInk, 4));
             // The legs are crossed line pairs drawn before the body, so the body covers their
             // middles.
             for (qreal y : {26.0, 36.0, 46.0}) {
                 p.drawLine(QPointF(8, y - 4), QPointF(56, y + 4));
                 p.drawLine(QPointF(8, y + 4), QPointF(56, y - 4));
             }
             p.setBrush(kRed);
             p.drawEllipse(QRectF(18, 18, 28, 38));
             p.setBrush(kInk);
             p.drawEllipse(QRectF(24, 8, 16, 14));
             p.drawLine(QPointF(32, 22), QPointF(32, 56));
         }},
        {"copy_clipboard", [](QPainter& p) {
             p.setPen(pen(kInk, 4));
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(8, 6, 34, 40), 4, 4);
             p.setBrush(QColor(0xdd, 0xe8, 0xf8));
             p.drawRoundedRect(QRectF(22, 18, 34, 40), 4, 4);
             p.setPen(pen(kBlue, 3));
             for (qreal y : {30.0, 38.0, 46.0})
                 p.drawLine(QPointF(29, y), QPointF(49, y));
         }},
        {"connected", [](QPainter& p) { plug(p, kGreen, false); }},
        {"disconnected", [](QPainter& p) { plug(p, kRed, true); }},
        {"download", [](QPainter& p) {
             tray(p);
             arrow(p, QPointF(32, 6), QPointF(32, 44), kBlue);
         }},
        {"upload", [](QPainter& p) {
             tray(p);
             arrow(p, QPointF(32, 46), QPointF(32, 8), kBlue);
         }},
        {"finish", [](QPainter& p) {
             p.setPen(pen(kInk, 5));
             p.drawLine(QPointF(14, 6), QPointF(14, 60));
             p.setBrush(kGreen);
             p.setPen(pen(kGreen, 3));
             p.drawPolygon(QPolygonF({{16, 8}, {54, 18}, {16, 30}}));
         }},
        {"hidden", [](QPainter& p) { eye(p, true); }},
        {"shown", [](QPainter& p) { eye(p, false); }},
        {"menu_drawer", [](QPainter& p) {
             // The pen width of 7 with round caps makes the three bars of the menu icon.
             p.setPen(pen(kInk, 7));
             for (qreal y : {16.0, 32.0, 48.0})
                 p.drawLine(QPointF(10, y), QPointF(54, y));
         }},
        {"open_log", [](QPainter& p) {
             p.setPen(pen(kInk, 4));
             p.setBrush(Qt::white);
             p.drawPolygon(QPolygonF({{12, 6}, {42, 6}, {52, 16}, {52, 58}, {12, 58}}));
             p.setPen(pen(kBlue, 3));
             for (qreal y : {20.0, 28.0, 36.0, 44.0})
                 p.drawLine(QPointF(19, y), QPointF(45, y));
             p.setPen(pen(kAmber, 3));
             p.drawLine(QPointF(19, 52), QPointF(34, 52));
         }},
        {"pause_scan", [](QPainter& p) {
             // With no pen, each bar covers exactly its rectangle.
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawRoundedRect(QRectF(14, 10, 12, 44), 3, 3);
             p.drawRoundedRect(QRectF(38, 10, 12, 44), 3, 3);
         }},
        {"resume_scan", [](QPainter& p) {
             p.setPen(pen(kGreen, 4));
             p.setBrush(kGreen);
             p.drawPolygon(QPolygonF({{16, 8}, {54, 32}, {16, 56}}));
         }},
        {"refresh", [](QPainter& p) {
             p.setPen(pen(kBlue, 6));
             p.setBrush(Qt::NoBrush);
             // Angles are in sixteenths of a degree: the arc starts at 60° and sweeps 280°,
             // leaving a gap of 80° at the top right, where the arrowhead polygon sits.
             p.drawArc(QRectF(10, 10, 44, 44), 60 * 16, 280 * 16);
             p.setBrush(kBlue);
             p.setPen(pen(kBlue, 2));
             p.drawPolygon(QPolygonF({{40, 4}, {52, 16}, {36, 20}}));
         }},
        {"save", [](QPainter& p) { floppy(p, QRectF(8, 8, 48, 48)); }},
        {"temp_save", [](QPainter& p) {
             floppy(p, QRectF(4, 4, 40, 40));
             p.setPen(pen(kInk, 3));
             p.setBrush(Qt::white);
             // The clock overlaps the smaller floppy's lower right and is drawn after it, so it
             // covers that corner; the hands point up and to the lower right.
             p.drawEllipse(QPointF(46, 46), 15, 15);
             p.drawLine(QPointF(46, 46), QPointF(46, 37));
             p.drawLine(QPointF(46, 46), QPointF(53, 50));
         }},
        {"screenshot", [](QPainter& p) {
             p.setPen(pen(kInk, 4));
             p.setBrush(QColor(0x56, 0x67, 0x7a));
             p.drawRoundedRect(QRectF(6, 18, 52, 36), 6, 6);
             p.drawRect(QRectF(22, 10, 20, 8));
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(32, 36), 11, 11);
             p.setBrush(kBlue);
             p.drawEllipse(QPointF(32, 36), 5, 5);
         }},
        {"feedback", [](QPainter& p) {
             p.setPen(pen(kInk, 4));
             p.setBrush(QColor(0xdd, 0xe8, 0xf8));
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(6, 8, 52, 36), 8, 8);
             bubble.moveTo(18, 44);
             bubble.lineTo(16, 58);
             bubble.lineTo(30, 44);
             // simplified() merges the tail with the rounded rectangle, so the outline has no seam
             // where they overlap.
             p.drawPath(bubble.simplified());
             p.setPen(pen(kBlue, 5));
             for (qreal x : {20.0, 32.0, 44.0})
                 p.drawPoint(QPointF(x, 26));
         }},
        {"cancel", [](QPainter& p) {
             p.setPen(pen(kRed, 5));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(32, 32), 25, 25);
             p.drawLine(QPointF(22, 22), QPointF(42, 42));
             p.drawLine(QPointF(42, 22), QPointF(22, 42));
         }},
        {"clear", [](QPainter& p) {
             p.setPen(pen(kInk, 4));
             p.setBrush(QColor(0xf0, 0x9c, 0xb0));
             p.drawPolygon(QPolygonF({{30, 10}, {56, 36}, {38, 54}, {12, 28}}));
             p.setBrush(Qt::white);
             // The white tip is drawn over the pink body's lower end and shares its corner at
             // (38,54).
             p.drawPolygon(QPolygonF({{21, 37}, {38, 54}, {26, 54}, {13, 41}}));
             p.drawLine(QPointF(26, 58), QPointF(58, 58));
         }},
    };
    return all;
}

void drawAppIcon(QPainter& p, int size)
{
    // The design is in 64 units: at size 256 the factor is 4, so the rounded square's inset of 2
    // becomes 8 pixels.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // A Smith-chart ring and a trace.
    p.setPen(pen(QColor(0x8f, 0xb8, 0xf0), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(32, 32), 22, 22);
    p.drawLine(QPointF(10, 32), QPointF(54, 32));
    p.setPen(pen(kAmber, 4));
    QPainterPath trace;
    trace.moveTo(12, 40);
    trace.cubicTo(22, 10, 36, 56, 52, 22);
    p.drawPath(trace);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Without an argument, the path is relative to the working directory, which is why the build
    // notes run the tool from the source root.
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    QDir().mkpath(root + QStringLiteral("/ui"));
    // Each icon gets a fresh transparent image and painter, so no pen, brush or transform carries
    // over between painters. The first failed save ends the run with 1, leaving the files already
    // written in place.
    for (const auto& [name, draw] : icons()) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        // The painter is ended before the save so that the image is no longer being painted on.
        p.end();
        if (!image.save(root + QStringLiteral("/ui/") + name + QStringLiteral(".png")))
            return 1;
    }
    // The application icon is drawn from the same 64-unit design at four times the scale.
    QImage app_icon(256, 256, QImage::Format_ARGB32_Premultiplied);
    app_icon.fill(Qt::transparent);
    QPainter p(&app_icon);
    p.setRenderHint(QPainter::Antialiasing);
    drawAppIcon(p, 256);
    p.end();
    // The exit code is 0 only when every icon and the application icon were saved.
    return app_icon.save(root + QStringLiteral("/app_icon.png")) ? 0 : 1;
}
