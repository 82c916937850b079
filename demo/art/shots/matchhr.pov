// shot: overlay shed 620 710 1
#declare ShowMatches = 1;
#include "island.pov"
PanoramaCamera(P_Shed)
