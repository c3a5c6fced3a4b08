// Loading the whole content (DataGame construction: every file read, parsed,
// turned into records and services, and the services registered) against the
// bare cost of reading and parsing the same files once. The pack is the test
// fixture pack with its location list, menu and per-location tables grown to
// a realistic size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "pack/DataGame.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLocations = 40;
constexpr int kObjectsPerLocation = 60;
constexpr int kPositionsPerObject = 3;
constexpr int kStars = 6;

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string locationId(int i) { return "location_" + std::to_string(i); }

std::string starTable(bool floats) {
    std::string xml = "<locations>\n";
    for (int i = 0; i < kLocations; ++i) {
        xml += "  <location id=\"" + locationId(i) + "\">\n";
        for (int s = 0; s < kStars; ++s)
            xml += "    <data point=\"" + std::to_string(floats ? s * 0.25 + 1 : s * 10 + 50) + "\" star=\"" +
                   std::to_string(s) + "\"/>\n";
        xml += "  </location>\n";
    }
    return xml + "</locations>\n";
}

// The fixture pack, copied and grown; returns its root.
fs::path buildPack() {
    const fs::path root = fs::temp_directory_path() / "lumivale_bench_content";
    fs::remove_all(root);
    // The build passes this file by its absolute path; the fixtures sit beside bench/.
    const fs::path fixtures = fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/content/full";
    fs::copy(fixtures, root, fs::copy_options::recursive);

    std::string list = "<locations>\n";
    std::string menu = "<rooms>\n";
    std::string rules = "<locations>\n";
    for (int i = 0; i < kLocations; ++i) {
        const std::string id = locationId(i);
        list += "  <location path=\"data/locations/" + id + ".xml\"/>\n";
        menu += "  <room number=\"" + std::to_string(kLocations - i) + "\" type=\"0\" id=\"" + id + "\" bkg=\"menu/" +
                id + ".png\" scale=\"1\" url=\"\" market_url=\"\" close_sprite=\"menu/c.png\" open_sprite=\"menu/o.png\"/>\n";
        rules += "  <location isopen=\"" + std::string(i == 0 ? "1" : "0") + "\" id=\"" + id +
                 "\">\n    <demand monet=\"1.5\" star=\"" + std::to_string(i) + "\"/>\n  </location>\n";
        std::string location = "<location id=\"" + id + "\" music=\"music/" + id + ".mp3\" name=\"" + id +
                               "_NAME\" path_csb=\"locations/" + id + ".csb\">\n  <items>\n";
        for (int o = 0; o < kObjectsPerLocation; ++o) {
            const std::string name = "object_" + std::to_string(o);
            location += "    <sprite name=\"" + name + "\" equal_sprite=\"equal/" + name + ".png\" sprite=\"objects/" +
                        name + ".png\">\n";
            for (int p = 0; p < kPositionsPerObject; ++p)
                location += "      <desc x=\"" + std::to_string(o * 13.5 + p) + "\" y=\"" + std::to_string(o * 7.25) +
                            "\" scaleX=\"1.05\" scaleY=\"0.95\" rotation=\"-12.5\" alpha=\"255\" red=\"255\" "
                            "green=\"240\" blue=\"230\"/>\n";
            location += "    </sprite>\n";
        }
        write(root / "data/locations" / (id + ".xml"), location + "  </items>\n</location>\n");
    }
    write(root / "data/all_rooms.xml", list + "</locations>\n");
    write(root / "data/menu.xml", menu + "</rooms>\n");
    write(root / "data/services/location/service.xml", rules + "</locations>\n");
    for (const char* name : {"points_for_star", "award", "count_subject"})
        write(root / "data/services/location_progress" / (std::string(name) + ".xml"), starTable(false));
    write(root / "data/services/location_progress/award_monet.xml", starTable(true));
    write(root / "data/services/location_energy/service.xml", starTable(true));
    return root;
}

const fs::path& pack() {
    static const fs::path root = [] {
        fs::path r = buildPack();
        engine::FileUtils::getInstance().setSearchPaths({r.string()});
        return r;
    }();
    return root;
}

// Every file the loader reads: all of data/ (the fixture pack holds nothing else).
const std::vector<std::string>& files() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(pack() / "data"))
            if (entry.is_regular_file()) out.push_back(fs::relative(entry.path(), pack()).string());
        return out;
    }();
    return names;
}

// The floor for the loader: each file read through the engine's file access
// and parsed once with the default flags, in place in the bytes as read (a
// string keeps a zero byte after its last character), exactly as the loader
// parses it. No extra copy, so the loader is not flattered.
size_t readAndParseOnce() {
    size_t nodes = 0;
    for (const auto& name : files()) {
        engine::FileReadResult file = engine::FileUtils::getInstance().readFile(name);
        rapidxml::xml_document<> doc;
        doc.parse<0>(file.data.data());
        nodes += doc.first_node() != nullptr;
    }
    return nodes;
}

void BM_ReadAndParse(benchmark::State& state) {
    pack();
    for (auto _ : state) benchmark::DoNotOptimize(readAndParseOnce());
    state.counters["files"] = static_cast<double>(files().size());
}
BENCHMARK(BM_ReadAndParse)->Unit(benchmark::kMillisecond);

void BM_DataGameConstruction(benchmark::State& state) {
    pack();
    for (auto _ : state) {
        DataGame data;
        benchmark::DoNotOptimize(data.getLocations().size());
    }
}
BENCHMARK(BM_DataGameConstruction)->Unit(benchmark::kMillisecond);

// Both, alternating in one loop so that they see the same cache and clock
// conditions; reports load time ÷ bare read-and-parse time.
void BM_LoadOverParseRatio(benchmark::State& state) {
    pack();
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> parse{0}, load{0};
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(readAndParseOnce());
        auto t1 = Clock::now();
        {
            DataGame data;
            benchmark::DoNotOptimize(data.getLocations().size());
        }
        auto t2 = Clock::now();
        parse += t1 - t0;
        load += t2 - t1;
    }
    state.counters["parse_ms"] = parse.count() * 1e3 / static_cast<double>(state.iterations());
    state.counters["load_ms"] = load.count() * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = load.count() / parse.count();
}
BENCHMARK(BM_LoadOverParseRatio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
