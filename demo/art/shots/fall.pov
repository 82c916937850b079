// shot: film 20
#include "island.pov"
Journey(P_Tower, <11, 3.2, 2.6>, <15, -0.6, 2.0>, 110, 125)
