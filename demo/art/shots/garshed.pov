// shot: film 28
#include "island.pov"
Journey(P_Garden, <-6.4, 2.6, -4.6>, P_Shed, -63, -90)
