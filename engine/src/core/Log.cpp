/*
 * Formats printf-style messages, filters them by level and sends them to a sink, or else to stderr
 * and an optional file. The settings sit in one state object created on first use, whose
 * destructor closes the file. Writing a line takes the same mutex as changing a setting.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minLevel = LogLevel::Debug;
    FILE* file = nullptr;
    Log::Sink sink;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writev(level, fmt, args);
    va_end(args);
}

void Log::writev(LogLevel level, const char* fmt, va_list args) {
    LogState& s = state();
    if (level < s.minLevel) return;
    char stackBuf[1024];
    va_list copy;
    // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for a
    // second pass.
    va_copy(copy, args);
    const int n = std::vsnprintf(stackBuf, sizeof stackBuf, fmt, copy);
    va_end(copy);
    std::string line;
    if (n < 0) {
        line = fmt;
    } else if (static_cast<size_t>(n) < sizeof stackBuf) {
        line.assign(stackBuf, static_cast<size_t>(n));
    } else {
        // Text of 1023 characters still fits the buffer with its terminator; from 1024 on it is
        // formatted again at full size, and the terminator's extra byte is cut off afterwards.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), fmt, args);
        line.resize(static_cast<size_t>(n));
    }
    std::lock_guard lock(s.mutex);
    // A sink takes the place of stderr and the file. It runs with the mutex held, so it must not
    // log or change settings itself.
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", levelName(level), line.c_str());
        std::fflush(s.file);
    }
}

void Log::misuse(const char* file, int line, const char* fmt, ...) {
    // Only the file's own name: the build directory says nothing.
    const char* name = file;
    for (const char* c = file; *c; ++c)
        if (*c == '/') name = c + 1;
    va_list args;
    va_start(args, fmt);
    char message[1024];
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    // Passed through %s, so percent signs in the message are not read as formats.
    write(LogLevel::Error, "misuse at %s:%d: %s", name, line, message);
}

void Log::setMinLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().minLevel = level;
}

LogLevel Log::minLevel() {
    std::lock_guard lock(state().mutex);
    return state().minLevel;
}

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    // An empty path just turns file output off and counts as success.
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

std::string Log::printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The backslash is escaped too, so a real newline, written \x0a, cannot be confused with
        // those four characters in the text. Bytes from 0x80 up pass unchanged, which keeps UTF-8
        // intact.
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

}  // namespace engine
