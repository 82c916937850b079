// shot: overlay invent 872 952 1
#declare Item = 5;
#include "invent.pov"
