#pragma once
// A turned (or mirrored) copy drawn straight into the software renderer's 32-bit target,
// sampling smoothly. SDL's own turned copy builds, turns and masks temporary surfaces for
// every call, which costs several times what drawing the pixels does. Internal to
// render/sdl, public for its tests.

#include <SDL.h>

#include <cstdint>

namespace eng {

/// 32-bit pixels, alpha in the top byte (ARGB8888), or no alpha at all (RGB888: the top
/// byte is ignored and taken as opaque).
struct PixelView {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // bytes per row
    int width = 0;
    int height = 0;
    bool hasAlpha = true;
};

struct TurnedCopy {
    SDL_Rect src{};    // texture pixels shown
    SDL_FRect dst{};   // where the unturned copy would land, in target pixels
    double angle = 0;  // degrees, clockwise on screen, about the centre of `dst`
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};  // modulation (straight alpha)
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // BLEND or ADD
};

/// Draws `copy` of `texture` into `target` inside `clip` (target pixels). Each target pixel
/// whose centre falls inside the turned rectangle takes the bilinear sample of the source
/// rectangle (edges clamped), tinted, and blended straight-alpha (or added).
void drawTurnedCopy(const PixelView& texture, const TurnedCopy& copy, const PixelView& target, const SDL_Rect& clip);

}  // namespace eng
