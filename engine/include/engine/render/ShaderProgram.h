#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

// Vertex attribute locations every program is linked with.
enum VertexAttrib : uint32_t { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };

// A vertex + fragment program from two resource files (GLSL ES 1.00). The
// sources are read when it is created; a GPU backend compiles and links it
// on first use. A program that fails to build is marked broken (with the
// driver's message) and sprites using it fall back to the standard program.
class ShaderProgram {
public:
    // nullptr (and a logged error) when either file cannot be read. The
    // same two files give the same program for the whole process.
    static std::shared_ptr<ShaderProgram> createWithFilenames(const std::string& vertexPath,
                                                              const std::string& fragmentPath);
    ShaderProgram(std::string vertexPath, std::string fragmentPath, std::string vertexSource,
                  std::string fragmentSource);
    ~ShaderProgram();

    const std::string& getVertexPath() const { return vertexPath_; }
    const std::string& getFragmentPath() const { return fragmentPath_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

    // Attribute names of the standard vertex layout.
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    struct AttribBinding {
        std::string name;
        uint32_t location;
    };
    // Binds a source attribute to a vertex attribute location; a GPU
    // backend applies the bindings before it links. The standard three
    // (position 0, colour 1, texture coordinate 2) are bound from the start.
    void bindAttribLocation(const std::string& name, uint32_t location);
    const std::vector<AttribBinding>& getAttribBindings() const { return bindings_; }
    // The build steps a program goes through before sprites use it. Headless
    // they only record that they happened; the GPU backend compiles and links
    // on first use (a failure marks the program broken).
    bool link();
    bool isLinked() const { return linked_ && !backend_.broken; }
    void updateUniforms() {}
    void use() {}

    // Backend bookkeeping: the GPU backend's handle for the built program,
    // or the driver's message when it does not build. The backend writes it
    // on first use, through the const programs the render queue hands it:
    // building does not change what the program is, so the slot is mutable
    // and only the backend writes it.
    struct BackendSlot {
        uint32_t handle = 0;
        bool broken = false;
        std::string buildLog;
    };
    BackendSlot& backendSlot() const { return backend_; }
    uint32_t getBackendHandle() const { return backend_.handle; }
    bool isBroken() const { return backend_.broken; }
    const std::string& getBuildLog() const { return backend_.buildLog; }

private:
    static std::shared_ptr<ShaderProgram> load(const std::string& vertexPath, const std::string& fragmentPath);
    std::string vertexPath_, fragmentPath_, vertexSource_, fragmentSource_;
    std::vector<AttribBinding> bindings_;
    bool linked_ = false;
    mutable BackendSlot backend_;
};

// Uniform values one sprite draws its program with.
class ShaderState {
public:
    enum class Kind { Float, Vec3, Texture };
    struct Uniform {
        std::string name;
        Kind kind = Kind::Float;
        float values[3] = {0.f, 0.f, 0.f};
        std::shared_ptr<Texture2D> texture;
    };

    explicit ShaderState(std::shared_ptr<ShaderProgram> program) : program_(std::move(program)) {}
    const std::shared_ptr<ShaderProgram>& getProgram() const { return program_; }

    void setUniformFloat(const std::string& name, float v);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformTexture(const std::string& name, std::shared_ptr<Texture2D> texture);
    const Uniform* find(const std::string& name) const;
    const std::vector<Uniform>& getUniforms() const { return uniforms_; }

private:
    Uniform& slot(const std::string& name, Kind kind);
    std::shared_ptr<ShaderProgram> program_;
    std::vector<Uniform> uniforms_;
};

}  // namespace engine
