// The island: one world that every panorama, journey film and overlay animation looks at.
// A shot file sets the camera and the switches below, then includes this file.
#include "common.inc"

#ifndef (Night)       #declare Night = 0;        #end  // the ending, after the lamp is lit
#ifndef (CrateLid)    #declare CrateLid = 0;     #end  // 0 nailed shut .. 1 lid off, leaning
#ifndef (DoorOpen)    #declare DoorOpen = 0;     #end  // tower door, 0 shut .. 1 wide open
#ifndef (LampLit)     #declare LampLit = 0;      #end  // brightness of the lamp's flame
#ifndef (GullPhase)   #declare GullPhase = -1;   #end  // -1 no gull; 0..1 one bob of its head
#ifndef (MothPhase)   #declare MothPhase = -1;   #end  // -1 no moth; 0..1 one loop of its flight
#ifndef (ShowGnome)   #declare ShowGnome = 0;    #end  // the carpenter gnome on his stump
#ifndef (ShowMatches) #declare ShowMatches = 0;  #end  // the matchbox on the shed shelf

// Where the player stands (eye height included).
#declare P_Str    = <0, 2.4, -31>;
#declare P_Garden = <-4, 2.6, -6>;
#declare P_Shed   = <-8.0, 2.6, -4.5>;
#declare P_Tower  = <6, 2.6, 3.5>;
#declare P_Lamp   = <9, 16.3, 6.2>;
#declare TowerAt  = <9, 0, 7>;

// ---- sky, sun and sea ----
#if (Night)
    sky_sphere { pigment { gradient y color_map { [0 rgb <0.10, 0.12, 0.25>] [0.25 rgb <0.03, 0.04, 0.12>]
                                                   [1 rgb <0.01, 0.01, 0.05>] } } }
    // The moon low in the north-east, where it lays a path of light on the sea.
    #declare MoonAt = vrotate(<0, 0, 1000>, <-11, 62, 0>);
    light_source { MoonAt rgb <0.30, 0.34, 0.50> }
    sphere { MoonAt * 3, 80 pigment { granite color_map { [0 rgb <1, 0.98, 0.88>] [1 rgb <0.82, 0.80, 0.74>] } scale 60 }
             finish { emission 1 diffuse 0 } no_shadow }
    // A faint halo: a disc that faces the island, bright at its middle.
    disc { 0, -z, 300 hollow no_shadow
           pigment { spherical color_map { [0 rgbt 1] [1 rgbt <0.6, 0.65, 0.85, 0.55>] } scale 300 }
           finish { emission 0.5 diffuse 0 }
           rotate <-11, 62, 0> translate MoonAt * 3.1 }
    // Stars, the same every render.
    #declare Stars = seed(7);
    #for (I, 1, 180)
        #local Az = rand(Stars) * 360;
        #local El = 6 + rand(Stars) * 40;
        sphere { vrotate(<0, 0, 3000>, <-El, Az, 0>), 5 + 4 * rand(Stars)
                 pigment { rgb 1 } finish { emission 0.6 + 0.4 * rand(Stars) diffuse 0 } no_shadow }
    #end
#else
    sky_sphere {
        pigment { gradient y color_map { [0 rgb <1.0, 0.82, 0.58>] [0.12 rgb <0.80, 0.78, 0.78>]
                                          [0.45 rgb <0.38, 0.55, 0.85>] [1 rgb <0.22, 0.38, 0.75>] } }
        pigment { bozo turbulence 0.6 octaves 3 color_map { [0.0 rgbt 1] [0.55 rgbt 1]
                                                             [0.75 rgbt <1, 0.93, 0.85, 0.35>]
                                                             [1.0 rgbt <1, 0.95, 0.9, 0.15>] }
                  scale <0.35, 0.06, 0.35> }
    }
    light_source { <-600, 240, -320> rgb <1.0, 0.88, 0.70> * 1.35 }
    // Light from the open sky into the shade, from the east, away from the sun; without shadows
    // it costs next to nothing.
    light_source { <400, 500, 200> rgb <0.30, 0.34, 0.42> shadowless }
    sphere { <-600, 240, -320> * 6, 150 pigment { rgb <1, 0.95, 0.8> } finish { emission 1 diffuse 0 } no_shadow }
#end

plane { y, 0
    pigment { rgb <0.08, 0.28, 0.42> * (Night ? 0.4 : 1) }
    normal { bumps 0.12 scale <3, 1, 1.2> }
    finish { reflection { 0.15, 0.5 fresnel } specular 0.4 roughness 0.02 }
    interior { ior 1.33 }
}
// Far islands on the horizon.
#declare Far = pigment { rgb <0.35, 0.45, 0.55> * (Night ? 0.15 : 1) }
sphere { 0, 1 scale <180, 14, 60> translate <-350, -2, 900> pigment { Far } }
sphere { 0, 1 scale <120, 9, 50> translate <700, -2, -200> pigment { Far } }
sphere { 0, 1 scale <90, 6, 50> translate <200, -1, -900> pigment { Far } }

// ---- the island ----
cone { <0, -0.5, 0>, 17.5, <0, 1, 0>, 15.2 texture { pigment { rgb <0.82, 0.74, 0.55> } } }
cylinder { <0, 0.9, 0>, <0, 1.02, 0>, 15.2
    texture { pigment { bozo color_map { [0 rgb <0.30, 0.52, 0.20>] [1 rgb <0.38, 0.60, 0.24>] } scale 2.5 } } }
#declare Rock = sphere { 0, 1 scale <1.2, 0.7, 0.9> texture { T_Stone } }
#for (A, 0, 350, 23)
    #if (abs(A - 180) > 14)
        object { Rock scale 0.8 + 0.5 * sin(A * 7) rotate y * A * 3 translate <15.8 * sin(radians(A)), 0.6, 15.8 * cos(radians(A))> }
    #end
#end
// A headland of rocks below the tower, the cliff edge beside it, and a spine of dark, weedy,
// slippery rocks running out to it from the tower's path.
object { Rock scale <3, 1.6, 2.5> translate <13.5, 0.4, 8> }
object { Rock scale <2, 1.2, 2> translate <14.5, 0.3, 3> }
#declare T_WetRock = texture {
    pigment { bozo turbulence 0.3 octaves 2 color_map { [0 rgb <0.16, 0.17, 0.16>] [0.4 rgb <0.26, 0.27, 0.25>]
                                                  [0.5 rgb <0.20, 0.32, 0.14>] [1 rgb <0.14, 0.26, 0.10>] } scale 1.2 }
    normal { bumps 0.4 scale 0.25 }
    finish { specular 0.6 roughness 0.02 }
}
#declare Slabs = seed(17);
#for (I, 0, 6)
    #local At = <9.8, 0.95, 2.3> + <1.0, 0, -0.35> * I + <0, 0, 1.4 * (rand(Slabs) - 0.5)> * (1 + I / 3);
    sphere { 0, 1 scale <0.9 + 0.5 * rand(Slabs), 0.3 + 0.2 * rand(Slabs), 0.5 + 0.4 * rand(Slabs)>
             rotate <8 * rand(Slabs), 180 * rand(Slabs), 0> translate At texture { T_WetRock } }
#end

// The sandy path: jetty - garden - tower.
#macro PathPiece(A, B)
    #local D = B - A;
    box { <-0.7, 0, 0>, <0.7, 0.02, vlength(D)> rotate y * degrees(atan2(D.x, D.z)) translate A + y * 1.02
          pigment { rgb <0.80, 0.70, 0.50> } }
#end
PathPiece(<0, 0, -15>, <-1, 0, -9>)
PathPiece(<-1, 0, -9>, <-4, 0, -6>)
PathPiece(<-1, 0, -9>, <6, 0, 3.5>)
PathPiece(<6, 0, 3.5>, <8, 0, 5.5>)
PathPiece(<-4, 0, -6>, <-7, 0, -4.5>)

// Trees: firs of four tiers over their trunks, the needles shaded in clumps.
#declare T_Needles = texture {
    pigment { bozo turbulence 0.5 octaves 2 color_map { [0 rgb <0.10, 0.30, 0.15>] [0.6 rgb <0.15, 0.40, 0.20>] [1 rgb <0.22, 0.48, 0.24>] } scale 0.35 }
    normal { bumps 0.6 scale 0.08 }
}
#macro Tree(P, S)
union {
    cylinder { <0, 0, 0>, <0, 1.2, 0>, 0.15 texture { T_Wood } }
    cone { <0, 0.9, 0>, 1.35, <0, 2.9, 0>, 0.25 }
    cone { <0, 1.9, 0>, 1.15, <0, 3.7, 0>, 0.18 }
    cone { <0, 2.8, 0>, 0.9, <0, 4.5, 0>, 0.1 }
    cone { <0, 3.7, 0>, 0.6, <0, 5.2, 0>, 0 }
    texture { T_Needles }
    scale S translate P + y
}
#end
Tree(<-12, 0, 4>, 1.2)
Tree(<-7, 0, 9>, 1.0)
Tree(<-13, 0, -1>, 0.9)
Tree(<2, 0, 11>, 1.1)
Tree(<-2, 0, 12.5>, 0.8)

// ---- the jetty, the boat, the crate ----
union {
    box { <-1, 0.62, -34>, <1, 0.8, -14> texture { T_Planks } }
    #for (Z, -34, -16, 4)
        cylinder { <-1.05, -1, Z>, <-1.05, 1.0, Z>, 0.1 texture { T_Wood } }
        cylinder { < 1.05, -1, Z>, < 1.05, 1.0, Z>, 0.1 texture { T_Wood } }
    #end
}
// The rowing boat, riding on its line a little off the east side of the jetty, far enough
// out to be seen from the jetty's end.
#declare BoatAt = <7.9, 0.2, -29.75>;
#declare BoatTurn = 17;
union {
    difference {
        sphere { 0, 1 scale <0.7, 0.45, 1.7> }
        sphere { 0, 1 scale <0.62, 0.4, 1.62> translate y * 0.06 texture { T_Wood } }
        box { <-2, 0.3, -2>, <2, 1, 2> }
        pigment { gradient y color_map { [0 rgb <0.10, 0.25, 0.50>] [0.86 rgb <0.12, 0.30, 0.58>]
                                          [0.86 rgb <0.92, 0.90, 0.84>] [1 rgb <0.92, 0.90, 0.84>] } scale 0.75 translate y * -0.45 }
        finish { specular 0.3 }
    }
    torus { 1, 0.03 scale <0.66, 1, 1.62> translate y * 0.3 pigment { rgb <0.55, 0.12, 0.08> } }   // gunwale
    box { <-0.6, 0.12, -0.12>, <0.6, 0.17, 0.12> texture { T_Wood } }                          // thwart
    box { <-0.45, 0.1, 0.9>, <0.45, 0.15, 1.1> texture { T_Wood } }
    cylinder { <-0.5, 0.2, 0.8>, <0.45, 0.24, -1.1>, 0.03 texture { T_Wood } }                 // oars
    cylinder { <0.5, 0.2, 0.8>, <-0.45, 0.24, -1.1>, 0.03 texture { T_Wood } }
    scale 0.85 rotate y * BoatTurn translate BoatAt
}
// Its painter line runs to the jetty post, sagging into the water.
#declare Bow = BoatAt + vrotate(<0, 0.25, 1.4>, y * BoatTurn);
sphere_sweep { cubic_spline 5, <0.9, 0.9, -30>, 0.025, <1.12, 0.85, -30>, 0.025,
               <(1.12 + Bow.x) / 2, 0.12, (Bow.z - 30) / 2>, 0.025, Bow, 0.025, Bow + <0.3, 0.1, 0.3>, 0.025
               pigment { rgb <0.80, 0.74, 0.58> } }
// The crate: its lid lifts, then leans against the crate.
#declare CrateAt = <-0.55, 0.8, -26.5>;
union {
    difference {
        box { <-0.4, 0, -0.35>, <0.4, 0.6, 0.35> }
        box { <-0.36, 0.04, -0.31>, <0.36, 0.7, 0.31> }
        texture { T_Planks rotate y * 90 }
    }
    box { <-0.36, 0.04, -0.31>, <0.36, 0.45, 0.31> pigment { rgb <0.85, 0.75, 0.40> } }   // straw
    box { <-0.42, 0, -0.37>, <0.42, 0.05, 0.37>
          #if (CrateLid < 0.5)
              translate y * (0.6 + CrateLid * 0.6)
          #else
              rotate x * -70 * (CrateLid - 0.5) * 2 translate <0, 0.9 - 0.9 * (CrateLid - 0.5) * 2, -0.45 * (CrateLid - 0.5) * 2>
          #end
          texture { T_Wood } }
    translate CrateAt
}
// The gull's post at the end of the jetty.
cylinder { <1.05, 0.8, -33.6>, <1.05, 1.6, -33.6>, 0.11 texture { T_Wood } }
#if (GullPhase >= 0)
#local Bob = 0.03 * sin(GullPhase * 2 * pi);
union {
    sphere { 0, 1 scale <0.11, 0.10, 0.21> pigment { rgb 0.95 } }                                       // body
    #for (Side, -1, 1, 2)
        sphere { 0, 1 scale <0.04, 0.065, 0.19> rotate x * -8 translate <0.085 * Side, 0.035, -0.05>     // folded wing
                 pigment { rgb <0.28, 0.31, 0.35> } }
        cylinder { <0.04 * Side, -0.05, 0.02>, <0.04 * Side, -0.12, 0.02>, 0.008 pigment { rgb <0.95, 0.55, 0.25> } }
        sphere { <0.045 * Side, 0.145 + Bob, 0.2 + Bob>, 0.011 pigment { rgb 0.02 } }                    // eye
    #end
    sphere { 0, 1 scale <0.07, 0.025, 0.09> rotate x * -12 translate <0, 0.05, -0.24> pigment { rgb 0.08 } }  // wing tips
    sphere { <0, 0.12 + Bob, 0.17 + Bob>, 0.065 pigment { rgb 0.97 } }                                   // head
    cone { <0, 0.12, 0.22>, 0.018, <0, 0.11, 0.3>, 0.004 translate <0, Bob, Bob> pigment { rgb <0.95, 0.78, 0.15> } }
    sphere { <0, 0.11, 0.265>, 0.009 translate <0, Bob, Bob> pigment { rgb <0.85, 0.15, 0.1> } }
    rotate y * 200 translate <1.05, 1.72, -33.6>
}
#end

// ---- the garden and the shed ----
// Shed: painted weatherboards outside, bare boards inside; the doorway faces the garden (east),
// a window looks south and a small one east, beside the door.
#declare ShedPaint = <0.34, 0.50, 0.56>;
#declare T_Trim = texture { pigment { rgb <0.90, 0.88, 0.80> } finish { specular 0.1 } }
#declare T_Pane = texture { pigment { rgbf <0.55, 0.65, 0.70, 0.8> } finish { specular 0.7 roughness 0.01 } }
#macro WindowFrame(W, H)   // in the x-y plane, centred on the origin, facing -z
union {
    difference { box { <-W / 2 - 0.07, -H / 2 - 0.07, -0.04>, <W / 2 + 0.07, H / 2 + 0.07, 0.04> }
                 box { <-W / 2, -H / 2, -0.1>, <W / 2, H / 2, 0.1> } }
    box { <-0.02, -H / 2, -0.02>, <0.02, H / 2, 0.02> }
    box { <-W / 2, -0.02, -0.02>, <W / 2, 0.02, 0.02> }
    box { <-W / 2 - 0.12, -H / 2 - 0.12, -0.10>, <W / 2 + 0.12, -H / 2 - 0.06, 0.02> }   // sill
    texture { T_Trim }
}
#end
// The shed and all inside it make a light group with the lantern, so only they test for
// its shadows: the rest of the island does not trace rays toward a light shut in a shed.
light_group {
    light_source { <-9.7, 3.0, -4.25> rgb <1.0, 0.85, 0.6> * 0.9 fade_distance 2.5 fade_power 2 }
    union {
        difference {
            box { <-11, 1, -6.5>, <-7, 3.4, -2> texture { T_Weatherboard(ShedPaint) } }
            box { <-10.85, 1.01, -6.35>, <-7.15, 3.5, -2.15> texture { T_Boards(<0.64, 0.49, 0.32>, <0.46, 0.33, 0.20>) } }
            box { <-7.3, 1.01, -5.0>, <-6.8, 3.0, -4.0> texture { T_Trim } }        // doorway
            box { <-10, 2.0, -6.7>, <-8.8, 2.8, -6.2> texture { T_Trim } }          // south window
            box { <-7.3, 2.0, -2.95>, <-6.8, 2.7, -2.45> texture { T_Trim } }       // east window
        }
        object { WindowFrame(1.2, 0.8) translate <-9.4, 2.4, -6.5> }
        box { <-10, 2.0, -6.44>, <-8.8, 2.8, -6.43> texture { T_Pane } }
        object { WindowFrame(0.5, 0.7) rotate y * -90 translate <-7, 2.35, -2.7> }
        box { <-7.06, 2.0, -2.95>, <-7.05, 2.7, -2.45> texture { T_Pane } }
        // Door frame and the corner posts, painted like the window frames.
        box { <-7.04, 1, -5.08>, <-6.96, 3.08, -4.92> texture { T_Trim } }
        box { <-7.04, 1, -4.08>, <-6.96, 3.08, -3.92> texture { T_Trim } }
        box { <-7.04, 3.0, -5.08>, <-6.96, 3.08, -3.92> texture { T_Trim } }
        #for (Z, 0, 1)
            #for (X, 0, 1)
                box { <-0.06, 1, -0.06>, <0.06, 3.4, 0.06> translate <-11 + 4 * X, 0, -6.5 + 4.5 * Z> texture { T_Trim } }
            #end
        #end
        // Roof: two slabs of dark felt meeting at the ridge, with a white bargeboard.
        #declare T_Felt = texture { pigment { bozo color_map { [0 rgb <0.30, 0.17, 0.14>] [1 rgb <0.38, 0.22, 0.17>] } scale 0.5 }
                                    normal { gradient z 0.4 scallop_wave scale 0.35 } }
        box { <-11.3, 0, -2.8>, <-6.7, 0.1, 0> rotate x * -30 translate <0, 4.7, -4.25> texture { T_Felt } }
        box { <-11.3, 0, 0>, <-6.7, 0.1, 2.8> rotate x * 30 translate <0, 4.7, -4.25> texture { T_Felt } }
        // Gable ends closing the roof.
        // Gable ends closing the roof: painted outside, bare boards inside.
        #declare Gable = prism { linear_sweep linear_spline 0, 0.05, 4, <-2.2, 0>, <2.2, 0>, <0, 1.3>, <-2.2, 0>
                                 rotate <-90, 0, 0> rotate y * 90 }
        object { Gable translate <-11, 3.4, -4.25> texture { T_Weatherboard(ShedPaint) } }
        object { Gable translate <-10.95, 3.4, -4.25> texture { T_Boards(<0.64, 0.49, 0.32>, <0.46, 0.33, 0.20>) } }
        object { Gable translate <-7.1, 3.4, -4.25> texture { T_Boards(<0.64, 0.49, 0.32>, <0.46, 0.33, 0.20>) } }
        object { Gable translate <-7.05, 3.4, -4.25> texture { T_Weatherboard(ShedPaint) } }
        box { <-10.95, 3.3, -4.32>, <-7.05, 3.42, -4.18> texture { T_Wood } }   // tie beam
        // Door, hinged on the south jamb and swung wide open, out of the way of the doorway.
        union {
            box { <0, 0, 0>, <0.05, 2, 0.98> texture { T_Boards(<0.86, 0.83, 0.74>, <0.70, 0.66, 0.57>) } }
            box { <0.05, 0.3, 0.08>, <0.08, 0.42, 0.9> texture { T_Trim } }
            box { <0.05, 1.6, 0.08>, <0.08, 1.72, 0.9> texture { T_Trim } }
            sphere { <0.1, 1.0, 0.85>, 0.035 texture { T_Iron } }
            rotate y * 125 translate <-6.95, 1, -5.02>
        }
    }
    // Inside: floor, workbench on the west wall, shelf on the north wall.
    box { <-10.85, 1.0, -6.35>, <-7.15, 1.03, -2.15> texture { T_Planks } }
    union {
        box { <-10.85, 1.8, -5.6>, <-10.2, 1.9, -3.2> }
        box { <-10.8, 1.0, -5.5>, <-10.7, 1.8, -5.4> }
        box { <-10.8, 1.0, -3.4>, <-10.7, 1.8, -3.3> }
        box { <-10.35, 1.0, -5.5>, <-10.25, 1.8, -5.4> }
        box { <-10.35, 1.0, -3.4>, <-10.25, 1.8, -3.3> }
        texture { T_Wood }
    }
    // Vice and saw on the bench.
    box { <-10.5, 1.9, -4.9>, <-10.3, 2.05, -4.6> pigment { rgb <0.25, 0.35, 0.55> } finish { specular 0.4 } }
    box { <-10.7, 1.9, -4.2>, <-10.3, 1.91, -3.6> pigment { rgb 0.7 } finish { metallic } }
    box { <-10.2, 2.4, -2.45>, <-7.8, 2.46, -2.15> texture { T_Wood } }       // shelf
    cylinder { <-9.8, 2.46, -2.3>, <-9.8, 2.7, -2.3>, 0.09 pigment { rgb <0.45, 0.30, 0.55> } }  // jars
    cylinder { <-9.55, 2.46, -2.3>, <-9.55, 2.65, -2.3>, 0.08 pigment { rgb <0.75, 0.55, 0.15> } }
    box { <-8.4, 2.46, -2.4>, <-8.0, 2.75, -2.2> pigment { rgb <0.6, 0.2, 0.15> } }     // a book
    #if (ShowMatches)
        object { Matchbox() scale 1.4 rotate y * 15 translate <-9.0, 2.46, -2.3> }
    #end
    // The lantern it comes from, hanging from the tie beam.
    union {
        cylinder { <0, 0.13, 0>, <0, 0.3, 0>, 0.008 texture { T_Iron } }
        cone { <0, 0.08, 0>, 0.08, <0, 0.13, 0>, 0.02 texture { T_Iron } }
        cylinder { <0, -0.1, 0>, <0, 0.08, 0>, 0.06 pigment { rgb <1, 0.85, 0.55> } finish { emission 0.9 diffuse 0.1 } }
        cylinder { <0, -0.13, 0>, <0, -0.1, 0>, 0.07 texture { T_Iron } }
        no_shadow
        translate <-9.7, 3.0, -4.25>
    }
    // Tools on a batten over the bench: a saw, a hammer, a spanner and a coil of rope.
    union {
        box { <-10.85, 2.72, -5.5>, <-10.82, 2.8, -3.2> texture { T_Wood } }
        prism { linear_sweep linear_spline -0.004, 0.004, 5, <0, 0>, <0.55, 0>, <0.55, 0.16>, <0, 0.1>, <0, 0>
                rotate z * 90 translate <-10.8, 2.1, -5.38> pigment { rgb 0.72 } finish { metallic specular 0.5 } }
        box { <-10.82, 2.6, -5.38>, <-10.76, 2.72, -5.22> texture { T_Wood } }
        cylinder { <-10.8, 2.25, -4.3>, <-10.8, 2.72, -4.3>, 0.02 texture { T_Wood } }
        box { <-10.83, 2.66, -4.4>, <-10.76, 2.72, -4.2> texture { T_Iron } }
        box { <-10.82, 2.3, -3.92>, <-10.79, 2.7, -3.88> pigment { rgb 0.6 } finish { metallic } }
        torus { 0.05, 0.015 rotate z * 90 translate <-10.8, 2.3, -3.9> pigment { rgb 0.6 } finish { metallic } }
        #for (I, 0, 5)
            torus { 0.18 - 0.01 * I, 0.02 rotate z * 90 translate <-10.8 + 0.02 * I, 2.45, -3.45> pigment { rgb <0.78, 0.68, 0.48> } }
        #end
    }
    global_lights on
}
// Beside the door: a lantern on a bracket, a window box of flowers, a rain barrel at the corner,
// a rake and a spade leaning on the wall and a watering can.
union {
    box { <0, -0.02, -0.02>, <0.22, 0.02, 0.02> }
    cylinder { <0.22, 0, 0>, <0.22, -0.08, 0>, 0.01 }
    cylinder { <0.22, -0.08, 0>, <0.22, -0.12, 0>, 0.07 }
    cone { <0.22, -0.32, 0>, 0.06, <0.22, -0.12, 0>, 0.07 texture { T_Pane } }
    cylinder { <0.22, -0.34, 0>, <0.22, -0.32, 0>, 0.07 }
    texture { T_Iron }
    translate <-6.97, 2.75, -3.75>
}
union {
    box { <0, 0, -0.32>, <0.2, 0.16, 0.32> texture { T_Weatherboard(<0.55, 0.30, 0.22>) } }
    #declare Bloom = seed(11);
    #for (I, 0, 9)
        sphere { <0.1 + 0.05 * rand(Bloom), 0.2 + 0.05 * rand(Bloom), -0.28 + 0.062 * I>, 0.05
                 pigment { rgb (mod(I, 2) = 0 ? <0.92, 0.25, 0.30> : <0.98, 0.82, 0.20>) } }
    #end
    #for (I, 0, 4)
        sphere { <0.05, 0.15, -0.26 + 0.13 * I>, 0.06 scale <1, 0.7, 1> pigment { rgb <0.25, 0.50, 0.20> } }
    #end
    translate <-7.0, 1.78, -2.7>
}
union {
    difference {
        cylinder { <0, 0, 0>, <0, 0.85, 0>, 0.32 }
        cylinder { <0, 0.78, 0>, <0, 0.9, 0>, 0.28 }
        texture { T_Boards(<0.55, 0.38, 0.22>, <0.40, 0.27, 0.15>) scale 0.6 }
    }
    cylinder { <0, 0.76, 0>, <0, 0.78, 0>, 0.285 pigment { rgb <0.08, 0.16, 0.20> } finish { reflection 0.2 } }
    torus { 0.325, 0.015 translate y * 0.15 texture { T_Iron } }
    torus { 0.325, 0.015 translate y * 0.7 texture { T_Iron } }
    translate <-6.62, 1, -1.62>
}
union {   // rake
    cylinder { <0, 0, 0>, <0, 1.6, 0>, 0.018 texture { T_Wood } }
    box { <-0.18, -0.02, -0.02>, <0.18, 0.02, 0.02> texture { T_Iron } }
    #for (I, -4, 4)
        cylinder { <0.04 * I, 0, 0>, <0.04 * I, -0.09, 0>, 0.007 texture { T_Iron } }
    #end
    rotate x * 180 rotate z * -14 rotate y * 90 translate <-6.88, 2.6, -2.25>
}
union {   // spade
    cylinder { <0, 0.25, 0>, <0, 1.3, 0>, 0.02 texture { T_Wood } }
    cylinder { <-0.08, 1.3, 0>, <0.08, 1.3, 0>, 0.02 texture { T_Wood } }
    box { <-0.1, 0, -0.01>, <0.1, 0.27, 0.01> texture { T_Iron } }
    rotate z * 12 rotate y * 90 translate <-6.85, 1.02, -2.2>
}
union {   // watering can
    cylinder { <0, 0, 0>, <0, 0.25, 0>, 0.12 }
    cylinder { <0.08, 0.05, 0>, <0.3, 0.26, 0>, 0.018 }
    cone { <0.3, 0.26, 0>, 0.018, <0.33, 0.29, 0>, 0.04 }
    torus { 0.09, 0.012 rotate x * 90 translate <-0.04, 0.26, 0> }
    pigment { rgb <0.30, 0.55, 0.35> } finish { specular 0.4 metallic 0.3 }
    rotate y * -120 translate <-6.45, 1.02, -3.25>
}
// Garden: a flowerpot by the path, a stump for the gnome, flowers, a fence.
#macro Flower(Petal)       // a flower head about 0.2 across, facing up
union {
    #for (P, 0, 4)
        sphere { <0.055, 0, 0>, 1 scale <0.055, 0.015, 0.03> translate x * 0.02 rotate y * 72 * P pigment { rgb Petal } }
    #end
    sphere { 0, 0.03 scale <1, 0.6, 1> pigment { rgb <0.95, 0.80, 0.15> } }
}
#end
union {
    difference {
        cone { <0, 0, 0>, 0.22, <0, 0.4, 0>, 0.3 }
        cone { <0, 0.04, 0>, 0.19, <0, 0.41, 0>, 0.27 }
        texture { T_Clay }
    }
    torus { 0.3, 0.03 translate y * 0.39 texture { T_Clay } }
    cylinder { <0, 0.01, 0>, <0, 0.34, 0>, 0.27 pigment { rgb <0.25, 0.18, 0.10> } }
    #declare Stems = seed(3);
    #for (I, 0, 5)
        #local Lean = <0.1 * sin(I * 2.2), 0, 0.1 * cos(I * 2.2)>;
        #local Top = Lean * 1.3 + y * (0.55 + 0.12 * rand(Stems));
        cylinder { y * 0.34, Top, 0.012 pigment { rgb <0.22, 0.45, 0.18> } }
        object { Flower((mod(I, 2) = 0 ? <0.90, 0.22, 0.28> : <0.95, 0.55, 0.70>)) scale 1.6 rotate <20 * sin(I), 72 * I, 20 * cos(I)> translate Top }
    #end
    #for (I, 0, 6)
        sphere { 0, 1 scale <0.11, 0.025, 0.05> translate x * 0.12 rotate <0, 0, 25> rotate y * (51 * I + 10)
                 translate y * 0.38 pigment { rgb <0.25, 0.50, 0.20> } }
    #end
    translate <-5.2, 1, -1.5>
}
// The stump: bark round its side, rings on its top.
cylinder { <-1.5, 1, -2.5>, <-1.5, 1.35, -2.5>, 0.3
    texture { pigment { bozo color_map { [0 rgb <0.30, 0.21, 0.13>] [1 rgb <0.42, 0.30, 0.18>] } scale <0.3, 2, 0.3> }
              normal { bumps 0.6 scale <0.03, 0.3, 0.03> } } }
cylinder { <-1.5, 1.345, -2.5>, <-1.5, 1.352, -2.5>, 0.28
    texture { pigment { wood turbulence 0.1 color_map { [0 rgb <0.75, 0.58, 0.38>] [0.8 rgb <0.66, 0.48, 0.30>] [1 rgb <0.50, 0.35, 0.20>] }
                        scale 0.05 rotate x * 90 translate <-1.5, 0, -2.5> } } }
#if (ShowGnome)
    object { CarpenterGnome() scale 1.7 rotate y * 220 translate <-1.5, 1.35, -2.5> }
#end
#for (I, 0, 14)
    #local At = <-6 + 0.4 * I, 1.0, -8.2 + 0.25 * sin(I * 2.1)>;
    cylinder { At, At + y * (0.1 + 0.05 * sin(I)), 0.01 pigment { rgb <0.22, 0.45, 0.18> } }
    sphere { 0, 1 scale <0.12, 0.05, 0.08> rotate y * 40 * I translate At + y * 0.03 pigment { rgb <0.25, 0.50, 0.20> } }
    object { Flower((mod(I, 3) = 0 ? <0.95, 0.85, 0.2> : (mod(I, 3) = 1 ? <0.9, 0.3, 0.5> : <0.95, 0.95, 0.9>)))
             scale 1.2 rotate <15, 30 * I, 0> translate At + y * (0.1 + 0.05 * sin(I)) }
#end
#for (X, -11, -3, 1)
    cylinder { <X, 1, -9>, <X, 1.8, -9>, 0.05 texture { T_White } }
#end
box { <-11, 1.55, -9.03>, <-3, 1.62, -8.97> texture { T_White } }

// ---- the lighthouse ----
#declare DoorHeading = 223;   // outward normal of the tower door, from the tower's centre
// The doorway through the tower's wall, in the tower's own coordinates.
#declare DoorHole = box { <-0.45, 1.0, -2.4>, <0.45, 3.05, -1.5> rotate y * (DoorHeading - 180) }
#declare Tower = union {
    difference {
        cone { <0, 1, 0>, 2.0, <0, 15, 0>, 1.4 }
        cone { <0, 1.1, 0>, 1.85, <0, 15.1, 0>, 1.25 }
        object { DoorHole texture { T_Stone } }
        texture { pigment { gradient y color_map { [0 rgb <0.93, 0.91, 0.86>] [0.5 rgb <0.93, 0.91, 0.86>]
                                                    [0.5 rgb <0.72, 0.12, 0.10>] [1 rgb <0.72, 0.12, 0.10>] } scale 7 }
                  finish { specular 0.15 } }
    }
    cylinder { <0, 14.9, 0>, <0, 15.05, 0>, 2.3 pigment { rgb 0.15 } }            // gallery floor
    torus { 2.25, 0.03 translate y * 16.0 pigment { rgb 0.15 } }                    // railing
    #for (A, 0, 345, 15)
        cylinder { <2.25, 15, 0>, <2.25, 16, 0>, 0.02 rotate y * A pigment { rgb 0.15 } }
    #end
    difference {                                                                    // low iron wall of the lamp room
        cylinder { <0, 15, 0>, <0, 15.6, 0>, 1.3 }
        cylinder { <0, 14.9, 0>, <0, 15.7, 0>, 1.22 }
        pigment { rgb <0.12, 0.14, 0.16> }
    }
    #for (A, 22.5, 360, 45)
        cylinder { <1.27, 15.6, 0>, <1.27, 17.4, 0>, 0.035 rotate y * A pigment { rgb <0.12, 0.14, 0.16> } }
    #end
    torus { 1.27, 0.04 translate y * 17.4 pigment { rgb <0.12, 0.14, 0.16> } }
    difference {
        cone { <0, 17.4, 0>, 1.5, <0, 18.6, 0>, 0.15 }
        cone { <0, 17.3, 0>, 1.4, <0, 18.5, 0>, 0.1 }
        texture { T_Red }
    }
    sphere { <0, 18.75, 0>, 0.2 texture { T_Brass } }
    // The lamp's brass pedestal on its foot.
    cylinder { <0, 15.0, 0>, <0, 15.74, 0>, 0.16 texture { T_Brass } }
    cone { <0, 15.05, 0>, 0.34, <0, 15.25, 0>, 0.16 texture { T_Brass } }
    translate TowerAt
}
object { Tower }
// The lamp: a beehive lens of glass prism rings in a brass cage round the burner. Cold, the
// rings are green-grey glass; lit, every ring carries the flame's light, brightest along its
// middle and in the belt at the flame's height.
#declare LensAt = TowerAt + <0, 16.15, 0>;
#declare LensR = 0.38;
#macro LensGlow(Y, Strength)
    #local Hot = <1, 0.96, 0.80> * Strength;
    #local Warm = <0.85, 0.36, 0.05> * Strength;
    pigment { gradient y color_map { [0 rgb Warm * 0.7] [0.3 rgb Warm] [0.5 rgb Hot] [0.7 rgb Warm] [1 rgb Warm * 0.7] }
              scale 0.07 translate y * (Y - 0.035) }
    finish { emission 1 diffuse 0.1 ambient 0 }
#end
// Cold, the glass is drawn as thick green-grey prisms catching the daylight: opaque, so the
// lens costs no more than any solid thing to render.
#macro LensGlass(Y)
    pigment { gradient y color_map { [0 rgb <0.08, 0.14, 0.14>] [0.3 rgb <0.30, 0.42, 0.40>] [0.5 rgb <0.80, 0.92, 0.88>]
                                     [0.7 rgb <0.28, 0.40, 0.38>] [1 rgb <0.08, 0.14, 0.14>] }
              scale 0.07 translate y * (Y - 0.035) }
    finish { specular 0.9 roughness 0.003 ambient 0.15 reflection 0.12 }
#end
union {
    // Prism rings above and below the belt.
    #for (K, 2, 5)
        #for (Side, -1, 1, 2)
            #local Y = Side * K * 0.066;
            torus { sqrt(LensR * LensR - Y * Y), 0.027 scale <1, 1.1, 1> translate y * Y
                #if (LampLit > 0)
                    LensGlow(Y, (0.6 + 0.4 * LampLit) * (1.15 - 0.1 * K))
                #else
                    LensGlass(Y)
                #end
            }
        #end
    #end
    // The belt: a drum of upright prisms at the flame's height.
    difference {
        cylinder { <0, -0.1, 0>, <0, 0.1, 0>, LensR + 0.01 }
        cylinder { <0, -0.2, 0>, <0, 0.2, 0>, LensR - 0.03 }
        #if (LampLit > 0)
            // The flame, magnified by the belt into a band of light across it.
            pigment { gradient y pigment_map {
                          [0.30 radial frequency 18 color_map { [0 rgb <0.80, 0.32, 0.05>] [0.5 rgb <1, 0.70, 0.30>] [1 rgb <0.80, 0.32, 0.05>] }]
                          [0.50 rgb <1, 1, 0.92>]
                          [0.70 radial frequency 18 color_map { [0 rgb <0.80, 0.32, 0.05>] [0.5 rgb <1, 0.70, 0.30>] [1 rgb <0.80, 0.32, 0.05>] }] }
                      scale 0.2 translate y * -0.1 }
            finish { emission 0.5 + 0.5 * LampLit diffuse 0.1 ambient 0 }
        #else
            pigment { radial frequency 18 color_map { [0 rgb <0.12, 0.20, 0.20>] [0.5 rgb <0.55, 0.66, 0.63>] [1 rgb <0.12, 0.20, 0.20>] } }
            finish { specular 0.9 roughness 0.003 ambient 0.15 reflection 0.12 }
        #end
    }
    // Brass: the cage's ribs, the rims of the belt, crown and base.
    #for (A, 0, 135, 45)
        torus { LensR + 0.025, 0.007 rotate x * 90 rotate y * A texture { T_Brass } }
    #end
    torus { LensR + 0.015, 0.012 translate y * 0.1 texture { T_Brass } }
    torus { LensR + 0.015, 0.012 translate y * -0.1 texture { T_Brass } }
    cone { <0, 0.33, 0>, 0.2, <0, 0.47, 0>, 0.06 texture { T_Brass } }
    cylinder { <0, 0.47, 0>, <0, 0.53, 0>, 0.06 texture { T_Brass } }
    sphere { <0, 0.56, 0>, 0.045 texture { T_Brass } }
    cylinder { <0, -0.42, 0>, <0, -0.33, 0>, 0.3 texture { T_Brass } }
    // The burner inside, and its flame once lit.
    cylinder { <0, -0.33, 0>, <0, -0.04, 0>, 0.06 texture { T_Brass } }
    cylinder { <0, -0.04, 0>, <0, 0.0, 0>, 0.03 pigment { rgb 0.9 } }
    #if (LampLit > 0)
        sphere { 0, 1 scale <0.05, 0.12, 0.05> translate y * 0.08
                 pigment { rgb <1, 0.9, 0.6> } finish { emission 1 diffuse 0 } no_shadow }
    #end
    translate LensAt
}
#if (LampLit > 0 & Night)
    light_source { LensAt rgb <1, 0.85, 0.5> * (0.6 + 0.6 * LampLit) fade_distance 3 fade_power 2 }
    #if (Night)
        // The beam, faked as a faint glowing cone swept toward the jetty.
        cone { <0, 0, 0>, 0.3, <0, 0, 60>, 6 hollow no_shadow no_reflection
               pigment { gradient z color_map { [0 rgbt <1, 0.93, 0.70, 0.74>] [0.4 rgbt <1, 0.93, 0.70, 0.9>] [1 rgbt <1, 0.93, 0.70, 1>] }
                         scale 60 }
               finish { emission 1.0 diffuse 0 }
               rotate y * 272 translate LensAt }
        // The glow round the lamp, seen from afar.
        disc { 0, -z, 2.6 hollow no_shadow no_reflection
               pigment { spherical color_map { [0 rgbt 1] [0.5 rgbt <1, 0.85, 0.5, 0.6>] [1 rgbt <1, 0.95, 0.8, 0>] } scale 2.6 }
               finish { emission 1 diffuse 0 }
               translate z * -0.8 rotate y * (degrees(atan2(P_Str.x - LensAt.x, P_Str.z - LensAt.z)) + 180) translate LensAt }
    #end
#end
// The tower door: green planks with iron straps in a stone frame, a step before it. It swings
// inward, hinged on its left, onto the foot of the stairs.
union {
    union {
        box { <-0.5, 0, -0.05>, <0.5, 2.1, 0.05> texture { T_Boards(<0.22, 0.42, 0.32>, <0.15, 0.30, 0.22>) } }
        // Strap hinges, black iron.
        box { <-0.48, 0.3, -0.08>, <0.3, 0.4, -0.05> pigment { rgb 0.03 } finish { specular 0 } }
        box { <-0.48, 1.7, -0.08>, <0.3, 1.8, -0.05> pigment { rgb 0.03 } finish { specular 0 } }
        box { <0.25, 0.85, -0.07>, <0.4, 1.15, -0.05> texture { T_Brass } }                // lock plate
        box { <0.31, 0.92, -0.08>, <0.34, 1.0, -0.069> pigment { rgb 0.02 } }                // keyhole
        torus { 0.06, 0.012 rotate x * 90 translate <0.33, 1.1, -0.1> texture { T_Brass } }  // ring pull
        translate x * 0.5 rotate y * -105 * DoorOpen translate x * -0.5
    }
    // Frame: two jambs and a lintel of pale stone, proud of the wall.
    union {
        box { <-0.7, 0, -0.16>, <-0.5, 2.2, 0.12> }
        box { <0.5, 0, -0.16>, <0.7, 2.2, 0.12> }
        box { <-0.78, 2.15, -0.18>, <0.78, 2.45, 0.12> }
        texture { pigment { bozo color_map { [0 rgb <0.62, 0.60, 0.56>] [1 rgb <0.76, 0.74, 0.69>] } scale 0.8 }
                  normal { bumps 0.2 scale 0.15 } }
    }
    box { <-0.8, -0.1, -0.55>, <0.8, 0.1, 0.05> texture { T_Stone } }                       // step
    translate <0, 1, -1.98> rotate y * (DoorHeading - 180) translate TowerAt
}
// Inside the tower, seen through the open door: whitewashed walls, a flagged floor and the
// stair winding up round its post, lit by a lantern. The lantern lights only these.
light_group {
    light_source { <0.7, 2.7, 0.5> rgb <1.0, 0.80, 0.55> * 1.6 fade_distance 1.2 fade_power 1 }
    light_source { <-0.6, 1.9, -1.6> rgb <0.45, 0.45, 0.45> shadowless }   // daylight through the door
    difference {
        cone { <0, 1.1, 0>, 1.84, <0, 6.0, 0>, 1.63 }
        cone { <0, 1.0, 0>, 1.80, <0, 6.1, 0>, 1.59 }
        object { DoorHole }
        texture { T_Whitewash }
    }
    cylinder { <0, 1.1, 0>, <0, 1.11, 0>, 1.84
        pigment { brick pigment { rgb <0.26, 0.24, 0.22> },
                        pigment { bozo color_map { [0 rgb <0.50, 0.48, 0.44>] [1 rgb <0.64, 0.61, 0.56>] } }
                  brick_size <0.55, 0.3, 0.45> mortar 0.025 } }
    cylinder { <0, 1.1, 0>, <0, 6, 0>, 0.12 texture { T_Wood } }
    #for (K, 0, 22)
        box { <0.1, -0.05, -0.24>, <1.8, 0.05, 0.24>
              texture { T_Planks rotate y * 90 }
              rotate y * (-60 + 24 * K) translate y * (1.2 + 0.2 * K) }
    #end
    // The lantern on its wall hook.
    union {
        box { <-0.02, 0.25, -0.02>, <0.02, 0.29, 0.2> texture { T_Iron } }
        cylinder { <0, 0.2, 0>, <0, 0.25, 0>, 0.07 texture { T_Iron } }
        cylinder { <0, -0.02, 0>, <0, 0.0, 0>, 0.07 texture { T_Iron } }
        cylinder { <0, 0.0, 0>, <0, 0.2, 0>, 0.06 pigment { rgb <1, 0.85, 0.5> } finish { emission 1 diffuse 0 } no_shadow }
        translate <0, 2.45, 0> rotate y * 220 translate vrotate(<0, 0, 1.6>, y * 40)
    }
    global_lights off
    translate TowerAt
}
#if (MothPhase >= 0)
    // A moth flutters against the glass of the lamp room, seen from inside.
    #local Ang = MothPhase * 2 * pi;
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
        rotate x * -70 rotate y * 60
        translate P_Lamp + <0.55 + 0.1 * cos(Ang), 0.06 + 0.08 * sin(Ang * 2), 0.32 + 0.08 * sin(Ang)>
    }
#end
