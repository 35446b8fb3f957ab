#pragma once
// Draws the running scene with the SDL software renderer, headless, and writes PNGs of it:
// into $BABY_SHOTS when that names a folder, else into the temp folder. Make it right after
// the GameHarness and before the scene is run, so every texture is made by this renderer.
// Without $BABY_SHOTS the pictures go to a folder of this process's own, so test programs
// running side by side never read each other's files.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "render/sdl/SdlRenderer.h"
#include "scene/Director.h"

namespace test {

class SceneShots {
public:
    /// An RGBA pixel of a saved shot, in window pixels (y down).
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    SceneShots() {
        eng::SdlRendererOptions options;
        options.headless = true;
        options.width = 768;
        options.height = 1024;
        std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::create(options);
        m_sdl = renderer.get();
        if (renderer) eng::Director::getInstance()->setRenderer(std::move(renderer));
        const char* dir = std::getenv("BABY_SHOTS");
        std::filesystem::path folder = (dir && *dir) ? std::filesystem::path(dir)
                                                     : std::filesystem::temp_directory_path() /
                                                           ("baby_shots-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        m_dir = folder.string();
    }

    bool ready() const { return m_sdl != nullptr; }

    /// Writes the frame just drawn as `name`; returns its path, or "" when it failed.
    std::string save(const std::string& name) const {
        if (!m_sdl) return {};
        const std::string path = (std::filesystem::path(m_dir) / name).string();
        return m_sdl->saveScreenshot(path) ? path : std::string();
    }

    /// The pixel at (x, y) of a saved PNG; all zero when it cannot be read.
    static Pixel pixelAt(const std::string& path, int x, int y) {
        Pixel p;
        SDL_Surface* rgba = load(path);
        if (!rgba) return p;
        if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
            const auto* px = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            p = {px[0], px[1], px[2], px[3]};
        }
        SDL_FreeSurface(rgba);
        return p;
    }
    /// The same for a design point (y up).
    static Pixel pixelAtDesign(const std::string& path, float x, float y) {
        return pixelAt(path, static_cast<int>(x), static_cast<int>(1024 - y));
    }

    /// How many pixels differ between two saved shots inside the design rectangle
    /// [x0, x1] x [y0, y1]; -1 when either cannot be read.
    static int differingPixels(const std::string& a, const std::string& b, float x0, float y0, float x1, float y1) {
        SDL_Surface* sa = load(a);
        SDL_Surface* sb = load(b);
        int count = -1;
        if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
            count = 0;
            for (int y = static_cast<int>(1024 - y1); y <= static_cast<int>(1024 - y0); ++y)
                for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
                    if (x < 0 || y < 0 || x >= sa->w || y >= sa->h) continue;
                    const auto* pa = static_cast<const uint8_t*>(sa->pixels) + y * sa->pitch + x * 4;
                    const auto* pb = static_cast<const uint8_t*>(sb->pixels) + y * sb->pitch + x * 4;
                    if (pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2]) ++count;
                }
        }
        if (sa) SDL_FreeSurface(sa);
        if (sb) SDL_FreeSurface(sb);
        return count;
    }

private:
    static SDL_Surface* load(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }

    eng::SdlRenderer* m_sdl = nullptr;  // owned by the director
    std::string m_dir;
};

}  // namespace test
