// shot: overlay fin 790 860 6
#declare Night = 1;
#declare LampLit = 0.7 + 0.3 * sin((frame_number - 1) / 6 * 2 * pi);
#include "island.pov"
PanoramaCamera(P_Str)
