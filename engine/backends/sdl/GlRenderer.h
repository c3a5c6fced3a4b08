#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/RenderQueue.h"
#include "sdl/GlTextureStore.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace engine::sdl {

// Where the design area lands in the frame: the frame's size in pixels, the
// viewport (frame pixels, origin bottom-left) and the design size the
// viewport shows.
struct RenderView {
    Size framePixels{0.f, 0.f};
    Rect viewport{0.f, 0.f, 0.f, 0.f};
    Size design{0.f, 0.f};

    static RenderView fromDirector(const Director& director);
    // World design rectangle to frame pixels (origin bottom-left), rounded to
    // whole pixels. Used for scissor clipping.
    void designRectToPixels(const Rect& r, int& x, int& y, int& w, int& h) const;
};

// Draws a RenderQueue with OpenGL ES 2.0 into the current context.
//
// Quads are batched into one dynamic vertex buffer and drawn with a shared
// index buffer; a batch ends whenever the texture, the program, its uniform
// state or the blend mode changes, or on a clip change. A quad joins an
// earlier batch of its own state when nothing drawn between them touches it
// (no quad of a batch between touches its box), so the frame's pixels are
// the same as drawn in order: a scene's clutter of a few pictures,
// scattered and interleaved, makes a few draws. The whole frame's vertices are laid out first and go
// to the buffer in one upload, then the batches are drawn from it in order.
// Lines become thin
// untextured quads so they batch with colour rectangles. Untextured quads
// sample a 1x1 white texture, so every quad goes through the same program,
// in one of two forms: large quads with opaque white corners skip the
// multiply by their colour (exactly 1 everywhere), tinted, fading and small
// ones do it. Small pictures come from shared sheets (GlTextureStore), so
// their quads batch together whichever picture they show.
//
// Pictures go to the GPU through a GlTextureStore, a large one as pages. A
// large picture drawn with the standard program is drawn only where its
// coverage shows something (the rest is transparent and adds nothing), and
// an opaque one drawn fully opaque goes without blending. The backend handle
// stored in a Texture2D (or ShaderProgram) is an id of this renderer's
// tables, never a raw GL name: after a low-memory drop every id is unknown
// and the object is simply uploaded (or built) again, and a GL name reused
// by the driver can never be mistaken for a stale one.
// Textures tell the renderer when they die (Texture2D's release hook); shader
// programs do not, so a GL program lives until the renderer does (programs
// are few and made once per content file).
class GlRenderer : public IRenderer {
public:
    struct FrameStats {
        uint32_t drawCalls = 0;
        uint32_t quads = 0;
        uint32_t textureUploads = 0;
        uint32_t programBuilds = 0;
    };

    // Needs a current GL ES 2 context for its whole life.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the standard program, the buffers and the white texture.
    // false (with the reason) when the context cannot do it.
    bool init(std::string* error = nullptr);
    bool isReady() const { return ready_; }

    void setView(const RenderView& view) { view_ = view; }
    const RenderView& getView() const { return view_; }
    // Colour of the whole frame before the queue is drawn (letterbox bars too).
    void setClearColor(const Color4F& c) { clear_ = c; }

    // Clears the frame and draws the queue in order.
    void render(const RenderQueue& queue) override;
    // Builds the scene's queue (kept between frames) and renders it.
    void renderScene(Node& root);

    // The frame's pixels as RGBA8, top row first.
    std::vector<uint8_t> readPixels() const;
    // One pixel, (0, 0) = top-left of the frame.
    Color4B readPixel(int x, int y) const;
    // The w x h pixels whose top-left corner is (x, y) (top-left origin), as
    // RGBA8, top row first. The rectangle must lie inside the frame; one
    // read, so checking a small part of a frame costs only that part.
    std::vector<uint8_t> readPixels(int x, int y, int w, int h) const;

    // Frees every GPU texture (low-memory warning); live textures upload
    // again when next drawn.
    void releaseAllTextures();
    size_t gpuTextureCount() const { return textures_.count(); }
    // Shared textures holding small pictures.
    size_t sheetCount() const { return textures_.sheetCount(); }
    // GL textures of released pictures not deleted yet: a few megabytes of
    // them go at the start of each frame.
    size_t dyingTextureCount() const { return textures_.dyingCount(); }
    // The same share of them as a frame deletes, for a step that draws
    // nothing (a headless session draws only the frames it takes pictures
    // of). Whether any went.
    bool deleteReleasedTextures();

    // Bytes of the pictures offered ahead of their first draw that each
    // frame first uploads (GlTextureStore::kDefaultUploadAheadBytes); 0
    // leaves them to their first draw.
    void setUploadAheadBytes(size_t bytes) { textures_.setUploadAheadBytes(bytes); }
    // Pictures larger than this go to the GPU as pages of at most this size
    // (GlTextureStore::kDefaultPageBytes); for pictures uploaded from now on.
    void setPageBytes(size_t bytes) { textures_.setPageBytes(bytes); }
    // Off: every picture is drawn whole and blended (for comparisons).
    // (Pictures uploaded from now on are then held whole as well.)
    void setSkipsHiddenParts(bool on) {
        skipsHiddenParts_ = on;
        textures_.setLayoutsRegions(on);
    }
    // Off: every picture has GL textures of its own (for comparisons; for
    // pictures uploaded from now on).
    void setUsesSheets(bool on) { textures_.setUsesSheets(on); }
    // Pages the texture with this backend handle is held in (0 if none).
    size_t pageCount(uint32_t backendHandle) const { return textures_.pageCount(backendHandle); }
    const FrameStats& lastFrameStats() const { return stats_; }

    // The standard program's sources (documented for content authors).
    static const char* standardVertexSource();
    static const char* standardFragmentSource();

private:
    struct Uniform {
        std::string name;
        int location = -1;
    };
    struct Program {
        uint32_t gl = 0;
        int mvp = -1;
        int texture = -1;
        uint64_t mvpRevision = 0;
        std::vector<Uniform> uniforms;  // looked up lazily, by name
        int location(const std::string& name);
    };
    // A run of quads drawn with one call: where its vertices start in the
    // frame's buffer, how many, and the state they are drawn with.
    struct Batch {
        uint32_t texture = 0;
        Program* program = nullptr;
        const ShaderState* state = nullptr;
        BlendMode blend = BlendMode::Alpha;
        bool blended = true;
        int clip = -1;  // index into clipRects_, -1 for none
        size_t first = 0, count = 0;  // in vertices_, once laid out
        size_t slot = 0;              // its vertices, in batchVertices_
        // Around every quad it draws (design units): a later quad may join
        // it past batches none of whose quads it touches.
        float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
        bool sameState(const Batch& o) const {
            return texture == o.texture && program == o.program && state == o.state && blend == o.blend &&
                   blended == o.blended && clip == o.clip;
        }
    };
    // Design units a white quad's box covers at least to go through the
    // plain program.
    static constexpr float kPlainMinArea = 256.f * 256.f;
    // How many batches back a quad looks for one of its state.
    static constexpr size_t kJoinWindow = 32;
    // Uploads the frame's vertices and draws its batches in order.
    void drawBatches();
    void ensureBatch(uint32_t glTexture, const ShaderProgram* program, const ShaderState* state, BlendMode blend,
                     bool blended);
    void appendQuad(const Vertex (&v)[4]);
    // Whether a quad lies wholly outside the frame and the current clip.
    bool outsideTheFrame(const Vertex (&v)[4]) const;
    void appendLine(const RenderCommand& c);
    void drawQuad(const RenderCommand& c);
    Program* programFor(const ShaderProgram* program);
    bool buildProgram(const std::string& vs, const std::string& fs, const std::string& vsName,
                      const std::string& fsName, Program& out, std::string& log);
    void applyState(Program& p, const ShaderState* state);
    // The clip a clip change leaves in force, for the batches after it.
    void noteClip();

    bool ready_ = false;
    RenderView view_;
    Color4F clear_{0.f, 0.f, 0.f, 1.f};
    float mvp_[16] = {};
    uint64_t mvpRevision_ = 0;
    Size mvpDesign_{0.f, 0.f};

    uint32_t vbo_ = 0, ibo_ = 0, white_ = 0;
    Program standard_;
    Program plain_;  // gl 0 when it did not build
    std::unordered_map<uint32_t, Program> programs_;   // by ShaderProgram backend id

    // The frame's batches, each with its vertices, drawn at its end from
    // one buffer (vertices_) laid out batch after batch.
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::vector<Vertex>> batchVertices_;  // kept between frames
    // Around each quad of a batch, a unit wider on every side, by slot.
    struct QuadBox {
        float x0, y0, x1, y1;
        bool touches(const QuadBox& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
    };
    std::vector<std::vector<QuadBox>> batchBoxes_;  // kept between frames
    Batch pending_;  // the state the next quads are drawn with
    // The clip of each clip change of the frame (empty: none), and the
    // current one.
    std::vector<Rect> clipRects_;
    int currentClip_ = -1;

    // Bound GL state, to skip redundant calls.
    uint32_t boundProgram_ = 0;
    int boundBlend_ = -1;
    int boundBlending_ = -1;  // GL_BLEND on (1), off (0), unknown (-1)

    std::vector<Rect> clips_;
    // The part of the design area the frame shows, and a margin around it of
    // over a pixel, in design units (set each frame).
    Rect visible_{0.f, 0.f, 0.f, 0.f};
    float visibleMargin_ = 1.f;
    FrameStats stats_;
    bool skipsHiddenParts_ = true;
    // Counts the pictures it uploads into stats_.
    GlTextureStore textures_;
    RenderQueue ownQueue_;
};

}  // namespace engine::sdl
