// shot: overlay garden 930 1030 1
#declare ShowGnome = 1;
#include "island.pov"
PanoramaCamera(P_Garden)
