/*
 * Starts the application through the start-up singleton with the splash turned on.
 */
#include "app/appinitializer.h"

int main(int argc, char* argv[])
{
    auto& initializer = ZCore::TSingleton<ZApp::AppInitializer>::instance();
    initializer.setUseSplashScreen(true);
    return initializer.run(argc, argv);
}
