#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

// What the renderer's GL files share: the debug check after GL calls and the
// ids handed out as backend handles.
namespace engine::sdl {

// Ids handed out as backend handles, to pictures and programs alike.
// Process-wide and never reused, so an id kept by an object from an earlier
// renderer or before a low-memory drop is simply unknown, never another
// object's.
inline uint32_t nextBackendId() {
    static uint32_t last = 0;
    return ++last;
}

#ifndef NDEBUG
// Debug builds: every GL error raised since the last check, named with the
// step that ran before it and where the check stands.
inline void checkGl(const char* step, const char* file, int line) {
    const char* name = std::strrchr(file, '/');
    name = name ? name + 1 : file;
    for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError())
        ENGINE_LOG_ERROR("GL error 0x%04x after %s (%s:%d)", static_cast<unsigned>(err), step, name, line);
}
#define GL_CHECK(step) ::engine::sdl::checkGl(step, __FILE__, __LINE__)
#else
#define GL_CHECK(step) ((void)0)
#endif

}  // namespace engine::sdl
