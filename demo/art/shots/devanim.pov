// shot: film 30
#declare Logo = 3;
#include "logos.pov"
