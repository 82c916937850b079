// The inventory: the keeper's cabin, a shelf of five cubbies for what the player carries,
// the log book (save) and the old diary (load) on the desk, the door out behind.
#include "common.inc"
#ifndef (Item) #declare Item = 0; #end   // 1 gnome, 2 toolbox, 3 oil can, 4 key, 5 matches

#declare Eye = <0, 1.6, 0>;
light_source { <0, 2.8, 0> rgb <1, 0.88, 0.7> * 1.1 }
light_source { <-1.5, 2.5, -1.5> rgb <0.5, 0.5, 0.6> shadowless }
difference {
    box { <-3, 0, -3>, <3, 3, 3> }
    box { <-2.9, 0.05, -2.9>, <2.9, 2.9, 2.9> }
    texture { T_Planks rotate y * 90 }
}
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
