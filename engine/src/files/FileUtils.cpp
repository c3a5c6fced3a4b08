/*
 * Turns resource names into files below a list of root folders and reads them whole. A name is
 * first normalised as text, then tried against the roots in order, and a hit counts only if its
 * real location stays inside that root. Existence checks, path lookups and both readers go through
 * this one resolver, so they agree on what a name means and differ only in what they log and
 * return. The root list is the state a lookup depends on, so it has to be set before names are
 * asked for.
 */
#include "engine/files/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

enum class Lookup { Found, Refused, Missing };

struct Resolution {
    Lookup result = Lookup::Missing;
    std::string path;   // when found
    std::string error;  // when refused (already logged) or missing (not logged)
};


// Repeats the tests of normalizeResourceName() in the same order, so it fits only a name that
// function rejected. The last text is what remains when the first three tests pass.
const char* refusalReason(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name.front() == '/') return "absolute paths are not resource names";
    if (name.find('\0') != std::string::npos) return "the name holds a NUL byte";
    return "the name climbs out of the resource roots or names no file";
}

// True when `inner` is `root` itself or lies below it; both canonical.
bool isWithin(const fs::path& root, const fs::path& inner) {
    // Compares whole path components: root /a/res accepts /a/res/x but not /a/resources/x, which a
    // plain string prefix would let through.
    auto [r, i] = std::mismatch(root.begin(), root.end(), inner.begin(), inner.end());
    return r == root.end();
}

std::string joinRoots(const std::vector<std::string>& roots) {
    if (roots.empty()) return "(none)";
    std::string out;
    for (const auto& r : roots) {
        if (!out.empty()) out += ", ";
        out += "'" + r + "'";
    }
    return out;
}

Resolution resolve(const std::vector<std::string>& roots, const std::string& name) {
    Resolution res;
    const std::optional<std::string> normal = FileUtils::normalizeResourceName(name);
    if (!normal) {
        res.result = Lookup::Refused;
        res.error = "refused resource name '" + Log::printable(name) + "': " + refusalReason(name);
        ENGINE_LOG_ERROR("files: %s", res.error.c_str());
        return res;
    }
    for (const std::string& root : roots) {
        std::error_code ec;
        // The normalised name never starts with a slash. That matters here, because operator/
        // drops the root when its right side is absolute.
        const fs::path candidate = fs::path(root) / *normal;
        // A folder or an absent file moves on to the next root, so a file in an earlier root hides
        // its namesakes in later ones. The error_code form keeps a failed check from throwing.
        if (!fs::is_regular_file(candidate, ec)) continue;
        // The file exists; it must really live inside its root, whatever
        // symlinks the way there passes through.
        std::error_code rootError;
        std::error_code fileError;
        const fs::path realRoot = fs::canonical(root, rootError);
        const fs::path realFile = fs::canonical(candidate, fileError);
        // An escape ends the search at once, even if a later root holds a proper file of that
        // name. A path that cannot be made canonical gets the same refusal.
        if (rootError || fileError || !isWithin(realRoot, realFile)) {
            res.result = Lookup::Refused;
            res.error = "refused resource '" + Log::printable(name) + "': '" + candidate.string() +
                        "' leads outside the resource root '" + root + "'";
            ENGINE_LOG_ERROR("files: %s", res.error.c_str());
            return res;
        }
        res.result = Lookup::Found;
        res.path = candidate.string();
        return res;
    }
    res.result = Lookup::Missing;
    // Left unlogged: isFileExist() and fullPathForFilename() stay quiet on a miss, while the two
    // readers log this text themselves.
    res.error = "resource '" + Log::printable(name) + "' not found in search paths " + joinRoots(roots);
    return res;
}

// Reads the whole file at `path` into `out`; false on any read error.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg() gives -1 on failure. The cast below would turn that into a huge size.
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
    return static_cast<bool>(in);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::addSearchPath(const std::string& root) { roots_.push_back(root); }

void FileUtils::setSearchPaths(const std::vector<std::string>& roots) { roots_ = roots; }

const std::vector<std::string>& FileUtils::getSearchPaths() const { return roots_; }

std::optional<std::string> FileUtils::normalizeResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return std::nullopt;
    std::vector<std::string_view> parts;
    const std::string_view all(name);
    size_t start = 0;
    // The <= allows one more round after a trailing slash; its empty part is skipped. "a//b/../c/"
    // collects a and b, drops b, adds c and yields "a/c".
    while (start <= all.size()) {
        size_t end = all.find('/', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view part = all.substr(start, end - start);
        if (part == "..") {
            // Nothing is left to climb out of: "a/../../b" drops a and is refused at the second
            // "..".
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string out;
    out.reserve(name.size());
    for (const auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

bool FileUtils::isSafeResourceName(const std::string& name) { return normalizeResourceName(name).has_value(); }

std::optional<std::string> FileUtils::fullPathForFilename(const std::string& name) const {
    Resolution res = resolve(roots_, name);
    if (res.result != Lookup::Found) return std::nullopt;
    return std::move(res.path);
}

bool FileUtils::isFileExist(const std::string& name) const { return resolve(roots_, name).result == Lookup::Found; }

FileReadResult FileUtils::readFile(const std::string& name) const {
    FileReadResult out;
    Resolution res = resolve(roots_, name);
    if (res.result == Lookup::Refused) {
        out.error = std::move(res.error);
        return out;
    }
    if (res.result == Lookup::Missing) {
        out.error = std::move(res.error);
        ENGINE_LOG_ERROR("files: %s", out.error.c_str());
        return out;
    }
    if (!readWhole(res.path, out.data)) {
        // A failed read may have filled part of the buffer.
        out.data.clear();
        out.error = "cannot read resource '" + Log::printable(name) + "' from '" + res.path + "'";
        ENGINE_LOG_ERROR("files: %s", out.error.c_str());
        return out;
    }
    out.ok = true;
    // Told only after a successful read, with the name as the caller wrote it, not its normalised
    // form.
    if (observer_) observer_(name, res.path);
    return out;
}

// Gives no reason to the caller on failure; that goes to the log, for refused names already inside
// resolve().
std::optional<std::vector<uint8_t>> FileUtils::readFileBytes(const std::string& name) const {
    Resolution res = resolve(roots_, name);
    if (res.result == Lookup::Missing) ENGINE_LOG_ERROR("files: %s", res.error.c_str());
    if (res.result != Lookup::Found) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (!readWhole(res.path, bytes)) {
        ENGINE_LOG_ERROR("files: cannot read resource '%s' from '%s'", Log::printable(name).c_str(), res.path.c_str());
        return std::nullopt;
    }
    if (observer_) observer_(name, res.path);
    return bytes;
}

}  // namespace engine
