// shot: overlay str 680 800 6
#declare CrateLid = (frame_number - 1) / 5;
#include "island.pov"
PanoramaCamera(P_Str)
