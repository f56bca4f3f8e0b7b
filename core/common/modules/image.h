#pragma once

// Pixmap, icon and border helpers. Unreadable files are not reported: the results are null or
// empty images.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Utility {
namespace Image {

QString tag();

// A pixmap of the size filled with the background, the image drawn centred (cut off evenly when
// larger); a null image leaves the plain background. The splash is built with it.
QPixmap composeCentered(const QImage& image, const QSize& size, const QColor& background);
// The picture of the path decoded the way loadPixmap reads it; a null image when unreadable.
QImage loadImage(const QString& path);

// Draws a rectangle from (width - 1, width - 1) to (W - 2, H - 2) with the painter's default pen
// changed to the given width, colour and join style.
void drawBorder(QPixmap& pixmap, int width, const QColor& colour, Qt::PenJoinStyle join_style);

// File or resource path; format taken from the suffix, else from the data; a null pixmap when it
// cannot be read.
QPixmap loadPixmap(const QString& path);
// A null icon when the file or resource does not exist.
QIcon loadIcon(const QString& path);
// The icon rendered at the size, normal mode, off state.
QPixmap iconPixmap(const QIcon& icon, const QSize& size);
QPixmap iconFilePixmap(const QString& path, const QSize& size);

// Rotated about the centre by the angle in degrees (positive turns clockwise on screen), fast
// transformation; the result holds the whole rotated image.
QPixmap rotatePixmap(const QPixmap& pixmap, double angle);

} // namespace Image
} // namespace Utility
