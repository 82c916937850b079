// shot: film 28
#include "island.pov"
Journey(P_Tower, <6.5, 12, 3.0>, P_Lamp, 40.6, 360)
