#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Result of reading a resource: the bytes, or an error that names the
// resource and where it was looked for.
struct FileReadResult {
    bool ok = false;
    std::string data;
    std::string error;
    explicit operator bool() const { return ok; }
};

// Resource access through an ordered list of search roots. Resource names are
// relative ("data/menu.xml"); absolute names and names that climb out of the
// roots with ".." are refused with a logged error, and so is a name whose file
// is reached through a symlink that leads outside its root. Relative roots
// are taken from the working directory at the time of each lookup.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Appended after the existing roots.
    void addSearchPath(const std::string& root);
    void setSearchPaths(const std::vector<std::string>& roots);
    const std::vector<std::string>& getSearchPaths() const;

    // Full path of the first root that holds `name`; nullopt when no root
    // does or the name is refused.
    std::optional<std::string> fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole file. On failure the result carries the error (also logged).
    FileReadResult readFile(const std::string& name) const;
    // Whole file as bytes (for decoders); nullopt on failure, logged as above.
    std::optional<std::vector<uint8_t>> readFileBytes(const std::string& name) const;

    // Told of every successful whole-file read (resource name and the full
    // path it came from), on the reading thread: for tools and benchmarks
    // that need to know what a run touched. Empty by default.
    using ReadObserver = std::function<void(const std::string& name, const std::string& fullPath)>;
    void setReadObserver(ReadObserver observer) { observer_ = std::move(observer); }

    // True when `name` is a relative name that stays inside a root.
    static bool isSafeResourceName(const std::string& name);
    // The name with "." parts and repeated slashes dropped and "a/../" folded;
    // nullopt when the name is empty, absolute, holds a NUL byte, climbs out
    // with "..", or folds down to nothing.
    static std::optional<std::string> normalizeResourceName(const std::string& name);

private:
    FileUtils() = default;
    std::vector<std::string> roots_;
    ReadObserver observer_;
};

}  // namespace engine
