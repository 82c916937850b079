// shot: overlay invent 806 886 1
#declare Item = 4;
#include "invent.pov"
