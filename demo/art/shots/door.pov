// shot: overlay tower 850 1010 6
#declare DoorOpen = (frame_number - 1) / 5;
#include "island.pov"
PanoramaCamera(P_Tower)
