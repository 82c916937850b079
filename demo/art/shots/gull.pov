// shot: overlay str 1380 1500 6
#declare GullPhase = (frame_number - 1) / 6;
#include "island.pov"
PanoramaCamera(P_Str)
