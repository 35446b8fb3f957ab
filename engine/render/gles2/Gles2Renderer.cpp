/*
 * Draws a list of textured quads with OpenGL ES 2 and keeps each picture's premultiplied pixels in
 * memory, so that it can be uploaded again when the GL context is replaced. Pictures are decoded
 * without touching GL, may be copied into a texture in bands by `uploadSome`, and become backends
 * in `textureFromPixels`; what is not uploaded by then goes up at its first draw. A frame trims
 * quads to their visible texels, streams the vertices in one go and then walks the commands for
 * clips and draws. The renderer and its pictures share a `Gles2Context`, whose generation tells
 * whether a GL name is still valid.
 */
#include "render/gles2/Gles2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "base/Log.h"
#include "render/DrawList.h"
#include "render/Texture2D.h"
#include "render/VisibleRect.h"
#include "render/gles2/PngCodec.h"

namespace eng {

/// Shared between the renderer and its textures. A texture's GL name belongs to the
/// context generation it was uploaded in; after a reset (or once the renderer is gone) it
/// must neither be drawn with nor deleted.
struct Gles2Context {
    // Cleared by the renderer's destructor; textures may outlive the renderer and look here before
    // they delete anything.
    bool alive = true;
    // Starts at 1 while textures start at 0, so one that was never uploaded cannot match the
    // current context. `resetDeviceState` raises it.
    uint64_t generation = 1;
};

namespace {

// Two floats of position, two of texture coordinate and four colour bytes, 8 + 8 + 4, which is the
// layout `drawRun` describes to GL.
static_assert(sizeof(Vertex) == 20, "vertices are streamed to GL as they lie in the draw list");
constexpr GLsizei kStride = sizeof(Vertex);
constexpr uint32_t kQuadsPerDraw = 16384;  // 65536 vertices: the reach of 16-bit indices
constexpr int kErrorsLoggedInFull = 8;

// Slots tied to the shader's attribute names before linking, so drawing never has to look them up.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";

// Textures hold premultiplied pixels, so filtering never bleeds the colour of transparent
// texels into an edge; the vertex colour is premultiplied to match.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

VisibleRect visibleRectOf(const uint8_t* rgba, int width, int height) {
    // Alpha is the fourth byte of a texel: in a picture 10 wide, texel (2, 1) has it at (10 + 2) *
    // 4 + 3 = 51. Premultiplying leaves alpha alone, so it makes no difference that this runs
    // afterwards.
    return findVisibleRect(width, height, [rgba, width](int x, int y) {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
    });
}

/// Straight-alpha RGBA to premultiplied, in place.
void premultiply(std::vector<uint8_t>& pixels) {
    // Expects whole texels, so a size that is a multiple of four.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        // Adding 127 rounds to nearest: colour 201 at alpha 128 gives (25728 + 127) / 255 = 101,
        // where plain division would give 100. Alpha 0 turns the colour to black.
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
    }
}

/// Sets the sampling state ES 2 needs for a texture of any size.
void setTextureParameters() {
    // Works on the texture bound at the moment, so bind first. GL's default minifying filter reads
    // mipmaps, and a texture that has none would then sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // ES 2 samples textures of any size only with edge clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

/// A picture decoded ahead: premultiplied on the decoding thread, and on the drawing
/// thread copied into its GL texture a band of rows at a time (`uploadSome`).
struct Gles2Pixels : DecodedPixels {
    std::vector<uint8_t> premultiplied;
    VisibleRect visible;
    // Null until `uploadSome` makes the texture, so it may be read only while `name` is set.
    std::shared_ptr<Gles2Context> context;  // set with `name`
    GLuint name = 0;  // being filled: rows [0, rowsCopied) are in it
    uint64_t generation = 0;
    int rowsCopied = 0;
    ~Gles2Pixels() override {
        // Still has a name when the picture is dropped before it became a texture.
        // `textureFromPixels` zeroes `name` when it hands the texture on, which keeps this from
        // deleting it.
        if (name && context->alive && generation == context->generation) glDeleteTextures(1, &name);
    }
};

// One picture as the draw list's textures hold it. The pixels stay here for the object's whole
// life, even once GL has its own copy, because `bind` needs them again after a context reset.
class Gles2Texture : public TextureBackend {
public:
    Gles2Texture(std::vector<uint8_t> premultiplied, int width, int height, VisibleRect visible,
                 std::shared_ptr<Gles2Context> context)
        : m_pixels(std::move(premultiplied)), m_width(width), m_height(height), m_visible(visible),
          m_context(std::move(context)) {}
    /// Takes over a texture already filled in the current context.
    void adoptUploaded(GLuint name, uint64_t generation) {
        // From here on this object deletes the name, so the giver has to forget it.
        m_name = name;
        m_generation = generation;
    }
    ~Gles2Texture() override {
        // A new context may hand out the same numbers again, so deleting a name of an older
        // generation could destroy some other texture.
        if (m_name && m_context->alive && m_generation == m_context->generation) glDeleteTextures(1, &m_name);
    }
    // A copy would delete the same GL name a second time.
    Gles2Texture(const Gles2Texture&) = delete;
    Gles2Texture& operator=(const Gles2Texture&) = delete;

    /// The GL name in the current context, uploading first when this context has none.
    GLuint bind(uint32_t& uploads) {
        // True before the first draw and again after each context reset. The old name is dropped
        // without being deleted, since it died with its context.
        if (m_generation != m_context->generation || !m_name) {
            m_name = 0;
            glGenTextures(1, &m_name);
            glBindTexture(GL_TEXTURE_2D, m_name);
            setTextureParameters();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
            m_generation = m_context->generation;
            ++uploads;
            // The texture is left bound on both paths; `drawRun` relies on that and issues no bind
            // of its own.
            return m_name;
        }
        glBindTexture(GL_TEXTURE_2D, m_name);
        return m_name;
    }
    GLuint name() const { return m_name; }
    const uint8_t* pixels() const { return m_pixels.data(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const VisibleRect& visible() const { return m_visible; }

private:
    std::vector<uint8_t> m_pixels;
    int m_width, m_height;
    VisibleRect m_visible;
    std::shared_ptr<Gles2Context> m_context;
    GLuint m_name = 0;
    // The context generation `m_name` was made in; it means nothing while `m_name` is 0.
    uint64_t m_generation = 0;
};

// Null for no texture and for one whose backend another renderer made. `drawRun` then skips the
// quads and `trimmedVertices` leaves them whole.
Gles2Texture* backendOf(const Texture2D* texture) {
    return texture ? dynamic_cast<Gles2Texture*>(texture->backend()) : nullptr;
}

// Returns 0 on failure, with the shader deleted and the start of GL's log, up to 511 characters,
// in `error`. On success `error` is not touched.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    error = text;
    glDeleteShader(shader);
    return 0;
}

std::string glString(GLenum which) {
    // GL returns null when no context is current; the empty string made of it is what `create`
    // tests for.
    const GLubyte* text = glGetString(which);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

Gles2Renderer::Gles2Renderer(std::unique_ptr<Gles2Surface> surface)
    : m_surface(std::move(surface)), m_context(std::make_shared<Gles2Context>()) {}

// The context must already be current on the calling thread. When this returns nullptr the surface
// has been taken and is destroyed with it.
std::unique_ptr<Gles2Renderer> Gles2Renderer::create(std::unique_ptr<Gles2Surface> surface) {
    if (!surface) return nullptr;
    if (glString(GL_VERSION).empty()) {
        log("gles2: no GL ES context is current on this thread");
        return nullptr;
    }
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer(std::move(surface)));
    // A failed build has logged its reason, and the renderer's destructor deletes whatever had
    // been made.
    if (!renderer->buildDeviceObjects()) return nullptr;
    renderer->m_description = glString(GL_VERSION) + " / " + glString(GL_RENDERER);
    log("gles2: %s", renderer->m_description.c_str());
    return renderer;
}

Gles2Renderer::~Gles2Renderer() {
    // Runs before the members are destroyed, so `m_surface` still exists while the names are
    // deleted.
    releaseDeviceObjects();
    m_context->alive = false;  // textures still held must not touch GL any more
}

// Makes everything of the renderer's own that lives in a GL context: once from `create`, and again
// for each new context from `resetDeviceState`.
bool Gles2Renderer::buildDeviceObjects() {
    std::string error;
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!vs || !fs) {
        // Here the vertex shader compiled and the fragment shader did not; `compile` has already
        // deleted the one that failed.
        if (vs) glDeleteShader(vs);
        log("gles2: a shader does not compile: %s", error.c_str());
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    // Attribute slots take effect at the next link, so these calls must come before
    // `glLinkProgram`.
    glBindAttribLocation(m_program, kPosition, "a_position");
    glBindAttribLocation(m_program, kTexCoord, "a_texCoord");
    glBindAttribLocation(m_program, kColor, "a_color");
    glLinkProgram(m_program);
    glDeleteShader(vs);  // the program keeps them
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char text[512] = {};
        glGetProgramInfoLog(m_program, sizeof text, nullptr, text);
        log("gles2: the shaders do not link: %s", text);
        glDeleteProgram(m_program);
        // A zero program is the sign that drawing is off: `drawFrame`, `uploadSome` and
        // `readFrame` all test for it.
        m_program = 0;
        return false;
    }
    // Uniform locations belong to one linked program, so they are asked for anew after every
    // build.
    m_scaleLocation = glGetUniformLocation(m_program, "u_scale");
    m_samplerLocation = glGetUniformLocation(m_program, "u_texture");

    // Two triangles per quad, the same for every quad: one static index buffer.
    std::vector<GLushort> indices(static_cast<size_t>(kQuadsPerDraw) * 6);
    // Corners run round the quad, split along the diagonal from 0 to 2: quad 1 gets 4, 5, 6 and 4,
    // 6, 7. The last quad, 16383, ends at vertex 65535, the largest value a GLushort holds.
    for (uint32_t q = 0; q < kQuadsPerDraw; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                  base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
        std::memcpy(&indices[q * 6], quad, sizeof quad);
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m_vertexBuffer);
    // In bytes. Starting from 0 makes the first frame size the buffer to its own vertices.
    m_vertexCapacity = 0;

    // Quads without a texture sample this texel, and white times the vertex colour is the vertex
    // colour, so they need no second shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    // The wrap mode can keep its default here: 1 x 1 is a power-of-two size, which ES 2 lets
    // repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    m_boundTexture = 0;
    // -1 stands for no known blend mode, so the next run sets one.
    m_boundBlend = -1;
    checkErrors("setting up");
    return true;
}

void Gles2Renderer::releaseDeviceObjects() {
    if (m_program) glDeleteProgram(m_program);
    if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
    if (m_whiteTexture) glDeleteTextures(1, &m_whiteTexture);
    // Zeroed so that a second call deletes nothing.
    m_program = m_vertexBuffer = m_indexBuffer = m_whiteTexture = 0;
}

void Gles2Renderer::resetDeviceState() {
    // The old context's names died with it: forget them without deleting anything.
    m_program = m_vertexBuffer = m_indexBuffer = m_whiteTexture = 0;
    // Makes every texture's name stale at once without visiting them; each uploads again in `bind`
    // when it is next drawn. The new context must be current by now, because the build below calls
    // GL.
    ++m_context->generation;
    ++m_resets;
    if (!buildDeviceObjects()) log("gles2: drawing stays off until the next surface");
}

DecodedTexture Gles2Renderer::decodeImage(const std::vector<uint8_t>& fileBytes) {
    // A failed decode passes null on, which `textureFromPixels` turns into an empty result.
    return textureFromPixels(decodePixels(fileBytes));
}

DecodedTexture Gles2Renderer::createTexture(const uint8_t* rgba, int width, int height) {
    // The input is straight-alpha RGBA with no padding between rows. It is copied, so the caller
    // keeps its buffer.
    if (!rgba || width <= 0 || height <= 0) return {};
    auto pixels = std::make_unique<Gles2Pixels>();
    pixels->premultiplied.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    premultiply(pixels->premultiplied);
    pixels->visible = visibleRectOf(pixels->premultiplied.data(), width, height);
    pixels->width = width;
    pixels->height = height;
    return textureFromPixels(std::move(pixels));
}

// Uses no GL and no member of the renderer, which is what allows it to run on a decoding thread.
// Premultiplying and the search for visible texels are done here too, to keep them out of the
// frame.
std::unique_ptr<DecodedPixels> Gles2Renderer::decodePixels(const std::vector<uint8_t>& fileBytes) {
    RgbaImage image;
    std::string error;
    // NOTE: not logged here: the texture cache writes the one line naming the file.
    if (!decodePng(fileBytes, image, error)) return nullptr;
    auto pixels = std::make_unique<Gles2Pixels>();
    pixels->premultiplied = std::move(image.pixels);
    premultiply(pixels->premultiplied);
    pixels->visible = visibleRectOf(pixels->premultiplied.data(), image.width, image.height);
    pixels->width = image.width;
    pixels->height = image.height;
    return pixels;
}

DecodedTexture Gles2Renderer::textureFromPixels(std::unique_ptr<DecodedPixels> decoded) {
    auto* pixels = dynamic_cast<Gles2Pixels*>(decoded.get());
    // Null, or pixels decoded by another kind of renderer, give an empty result.
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return {};
    // This moves the pixels out of `pixels`, so the upload below has to read them from `backend`.
    auto backend = std::make_unique<Gles2Texture>(std::move(pixels->premultiplied), pixels->width, pixels->height,
                                                  pixels->visible, m_context);
    // A name from an older context fails this test, and the picture falls back to a full upload in
    // `bind`.
    if (pixels->name && pixels->generation == m_context->generation) {
        // Partly or wholly filled by uploadSome: the rest of the rows go in now.
        if (pixels->rowsCopied < pixels->height) {
            const size_t row = static_cast<size_t>(pixels->width) * 4;
            glBindTexture(GL_TEXTURE_2D, pixels->name);
            // With 40 of 100 rows already copied, this sends the other 60, starting 40 rows into
            // the pixels.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, pixels->rowsCopied, pixels->width, pixels->height - pixels->rowsCopied,
                            GL_RGBA, GL_UNSIGNED_BYTE, backend->pixels() + row * static_cast<size_t>(pixels->rowsCopied));
            // The bind above went past `drawRun`'s record of what is bound, so that record is
            // cleared.
            m_boundTexture = 0;
        }
        backend->adoptUploaded(pixels->name, pixels->generation);
        // Without this, destroying `decoded` on return would delete the texture just handed over.
        pixels->name = 0;
    }
    // Otherwise the upload waits for the first draw: textures made and dropped inside one
    // frame (or before any frame) never reach GL.
    DecodedTexture out;
    out.width = pixels->width;
    out.height = pixels->height;
    out.backend = std::move(backend);
    return out;
}

// Call it on the drawing thread until it returns true, which means no step is left. That includes
// pixels it cannot handle and times when drawing is off, so a caller's loop still ends.
bool Gles2Renderer::uploadSome(DecodedPixels& decoded, size_t maxBytes) {
    auto* pixels = dynamic_cast<Gles2Pixels*>(&decoded);
    if (!pixels || !m_program || pixels->width <= 0 || pixels->height <= 0) return true;
    if (pixels->name && pixels->generation != m_context->generation) pixels->name = 0;  // the context went
    if (!pixels->name) {
        glGenTextures(1, &pixels->name);
        glBindTexture(GL_TEXTURE_2D, pixels->name);
        setTextureParameters();
        // The storage first, the rows band by band after.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels->width, pixels->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        pixels->context = m_context;
        pixels->generation = m_context->generation;
        pixels->rowsCopied = 0;
    } else {
        glBindTexture(GL_TEXTURE_2D, pixels->name);
    }
    m_boundTexture = 0;
    const size_t row = static_cast<size_t>(pixels->width) * 4;
    // At least one row, so a picture whose row exceeds the budget still moves on. With 262144
    // bytes and a width of 1024, a row is 4096 bytes and a step copies 64 rows.
    const int rows = static_cast<int>(std::max<size_t>(1, maxBytes / row));
    const int to = std::min(pixels->height, pixels->rowsCopied + rows);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, pixels->rowsCopied, pixels->width, to - pixels->rowsCopied, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels->premultiplied.data() + row * static_cast<size_t>(pixels->rowsCopied));
    pixels->rowsCopied = to;
    return to >= pixels->height;
}

Size Gles2Renderer::outputSize() const { return m_surface->pixelSize(); }

void Gles2Renderer::render(const DrawList& list, const Size& designSize, Color4B clearColor) {
    // Only the list's address is kept: `saveScreenshot` draws whatever the list holds by then, and
    // the list must still exist.
    m_lastList = &list;
    m_lastDesign = designSize;
    m_lastClear = clearColor;
    drawFrame(list, designSize, clearColor);
    m_surface->present();
    checkErrors("a frame");
}

void Gles2Renderer::drawFrame(const DrawList& list, const Size& designSize, Color4B clearColor) {
    // Counts cover one drawing of the list, so the redraw for a screenshot starts them again.
    m_stats = {};
    if (!m_program) return;
    const Size out = m_surface->pixelSize();
    // Kept for `readFrame`, which reads back an area of this size.
    m_outWidth = static_cast<int>(out.width);
    m_outHeight = static_cast<int>(out.height);
    glViewport(0, 0, m_outWidth, m_outHeight);
    // `glClear` obeys the scissor, so a clip left on would leave part of the old picture standing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // mirrored sprites turn their triangles round
    glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, clearColor.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Tested after the clear, so an empty list still shows the clear colour.
    if (designSize.width <= 0 || designSize.height <= 0 || list.vertices().empty()) return;

    // Output pixels per design unit, needed for clips because the scissor is set in pixels while
    // vertices are scaled by the shader.
    m_scaleX = out.width / designSize.width;
    m_scaleY = out.height / designSize.height;
    glUseProgram(m_program);
    glUniform2f(m_scaleLocation, 2.0f / designSize.width, 2.0f / designSize.height);
    glUniform1i(m_samplerLocation, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Uploads between frames change bindings, so the frame starts by assuming nothing is bound.
    m_boundBlend = -1;
    m_boundTexture = 0;

    // The whole frame's vertices in one upload; the buffer is re-specified when it grows
    // and orphaned otherwise, so the driver never waits for the previous frame.
    const Vertex* vertices = m_trimsToVisible ? trimmedVertices(list) : list.vertices().data();
    // Trimming moves vertices but never adds or removes any, so the list's count fits either
    // array.
    const auto bytes = static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex));
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    if (static_cast<size_t>(bytes) > m_vertexCapacity) {
        // Doubling keeps growth rare: with room for 800 bytes, a frame of 960 raises it to 1600.
        m_vertexCapacity = std::max(static_cast<size_t>(bytes), m_vertexCapacity * 2);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);

    // A flat stack with four ints per clip, x, y, width and height in output pixels, the innermost
    // at the end.
    m_clips.clear();
    m_clipEmpty = false;
    for (const DrawCommand& cmd : list.commands()) {
        switch (cmd.kind) {
            case DrawCommand::Kind::PushClip: {
                const Rect& r = cmd.clip;
                // Edges are rounded rather than sizes, so clips that share an edge meet without a
                // gap: 10.4 to 20.6 becomes 10 to 21.
                auto px = [](float v) { return static_cast<int>(std::lround(v)); };
                int x0 = px(r.minX() * m_scaleX), y0 = px(r.minY() * m_scaleY);
                int x1 = px(r.maxX() * m_scaleX), y1 = px(r.maxY() * m_scaleY);
                // A clip is cut to the one around it. Inside {10, 0, 100, 50}, a clip from x = 50
                // to 200 ends at min(200, 110) and is stored 60 wide.
                if (!m_clips.empty()) {
                    const size_t n = m_clips.size();
                    x0 = std::max(x0, m_clips[n - 4]);
                    y0 = std::max(y0, m_clips[n - 3]);
                    x1 = std::min(x1, m_clips[n - 4] + m_clips[n - 2]);
                    y1 = std::min(y1, m_clips[n - 3] + m_clips[n - 1]);
                }
                // Clips that do not overlap are stored with size 0, which keeps every clip nested
                // inside them empty as well.
                m_clips.insert(m_clips.end(), {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
                setScissor(m_clips);
                break;
            }
            case DrawCommand::Kind::PopClip:
                // Brings back the enclosing clip; a pop with nothing pushed is ignored.
                if (!m_clips.empty()) m_clips.resize(m_clips.size() - 4);
                setScissor(m_clips);
                break;
            case DrawCommand::Kind::Quads:
                // Counts skipped quads too, so `skippedQuads` is a part of this number.
                m_stats.quads += cmd.quadCount;
                if (m_clipEmpty) {
                    m_stats.skippedQuads += cmd.quadCount;
                } else {
                    drawRun(list, cmd);
                }
                break;
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

// Returns the list's own array when no picture has clear margins, otherwise `m_trimmed`, which
// holds until the next call overwrites it. The list itself is never changed.
const Vertex* Gles2Renderer::trimmedVertices(const DrawList& list) {
    const std::vector<Vertex>& source = list.vertices();
    bool copied = false;
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.kind != DrawCommand::Kind::Quads || !cmd.texture) continue;
        const Gles2Texture* texture = backendOf(cmd.texture);
        if (!texture) continue;
        const VisibleRect& visible = texture->visible();
        if (visible.whole(texture->width(), texture->height())) continue;  // nothing clear around it
        if (!copied) {
            m_trimmed.assign(source.begin(), source.end());
            copied = true;
        }
        for (uint32_t i = 0; i < cmd.quadCount; ++i) {
            // Four vertices per quad: with `firstQuad` 3 and i = 2, the quad starts at vertex 20.
            Vertex* quad = &m_trimmed[(static_cast<size_t>(cmd.firstQuad) + i) * 4];
            // On false the quad keeps its shape and is drawn whole.
            if (trimQuadToVisible(quad, visible, texture->width(), texture->height())) ++m_stats.trimmedQuads;
        }
    }
    return copied ? m_trimmed.data() : source.data();
}

void Gles2Renderer::setScissor(const std::vector<int>& clips) {
    if (clips.empty()) {
        m_clipEmpty = false;
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const size_t n = clips.size();
    // Lets `drawFrame` skip runs that could not touch a pixel, which also saves uploading their
    // textures.
    m_clipEmpty = clips[n - 2] <= 0 || clips[n - 1] <= 0;
    glEnable(GL_SCISSOR_TEST);
    glScissor(clips[n - 4], clips[n - 3], std::max(0, clips[n - 2]), std::max(0, clips[n - 1]));
}

void Gles2Renderer::drawRun(const DrawList& list, const DrawCommand& cmd) {
    GLuint texture = m_whiteTexture;
    if (cmd.texture) {
        Gles2Texture* backend = backendOf(cmd.texture);
        if (!backend) {
            m_stats.skippedQuads += cmd.quadCount;  // made by another renderer
            return;
        }
        // May upload the whole picture here, in the middle of the frame, when it was not copied
        // ahead.
        texture = backend->bind(m_stats.textureUploads);
        m_boundTexture = texture;
    } else if (m_boundTexture != texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        m_boundTexture = texture;
    }
    const int blend = static_cast<int>(cmd.blend);
    if (blend != m_boundBlend) {
        if (cmd.blend == BlendMode::Additive) {
            // The source factor is one in both modes because the shader's output is already
            // multiplied by its alpha.
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);  // colour adds, alpha stays
        } else {
            // Premultiplied "over": source 100 at half alpha on 100 gives 100 + 100 * 0.5 = 150.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        m_boundBlend = blend;
    }
    (void)list;
    // Runs longer than the index buffer reaches are split: 40000 quads go out as 16384, 16384 and
    // 7232. The indices start from 0 each time, so the attribute offsets are moved on instead.
    for (uint32_t done = 0; done < cmd.quadCount; done += kQuadsPerDraw) {
        const uint32_t count = std::min(kQuadsPerDraw, cmd.quadCount - done);
        const size_t first = (static_cast<size_t>(cmd.firstQuad) + done) * 4 * sizeof(Vertex);
        // With a vertex buffer bound, GL takes these pointers as byte offsets into it.
        auto at = [first](size_t member) { return reinterpret_cast<const void*>(first + member); };
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, at(offsetof(Vertex, color)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++m_stats.drawCalls;
    }
}

void Gles2Renderer::checkErrors(const char* where) {
    // GL can hold several error flags and returns one per call, so they are read until none is
    // left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++m_glErrors;
        // The first eight errors are logged one by one, the ninth logs the notice, and later ones
        // just raise the count.
        if (m_glErrors <= kErrorsLoggedInFull) {
            log("gles2: GL error 0x%04x after %s", static_cast<unsigned>(error), where);
        } else if (m_glErrors == kErrorsLoggedInFull + 1) {
            log("gles2: more GL errors; only their count is kept from now on");
        }
        if (m_glErrors > 1000000) break;  // a lost context can report errors for ever
    }
}

std::vector<uint8_t> Gles2Renderer::readFrame(int& width, int& height) {
    // Both sizes are set even when the result is empty.
    width = m_outWidth;
    height = m_outHeight;
    if (!m_program || width <= 0 || height <= 0) return {};
    std::vector<uint8_t> flipped(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A row is width * 4 bytes, a multiple of 4 already, so GL adds no padding between rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    checkErrors("reading the frame back");
    // GL's rows run bottom up.
    std::vector<uint8_t> rows(flipped.size());
    // With 3 rows, output row 0 comes from row 2 of what GL returned.
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(rows.data() + static_cast<size_t>(y) * row,
                    flipped.data() + static_cast<size_t>(height - 1 - y) * row, row);
    return rows;
}

bool Gles2Renderer::saveScreenshot(const std::string& path) {
    // Nothing has been rendered yet, so there is nothing to draw again.
    if (!m_lastList) return false;
    // After a buffer swap the back buffer's content is undefined: draw the frame again.
    drawFrame(*m_lastList, m_lastDesign, m_lastClear);
    int w = 0, h = 0;
    // Read before any `present`, while the redrawn frame is still in the back buffer.
    std::vector<uint8_t> pixels = readFrame(w, h);
    if (pixels.empty() || !writePngFile(path, pixels.data(), w, h)) {
        log("screenshot could not be written: \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
