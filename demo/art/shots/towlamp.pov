// shot: film 28
#include "island.pov"
Journey(P_Tower, <5, 19, 2>, P_Lamp, 40.6, 0)
