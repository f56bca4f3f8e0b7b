#include "ui/forms/mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TolvexVL"));
    QApplication::setApplicationVersion(QStringLiteral("2.11.10"));
    QApplication::setOrganizationName(QStringLiteral("Peldar"));

    MainWindow window;
    return app.exec();
}
