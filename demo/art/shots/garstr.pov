// shot: film 28
#include "island.pov"
Journey(P_Garden, <-0.5, 2.5, -14>, P_Str, 170, 180)
