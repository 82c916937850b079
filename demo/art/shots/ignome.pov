// shot: overlay invent 584 664 1
#declare Item = 1;
#include "invent.pov"
