// shot: film 28
#include "island.pov"
Journey(P_Str, <-0.5, 2.5, -14>, P_Garden, 0, -30)
