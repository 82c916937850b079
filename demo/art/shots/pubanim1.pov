// shot: film 30
#declare Logo = 1;
#include "logos.pov"
