// shot: overlay garden 880 960 1
#declare ShowGnome = 1;
#include "island.pov"
PanoramaCamera(P_Garden)
