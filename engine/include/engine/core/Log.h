#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// printf-style engine log. Lines go to stderr and, when the host asks, to a file.
// Tests may install a sink to capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void write(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    static void writev(LogLevel level, const char* fmt, va_list args);

    static void setMinLevel(LogLevel level);
    static LogLevel minLevel();
    // Empty path closes the file. Returns false when the file cannot be opened.
    static bool setFile(const std::string& path);
    // Replaces stderr output (and the file) while set; pass nullptr to restore.
    static void setSink(Sink sink);

    // Text from outside (resource names, keys, URLs) in a form that keeps a
    // log line one readable, unambiguous line: control bytes and backslashes
    // become \xNN escapes.
    static std::string printable(const std::string& text);

    // One error line for a misuse of an API that the program survives:
    // "misuse at <file>:<line>: <message>". Use ENGINE_FAIL_IF.
    static void misuse(const char* file, int line, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
};

}  // namespace engine

#define ENGINE_LOG_DEBUG(...) ::engine::Log::write(::engine::LogLevel::Debug, __VA_ARGS__)
#define ENGINE_LOG_INFO(...) ::engine::Log::write(::engine::LogLevel::Info, __VA_ARGS__)
#define ENGINE_LOG_WARN(...) ::engine::Log::write(::engine::LogLevel::Warning, __VA_ARGS__)
#define ENGINE_LOG_ERROR(...) ::engine::Log::write(::engine::LogLevel::Error, __VA_ARGS__)

// Guards a misuse that is survivable: when `cond` holds, logs one error
// naming the call site and the message (say what to do instead), and
// yields true so the caller can skip the bad request and carry on:
//     if (ENGINE_FAIL_IF(child->getParent(), "... remove it from its parent first")) return;
#define ENGINE_FAIL_IF(cond, ...) \
    (static_cast<bool>(cond) ? (::engine::Log::misuse(__FILE__, __LINE__, __VA_ARGS__), true) : false)
