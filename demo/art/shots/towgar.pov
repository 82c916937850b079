// shot: film 28
#include "island.pov"
Journey(P_Tower, <0, 2.6, -3>, P_Garden, -120, -120)
