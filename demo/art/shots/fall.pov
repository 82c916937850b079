// shot: film 20
#include "island.pov"
// Under the surface the sea closes in: green-blue murk, lighter toward the light above. It sits
// below the opaque water, so it is seen only once the camera has gone under.
box { <8, -6, -4>, <22, -0.02, 8> hollow no_shadow
      pigment { gradient y color_map { [0 rgb <0.01, 0.06, 0.08>] [0.8 rgb <0.05, 0.22, 0.26>] [1 rgb <0.20, 0.42, 0.42>] }
                scale 6 translate y * -6 }
      finish { emission 1 diffuse 0 ambient 0 } }
Journey(P_Tower, <12, 3.4, 2.4>, <18, -0.45, 1.4>, 110, 125)
