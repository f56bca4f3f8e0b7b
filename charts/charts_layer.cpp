// The chart layer: chart views are built over the core layer and below the UI layer.
namespace ZChart {
int chartsLayerMarker() { return 0; }
}
