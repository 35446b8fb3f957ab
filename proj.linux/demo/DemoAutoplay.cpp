/*
 * Holds the demo's autoplay as a fixed script of numbered steps, each a touch at a design point or
 * the back key.
 */
#include "demo/DemoAutoplay.h"

namespace demo {

// The points must follow DemoLayer's layout: 150 wide buttons 40 apart have their centres at x
// 194, 384 and 574.
std::string autoplayScript() {
    return R"(# the demo's autoplay: stars in the sky, the three buttons, the strip dragged and a
# tile tapped, the second scene and back
30 down 200 760
34 up 200 760
60 down 560 700
64 up 560 700
90 down 194 360      # the stars button
96 up 194 360
130 down 384 360     # the balloons button
136 up 384 360
170 down 600 85      # drag the strip to the left
175 move 500 85
180 move 400 85
185 move 300 85
190 move 200 85
195 up 150 85
250 down 250 85      # tap a tile
253 up 250 85
300 down 574 360     # the next-scene button
306 up 574 360
420 back             # back to the playground
)";
}

}  // namespace demo
