// shot: film 15
#declare Logo = 2;
#include "logos.pov"
