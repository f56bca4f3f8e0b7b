/*
 * Gives the application its widget style: a QProxyStyle over Fusion that changes one thing. It
 * replaces the clear-button icon of line edits with one loaded on the first request. The icon is
 * kept in mutable members and handed out on every later request; if the picture cannot be loaded,
 * Fusion's icon is returned. isAppStyle recognises such a style through dynamic_cast. useAppStyle
 * installs a new one only when the application's style is not already one.
 */
#include "ui/components/appstyle.h"

#include "core/common/modules/image.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>

namespace Ui {
namespace Components {

namespace {

// Qt's own clear-button picture, in the resources of its widgets library: the one Fusion uses.
const char* const CLEAR_PICTURE = ":/qt-project.org/styles/commonstyle/images/cleartext-16.png";

class AppStyle : public QProxyStyle
{
public:
    AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        // Read by whoever asks which style is in use.
        setObjectName(baseStyle()->objectName());
    }

    QIcon standardIcon(StandardPixmap standard_icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (standard_icon != SP_LineEditClearButton)
            return QProxyStyle::standardIcon(standard_icon, option, widget);
        if (!_clear_icon_made) {
            // The flag is set before the load, so a failed load is never retried; after a failure
            // every call falls through to Fusion.
            _clear_icon_made = true;
            const QPixmap picture = Utility::Image::loadPixmap(QLatin1String(CLEAR_PICTURE));
            if (!picture.isNull())
                _clear_icon.addPixmap(picture);
        }
        return _clear_icon.isNull() ? QProxyStyle::standardIcon(standard_icon, option, widget) : _clear_icon;
    }

private:
    mutable bool _clear_icon_made = false;
    mutable QIcon _clear_icon;
};

} // namespace

QStyle* createAppStyle()
{
    return new AppStyle();
}

bool isAppStyle(const QStyle* style)
{
    return dynamic_cast<const AppStyle*>(style) != nullptr;
}

void useAppStyle()
{
    if (!isAppStyle(QApplication::style()))
        QApplication::setStyle(createAppStyle());
}

} // namespace Components
} // namespace Ui
