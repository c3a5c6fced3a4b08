#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

// Hands a URL to the system's opener program. The program is started
// directly with the URL as its only argument (never through a shell), and
// only for web and store links, so content cannot make it run anything else.
class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open");

    // http, https and market links (scheme compared without regard to case)
    // with something after the scheme, and no control characters anywhere.
    static bool isAllowedUrl(const std::string& url);

    // True when the opener program started; it runs on its own and its exit
    // is collected in the background. A refused URL or a program that cannot
    // be started is logged and gives false.
    bool open(const std::string& url) const;

    const std::string& program() const { return program_; }
    // Looked up on PATH unless it contains a slash.
    void setProgram(std::string program) { program_ = std::move(program); }

    // A host that starts no programs (a browser page) opens links itself:
    // allowed URLs go to the handler instead of a program, and what it
    // returns is what open() returns. An empty handler restores the program.
    using Handler = std::function<bool(const std::string& url)>;
    void setHandler(Handler handler) { handler_ = std::move(handler); }

private:
    std::string program_;
    Handler handler_;
};

}  // namespace engine
