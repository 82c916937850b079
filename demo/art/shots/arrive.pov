// shot: film 40
#include "island.pov"
Journey(<-3, 1.2, -75>, <-1, 1.6, -45>, P_Str, -3, 0)
