// The application layer: start-up sequence and self-updater, above the UI layer.
namespace ZApp {
int appLayerMarker() { return 0; }
}
