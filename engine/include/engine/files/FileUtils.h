#pragma once

#include <cstdint>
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
// roots with ".." are refused with a logged error.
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

    // True when `name` is a relative name that stays inside a root.
    static bool isSafeResourceName(const std::string& name);

private:
    FileUtils() = default;
    std::vector<std::string> roots_;
};

}  // namespace engine
