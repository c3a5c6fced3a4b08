#pragma once

// Helpers every test family uses: a temporary folder and a log capture.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

// A fresh directory under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumivale-test-XXXXXX").string();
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

// Collects every log line (debug included) while alive.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setMinLevel(engine::LogLevel::Debug);
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            lines_.push_back(line);
            levels_.push_back(level);
        });
    }
    ~LogCapture() { engine::Log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The first line at `level` or above that holds every one of `parts`.
    const std::string* find(engine::LogLevel level, const std::vector<std::string>& parts) const {
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (levels_[i] < level) continue;
            bool all = true;
            for (const auto& p : parts) all = all && lines_[i].find(p) != std::string::npos;
            if (all) return &lines_[i];
        }
        return nullptr;
    }
    // Lines at exactly `level` that hold `part`.
    size_t count(const std::string& part, engine::LogLevel level) const {
        size_t n = 0;
        for (size_t i = 0; i < lines_.size(); ++i)
            if (levels_[i] == level && lines_[i].find(part) != std::string::npos) ++n;
        return n;
    }
    // Lines at any level that hold `text`.
    size_t countContaining(const std::string& text) const {
        size_t n = 0;
        for (const auto& l : lines_)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    void clear() {
        lines_.clear();
        levels_.clear();
    }

private:
    std::vector<std::string> lines_;
    std::vector<engine::LogLevel> levels_;
};

}  // namespace test_support
