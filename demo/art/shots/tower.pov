// shot: panorama
#include "island.pov"
PanoramaCamera(P_Tower)
