/*
 * Google Test checks on how FileUtils turns a resource name into a file under a list of search
 * roots. A name is first normalised and refused if it leaves the root, then the roots are tried in
 * order, and a file reached through a symlink must still lie inside its root. The tests share one
 * FileUtils instance whose search paths outlast a test, so each test sets its own before reading.
 * Some use fixture roots on disk, others build a temporary tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PlatformTestSupport.h"
#include "engine/files/FileUtils.h"

using engine::FileUtils;
using engine::LogLevel;
using platform_test::LogCapture;
using platform_test::TempDir;
namespace fs = std::filesystem;

namespace {

// Both roots hold a shared.txt with different text, so the text read back tells which root
// answered.
const std::string kRoots = std::string(LUMIVALE_FIXTURES) + "/platform/roots";
const std::string kFirst = kRoots + "/first";
const std::string kSecond = kRoots + "/second";

FileUtils& files() { return FileUtils::getInstance(); }

}  // namespace

TEST(FileUtils, ResourceNamesAreConfinedToTheRoots) {
    struct Case {
        std::string name;
        std::optional<std::string> normal;  // nullopt: refused
    };
    // A name is refused once its parts climb above the root: "a/b/../../../etc/passwd" goes down
    // two levels and up three. Absolute names are refused too, and so are names such as "a/.."
    // that end at the root itself and name no file. The last case gives its length, 16, because a
    // plain literal would stop at the zero byte and look like the valid "a/b.xml".
    const Case cases[] = {
        {"a/b.xml", "a/b.xml"},
        {"a/./b.xml", "a/b.xml"},
        {"./a/b.xml", "a/b.xml"},
        {"a//b.xml", "a/b.xml"},
        {"a/../a/b.xml", "a/b.xml"},
        {"data/x/../menu.xml", "data/menu.xml"},
        {"../x", std::nullopt},
        {"..", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a/b/../../../etc/passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"//etc/passwd", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"a/..", std::nullopt},
        {std::string("a/b.xml\0/../../x", 16), std::nullopt},
    };
    files().setSearchPaths({kFirst});
    for (const Case& c : cases) {
        SCOPED_TRACE("name: " + c.name);
        EXPECT_EQ(FileUtils::normalizeResourceName(c.name), c.normal);
        EXPECT_EQ(FileUtils::isSafeResourceName(c.name), c.normal.has_value());
        // Made anew for each case, so an error logged for an earlier name cannot satisfy the check
        // for this one.
        LogCapture log;
        // The raw name goes in, not the normal one, so readFile() has to do the normalising
        // itself.
        const auto result = files().readFile(c.name);
        if (c.normal) {
            ASSERT_TRUE(result) << result.error;
            EXPECT_EQ(result.data, platform_test::readAll(kFirst + "/" + *c.normal));
        } else {
            EXPECT_FALSE(result);
            EXPECT_TRUE(result.data.empty());
            std::string shown = c.name;
            // Messages must show a zero byte as the four visible characters \x00, so the expected
            // text is changed in the same way.
            if (const size_t nul = shown.find('\0'); nul != std::string::npos) shown.replace(nul, 1, "\\x00");
            EXPECT_NE(result.error.find("'" + shown + "'"), std::string::npos) << result.error;
            EXPECT_NE(log.find(LogLevel::Error, {"'" + shown + "'"}), nullptr);
            // The two queries report a refused name as not found, without an error text of their
            // own.
            EXPECT_FALSE(files().isFileExist(c.name));
            EXPECT_EQ(files().fullPathForFilename(c.name), std::nullopt);
        }
    }
}

TEST(FileUtils, FirstRootHoldingTheFileWinsInTheOrderAdded) {
    // addSearchPath() appends, so the list is emptied first to drop what an earlier test left.
    files().setSearchPaths({});
    files().addSearchPath(kFirst);
    files().addSearchPath(kSecond);
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{kFirst, kSecond}));

    EXPECT_EQ(files().readFile("shared.txt").data, "shared from first\n");
    EXPECT_EQ(files().fullPathForFilename("shared.txt"), kFirst + "/shared.txt");
    // Only the later root has it.
    EXPECT_EQ(files().readFile("data/only_second.xml").data, "<only in=\"second\"/>\n");
    // The "./" is gone from the result: the name is normalised before it is joined to the root.
    EXPECT_EQ(files().fullPathForFilename("data/./only_second.xml"), kSecond + "/data/only_second.xml");

    // The same two roots in reverse order change which shared.txt wins, while data/menu.xml is
    // still found in the root that now comes second.
    files().setSearchPaths({kSecond, kFirst});
    EXPECT_EQ(files().readFile("shared.txt").data, "shared from second\n");
    EXPECT_EQ(files().readFile("data/menu.xml").data, "<menu from=\"first\"/>\n");

    // A relative root is taken from the working directory, like "res".
    ASSERT_EQ(chdir(kRoots.c_str()), 0);
    // "second" is searched first here, so a/b.xml is reached by falling through to "first".
    files().setSearchPaths({"second"});
    files().addSearchPath("first");
    EXPECT_EQ(files().readFile("a/b.xml").data, "b in first\n");
    EXPECT_TRUE(files().isFileExist("shared.txt"));
    EXPECT_FALSE(files().isFileExist("a"));  // a directory is not a resource file
}

TEST(FileUtils, MissingFileErrorNamesTheResourceAndEverySearchPath) {
    files().setSearchPaths({kFirst, kSecond});
    LogCapture log;
    EXPECT_FALSE(files().isFileExist("data/nowhere.xml"));
    EXPECT_EQ(files().fullPathForFilename("data/nowhere.xml"), std::nullopt);
    EXPECT_TRUE(log.lines().empty());  // asking is not an error; reading is

    const auto result = files().readFile("data/nowhere.xml");
    EXPECT_FALSE(result);
    for (const std::string& part : {std::string("data/nowhere.xml"), kFirst, kSecond}) {
        EXPECT_NE(result.error.find(part), std::string::npos) << result.error;
    }
    EXPECT_NE(log.find(LogLevel::Error, {"data/nowhere.xml", kFirst, kSecond}), nullptr);
    // The byte variant has no error text to return, so a missing file is just nullopt.
    EXPECT_EQ(files().readFileBytes("data/nowhere.xml"), std::nullopt);
}

TEST(FileUtils, SymlinkLeadingOutOfTheRootIsRefused) {
    TempDir dir;
    const fs::path root = dir.path() / "res";
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(root / "data");
    fs::create_directories(outside);
    platform_test::writeAll((outside / "secret.txt").string(), "secret");
    platform_test::writeAll((root / "data" / "real.txt").string(), "real");
    // Neither this link nor "escape" needs ".." in the requested name, so the name check lets them
    // pass. The refusal has to come from where the path really leads.
    fs::create_symlink(outside / "secret.txt", root / "data" / "leak.txt");
    fs::create_symlink(outside, root / "escape");
    fs::create_symlink("real.txt", root / "data" / "alias.txt");  // stays inside: fine
    fs::create_symlink(root, dir.path() / "linked-res");          // the root itself may be a link

    // Through linked-res the real files lie under res, so the root must be resolved as well;
    // comparing with the unresolved root would refuse even real.txt.
    for (const fs::path& r : {root, dir.path() / "linked-res"}) {
        SCOPED_TRACE("root " + r.string());
        files().setSearchPaths({r.string()});
        for (const std::string name : {"data/leak.txt", "escape/secret.txt"}) {
            LogCapture log;
            const auto result = files().readFile(name);
            EXPECT_FALSE(result) << name;
            EXPECT_EQ(result.data, "");
            EXPECT_NE(log.find(LogLevel::Error, {"'" + name + "'", "outside the resource root"}), nullptr);
            EXPECT_FALSE(files().isFileExist(name));
            EXPECT_EQ(files().readFileBytes(name), std::nullopt);
        }
        EXPECT_EQ(files().readFile("data/alias.txt").data, "real");
        EXPECT_EQ(files().readFile("data/real.txt").data, "real");
    }
}

TEST(FileUtils, ReadsWholeFilesAsTextOrBytes) {
    TempDir dir;
    // The length is given because the data holds zero bytes: 8 signature bytes, 4 length bytes and
    // "IHDR" make 16. The zeros and the line-end bytes would show up a reader that stops early or
    // translates line ends.
    const std::string binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    platform_test::writeAll(dir.file("pic.png"), binary);
    platform_test::writeAll(dir.file("empty.xml"), "");
    files().setSearchPaths({dir.path().string()});

    const auto text = files().readFile("pic.png");
    ASSERT_TRUE(text);
    EXPECT_EQ(text.data, binary);
    const auto bytes = files().readFileBytes("pic.png");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);

    const auto empty = files().readFile("empty.xml");
    // An empty file is a success. A failed read also has empty data, so callers must test the
    // result and not the data.
    EXPECT_TRUE(empty);
    EXPECT_EQ(empty.data, "");
}
