// shot: overlay lamp 630 910 6
#declare LampLit = 0.75 + 0.25 * sin((frame_number - 1) / 6 * 2 * pi);
#include "island.pov"
PanoramaCamera(P_Lamp)
