// The inventory: the keeper's cabin, a shelf of five cubbies for what the player carries,
// the log book (save) and the old diary (load) on the desk, the door out behind.
#include "common.inc"
#ifndef (Item) #declare Item = 0; #end   // 1 gnome, 2 toolbox, 3 oil can, 4 key, 5 matches

#declare Eye = <0, 1.6, 0>;
light_source { <0, 2.8, 0> rgb <1, 0.88, 0.7> * 1.1 }
light_source { <-1.5, 2.5, -1.5> rgb <0.5, 0.5, 0.6> shadowless }
// Plastered walls above a boarded dado, a boarded ceiling on beams.
difference {
    box { <-3, 0, -3>, <3, 3, 3> }
    box { <-2.9, 0.05, -2.9>, <2.9, 2.9, 2.9> texture { T_Whitewash } }
    box { <2.8, 1.36, -0.54>, <3.1, 2.24, 0.54> texture { T_White } }   // the window
    texture { T_Whitewash }
}
#declare T_Dado = texture { T_Boards(<0.36, 0.27, 0.18>, <0.26, 0.19, 0.12>) }
difference {
    box { <-2.9, 0.05, -2.9>, <2.9, 0.85, 2.9> }
    box { <-2.88, 0, -2.88>, <2.88, 1, 2.88> texture { T_Dado } }
    texture { T_Dado }
}
difference {   // the rail along the top of the dado
    box { <-2.9, 0.85, -2.9>, <2.9, 0.9, 2.9> }
    box { <-2.86, 0.8, -2.86>, <2.86, 1, 2.86> texture { T_Wood } }
    texture { T_Wood }
}
box { <-2.9, 2.86, -2.9>, <2.9, 2.9, 2.9> texture { T_Planks } }
#for (X, -2, 2, 1)
    box { <X - 0.08, 2.7, -2.9>, <X + 0.08, 2.86, 2.9> texture { T_Wood } }
#end
box { <-3, 0, -3>, <3, 0.06, 3> texture { T_Planks } }
// Shelf on the north wall, centred on heading 0.
#declare ShelfZ = 2.4;
union {
    box { <-2.25, 0.9, 2.5>, <2.25, 0.95, 2.9> }
    box { <-2.25, 1.5, 2.5>, <2.25, 1.55, 2.9> }
    #for (I, 0, 5)
        box { <-2.27 + 0.9 * I, 0.9, 2.5>, <-2.23 + 0.9 * I, 1.55, 2.9> }
    #end
    texture { T_Wood }
}
box { <-2.25, 0.9, 2.86>, <2.25, 1.55, 2.9> pigment { rgb <0.22, 0.15, 0.10> } }   // the cubbies' backs
#macro InCubby(N, Obj) object { Obj translate <-1.8 + 0.9 * (N - 1), 0.95, 2.7> } #end
#if (Item = 1) InCubby(1, object { CarpenterGnome() scale 0.9 rotate y * 180 }) #end
#if (Item = 2) InCubby(2, object { Toolbox() scale 1.2 rotate y * 10 }) #end
#if (Item = 3) InCubby(3, object { OilCan() scale 1.6 rotate y * 200 }) #end
#if (Item = 4) InCubby(4, object { Key() scale 2 rotate x * -60 translate y * 0.2 }) #end
#if (Item = 5) InCubby(5, object { Matchbox() scale 2.5 rotate y * 20 }) #end
// Desk on the east wall with the log book (save) and the diary (load).
box { <2.0, 0.8, -1>, <2.9, 0.85, 1> texture { T_Wood } }
box { <2.1, 0, -0.9>, <2.8, 0.8, 0.9> texture { T_Wood } }
box { <2.2, 0.85, 0.2>, <2.7, 0.9, 0.8> pigment { rgb <0.15, 0.3, 0.55> } }    // log book
cylinder { <2.45, 0.9, 0.5>, <2.3, 1.2, 0.6>, 0.01 pigment { rgb 0.95 } }    // quill
box { <2.2, 0.85, -0.8>, <2.7, 0.95, -0.2> pigment { rgb <0.55, 0.15, 0.12> } } // diary
// The door on the south wall.
box { <-0.5, 0.05, -2.95>, <0.5, 2.1, -2.88> texture { T_Wood } }
sphere { <0.35, 1.0, -2.87>, 0.05 texture { T_Brass } }
union {
    box { <-0.65, 0.05, -2.9>, <-0.5, 2.25, -2.86> }
    box { <0.5, 0.05, -2.9>, <0.65, 2.25, -2.86> }
    box { <-0.65, 2.1, -2.9>, <0.65, 2.25, -2.86> }
    texture { T_Wood }
}
// Above the shelf: a sea chart of the island's waters between the ship's clock and a wheel.
union {
    box { <-1.0, 1.75, 2.84>, <1.0, 2.55, 2.9> texture { T_Wood } }
    box { <-0.93, 1.82, 2.83>, <0.93, 2.48, 2.84>
          pigment { bozo turbulence 0.5 octaves 4 color_map {
                        [0.00 rgb <0.52, 0.68, 0.78>] [0.55 rgb <0.70, 0.81, 0.86>] [0.60 rgb <0.30, 0.24, 0.16>]
                        [0.62 rgb <0.90, 0.82, 0.62>] [1.00 rgb <0.80, 0.68, 0.46>] } scale 0.18 } }
    // The course home, dashed in red.
    #for (I, 0, 7)
        box { <-0.7 + 0.16 * I, 1.98 + 0.03 * I, 2.825>, <-0.62 + 0.16 * I, 2.0 + 0.03 * I, 2.83> pigment { rgb <0.7, 0.1, 0.08> } }
    #end
}
union {   // the clock
    cylinder { <0, 0, 0>, <0, 0, -0.06>, 0.2 texture { T_Brass } }
    cylinder { <0, 0, -0.06>, <0, 0, -0.065>, 0.17 pigment { rgb <0.95, 0.93, 0.86> } }
    #for (H, 0, 11)
        box { <-0.006, 0.13, -0.07>, <0.006, 0.155, -0.066> rotate z * 30 * H pigment { rgb 0.1 } }
    #end
    box { <-0.008, 0, -0.075>, <0.008, 0.09, -0.07> rotate z * -130 pigment { rgb 0.1 } }
    box { <-0.006, 0, -0.08>, <0.006, 0.13, -0.075> rotate z * 25 pigment { rgb 0.1 } }
    translate <-1.65, 2.15, 2.9>
}
union {   // the ship's wheel
    torus { 0.3, 0.03 rotate x * 90 }
    cylinder { <0, 0, -0.05>, <0, 0, 0.05>, 0.07 }
    #for (A, 0, 315, 45)
        cylinder { <0, 0, 0>, <0, 0.42, 0>, 0.018 rotate z * A }
        cylinder { <0, 0.33, 0>, <0, 0.44, 0>, 0.028 rotate z * A }
    #end
    texture { T_Wood }
    translate <1.7, 2.1, 2.8>
}
// The east window over the desk, looking out to sea.
#declare Outside = pigment { gradient y color_map {
    [0.00 rgb <0.10, 0.30, 0.42>] [0.40 rgb <0.20, 0.42, 0.55>] [0.40 rgb <1.0, 0.86, 0.66>]
    [0.55 rgb <0.80, 0.80, 0.82>] [1.00 rgb <0.40, 0.58, 0.86>] } scale 4 translate y * 0.0 }
difference {
    box { <2.85, 1.3, -0.6>, <3.05, 2.3, 0.6> }
    box { <2.8, 1.36, -0.54>, <3.1, 2.24, 0.54> }
    texture { T_White }
}
box { <2.8, 1.26, -0.7>, <2.95, 1.31, 0.7> texture { T_White } }
box { <2.9, 1.8, -0.55>, <2.93, 1.83, 0.55> texture { T_White } }
box { <2.9, 1.35, -0.015>, <2.93, 2.25, 0.015> texture { T_White } }
box { <3.6, -2, -3>, <3.7, 5, 3> pigment { Outside translate y * -0.0 } finish { emission 1 diffuse 0 ambient 0 } }
// A bookcase on the west wall.
#declare Spines = seed(5);
union {
    box { <-2.9, 0.05, -1.0>, <-2.55, 2.2, -0.96> }
    box { <-2.9, 0.05, 0.96>, <-2.55, 2.2, 1.0> }
    box { <-2.9, 2.16, -1.0>, <-2.55, 2.22, 1.0> }
    #for (Y, 0.1, 1.9, 0.52)
        box { <-2.9, Y, -1.0>, <-2.55, Y + 0.04, 1.0> }
    #end
    texture { T_Wood }
}
#for (Y, 0.14, 1.9, 0.52)
    #local Z = -0.94;
    #while (Z < 0.9)
        #local W = 0.05 + 0.05 * rand(Spines);
        #local H = 0.28 + 0.14 * rand(Spines);
        #local C = floor(rand(Spines) * 5);
        box { <-2.85, Y, Z>, <-2.6, Y + H, Z + W - 0.005>
              pigment { rgb (C = 0 ? <0.55, 0.12, 0.10> : (C = 1 ? <0.15, 0.28, 0.50> : (C = 2 ? <0.20, 0.40, 0.22>
                            : (C = 3 ? <0.60, 0.48, 0.25> : <0.35, 0.20, 0.14>)))) } }
        #local Z = Z + W;
    #end
#end
// A life ring on the wall beside the door.
union {
    torus { 0.26, 0.075 rotate x * 90
            pigment { radial frequency 4 color_map { [0 rgb <0.85, 0.12, 0.08>] [0.5 rgb <0.85, 0.12, 0.08>]
                                                     [0.5 rgb <0.95, 0.93, 0.88>] [1 rgb <0.95, 0.93, 0.88>] } rotate x * 90 rotate z * 45 } }
    finish { specular 0.3 }
    translate <-1.35, 1.7, -2.8>
}
cylinder { <-1.35, 2.0, -2.9>, <-1.35, 2.0, -2.78>, 0.02 texture { T_Wood } }
PanoramaCamera(Eye)
// A round rug on the floor and a lantern hanging in the corner.
cylinder { <0, 0.06, 0>, <0, 0.07, 0>, 1.6
    pigment { onion color_map { [0 rgb <0.55, 0.12, 0.10>] [0.5 rgb <0.55, 0.12, 0.10>] [0.5 rgb <0.75, 0.55, 0.20>] [0.6 rgb <0.75, 0.55, 0.20>] [0.6 rgb <0.50, 0.10, 0.08>] } scale 0.8 } }
union {
    cylinder { <0, 2.9, 0>, <0, 2.5, 0>, 0.01 }
    cylinder { <0, 2.35, 0>, <0, 2.5, 0>, 0.08 }
    pigment { rgb 0.15 }
    no_shadow
    translate <-2.3, 0, -2.3>
}
sphere { <-2.3, 2.28, -2.3>, 0.07 pigment { rgb <1, 0.8, 0.4> } finish { emission 1 } no_shadow }
