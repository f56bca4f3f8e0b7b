#include "core/common/modules/image.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QTransform>

namespace Utility {
namespace Image {

namespace {

// The image reader, given no format or only a suffix, asks every image plug-in whether it can read
// the data (loading all of them) before it uses its own built-in readers; QIcon also consults the
// MIME database for a name without a suffix, as the program's compiled-in pictures are named
// (":/ui/save"). The formats the image reader has built in (PNG, BMP) are told from their
// signatures here, so that their readers are used directly; empty leaves the choice to the reader.
QByteArray formatFromSignature(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray head = file.read(8);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    return QByteArray();
}

// Points the reader at the picture; a format told from its signature is read by its own reader
// alone (told the format, the reader still asks the plug-ins first unless detection is off).
// Returns whether the format was told.
bool prepareReader(QImageReader& reader, const QString& path)
{
    const QByteArray format = formatFromSignature(path);
    reader.setFileName(path);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    return !format.isEmpty();
}

} // namespace

QImage loadImage(const QString& path)
{
    QImageReader reader;
    prepareReader(reader, path);
    return reader.read();
}

QString tag()
{
    static const QString text = QStringLiteral("Utility::Image");
    return text;
}

QPixmap composeCentered(const QImage& image, const QSize& size, const QColor& background)
{
    QPixmap result(size);
    result.fill(background);
    // Drawn once, straight from the image: turning it into a pixmap first would convert a large
    // picture on the global thread pool, starting its threads for a single drawing.
    if (image.isNull() || result.isNull())
        return result;
    QPainter painter(&result);
    painter.drawImage((result.width() - image.width()) / 2, (result.height() - image.height()) / 2, image);
    return result;
}

void drawBorder(QPixmap& pixmap, int width, const QColor& colour, Qt::PenJoinStyle join_style)
{
    if (pixmap.isNull())
        return;
    QPainter painter(&pixmap);
    QPen pen = painter.pen();
    pen.setWidth(width);
    pen.setColor(colour);
    pen.setJoinStyle(join_style);
    painter.setPen(pen);
    painter.drawRect(QRect(QPoint(width - 1, width - 1), QPoint(pixmap.width() - 2, pixmap.height() - 2)));
}

QPixmap loadPixmap(const QString& path)
{
    QImageReader reader;
    if (prepareReader(reader, path))
        return QPixmap::fromImageReader(&reader, Qt::AutoColor);
    QPixmap pixmap;
    pixmap.load(path, nullptr, Qt::AutoColor);
    return pixmap;
}

QIcon loadIcon(const QString& path)
{
    // QIcon of a missing file is not null; callers test isNull() to see whether the icon exists.
    if (!QFileInfo::exists(path))
        return QIcon();
    // A single picture of a known format: the same icon as QIcon(path) gives, without the lookup.
    if (!formatFromSignature(path).isEmpty())
        return QIcon(loadPixmap(path));
    return QIcon(path);
}

QPixmap iconPixmap(const QIcon& icon, const QSize& size)
{
    return icon.pixmap(size, QIcon::Normal, QIcon::Off);
}

QPixmap iconFilePixmap(const QString& path, const QSize& size)
{
    return iconPixmap(loadIcon(path), size);
}

QPixmap rotatePixmap(const QPixmap& pixmap, double angle)
{
    const QRect rect = pixmap.rect();
    QTransform transform;
    transform.translate((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    transform.rotate(angle);
    return pixmap.transformed(transform, Qt::FastTransformation);
}

} // namespace Image
} // namespace Utility
