#include "engine/platform/UrlOpener.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] | 0x20) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

#ifndef __EMSCRIPTEN__
// Openers started and not yet collected. Each opening collects the ones that
// have ended since, without waiting: no thread of ours outlives the call,
// and one still running at exit is the init process's to collect.
void collectEndedOpeners(pid_t started) {
    static std::mutex mutex;
    static std::vector<pid_t> running;
    std::lock_guard lock(mutex);
    if (started > 0) running.push_back(started);
    std::erase_if(running, [](pid_t pid) {
        int status = 0;
        pid_t r;
        while ((r = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        return r != 0;  // ended (or not ours any more)
    });
}
#endif

}  // namespace

UrlOpener::UrlOpener(std::string program) : program_(std::move(program)) {}

bool UrlOpener::isAllowedUrl(const std::string& url) {
    // Read as unsigned, UTF-8 bytes from 0x80 up are not mistaken for control characters; as
    // negative chars they would compare below 0x20.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    const size_t colon = url.find(':');
    // Something must follow the colon: "http:" alone is refused.
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    const std::string_view scheme(url.data(), colon);
    return equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https") ||
           equalsIgnoringCase(scheme, "market");
}

bool UrlOpener::open(const std::string& url) const {
    if (!isAllowedUrl(url)) {
        ENGINE_LOG_WARN("url: refused to open '%s': only http, https and market links are opened",
                        Log::printable(url).c_str());
        return false;
    }
    if (handler_) return handler_(url);
    if (program_.empty()) {
        ENGINE_LOG_ERROR("url: no opener program to open '%s'", url.c_str());
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A browser page starts no programs; its host installs a handler.
    ENGINE_LOG_ERROR("url: no handler to open '%s' and no programs can be started here", url.c_str());
    return false;
#else
    std::string programArg = program_;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        ENGINE_LOG_ERROR("url: cannot start '%s' to open '%s': %s", program_.c_str(), url.c_str(),
                         std::strerror(rc));
        return false;
    }
    // The opener may outlive the call (a browser start-up): collected at a
    // later opening once it has ended.
    collectEndedOpeners(pid);
    return true;
#endif
}

}  // namespace engine
