/*
 * Counts the textures alive in the whole program, from constructor to destructor.
 */
#include "render/Texture2D.h"

namespace eng {
namespace {
// A plain int without a lock, so textures must be made and destroyed on one thread.
int g_liveTextures = 0;
}

Texture2D::Texture2D(std::string name, int width, int height, std::unique_ptr<TextureBackend> backend)
    : m_name(std::move(name)), m_width(width), m_height(height), m_backend(std::move(backend)) {
    ++g_liveTextures;
}

Texture2D::~Texture2D() { --g_liveTextures; }

int Texture2D::liveCount() { return g_liveTextures; }

}  // namespace eng
