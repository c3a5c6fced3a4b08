// The browser host: the page's canvas, the backends and the application
// delegate. The page (web/page) checks what the browser offers, reads the
// lasting storage back and passes its address's options as arguments:
// ?lang=ru, ?location=harbour, ?offline.

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "WebHost.h"
#include "WebPlatform.h"
#include "app/AppDelegate.h"
#include "engine/core/Log.h"
#include "headless/HeadlessBackends.h"

int main(int argc, char** argv) {
    WebPlatform::Options options;
    std::string location;
    bool locationGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--lang" && hasValue) {
            options.lang = argv[++i];
        } else if (a == "--location" && hasValue) {
            location = argv[++i];
            locationGiven = true;
        } else if (a == "--offline") {
            options.offline = true;
        } else {
            std::fprintf(stderr, "lumivale: the page option '%s' is not known; it is left out\n", a.c_str());
        }
    }
    WebPlatform::install(options);
    engine::headless::installBackends();

    // Static: the browser runs the loop after main() has given it away.
    static WebHost host;
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "lumivale: %s\n", error.c_str());
        EM_ASM({ if (Module.lumivaleStopped) Module.lumivaleStopped(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    static AppDelegate app;
    if (locationGiven) app.setStartLocation(location);
    const int code = host.run(app);
    // run() returns only when the launch failed: the page says why.
    const std::string why = app.getLaunchError().empty() ? "the game did not launch" : app.getLaunchError();
    std::fprintf(stderr, "lumivale: %s\n", why.c_str());
    EM_ASM({ if (Module.lumivaleStopped) Module.lumivaleStopped(UTF8ToString($0)); }, why.c_str());
    return code;
}
