#include "sdl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/PictureCoverage.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploadQueue.h"
#include "engine/scene/Node.h"
#include "sdl/GlSupport.h"

namespace engine::sdl {
namespace {

// 16-bit indices: at most 65536 vertices in one draw call.
constexpr size_t kMaxQuadsPerBatch = 16384;
constexpr size_t kMaxVertices = kMaxQuadsPerBatch * 4;
// Texture units 1.. carry a program's extra sampler uniforms; unit 0 is the
// quad's own texture.
constexpr int kMaxExtraTextureUnits = 7;

static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes a packed 20-byte vertex");

GlRenderer* g_active = nullptr;

const char* kStandardVertex = R"(#version 100
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kStandardFragment = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The standard program for quads whose four corners are opaque white: the
// colour they would multiply by is exactly 1 in every pixel (a constant
// interpolates to itself), so leaving it out draws the same pixels for less
// work in every one of them.
const char* kPlainFragment = R"(#version 100
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// The driver's message for a shader or a program (both kinds of object
// answer the same two calls).
using GetParameter = void (*)(GLuint, GLenum, GLint*);
using GetInfoLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
std::string infoLog(GLuint object, GetParameter getParameter, GetInfoLog getInfoLog) {
    GLint len = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &len);
    std::string msg(static_cast<size_t>(std::max(len, 1)), '\0');
    getInfoLog(object, len, nullptr, msg.data());
    msg.resize(std::strlen(msg.c_str()));
    return msg;
}

bool compileShader(GLenum type, const std::string& source, const std::string& name, GLuint& out,
                   std::string& log) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = (type == GL_VERTEX_SHADER ? "vertex shader '" : "fragment shader '") + name +
              "': " + infoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        GL_CHECK("a failed shader compile");
        return false;
    }
    GL_CHECK("a shader compile");
    out = s;
    return true;
}

// The box around a quad's corners.
void boxOf(const Vertex (&v)[4], float& x0, float& y0, float& x1, float& y1) {
    x0 = x1 = v[0].x;
    y0 = y1 = v[0].y;
    for (const Vertex& c : v) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
}

void intersect(Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    a = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

RenderView RenderView::fromDirector(const Director& director) {
    RenderView v;
    v.framePixels = director.getFrameSize();
    v.viewport = director.getViewportRect();
    v.design = director.getWinSize();
    return v;
}

void RenderView::designRectToPixels(const Rect& r, int& x, int& y, int& w, int& h) const {
    const float sx = design.width > 0.f ? viewport.size.width / design.width : 1.f;
    const float sy = design.height > 0.f ? viewport.size.height / design.height : 1.f;
    const long x0 = std::lround(viewport.origin.x + r.getMinX() * sx);
    const long x1 = std::lround(viewport.origin.x + r.getMaxX() * sx);
    const long y0 = std::lround(viewport.origin.y + r.getMinY() * sy);
    const long y1 = std::lround(viewport.origin.y + r.getMaxY() * sy);
    x = static_cast<int>(x0);
    y = static_cast<int>(y0);
    w = static_cast<int>(std::max(0L, x1 - x0));
    h = static_cast<int>(std::max(0L, y1 - y0));
}

const char* GlRenderer::standardVertexSource() { return kStandardVertex; }
const char* GlRenderer::standardFragmentSource() { return kStandardFragment; }

int GlRenderer::Program::location(const std::string& name) {
    for (const auto& u : uniforms)
        if (u.name == name) return u.location;
    Uniform& u = uniforms.emplace_back();
    u.name = name;
    u.location = glGetUniformLocation(gl, name.c_str());
    return u.location;
}

GlRenderer::GlRenderer() : textures_(stats_.textureUploads) { vertices_.reserve(kMaxVertices); }

GlRenderer::~GlRenderer() {
    if (g_active == this) {
        g_active = nullptr;
        Texture2D::setReleaseHook(nullptr);
        TextureCache::getInstance().setCreatedHook(nullptr);
        TextureUploadQueue::getInstance().setConsumed(false);
    }
    if (!ready_) return;
    for (auto& [id, p] : programs_) glDeleteProgram(p.gl);
    glDeleteProgram(standard_.gl);
    if (plain_.gl) glDeleteProgram(plain_.gl);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

bool GlRenderer::init(std::string* error) {
    if (ready_) return true;
    std::string log;
    if (!buildProgram(kStandardVertex, kStandardFragment, "standard vertex", "standard fragment", standard_, log)) {
        ENGINE_LOG_ERROR("GlRenderer: the standard program does not build: %s", log.c_str());
        if (error) *error = log;
        return false;
    }

    // Without it every quad goes through the standard program, as drawn.
    if (!buildProgram(kStandardVertex, kPlainFragment, "standard vertex", "plain fragment", plain_, log)) {
        ENGINE_LOG_WARN("GlRenderer: the plain program does not build, tinting every quad: %s", log.c_str());
        plain_ = Program{};
    }

    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    std::vector<uint16_t> indices(kMaxQuadsPerBatch * 6);
    for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        // Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
        const auto b = static_cast<uint16_t>(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = b;
        i[1] = static_cast<uint16_t>(b + 1);
        i[2] = static_cast<uint16_t>(b + 2);
        i[3] = static_cast<uint16_t>(b + 1);
        i[4] = static_cast<uint16_t>(b + 3);
        i[5] = static_cast<uint16_t>(b + 2);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxVertices * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // ES 2 promises 64; every device this runs on does far more.
    textures_.setMaxTextureSize(std::max<int>(64, maxSize));

    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        const std::string msg = "GL error " + std::to_string(err) + " while creating buffers";
        ENGINE_LOG_ERROR("GlRenderer: %s", msg.c_str());
        if (error) *error = msg;
        return false;
    }

    g_active = this;
    // Pictures decoded ahead are taken from the queue a few a frame from now on.
    TextureUploadQueue::getInstance().setConsumed(true);
    Texture2D::setReleaseHook([](uint32_t id) {
        if (g_active) g_active->textures_.release(id);
    });
    // Pictures go to the GPU as they are loaded, not all at a scene's first
    // frame: their copies are freed one by one.
    TextureCache::getInstance().setCreatedHook([](const Texture2D& t) {
        if (g_active) {
            glActiveTexture(GL_TEXTURE0);
            g_active->textures_.textureFor(&t);
        }
    });
    ready_ = true;
    return true;
}

bool GlRenderer::buildProgram(const std::string& vs, const std::string& fs, const std::string& vsName,
                              const std::string& fsName, Program& out, std::string& log) {
    GLuint v = 0, f = 0;
    if (!compileShader(GL_VERTEX_SHADER, vs, vsName, v, log)) return false;
    if (!compileShader(GL_FRAGMENT_SHADER, fs, fsName, f, log)) {
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glBindAttribLocation(p, VERTEX_ATTRIB_POSITION, "a_position");
    glBindAttribLocation(p, VERTEX_ATTRIB_COLOR, "a_color");
    glBindAttribLocation(p, VERTEX_ATTRIB_TEX_COORD, "a_texCoord");
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = "link of '" + vsName + "' with '" + fsName + "': " + infoLog(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        GL_CHECK("a failed program link");
        return false;
    }
    out = Program{};
    out.gl = p;
    out.mvp = glGetUniformLocation(p, "u_mvp");
    out.texture = glGetUniformLocation(p, "u_texture");
    glUseProgram(p);
    if (out.texture >= 0) glUniform1i(out.texture, 0);
    boundProgram_ = p;
    ++stats_.programBuilds;
    GL_CHECK("a program link");
    return true;
}

GlRenderer::Program* GlRenderer::programFor(const ShaderProgram* sp) {
    if (!sp || sp->isBroken()) return &standard_;
    if (auto it = programs_.find(sp->getBackendHandle()); sp->getBackendHandle() != 0 && it != programs_.end())
        return &it->second;
    // Building binds the new program; the batches bind theirs when drawn.
    Program p;
    std::string log;
    if (!buildProgram(sp->getVertexSource(), sp->getFragmentSource(), sp->getVertexPath(), sp->getFragmentPath(), p,
                      log)) {
        // Which file failed is in the log; name both so the pair can be found.
        ENGINE_LOG_ERROR("Shader program ('%s', '%s') failed to build, drawing with the standard program: %s",
                         sp->getVertexPath().c_str(), sp->getFragmentPath().c_str(), log.c_str());
        ShaderProgram::BackendSlot& slot = sp->backendSlot();
        slot.broken = true;
        slot.buildLog = log;
        return &standard_;
    }
    const uint32_t id = nextBackendId();
    sp->backendSlot().handle = id;
    return &programs_.emplace(id, std::move(p)).first->second;
}

bool GlRenderer::deleteReleasedTextures() {
    if (!ready_ || textures_.dyingCount() == 0) return false;
    textures_.deleteSomeDying();
    return true;
}

void GlRenderer::releaseAllTextures() { textures_.releaseAll(); }

void GlRenderer::applyState(Program& p, const ShaderState* state) {
    if (!state) return;
    int unit = 1;
    for (const auto& u : state->getUniforms()) {
        const int loc = p.location(u.name);
        if (loc < 0) continue;
        switch (u.kind) {
            case ShaderState::Kind::Float: glUniform1f(loc, u.values[0]); break;
            case ShaderState::Kind::Vec3: glUniform3f(loc, u.values[0], u.values[1], u.values[2]); break;
            case ShaderState::Kind::Texture:
                if (unit > kMaxExtraTextureUnits) break;
                glActiveTexture(GL_TEXTURE0 + unit);
                if (GlTextureStore::Entry* gt = textures_.textureFor(u.texture.get())) {
                    // A sampler sees one GL texture: a paged picture shows
                    // its first page only.
                    static bool told = false;
                    if (gt->pages.size() > 1 && !told) {
                        told = true;
                        ENGINE_LOG_ERROR("GlRenderer: picture '%s' is too large to be a shader's extra texture",
                                         u.texture->getKey().c_str());
                    }
                    glBindTexture(GL_TEXTURE_2D, textures_.ownTexture(u.texture.get()));
                } else {
                    glBindTexture(GL_TEXTURE_2D, white_);
                }
                glUniform1i(loc, unit);
                ++unit;
                break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    GL_CHECK("setting a program's uniforms");
}

void GlRenderer::ensureBatch(uint32_t glTexture, const ShaderProgram* program, const ShaderState* state,
                             BlendMode blend, bool blended) {
    Program* p = programFor(program);
    if (p == &standard_) {
        program = nullptr;
        // A state belongs to its program; without it there is nothing to set.
        state = nullptr;
    }
    pending_.texture = glTexture;
    pending_.program = p;
    pending_.state = state;
    pending_.blend = blend;
    pending_.blended = blended;
    pending_.clip = currentClip_;
}

void GlRenderer::drawBatches() {
    vertices_.clear();
    for (Batch& b : batches_) {
        b.first = vertices_.size();
        const auto& own = batchVertices_[b.slot];
        vertices_.insert(vertices_.end(), own.begin(), own.end());
    }
    if (vertices_.empty()) {
        batches_.clear();
        return;
    }
    // Orphan and refill, once a frame: the driver hands out fresh storage
    // instead of waiting for the previous frame to finish reading.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    int boundClip = -1;
    size_t pointedAt = 0;  // the vertex the attributes start at (the frame's set-up)
    // Unit 0's texture, once bound here (uploads while the frame was laid
    // out bound others).
    uint32_t boundTexture = 0;
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        Program& p = *b.program;
        if (boundProgram_ != p.gl) {
            glUseProgram(p.gl);
            boundProgram_ = p.gl;
        }
        if (p.mvpRevision != mvpRevision_) {
            if (p.mvp >= 0) glUniformMatrix4fv(p.mvp, 1, GL_FALSE, mvp_);
            p.mvpRevision = mvpRevision_;
        }
        // A state's textures go on units 1.. and leave unit 0 active.
        applyState(p, b.state);
        if (b.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            boundTexture = b.texture;
        }
        if (boundBlending_ != static_cast<int>(b.blended)) {
            if (b.blended)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            boundBlending_ = b.blended;
        }
        const int mode = static_cast<int>(b.blend);
        if (boundBlend_ != mode) {
            if (b.blend == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
            else
                // Colour: source-over on straight alpha. Alpha: keeps the frame
                // opaque where it was, so screenshots are not see-through.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            boundBlend_ = mode;
        }
        if (b.clip != boundClip) {
            if (b.clip < 0) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                int x, y, w, h;
                view_.designRectToPixels(clipRects_[static_cast<size_t>(b.clip)], x, y, w, h);
                glEnable(GL_SCISSOR_TEST);
                glScissor(x, y, w, h);
            }
            boundClip = b.clip;
        }
        // The shared indices count quads from where the attributes point: a
        // batch within reach of 16-bit indices from there is drawn from its
        // place in the indices, one further on moves the attributes to it.
        if (b.first < pointedAt || b.first + b.count - pointedAt > kMaxVertices) {
            pointedAt = b.first;
            const size_t at = b.first * sizeof(Vertex);
            glVertexAttribPointer(VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(at + offsetof(Vertex, x)));
            glVertexAttribPointer(VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(at + offsetof(Vertex, r)));
            glVertexAttribPointer(VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(at + offsetof(Vertex, u)));
        }
        const size_t quads = b.count / 4;
        const size_t firstIndex = (b.first - pointedAt) / 4 * 6;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(uint16_t)));
        ++stats_.drawCalls;
        stats_.quads += static_cast<uint32_t>(quads);
    }
    if (boundClip >= 0) glDisable(GL_SCISSOR_TEST);
    vertices_.clear();
    batches_.clear();
    GL_CHECK("the frame's draw calls");
}

namespace {

// From a picture's texture coordinates (0..1 across its w x h pixels) to a
// page's: a page of its own holds the pixels from (sx, sy) on, a sheet holds
// them at (tx, ty) in a texture of tw x th.
void toPage(Vertex& v, const GlTextureStore::Page& page, float w, float h) {
    if (page.sheet >= 0) {
        v.u = (v.u * w - static_cast<float>(page.sx) + static_cast<float>(page.tx)) / static_cast<float>(page.tw);
        v.v = (v.v * h - static_cast<float>(page.sy) + static_cast<float>(page.ty)) / static_cast<float>(page.th);
    } else {
        v.u = (v.u * w - static_cast<float>(page.sx)) / static_cast<float>(page.sw);
        v.v = (v.v * h - static_cast<float>(page.sy)) / static_cast<float>(page.sh);
    }
}

}  // namespace

void GlRenderer::drawQuad(const RenderCommand& c) {
    const Texture2D* t = c.texture;
    GlTextureStore::Entry* gt = nullptr;
    // Uploading binds textures, which the batches drawn at the end of the
    // frame bind again; a picture's GL textures outlive the frame they die in.
    if (t && t->getPixelsWide() > 0 && t->getPixelsHigh() > 0) gt = textures_.textureFor(t);
    // Under the standard program a quad whose four corners have alpha 0 is
    // alpha 0 in every pixel, and such a pixel leaves the frame as it was in
    // either blend mode: a faded-out node (a button's see-through plate, a
    // panel entry not shown yet) costs no fill. Its picture is still
    // uploaded above, so it shows without delay once it fades in.
    if (skipsHiddenParts_ && c.v[0].a == 0 && c.v[1].a == 0 && c.v[2].a == 0 && c.v[3].a == 0 &&
        programFor(c.program) == &standard_)
        return;
    // Nor does a quad that lies wholly outside the frame or the clip: the
    // picture panned away, the rest of a scrolled list. (Any program: no
    // pixel outside them is drawn at all.)
    if (outsideTheFrame(c.v)) return;
    if (!gt) {
        ensureBatch(white_, c.program, c.state, c.blend, true);
        appendQuad(c.v);
        return;
    }
    // Under the standard program a pixel of alpha 0 adds nothing in either
    // blend mode, and an opaque picture at full opacity covers what is under
    // it: the hidden parts are skipped and the blend is left out.
    const PictureCoverage& cov = t->getCoverage();
    const bool standard = programFor(c.program) == &standard_;
    const bool known = skipsHiddenParts_ && cov.measured && standard;
    const bool blended = !(known && cov.opaque && c.blend == BlendMode::Alpha && c.v[0].a == 255 &&
                           c.v[1].a == 255 && c.v[2].a == 255 && c.v[3].a == 255);
    const bool whole = !known || (cov.visible.size() == 1 && cov.visible[0].size.width >= gt->width &&
                                  cov.visible[0].size.height >= gt->height);
    if (!standard && (gt->regions || gt->pages[0].sheet >= 0)) {
        // Its shader reads the picture's own coordinates, anywhere in it.
        ensureBatch(textures_.ownTexture(t), c.program, c.state, c.blend, blended);
        appendQuad(c.v);
        return;
    }
    if (gt->pages.size() == 1 && gt->pages[0].sheet >= 0 && !gt->regions) {
        const GlTextureStore::Page& page = gt->pages[0];
        // A small picture is drawn whole, from its place in its sheet.
        Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = c.v[i];
            toPage(v[i], page, static_cast<float>(gt->width), static_cast<float>(gt->height));
        }
        ensureBatch(page.gl, c.program, c.state, c.blend, blended);
        appendQuad(v);
        return;
    }
    if (gt->pages.size() == 1 && whole) {
        ensureBatch(gt->pages[0].gl, c.program, c.state, c.blend, blended);
        appendQuad(c.v);
        return;
    }
    const float w = static_cast<float>(gt->width), h = static_cast<float>(gt->height);
    auto emit = [&](const GlTextureStore::Page& page, float x0, float y0, float x1, float y1) {
        if (x0 >= x1 || y0 >= y1) return;
        Vertex sub[4];
        if (!clipQuadToTextureArea(c.v, Rect{x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h}, sub)) return;
        for (Vertex& v : sub) toPage(v, page, w, h);
        ensureBatch(page.gl, c.program, c.state, c.blend, blended);
        appendQuad(sub);
    };
    for (const GlTextureStore::Page& page : gt->pages) {
        const float px0 = static_cast<float>(page.x), py0 = static_cast<float>(page.y);
        const float px1 = static_cast<float>(page.x + page.w), py1 = static_cast<float>(page.y + page.h);
        if (whole) {
            emit(page, px0, py0, px1, py1);
            continue;
        }
        for (const Rect& r : cov.visible)
            emit(page, std::max(px0, r.getMinX()), std::max(py0, r.getMinY()), std::min(px1, r.getMaxX()),
                 std::min(py1, r.getMaxY()));
    }
}

bool GlRenderer::outsideTheFrame(const Vertex (&v)[4]) const {
    Rect in = visible_;
    if (!clips_.empty()) intersect(in, clips_.back());
    float x0, y0, x1, y1;
    boxOf(v, x0, y0, x1, y1);
    // A margin of over a pixel: the clip's scissor rounds to whole pixels.
    const float m = visibleMargin_;
    return x1 < in.getMinX() - m || x0 > in.getMaxX() + m || y1 < in.getMinY() - m || y0 > in.getMaxY() + m;
}

void GlRenderer::appendQuad(const Vertex (&v)[4]) {
    // The quad's box, a unit wider on every side: a pixel two quads share
    // lies in both boxes, whatever the rounding.
    float x0, y0, x1, y1;
    boxOf(v, x0, y0, x1, y1);
    x0 -= 1.f, y0 -= 1.f, x1 += 1.f, y1 += 1.f;
    // Opaque white corners under the standard program: the plain one, for a
    // large quad, where the multiply it skips adds up. A small one stays
    // with the standard program (the same pixels: it multiplies by exactly
    // 1), so that it joins the batches of tinted small pictures from its
    // sheet.
    Batch state = pending_;
    if (state.program == &standard_ && plain_.gl != 0 && (x1 - x0) * (y1 - y0) >= kPlainMinArea) {
        bool white = true;
        for (const Vertex& c : v) white = white && (c.r & c.g & c.b & c.a) == 255;
        if (white) state.program = &plain_;
    }
    // The latest batch of the same state it can join: looking back, every
    // batch passed over is drawn after that one and must not touch the quad.
    Batch* into = nullptr;
    const size_t n = batches_.size();
    const QuadBox box{x0, y0, x1, y1};
    for (size_t back = 0; back < n && back < kJoinWindow; ++back) {
        Batch& b = batches_[n - 1 - back];
        if (b.sameState(state)) {
            if (b.count + 4 <= kMaxVertices) into = &b;  // 16-bit indices
            break;
        }
        // Around all its quads first; a batch of pictures spread over the
        // frame (the same clutter in three places) only stops the quad
        // where one of its own quads touches it.
        if (!box.touches(QuadBox{b.x0, b.y0, b.x1, b.y1})) continue;
        const std::vector<QuadBox>& boxes = batchBoxes_[b.slot];
        if (std::any_of(boxes.begin(), boxes.end(), [&](const QuadBox& o) { return box.touches(o); })) break;
    }
    if (!into) {
        const size_t slot = batches_.size();
        if (batchVertices_.size() <= slot) {
            batchVertices_.emplace_back();
            batchBoxes_.emplace_back();
        }
        batchVertices_[slot].clear();
        batchBoxes_[slot].clear();
        into = &batches_.emplace_back(state);
        into->slot = slot;
        into->count = 0;
        into->x0 = x0, into->y0 = y0, into->x1 = x1, into->y1 = y1;
    }
    batchVertices_[into->slot].insert(batchVertices_[into->slot].end(), v, v + 4);
    batchBoxes_[into->slot].push_back(box);
    into->count += 4;
    into->x0 = std::min(into->x0, x0);
    into->y0 = std::min(into->y0, y0);
    into->x1 = std::max(into->x1, x1);
    into->y1 = std::max(into->y1, y1);
}

void GlRenderer::appendLine(const RenderCommand& c) {
    const Vec2 a{c.v[0].x, c.v[0].y}, b{c.v[1].x, c.v[1].y};
    const Vec2 d = b - a;
    const float len = d.length();
    if (len <= 0.f || c.lineWidth <= 0.f) return;
    const Vec2 n = Vec2{-d.y, d.x} * (c.lineWidth * 0.5f / len);
    Vertex q[4] = {c.v[0], c.v[1], c.v[0], c.v[1]};
    q[0].x = a.x - n.x, q[0].y = a.y - n.y;
    q[1].x = b.x - n.x, q[1].y = b.y - n.y;
    q[2].x = a.x + n.x, q[2].y = a.y + n.y;
    q[3].x = b.x + n.x, q[3].y = b.y + n.y;
    ensureBatch(white_, nullptr, nullptr, BlendMode::Alpha, true);
    appendQuad(q);
}

void GlRenderer::noteClip() {
    if (clips_.empty()) {
        currentClip_ = -1;
        return;
    }
    clipRects_.push_back(clips_.back());
    currentClip_ = static_cast<int>(clipRects_.size()) - 1;
}

void GlRenderer::render(const RenderQueue& queue) {
    if (!ready_) return;
    stats_ = FrameStats{};
    textures_.deleteSomeDying();
    textures_.uploadAhead();
    // Until the application gives its design size there is nothing to place:
    // the frame is only cleared.
    const bool placed = view_.design.width > 0.f && view_.design.height > 0.f;

    if (placed && view_.design != mvpDesign_) {
        // Column-major orthographic projection: design (0..w, 0..h) to clip (-1..1).
        std::memset(mvp_, 0, sizeof(mvp_));
        mvp_[0] = 2.f / view_.design.width;
        mvp_[5] = 2.f / view_.design.height;
        mvp_[10] = -1.f;
        mvp_[12] = -1.f;
        mvp_[13] = -1.f;
        mvp_[15] = 1.f;
        mvpDesign_ = view_.design;
        ++mvpRevision_;
    }

    const auto fw = static_cast<GLsizei>(std::lround(view_.framePixels.width));
    const auto fh = static_cast<GLsizei>(std::lround(view_.framePixels.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, fw, fh);
    // Only the frame is cleared: a frame smaller than the surface (a part of
    // a picture drawn on its own) leaves the rest of the surface alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, fw, fh);
    glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
    // Nothing draws with depth or stencil: only the colour needs clearing.
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (!placed) {
        GL_CHECK("clearing the frame");
        return;
    }
    // What of the design area the frame shows (design units): the viewport
    // maps the design area onto the frame, which may cut it.
    {
        const float sx = view_.viewport.size.width > 0.f ? view_.viewport.size.width / view_.design.width : 1.f;
        const float sy = view_.viewport.size.height > 0.f ? view_.viewport.size.height / view_.design.height : 1.f;
        const float x0 = std::max(0.f, -view_.viewport.origin.x / sx);
        const float y0 = std::max(0.f, -view_.viewport.origin.y / sy);
        const float x1 = std::min(view_.design.width, (view_.framePixels.width - view_.viewport.origin.x) / sx);
        const float y1 = std::min(view_.design.height, (view_.framePixels.height - view_.viewport.origin.y) / sy);
        visible_ = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        visibleMargin_ = std::max(1.f, 1.f / std::min(sx, sy));
    }
    glViewport(static_cast<GLint>(std::lround(view_.viewport.origin.x)),
               static_cast<GLint>(std::lround(view_.viewport.origin.y)),
               static_cast<GLsizei>(std::lround(view_.viewport.size.width)),
               static_cast<GLsizei>(std::lround(view_.viewport.size.height)));

    // Re-establish the state we rely on every frame: cheap, and robust to
    // anyone else who used the context in between.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glVertexAttribPointer(VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnable(GL_BLEND);
    GL_CHECK("the frame set-up");
    boundBlending_ = 1;
    boundBlend_ = -1;
    boundProgram_ = 0;
    clips_.clear();
    clipRects_.clear();
    currentClip_ = -1;
    vertices_.clear();
    batches_.clear();

    for (const RenderCommand& c : queue.commands()) {
        switch (c.type) {
            case RenderCommandType::Quad: drawQuad(c); break;
            case RenderCommandType::Line: appendLine(c); break;
            case RenderCommandType::PushClip: {
                Rect r = c.clip;
                if (!clips_.empty()) intersect(r, clips_.back());
                clips_.push_back(r);
                noteClip();
                break;
            }
            case RenderCommandType::PopClip:
                if (!clips_.empty()) clips_.pop_back();
                noteClip();
                break;
        }
    }
    drawBatches();
    clips_.clear();
    if (boundBlending_ == 0) glEnable(GL_BLEND);
}

void GlRenderer::renderScene(Node& root) {
    ownQueue_.clear();
    ownQueue_.build(root);
    render(ownQueue_);
}

std::vector<uint8_t> GlRenderer::readPixels() const {
    const int w = static_cast<int>(std::lround(view_.framePixels.width));
    const int h = static_cast<int>(std::lround(view_.framePixels.height));
    return readPixels(0, 0, w, h);
}

std::vector<uint8_t> GlRenderer::readPixels(int x, int y, int w, int h) const {
    const int frameH = static_cast<int>(std::lround(view_.framePixels.height));
    std::vector<uint8_t> raw(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4u);
    if (w <= 0 || h <= 0) return raw;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, frameH - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    GL_CHECK("reading the frame");
    // GL rows run bottom-up; images run top-down.
    std::vector<uint8_t> out(raw.size());
    const size_t row = static_cast<size_t>(w) * 4u;
    for (int r = 0; r < h; ++r)
        std::memcpy(&out[static_cast<size_t>(r) * row], &raw[static_cast<size_t>(h - 1 - r) * row], row);
    return out;
}

Color4B GlRenderer::readPixel(int x, int y) const {
    const int h = static_cast<int>(std::lround(view_.framePixels.height));
    uint8_t px[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    GL_CHECK("reading a pixel");
    return Color4B{px[0], px[1], px[2], px[3]};
}

}  // namespace engine::sdl
