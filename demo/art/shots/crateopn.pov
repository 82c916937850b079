// shot: overlay str 680 800 1
#declare CrateLid = 1;
#include "island.pov"
PanoramaCamera(P_Str)
