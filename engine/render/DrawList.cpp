/*
 * Records quads and clip changes as one ordered command list, with the corners in a separate
 * vertex array that commands refer to by quad index.
 */
#include "render/DrawList.h"

namespace eng {

void DrawList::addQuad(const Texture2D* texture, BlendMode blend, const Vertex corners[4]) {
    // Taken before the insert: with 8 vertices stored, the new quad is number 2.
    const auto quadIndex = static_cast<uint32_t>(m_vertices.size() / 4);
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
    if (!m_commands.empty()) {
        DrawCommand& last = m_commands.back();
        // Only the last command may grow, which preserves draw order. A clip change in between
        // therefore starts a new run even for the same texture.
        if (last.kind == DrawCommand::Kind::Quads && last.texture == texture && last.blend == blend) {
            ++last.quadCount;
            return;
        }
    }
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Quads;
    cmd.blend = blend;
    cmd.texture = texture;
    cmd.firstQuad = quadIndex;
    cmd.quadCount = 1;
    m_commands.push_back(cmd);
}

void DrawList::pushClip(const Rect& designRect) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::PushClip;
    cmd.clip = designRect;
    m_commands.push_back(cmd);
}

void DrawList::popClip() {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::PopClip;
    m_commands.push_back(cmd);
}

}  // namespace eng
