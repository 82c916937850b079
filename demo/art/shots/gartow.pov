// shot: film 28
#include "island.pov"
Journey(P_Garden, <1, 2.6, -1>, P_Tower, 45, 40.6)
