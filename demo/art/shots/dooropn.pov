// shot: overlay tower 850 1010 1
#declare DoorOpen = 1;
#include "island.pov"
PanoramaCamera(P_Tower)
