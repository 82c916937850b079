// shot: overlay invent 650 730 1
#declare Item = 2;
#include "invent.pov"
