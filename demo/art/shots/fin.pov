// shot: panorama
#declare Night = 1;
#declare LampLit = 1;
#include "island.pov"
PanoramaCamera(P_Str)
