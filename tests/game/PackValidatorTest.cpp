// The pack validator over the built sample pack, and over the same pack with
// one fault laid over it (an edited copy of one of its files, or a broken
// layout from tests/fixtures/validator): each fault must give its finding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pack/PackValidator.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "headless/HeadlessBackends.h"

namespace fs = std::filesystem;
using Severity = PackFinding::Severity;

namespace {

// Both roots come from macros defined by the build. The pack itself is only read: edit() writes
// its changed copies into the overlay folder of the running test.
const fs::path kPack = LUMIVALE_PACK;
const fs::path kFixtures = fs::path(LUMIVALE_FIXTURES) / "validator";

// Binary mode keeps the bytes as they are, so an edited copy differs from its source only in the
// replaced text. A file that cannot be opened gives an empty string, and edit() then fails because
// its search text is not found.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Goes into the failure messages, one indented line per finding, so that a failed expectation
// shows what the validator reported instead. An empty report gets a line of its own rather than a
// blank.
std::string describe(const PackValidator::Report& r) {
    std::string out;
    for (const auto& f : r.findings) out += "  " + PackValidator::format(f) + "\n";
    return out.empty() ? "  (no findings)\n" : out;
}

class PackValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This sink drops what it is given, so engine messages about a deliberately broken pack do
        // not bury the test output.
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        engine::headless::installBackends();
        // A parameterized test has a slash in its name, such as AreReported/BankProductMissing.
        // Left in, it would turn the overlay into a folder inside another, and TearDown would
        // remove only the inner one.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) c = c == '/' ? '_' : c;
        // The process id keeps runs from other checkouts on this machine apart.
        overlay_ = fs::temp_directory_path() / ("lumivale_validator_" + std::to_string(getpid()) + "_" + name);
        // edit() prefers a copy that is already in the overlay, so files left behind by a run that
        // never reached TearDown, under the same process id, would add their faults to this test.
        fs::remove_all(overlay_);
        fs::create_directories(overlay_);
    }
    void TearDown() override {
        fs::remove_all(overlay_);
        engine::Director::destroyInstance();
        engine::Log::setSink(nullptr);
    }

    // Writes a copy of the pack's `file` into the overlay with `from` replaced
    // by `to` (the first occurrence; edits of the same file add up).
    void edit(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path out = overlay_ / file;
        // FrameWithoutTheWatchAnimation depends on this choice: its second edit closes the XML
        // comment that its first edit opened, so it must start from the overlay's copy and not
        // from the pack again.
        std::string text = fs::exists(out) ? readFile(out) : readFile(kPack / file);
        const size_t at = text.find(from);
        // Stops a stale search text from quietly validating an unedited pack, and keeps npos away
        // from replace(), which would throw. The fatal assertion leaves only this function; a
        // caller that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(at, std::string::npos) << "'" << from << "' is not in " << file;
        text.replace(at, from.size(), to);
        // An output stream creates no folders, so a path such as data/locations has to exist in
        // the overlay before the write.
        fs::create_directories(out.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text has
        // reached the file before validate() reads it.
        std::ofstream(out, std::ios::binary) << text;
    }

    // Moves placement `n` (from 1) of `object` in a location file of the
    // pack to (x, y), whatever numbers the pack gives it now.
    void movePlacement(const std::string& file, const std::string& object, int n, const std::string& x,
                       const std::string& y) {
        const std::string text = fs::exists(overlay_ / file) ? readFile(overlay_ / file) : readFile(kPack / file);
        size_t at = text.find("<sprite name=\"" + object + "\"");
        ASSERT_NE(at, std::string::npos) << "no object '" << object << "' in " << file;
        for (int i = 0; i < n; ++i) {
            at = text.find("<desc x=\"", at + 1);
            ASSERT_NE(at, std::string::npos) << object << " has no placement " << n;
        }
        const size_t end = text.find(" scaleX=", at);
        ASSERT_NE(end, std::string::npos);
        ASSERT_NO_FATAL_FAILURE(edit(file, text.substr(at, end - at), "<desc x=\"" + x + "\" y=\"" + y + "\""));
    }

    // The order of the roots is the point: edited copies come first, then the optional fixture
    // folder, then the pack, so a changed file hides the pack's own while untouched ones still
    // come from the pack. Edits must be made before this call.
    PackValidator::Report validate(const std::string& fixture = "") {
        std::vector<std::string> roots = {overlay_.string()};
        if (!fixture.empty()) roots.push_back((kFixtures / fixture).string());
        roots.push_back(kPack.string());
        engine::FileUtils::getInstance().setSearchPaths(roots);
        return PackValidator::validate();
    }

    fs::path overlay_;
};

// The baseline for the other tests: not even a warning is allowed here, so what they find comes
// from the fault they lay over the pack.
TEST_F(PackValidatorTest, TheSamplePackIsClean) {
    const auto report = validate();
    EXPECT_TRUE(report.findings.empty()) << describe(report);
}

// One fault laid over the sample pack and the finding it must give.
struct Fault {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Applied in this order. Each inner list needs all three strings, because the test reads
    // elements 0 to 2.
    std::vector<std::vector<const char*>> edits;  // {file, from, to}
    const char* file;                             // where the finding is reported
    const char* needle;                           // in its element or message
    Severity severity;
};

// gtest calls this to print a parameter; without it a failure would show the struct as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class PackFaults : public PackValidatorTest, public ::testing::WithParamInterface<Fault> {};

// Lays the row's edits over the pack, validates once and looks for a single finding that matches
// in file, severity and needle together. Further findings are allowed, since one fault may have
// several consequences.
TEST_P(PackFaults, AreReported) {
    const Fault& fault = GetParam();
    for (const auto& e : fault.edits) ASSERT_NO_FATAL_FAILURE(edit(e[0], e[1], e[2]));
    const auto report = validate();
    bool found = false;
    for (const auto& f : report.findings)
        if (f.file == fault.file && f.severity == fault.severity &&
            (f.element.find(fault.needle) != std::string::npos || f.message.find(fault.needle) != std::string::npos))
            found = true;
    EXPECT_TRUE(found) << "expected a finding in " << fault.file << " about '" << fault.needle << "'; got\n"
                       << describe(report);
    // For the warning row this demands that no error comes along with the warning; for the error
    // rows, that hasErrors() agrees with the finding.
    EXPECT_EQ(report.hasErrors(), fault.severity == Severity::Error) << describe(report);
}

const Fault kFaults[] = {
    {"PlacementOutsideThePicture",
     // the first placement's x gains two leading digits: thousands of units to the right
     {{"data/locations/harbour.xml", R"(<desc x=")", R"(<desc x="14)"}},
     "data/locations/harbour.xml",
     "anchor placement 1",
     Severity::Error},
    {"SceneryThatTakesTouches",
     {{"locations/market.csb", R"(<sprite name="front" picture=)", R"(<image name="front" touch="true" picture=)"}},
     "locations/market.csb",
     "scenery that takes touches",
     Severity::Error},
    {"PlacementTooSmallToTap",
     // the first placement's scale a tenth of what it was
     {{"data/locations/harbour.xml", R"(scaleX="0.)", R"(scaleX="0.0)"}},
     "data/locations/harbour.xml",
     "less than 40 x 40",
     Severity::Error},
    {"DataSetTextPathNotInItsWindow",
     {{"data/services/modal_data/service.xml", R"(<text name="txt_header" value="timer_header"/>)",
       R"(<text name="txt_headr" value="timer_header"/>)"}},
     "modal/two_btns.csb",
     "txt_headr (TIMER_DATA in TIMER)",
     Severity::Error},
    {"DataSetSoundMissing",
     {{"data/services/modal_data/service.xml", R"(audio="music/effects/sound_out_from_inventory.mp3")",
       R"(audio="music/effects/no_such_sound.mp3")"}},
     "data/services/modal_data/service.xml",
     "no_such_sound.mp3",
     Severity::Error},
    {"DataSetClosesAnUnknownWindow",
     {{"data/services/modal_data/service.xml", R"(act="close" data="INVENTORY_MODAL")",
       R"(act="close" data="NO_SUCH_WINDOW")"}},
     "data/services/modal_data/service.xml",
     "NO_SUCH_WINDOW",
     Severity::Error},
    {"WindowMissingFromTheList",
     {{"data/services/modal/service.xml", R"(<modal id="CLOSE_NOTE_MODAL")", R"(<modal id="CLOSE_NOTE")"}},
     "data/services/modal/service.xml",
     "CLOSE_NOTE_MODAL",
     Severity::Error},
    {"WindowLayoutLacksAButton",
     {{"modal/bank.csb", R"(<button name="exit")", R"(<button name="exit_btn")"}},
     "modal/bank.csb",
     "exit (BANK)",
     Severity::Error},
    {"DiaryStoryDataSetMissing",
     {{"data/services/suget/service.xml", R"(modal_data="MODAL_STORY_DATA")", R"(modal_data="NO_SUCH_DATA")"}},
     "data/services/suget/service.xml",
     "NO_SUCH_DATA",
     Severity::Error},
    {"TranslationMissingInOneLanguage",
     {{"lang/ru.xml", R"(<word key="Buy!")", R"(<word key="Buy?")"}},
     "lang/ru.xml",
     "Buy!",
     Severity::Error},
    {"TranslatedPictureMissing",
     {{"lang/ru.xml", R"(value="scenes/loading_ru.png")", R"(value="scenes/no_such_picture.png")"}},
     "lang/ru.xml",
     "no_such_picture.png",
     Severity::Error},
    {"TranslatedResultLayoutMissing",
     {{"lang/ru.xml", R"(<word key="won_scene" value="won/won_scene.csb"/>)",
       R"(<word key="won_scene" value="won/no_such_layout.csb"/>)"}},
     "won/no_such_layout.csb",
     "does not load",
     Severity::Error},
    {"FrameWithoutTheWatchAnimation",
     {{"common/1480x688_.csb", R"(<timeline fps="60" frames="90">)", "<!--"},
      {"common/1480x688_.csb", "</timeline>", "-->"}},
     "common/1480x688_.csb",
     "<timeline>",
     Severity::Error},
    {"InterfaceLacksTheProgressBar",
     {{"common/interface_1.csb", R"(name="loading_bar")", R"(name="bar")"}},
     "common/interface_1.csb",
     "interface_1.loading_frame.loading_bar",
     Severity::Error},
    {"BankProductMissing",
     {{"data/services/iap/service.xml", R"(name="third_crystall_real_lumivale")",
       R"(name="third_crystall_lumivale")"}},
     "data/services/iap/service.xml",
     "third_crystall_real_lumivale",
     Severity::Error},
    {"StoreSellsAnUndescribedTool",
     {{"data/services/store/service.xml", R"(<product type="POINTER" count="1">)",
       R"(<product type="MAGNET" count="1">)"}},
     "data/services/store/service.xml",
     "does not describe",
     Severity::Error},
    {"ReachableStarTotalMissingIsAWarning",
     {{"data/services/user_service/service.xml", R"(<level star="17" koef_max_energy="1.34"/>)", ""}},
     "data/services/user_service/service.xml",
     "star 17",
     Severity::Warning},
};

// The full names read like OnTheSamplePack/PackFaults.AreReported/BankProductMissing, so one row
// can be run alone with a test filter.
INSTANTIATE_TEST_SUITE_P(OnTheSamplePack, PackFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// The findings about one element of one file.
std::vector<PackFinding> findingsOn(const PackValidator::Report& report, const std::string& file,
                                    const std::string& element) {
    std::vector<PackFinding> out;
    for (const auto& f : report.findings)
        if (f.file == file && f.element == element) out.push_back(f);
    return out;
}

bool says(const std::vector<PackFinding>& findings, const std::string& needle) {
    for (const auto& f : findings)
        if (f.message.find(needle) != std::string::npos) return true;
    return false;
}

// Tucked under the zoom button at the picture's right edge: the 3:2 screen
// pans far enough to show it clear, the design shape and 2:1 show it where
// it lies, but on a 4:3 screen the picture stops with it still under the
// button.
TEST_F(PackValidatorTest, APlacementOutOfReachOnlyAtFourToThreeIsNamedForThatShapeAlone) {
    ASSERT_NO_FATAL_FAILURE(movePlacement("data/locations/harbour.xml", "fish", 1, "1434", "540"));
    const auto report = validate();
    const auto fish = findingsOn(report, "data/locations/harbour.xml", "fish placement 1");
    ASSERT_EQ(fish.size(), 1u) << describe(report);
    EXPECT_EQ(fish[0].severity, Severity::Error);
    EXPECT_NE(fish[0].message.find("at 4:3 (1024 x 768) no pan at the smallest zoom shows it clear of the controls"),
              std::string::npos)
        << fish[0].message;
    EXPECT_TRUE(findingsOn(report, "data/locations/harbour.xml", "fish placement 2").empty()) << describe(report);
}

TEST_F(PackValidatorTest, ScenerySharingAnObjectsPictureOrOutlineIsADecoy) {
    // A copy of the life ring and a smaller brown ring of its outline in the
    // harbour's scenery.
    edit("locations/harbour.csb", R"(<sprite name="front")",
         R"(<sprite name="clutter_copy" picture="objects/life_ring.png" pos="700 520" scale="0.5"/>
    <sprite name="clutter_brown" picture="pictures/brown_ring.png" pos="300 520"/>
    <sprite name="front")");
    const auto report = validate("lookalike");
    EXPECT_TRUE(says(findingsOn(report, "locations/harbour.csb", "clutter_copy"),
                     "shows the picture of the object 'life_ring'"))
        << describe(report);
    EXPECT_TRUE(says(findingsOn(report, "locations/harbour.csb", "clutter_brown"), "has the outline of the object 'life_ring'"))
        << describe(report);
    EXPECT_TRUE(findingsOn(report, "locations/harbour.csb", "front").empty()) << "the foreground is no decoy";
    EXPECT_EQ(report.errors(), 2u) << describe(report);
}

TEST_F(PackValidatorTest, APlainSilhouetteAndTwoObjectsOfOneOutlineAreRefused) {
    // The anchor's panel picture a plain card; the crab's a ring of the
    // life ring's outline.
    edit("data/locations/harbour.xml", R"(equal_sprite="objects/anchor_silhouette.png")", R"(equal_sprite="pictures/card.png")");
    edit("data/locations/harbour.xml", R"(equal_sprite="objects/crab_silhouette.png")",
         R"(equal_sprite="pictures/brown_ring.png")");
    const auto report = validate("lookalike");
    const std::string file = "data/locations/harbour.xml";
    EXPECT_TRUE(says(findingsOn(report, file, "anchor (panel picture)"), "the silhouette fills 100 % of its box"))
        << describe(report);
    EXPECT_TRUE(says(findingsOn(report, file, "crab and life_ring"), "the two silhouettes have one outline"))
        << describe(report);
    // (The card also has the map's outline, near enough: a plain shape matches plain ones.)
    for (const auto& f : report.findings) EXPECT_EQ(f.file, file) << describe(report);
}

TEST_F(PackValidatorTest, LocationLayoutFaultsAreReportedPerObject) {
    // The overlay stays empty in this test, so the fixture's files are the only change to the
    // pack.
    const auto report = validate("broken_location");
    const std::string file = "locations/harbour.csb";
    EXPECT_TRUE(report.has(file, "is not a button")) << describe(report);  // the crab
    EXPECT_TRUE(report.has(file, "takes no touches")) << describe(report);  // the fish
    // Any finding whose element is exactly the object's name will do, so a reworded message does
    // not break this loop.
    for (const char* object : {"crab", "fish", "whale", "octopus"}) {
        bool found = false;
        for (const auto& f : report.findings)
            if (f.file == file && f.element == object) found = true;
        EXPECT_TRUE(found) << object << "\n" << describe(report);
    }
    // The anchor has its button; only its placements can be at fault.
    for (const auto& f : report.findings) EXPECT_FALSE(f.file == file && f.element == "anchor") << describe(report);
    EXPECT_TRUE(report.has(file, "does not cover")) << describe(report);
    EXPECT_TRUE(report.has("data/locations/harbour.xml", "outside the location picture")) << describe(report);
}

// The launch stops at the first broken data file; the validator reads on
// and names each one, a broken location file among the others included.
TEST_F(PackValidatorTest, EveryBrokenDataFileIsReportedNotOnlyTheFirst) {
    // Two files get an opening tag with an unexpected name, and the menu's tag loses its bracket,
    // which has to be reported as malformed. The three faults go into one validation, so stopping
    // at the first would fail the other expectations.
    edit("data/locations/market.xml", "<items>", "<itemz>");
    edit("data/menu.xml", "<rooms>", "<rooms");
    edit("data/services/store/service.xml", "<store>", "<shop>");
    const auto report = validate();
    EXPECT_TRUE(report.has("data/locations/market.xml", "items")) << describe(report);
    EXPECT_TRUE(report.has("data/menu.xml", "malformed")) << describe(report);
    EXPECT_TRUE(report.has("data/services/store/service.xml", "store")) << describe(report);
    // The unbroken locations around the broken one were read too.
    EXPECT_FALSE(report.has("data/locations/harbour.xml", "items")) << describe(report);
}

TEST_F(PackValidatorTest, MenuNodesOfTheWrongKindOrMissing) {
    const auto report = validate("broken_menu");
    const std::string file = "menu/menu.csb";
    // Gives the message of the first finding for exactly this element, or an empty string when
    // there is none. The return type is spelled out because the two returns, a std::string and a
    // literal, would not deduce to one type.
    auto finding = [&](const std::string& element) -> std::string {
        for (const auto& f : report.findings)
            if (f.file == file && f.element == element) return f.message;
        return "";
    };
    // Whole messages are compared from here on, so a change of wording in the validator has to be
    // repeated here.
    EXPECT_EQ(finding("panel_menu.panel_money"), "is a Sprite, the program needs a touchable widget");
    EXPECT_EQ(finding("panel_menu.panel_crystal"), "missing (touchable widget)");
    // The text sits inside a panel that is missing itself; it still gets a finding of its own.
    EXPECT_EQ(finding("panel_menu.panel_crystal.txt"), "missing (text)");
    EXPECT_EQ(finding("btn_audio"), "is a Text, the program needs a button");
    EXPECT_EQ(finding("button_tools"), "");  // present and a button
    EXPECT_TRUE(report.hasErrors());
}

TEST(PackFindingFormat, NamesSeverityFileElementAndMessage) {
    EXPECT_EQ(PackValidator::format({Severity::Error, "menu/menu.csb", "btn_audio", "missing (button)"}),
              "error: menu/menu.csb: btn_audio: missing (button)");
    // An empty element drops out together with its separator, leaving three parts instead of four.
    EXPECT_EQ(PackValidator::format({Severity::Warning, "data/x.xml", "", "odd"}), "warning: data/x.xml: odd");
}

}  // namespace
