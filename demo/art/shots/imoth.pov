// shot: overlay lamp 700 940 8
// A moth flutters against the cold lens of the lamp, just in front of the player, and is gone
// once the lamp burns.
#include "island.pov"
PanoramaCamera(P_Lamp)
#local Ang = (frame_number - 1) / 8 * 2 * pi;
union {
    #local Flap = 40 * sin(Ang * 3);
    #local Wing = sphere { 0, 1 scale <0.05, 0.004, 0.035> translate <0.048, 0, -0.005>
                           pigment { leopard turbulence 0.3 color_map { [0 rgb <0.80, 0.72, 0.54>] [0.6 rgb <0.74, 0.64, 0.46>]
                                                                         [1 rgb <0.36, 0.28, 0.18>] } scale 0.012 } }
    sphere { 0, 0.018 scale <1, 1, 2.2> pigment { rgb <0.35, 0.28, 0.2> } }
    object { Wing rotate z * Flap }
    object { Wing scale <-1, 1, 1> rotate z * -Flap }
    cylinder { <0.005, 0.005, 0.035>, <0.025, 0.02, 0.075>, 0.002 pigment { rgb 0.2 } }
    cylinder { <-0.005, 0.005, 0.035>, <-0.025, 0.02, 0.075>, 0.002 pigment { rgb 0.2 } }
    scale 0.45 rotate x * -70 rotate y * 60
    translate P_Lamp + <0.08 + 0.05 * cos(Ang), -0.02 + 0.05 * sin(Ang * 2), 0.34 + 0.04 * sin(Ang)>
}
