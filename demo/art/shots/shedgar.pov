// shot: film 28
#include "island.pov"
Journey(P_Shed, <-6.0, 2.6, -5.0>, P_Garden, 90, 90)
