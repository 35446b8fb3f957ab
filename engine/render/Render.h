#pragma once
// render: what the scene graph draws with. Nodes append textured quads to a DrawList each
// frame; a Renderer back-end turns the list into pixels (SDL) or into nothing (the null
// back-end, which still decodes image sizes so layout and hit tests match the real game).
// Textures are shared through the TextureCache by file name. This module depends on base
// only; SDL appears only in render/sdl.

#include "render/DrawList.h"
#include "render/NullRenderer.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
