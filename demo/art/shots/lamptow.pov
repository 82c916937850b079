// shot: film 28
#include "island.pov"
Journey(P_Lamp, <6, 10, 2>, P_Tower, 180, 220)
