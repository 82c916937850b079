// The start-up films: the publisher's sunrise, "presents", and the studio's moon.
// Logo = 1, 2 or 3 chooses the film; clock runs 0..1 over its frames.
#include "common.inc"
#ifndef (Logo) #declare Logo = 1; #end

camera { location <0, 0, -10> look_at <0, 0, 0> right x * 320 / (168 * 1.2) angle 40 }
#declare T = Ease(clock);

#if (Logo = 1)
    // Tidewater Press: a sun rises out of three waves, the name fades in under it.
    background { rgb <0.05, 0.08, 0.20> * (0.4 + 0.6 * T) }
    light_source { <-5, 10, -20> rgb 1.2 }
    sphere { <0, -2.0 + 2.4 * T, 2>, 1.0 pigment { rgb <1, 0.72, 0.25> } finish { emission 0.7 diffuse 0.4 } }
    #for (I, 0, 2)
        torus { 1.2, 0.12 rotate x * 90 scale <1, 0.3, 1> translate <-1.5 + 1.5 * I, -0.9 - 0.15 * I, 1 - 0.1 * I>
                pigment { rgb <0.20, 0.55, 0.85> + 0.1 * I } finish { specular 0.5 } }
    #end
    box { <-8, -5, 0.2>, <8, -1.0, 0.3> pigment { rgb <0.05, 0.08, 0.20> * (0.4 + 0.6 * T) } }
    text { ttf "timrom.ttf" "TIDEWATER PRESS" 0.2, 0 scale 0.6 translate <-2.75, -1.9, -0.5>
           pigment { rgbf <1, 0.92, 0.70, 1 - min(1, max(0, clock * 2 - 0.8))> } finish { emission 0.6 } no_shadow }
#end
#if (Logo = 2)
    background { rgb 0 }
    text { ttf "timrom.ttf" "presents" 0.1, 0 scale 1.2 translate <-2.3, -0.3, 0>
           pigment { rgb <0.95, 0.90, 0.75> * T } finish { emission 1 diffuse 0 } }
#end
#if (Logo = 3)
    // Small Hours: a crescent moon swings in beside its star, the name appears.
    background { rgb <0.02, 0.02, 0.08> }
    light_source { <-10, 5, -20> rgb 1 }
    // The crescent is cut flat, like a paper moon, so it reads as a crescent from the start.
    difference {
        cylinder { <0, 0, 0>, <0, 0, 0.05>, 1.4 }
        cylinder { <0.6, 0.3, -1>, <0.6, 0.3, 1>, 1.25 }
        pigment { rgb <0.95, 0.92, 0.70> } finish { emission 0.85 diffuse 0.2 }
        rotate z * (90 - 90 * T) scale 0.7 translate <-1.2, 0.5, 0>
    }
    union {
        #for (I, 0, 4)
            cone { 0, 0.16, <0, 0.6, 0>, 0 rotate z * 72 * I }
        #end
        pigment { rgb <1, 0.9, 0.5> } finish { emission 0.9 }
        rotate z * 200 * T scale 0.3 + 0.4 * T translate <0.6, 1.0, 0>
    }
    text { ttf "cyrvetic.ttf" "SMALL HOURS" 0.2, 0 scale 0.55 translate <-2.0, -1.7, -0.3>
           pigment { rgbf <0.85, 0.85, 1.0, 1 - min(1, max(0, clock * 2 - 0.6))> } finish { emission 0.8 } no_shadow }
#end
