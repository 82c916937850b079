// shot: overlay invent 728 808 1
#declare Item = 3;
#include "invent.pov"
