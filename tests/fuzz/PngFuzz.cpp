// Image files come from the content folder: any bytes must be refused by the check or
// decode, never crash and never hang the decoder (libFuzzer's -timeout catches a hang).
// What passes the check goes on to the real PNG decoder.
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "render/NullRenderer.h"
#include "render/PngCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string damage = eng::pngDamage(data, size);
    const std::vector<uint8_t> bytes(data, data + size);
    int w = 0, h = 0;
    const bool sized = eng::readPngSize(bytes, w, h);
    if (!damage.empty()) return 0;
    if (!sized) std::abort();  // a file that passes the check has a readable size
    if (SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size))) {
        if (SDL_Surface* surface = IMG_LoadPNG_RW(rw)) {
            if (surface->w != w || surface->h != h) std::abort();
            SDL_FreeSurface(surface);
        }
        SDL_RWclose(rw);
    }
    return 0;
}
