// shot: panorama
#include "invent.pov"
