#include "demo/DemoAutoplay.h"

namespace demo {

std::string autoplayScript() {
    return R"(# the demo's autoplay: taps in the sky, a drag across the grass, the back key
30 down 200 700
34 up 200 700
60 down 560 640
64 up 560 640
90 down 100 300
100 move 250 320
110 move 400 300
120 move 550 320
130 up 650 300
160 back
)";
}

}  // namespace demo
