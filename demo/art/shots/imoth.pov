// shot: overlay lamp 970 1090 8
#declare MothPhase = (frame_number - 1) / 8;
#include "island.pov"
PanoramaCamera(P_Lamp)
