#pragma once

// Helpers shared by the widget, text, picture and layout tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace widget_test {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumivale-widgets-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << content;
    }

private:
    std::filesystem::path path_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            lines.push_back(line);
            levels.push_back(level);
        });
    }
    ~LogCapture() { engine::Log::setSink(nullptr); }
    size_t count(const std::string& part, engine::LogLevel level) const {
        size_t n = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (levels[i] == level && lines[i].find(part) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;
};

// A running scene at the design size, so widgets receive touches.
inline std::shared_ptr<engine::Scene> runScene() {
    auto* d = engine::Director::getInstance();
    d->setFrameSize({1480.f, 768.f});
    d->setDesignResolutionSize(1480.f, 768.f, engine::ResolutionPolicy::FixedHeight);
    auto scene = engine::Scene::create();
    d->runWithScene(scene);
    d->step(0.f);
    return scene;
}

inline void touch(engine::TouchPhase phase, float x, float y, int id = 0) {
    engine::Director::getInstance()->getEventDispatcher().dispatchTouchAtDesignPoint(phase, id, {x, y});
}
inline void tap(float x, float y, int id = 0) {
    touch(engine::TouchPhase::Began, x, y, id);
    touch(engine::TouchPhase::Ended, x, y, id);
}

}  // namespace widget_test
