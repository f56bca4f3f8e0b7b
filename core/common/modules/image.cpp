#include "core/common/modules/image.h"

#include <QFileInfo>
#include <QPainter>
#include <QPen>
#include <QTransform>

namespace Utility {
namespace Image {

QString tag()
{
    static const QString text = QStringLiteral("Utility::Image");
    return text;
}

QPixmap composeCentered(const QString& image_path, const QSize& size, const QColor& background)
{
    QPixmap result(size);
    result.fill(background);
    const QPixmap image = loadPixmap(image_path);
    if (image.isNull() || result.isNull())
        return result;
    QPainter painter(&result);
    painter.drawPixmap((result.width() - image.width()) / 2, (result.height() - image.height()) / 2,
                       image);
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
    QPixmap pixmap;
    pixmap.load(path, nullptr, Qt::AutoColor);
    return pixmap;
}

QIcon loadIcon(const QString& path)
{
    // QIcon of a missing file is not null; callers test isNull() to see whether the icon exists.
    if (!QFileInfo::exists(path))
        return QIcon();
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
