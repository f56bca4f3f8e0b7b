/*
 * Hands out QIcons whose resource picture is read only when the icon is first measured or drawn.
 * get keeps one icon per path in a static hash for the whole run, so repeated requests for a path
 * return the same icon. Each icon's LazyFileIconEngine loads its pixmap once in source() and keeps
 * scaled copies per target size and mode. Pixmaps for modes other than Normal come from the
 * application style, and asking whether an icon is null never triggers the read.
 */
#include "ui/forms/resourceicon.h"

#include "core/common/modules/image.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace Ui {
namespace ResourceIcon {

namespace {

class LazyFileIconEngine : public QIconEngine
{
public:
    explicit LazyFileIconEngine(const QString& path) : _path(path) {}

    // Example: a 64×64 picture requested at 32×48 gives 32×32, and requested at 128×128 gives
    // 64×64. An unreadable file gives an empty size.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QPixmap& picture = source();
        if (picture.isNull())
            return QSize();
        // Never larger than the picture, the aspect ratio kept.
        return picture.size().scaled(size.boundedTo(picture.size()), Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize target = actualSize(size, mode, state);
        if (target.isEmpty())
            return QPixmap();
        // The cache key packs width, height and mode; state is not part of it, so both states
        // share one copy.
        const quint64 key = (quint64(target.width()) << 32) | (quint64(target.height()) << 8) | quint64(mode);
        auto it = _scaled.constFind(key);
        if (it != _scaled.constEnd())
            return it.value();
        QPixmap result = target == source().size()
                             ? source()
                             : source().scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal) {
            // Only a QApplication has a style. In a core-only application the scaled picture is
            // used unchanged, as it also is when the style returns a null pixmap.
            if (auto* const app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
                QStyleOption option;
                option.palette = QApplication::palette();
                const QPixmap generated = app->style()->generatedIconPixmap(mode, result, &option);
                if (!generated.isNull())
                    result = generated;
            }
        }
        _scaled.insert(key, result);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The requested size is multiplied by the device pixel ratio so high-density screens get
        // enough pixels; drawPixmap then fits the result to rect.
        const QPixmap picture = pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state);
        if (!picture.isNull())
            painter->drawPixmap(rect, picture);
    }

    // A clone starts unloaded and reads the file again when it is first used.
    QIconEngine* clone() const override { return new LazyFileIconEngine(_path); }
    QString key() const override { return QStringLiteral("LazyFileIconEngine"); }

    void virtual_hook(int id, void* data) override
    {
        if (id == QIconEngine::IsNullHook) {
            // Asking must not read the file: an icon is null only once its file proved unreadable.
            *static_cast<bool*>(data) = _loaded && _source.isNull();
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    const QPixmap& source()
    {
        if (!_loaded) {
            _loaded = true;
            _source = Utility::Image::loadPixmap(_path);
        }
        return _source;
    }

    QString _path;
    bool _loaded = false;
    QPixmap _source;
    QHash<quint64, QPixmap> _scaled;
};

} // namespace

QIcon get(const QString& path)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(new LazyFileIconEngine(path)));
    return it.value();
}

} // namespace ResourceIcon
} // namespace Ui
