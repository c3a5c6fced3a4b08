/*
 * Loads pairs of shader sources, shares one program per pair of paths, and keeps the named values
 * a draw hands to a program. A program carries its source text and attribute bindings for a
 * backend to use; no GPU call is made here. ShaderState is separate from the program, so draws can
 * share a program and still differ in their uniforms.
 */
#include "engine/render/ShaderProgram.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Programs are few and a GPU backend compiles each one once (a compile can
// take tens of milliseconds, and its machine code stays with the driver), so
// a program made from the same two files is the same program for the whole
// process: a scene that comes back does not compile it again.
std::shared_ptr<ShaderProgram> ShaderProgram::createWithFilenames(const std::string& vertexPath,
                                                                  const std::string& fragmentPath) {
    static std::unordered_map<std::string, std::shared_ptr<ShaderProgram>> programs;
    // The newline keeps pairs apart that would join to the same text, such as "ab" + "c" and "a" +
    // "bc".
    const std::string key = vertexPath + '\n' + fragmentPath;
    if (auto it = programs.find(key); it != programs.end()) return it->second;
    auto program = load(vertexPath, fragmentPath);
    // A failed load is not remembered, so the next call with these paths reads the files again.
    if (program) programs.emplace(key, program);
    return program;
}

// Reads the vertex file first, so when both are unreadable only that one is logged. A null result
// means either read failed.
std::shared_ptr<ShaderProgram> ShaderProgram::load(const std::string& vertexPath, const std::string& fragmentPath) {
    FileReadResult vs = FileUtils::getInstance().readFile(vertexPath);
    if (!vs) {
        ENGINE_LOG_ERROR("ShaderProgram: cannot read vertex shader '%s': %s", vertexPath.c_str(), vs.error.c_str());
        return nullptr;
    }
    FileReadResult fs = FileUtils::getInstance().readFile(fragmentPath);
    if (!fs) {
        ENGINE_LOG_ERROR("ShaderProgram: cannot read fragment shader '%s': %s", fragmentPath.c_str(),
                         fs.error.c_str());
        return nullptr;
    }
    return std::make_shared<ShaderProgram>(vertexPath, fragmentPath, std::move(vs.data), std::move(fs.data));
}

ShaderProgram::ShaderProgram(std::string vertexPath, std::string fragmentPath, std::string vertexSource,
                             std::string fragmentSource)
    : vertexPath_(std::move(vertexPath)),
      fragmentPath_(std::move(fragmentPath)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      bindings_{{ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION},
                {ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR},
                {ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD}} {}

// Replaces the location of a known name, the three defaults from the constructor included, and
// otherwise adds one. Programs from createWithFilenames are shared, so the change reaches everyone
// who holds this one.
void ShaderProgram::bindAttribLocation(const std::string& name, uint32_t location) {
    for (auto& b : bindings_)
        if (b.name == name) {
            b.location = location;
            return;
        }
    bindings_.push_back(AttribBinding{name, location});
}

// Compiles nothing itself: it marks the program as linked and answers from the backend's flag as
// it stands at the call.
bool ShaderProgram::link() {
    linked_ = true;
    return !backend_.broken;
}

ShaderProgram::~ShaderProgram() = default;

// Finds the uniform by name or appends it, so a name has one entry even when its kind changes.
// Callers overwrite both values and texture, or data of the former kind would remain. Use the
// reference before the next call, as an append may move the entries.
ShaderState::Uniform& ShaderState::slot(const std::string& name, Kind kind) {
    for (auto& u : uniforms_)
        if (u.name == name) {
            u.kind = kind;
            return u;
        }
    Uniform& u = uniforms_.emplace_back();
    u.name = name;
    u.kind = kind;
    return u;
}

void ShaderState::setUniformFloat(const std::string& name, float v) {
    Uniform& u = slot(name, Kind::Float);
    u.values[0] = v;
    u.values[1] = u.values[2] = 0.f;
    // Also lets go of a texture set earlier under this name, which would otherwise be kept alive.
    u.texture.reset();
}

void ShaderState::setUniformVec3(const std::string& name, float x, float y, float z) {
    Uniform& u = slot(name, Kind::Vec3);
    u.values[0] = x;
    u.values[1] = y;
    u.values[2] = z;
    u.texture.reset();
}

void ShaderState::setUniformTexture(const std::string& name, std::shared_ptr<Texture2D> texture) {
    Uniform& u = slot(name, Kind::Texture);
    u.values[0] = u.values[1] = u.values[2] = 0.f;
    u.texture = std::move(texture);
}

// Null when the name was never set. The pointer leads into uniforms_, so do not keep it across a
// setter call.
const ShaderState::Uniform* ShaderState::find(const std::string& name) const {
    for (const auto& u : uniforms_)
        if (u.name == name) return &u;
    return nullptr;
}

}  // namespace engine
