/*
 * Turns a UI draw list into batched GL draw calls that keep its painting order. Draw walks the
 * quads once, finds the texture and scissor box of each, adds it to the current batch or opens a
 * new one, and appends four vertices on the CPU; then it uploads all vertices together and issues
 * one call per batch. The GL objects live in Gpu, which is built on the first draw and again when
 * the GL context changes. Texture uploads happen during the walk and use unit 0, before the
 * batches bind their own textures there.
 */
#include "platform/render/UiRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuContext.h"
#include "platform/render/QuadIndices.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiDrawList.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// Position 2, uv 2, colour 4, offset from the centre 2, then half width, half height, radius and
// mode, then fill amount and direction: 64 bytes a vertex, 256 a quad.
constexpr int kFloatsPerVertex = 16;
// The mode travels in the vertices, so quads of different modes can share a draw call.
constexpr float kModeColor = 0.0f;
constexpr float kModeCoverage = 1.0f;
constexpr float kModeRgba = 2.0f;
// An atlas not drawn for this many lists is dropped (its font was most likely let go).
constexpr uint64_t kAtlasIdleDraws = 600;

/// What one draw call binds: the texture (0 for none) and the scissor box (GL pixels, origin bottom left).
struct BatchKey {
    GLuint texture = 0;
    bool clipped = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;

    // Two unclipped keys match whatever their boxes hold.
    bool SameClip(const BatchKey& o) const {
        return clipped == o.clipped && (!clipped || (sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh));
    }
};

struct Batch {
    BatchKey key;
    int firstQuad = 0;
    int quadCount = 0;
};

} // namespace

/// GL objects of one context.
struct UiRenderer::Gpu {
    struct Atlas {
        GLuint id = 0;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
        // The value of `draws` when the atlas was last asked for.
        uint64_t lastUsed = 0;
    };

    uint32_t context = 0;
    GlProgram program;
    GLint screenLocation = -1;
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Capacity of the vertex buffer, which may exceed what the current list fills.
    size_t vboBytes = 0;
    int indexQuads = 0;
    std::unordered_map<uint32_t, Atlas> atlases;
    uint64_t draws = 0;
    std::vector<float> vertices;
    std::vector<Batch> batches;

    Gpu() {
        context = GpuContext::Current();
        program.Build(ShaderSources::UiVertex(), ShaderSources::UiFragment(), "ui");
        screenLocation = program.U("uScreen");
        program.Use();
        program.Set("uTexture", 0);

        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        // Must match the order in which Draw writes a vertex; the byte offsets come to 0, 8, 16,
        // 32, 40 and 56.
        const int sizes[] = {2, 2, 4, 2, 4, 2};
        int offset = 0;
        for (int i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(size_t(offset) * sizeof(float)));
            offset += sizes[i];
        }
        static_assert(2 + 2 + 4 + 2 + 4 + 2 == kFloatsPerVertex);
        glBindVertexArray(0);
    }
    ~Gpu() {
        // Another context's names are not ours to delete; that context took them with it.
        if (context != GpuContext::Current() || context == 0) return;
        program.Free();
        glDeleteVertexArrays(1, &vao);
        GLuint buffers[] = {vbo, ibo};
        glDeleteBuffers(2, buffers);
        for (auto& [id, atlas] : atlases)
            glDeleteTextures(1, &atlas.id);
    }

    /// The quad indices for `quads` quads, in the element buffer bound to the vao.
    void EnsureIndices(int quads) {
        if (quads <= indexQuads) return;
        // Grows by doubling from 256: a list of 300 quads takes it from 256 to 512. Draw binds the
        // vao first, because the element buffer binding belongs to the vao.
        indexQuads = std::max(quads, std::max(256, indexQuads * 2));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        QuadIndices::Upload(indexQuads);
    }

    /// The atlas texture of `font`, uploaded again when its version moved on.
    GLuint AtlasTexture(Font& font) {
        // Creates an empty entry on first use, whose size of 0 x 0 leads to a full upload below.
        Atlas& atlas = atlases[font.AtlasId()];
        atlas.lastUsed = draws;
        const int w = font.AtlasWidth(), h = font.AtlasHeight();
        const uint8_t* alpha = font.AtlasAlpha();
        // The caller leaves the quad out on 0.
        if (w <= 0 || h <= 0 || !alpha) return 0;
        if (atlas.id && atlas.version == font.AtlasVersion() && atlas.width == w && atlas.height == h)
            return atlas.id;
        glActiveTexture(GL_TEXTURE0);
        if (!atlas.id) {
            glGenTextures(1, &atlas.id);
            glBindTexture(GL_TEXTURE_2D, atlas.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, atlas.id);
        }
        // One byte a pixel: with the default alignment of 4, GL would expect a row 510 wide to
        // take 512 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rows go up as they are: GL's first row is t = 0, which is the atlas's top row at v = 0.
        if (atlas.width == w && atlas.height == h) {
            // The size is unchanged, so the storage is reused and only its content replaced.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RED, GL_UNSIGNED_BYTE, alpha);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
        }
        atlas.version = font.AtlasVersion();
        atlas.width = w;
        atlas.height = h;
        return atlas.id;
    }

    void DropIdleAtlases() {
        for (auto it = atlases.begin(); it != atlases.end();) {
            // An atlas last used at draw 100 goes at draw 701. Lists that Draw turns away at its
            // start do not advance the count.
            if (draws - it->second.lastUsed > kAtlasIdleDraws) {
                glDeleteTextures(1, &it->second.id);
                it = atlases.erase(it);
            } else {
                ++it;
            }
        }
    }
};

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(const UiDrawList& list, const Renderer& renderer, FontLibrary* fonts) {
    // Cleared before the early return, so a list that is not drawn does not keep the numbers of
    // the one before.
    m_stats = {};
    if (!renderer.HasOutput() || GpuContext::Current() == 0 || list.Empty()) return;
    if (!m_gpu || m_gpu->context != GpuContext::Current()) {
        // The old Gpu goes first; its destructor deletes nothing when its context is no longer the
        // current one.
        m_gpu.reset();
        m_gpu = std::make_unique<Gpu>();
    }
    Gpu& gpu = *m_gpu;
    ++gpu.draws;
    const int width = renderer.OutputWidth(), height = renderer.OutputHeight();

    // Named textures stay alive (and bound by name) until the draw is done.
    std::unordered_map<GLuint, std::shared_ptr<Texture>> named;
    std::unordered_map<std::string, GLuint> namedIds;

    gpu.vertices.clear();
    gpu.batches.clear();
    glActiveTexture(GL_TEXTURE0);
    int quadCount = 0;
    for (const UiQuad& quad : list.Quads()) {
        BatchKey key;
        float mode = kModeColor;
        bool flipV = false;
        if (quad.textureId != 0) {
            Font* font = fonts ? fonts->FindByAtlasId(quad.textureId) : nullptr;
            key.texture = font ? gpu.AtlasTexture(*font) : 0;
            // Text without a font or a filled atlas is left out here, before it can open a batch.
            if (key.texture == 0) continue;
            mode = kModeCoverage;
        } else if (!quad.textureName.empty()) {
            auto found = namedIds.find(quad.textureName);
            // A name is looked up once per list. A missing one is stored as 0, and
            // m_missingReported keeps its warning from repeating with every list.
            if (found == namedIds.end()) {
                GLuint id = 0;
                if (std::shared_ptr<Texture> texture = renderer.FindTexture(quad.textureName)) {
                    // Binding uploads it; the name it gets is what the batch binds later.
                    texture->Bind(0);
                    GLint bound = 0;
                    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
                    id = GLuint(bound);
                    named[id] = std::move(texture);
                } else if (m_missingReported.insert(quad.textureName).second) {
                    Log::Warning("Render: UI texture '" + quad.textureName +
                                 "' is not registered; "
                                 "drawing its colour only");
                }
                found = namedIds.emplace(quad.textureName, id).first;
            }
            key.texture = found->second;
            // Texture rows go up bottom first (v = 1 is the top row); the draw list counts from the top.
            flipV = true;
            if (key.texture != 0) mode = kModeRgba;
        }

        if (quad.clipped) {
            const float x0 = std::max(quad.clipRect.XMin(), 0.0f), y0 = std::max(quad.clipRect.YMin(), 0.0f);
            const float x1 = std::min(quad.clipRect.XMax(), float(width));
            const float y1 = std::min(quad.clipRect.YMax(), float(height));
            key.clipped = true;
            // Rounded outwards so that partly covered pixels stay in, then turned over for GL's
            // bottom origin: with height 1080, y from 10.5 to 50.2 gives top 10, sh 41 and sy
            // 1029.
            key.sx = int(std::floor(x0));
            key.sw = int(std::ceil(x1)) - key.sx;
            const int top = int(std::floor(y0));
            key.sh = int(std::ceil(y1)) - top;
            key.sy = height - (top + key.sh);
            // An empty box hides the quad, and glScissor rejects negative sizes.
            if (key.sw <= 0 || key.sh <= 0) continue;
        }

        // Plain colour quads ride along with whatever texture the batch has bound.
        Batch* batch = gpu.batches.empty() ? nullptr : &gpu.batches.back();
        // Only the last batch is tried, as joining an earlier one would change what is painted
        // over what. Colour, atlas A, colour, atlas A and image B under one clip make two batches:
        // the first takes over A at its second quad, and B opens the next.
        const bool joins = batch && batch->key.SameClip(key) &&
                           (key.texture == 0 || batch->key.texture == 0 || batch->key.texture == key.texture);
        if (joins) {
            if (batch->key.texture == 0) batch->key.texture = key.texture;
        } else {
            gpu.batches.push_back({key, quadCount, 0});
            batch = &gpu.batches.back();
        }
        ++batch->quadCount;
        ++quadCount;

        const Rect& r = quad.rect;
        const float hw = std::fabs(r.width) * 0.5f, hh = std::fabs(r.height) * 0.5f;
        // The radius cannot exceed half the shorter side: a 100 x 20 quad asking for 15 gets 10.
        const float radius = std::clamp(quad.cornerRadius, 0.0f, std::min(hw, hh));
        // 0 means no radial cut, which includes a full fill amount; 1 and -1 are the two
        // directions.
        const float fillDir = quad.fill == UiQuadFill::Radial360 && quad.fillAmount < 1.0f
                                  ? (quad.fillClockwise ? 1.0f : -1.0f)
                                  : 0.0f;
        const float u0 = quad.uv.XMin(), u1 = quad.uv.XMax();
        float v0 = quad.uv.YMin(), v1 = quad.uv.YMax();
        if (flipV) {
            // A v range of 0 to 0.25 becomes 1 to 0.75.
            v0 = 1.0f - v0;
            v1 = 1.0f - v1;
        }
        // Corners clockwise from the top left: (x, y) in the rect, (u, v), local offset from the centre.
        const float corners[4][6] = {{r.XMin(), r.YMin(), u0, v0, -hw, -hh},
                                     {r.XMax(), r.YMin(), u1, v0, hw, -hh},
                                     {r.XMax(), r.YMax(), u1, v1, hw, hh},
                                     {r.XMin(), r.YMax(), u0, v1, -hw, hh}};
        // A turn moves the corners about the centre; the shape's local offsets stay as they are.
        const float turn = quad.rotation * 0.017453293f;
        const float cosTurn = std::cos(turn), sinTurn = std::sin(turn);
        const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        for (const auto& c : corners) {
            const float dx = c[0] - cx, dy = c[1] - cy;
            const float x = cx + dx * cosTurn - dy * sinTurn, y = cy + dx * sinTurn + dy * cosTurn;
            const float vertex[kFloatsPerVertex] = {
                x,    y,    c[2], c[3], quad.color.r, quad.color.g, quad.color.b,    quad.color.a,
                c[4], c[5], hw,   hh,   radius,       mode,         quad.fillAmount, fillDir};
            gpu.vertices.insert(gpu.vertices.end(), vertex, vertex + kFloatsPerVertex);
        }
    }
    if (quadCount > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, renderer.OutputFramebuffer());
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Straight alpha; the destination's alpha gathers coverage so a read-back frame stays opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gpu.program.Use();
        glUniform2f(gpu.screenLocation, float(width), float(height));
        glBindVertexArray(gpu.vao);
        gpu.EnsureIndices(quadCount);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        const size_t bytes = gpu.vertices.size() * sizeof(float);
        // The buffer only grows, and at least doubles each time, so lists of similar size soon
        // stop allocating.
        if (bytes > gpu.vboBytes) {
            gpu.vboBytes = std::max(bytes, gpu.vboBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(gpu.vboBytes), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), gpu.vertices.data());
        glActiveTexture(GL_TEXTURE0);
        for (const Batch& batch : gpu.batches) {
            // A batch of nothing but colour quads binds 0.
            glBindTexture(GL_TEXTURE_2D, batch.key.texture);
            if (batch.key.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(batch.key.sx, batch.key.sy, batch.key.sw, batch.key.sh);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // Six indices of 4 bytes a quad, so a firstQuad of 3 starts at byte 72.
            glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(batch.firstQuad) * 6 * sizeof(uint32_t)));
            ++m_stats.drawCalls;
        }
        m_stats.quads = quadCount;
        // A scissor box left on would also limit later clears and draws. Depth testing and culling
        // stay off, so a pass that needs them has to enable them.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Comes after the draw calls, so no batch still refers to an atlas deleted here.
    gpu.DropIdleAtlases();
}
