// Launch to an interactive menu on the sample pack, against the bare cost
// of reading, parsing and decoding exactly the files that launch touches,
// measured in the same process. The menu's fixed loading delay is not
// counted: the engine clock steps past it in one frame.
//
// Every launch runs in a fresh child process (the game's singletons are
// made once per process, as on a phone), headless: pictures and text are
// decoded and measured, nothing is drawn. The player is a returning one: a
// first, unmeasured launch makes the settings a new player's first launch
// writes (a new player's launch also waits for those writes to reach the
// disk). Half the children time the bare pass first, half the launch
// first, so neither gets the warmer caches.
//
// Last lines: launch_ms, bare_ms, bare_read_ms, bare_parse_ms,
// bare_decode_ms, files, launch_ratio (name=value).

#include <rapidxml.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include "GameBench.h"
#include "engine/render/Texture2D.h"

namespace {

struct Figures {
    double launch = 0, bareRead = 0, bareParse = 0, bareDecode = 0;
    int files = 0;
};

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// What launch read, each file once, in the order it first read it.
struct Touched {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> files;  // name, full path
    std::set<std::string> seen;
    void add(const std::string& name, const std::string& path) {
        std::lock_guard lock(mutex);
        if (seen.insert(name).second) files.emplace_back(name, path);
    }
};

void barePass(const Touched& touched, Figures& f) {
    engine::IImageDecoder* decoder = engine::TextureCache::getInstance().getDecoder();
    for (const auto& [name, path] : touched.files) {
        double t0 = game_bench::nowSeconds();
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        double t1 = game_bench::nowSeconds();
        f.bareRead += t1 - t0;
        if (endsWith(name, ".xml") || endsWith(name, ".csb")) {
            // In place, as the loaders parse (they too need a terminated copy).
            std::vector<char> buf(bytes.begin(), bytes.end());
            buf.push_back('\0');
            rapidxml::xml_document<char> doc;
            doc.parse<0>(buf.data());
            f.bareParse += game_bench::nowSeconds() - t1;
        } else if (endsWith(name, ".png") || endsWith(name, ".jpg") || endsWith(name, ".svg")) {
            int w = 0, h = 0;
            std::vector<uint8_t> rgba;
            std::string error;
            decoder->decode(bytes, name, w, h, rgba, error);
            f.bareDecode += game_bench::nowSeconds() - t1;
        }
    }
    f.files = static_cast<int>(touched.files.size());
}

// Bare first: the list of files comes from an earlier child through a file.
bool measureBareFirst(const game_bench::DataFolder& data, const std::string& listFile, Figures& f) {
    game_bench::installPlatform(data);
    Touched touched;
    {
        std::ifstream in(listFile);
        std::string name, path;
        while (std::getline(in, name) && std::getline(in, path)) touched.add(name, path);
    }
    barePass(touched, f);
    AppDelegate app;
    const double t0 = game_bench::nowSeconds();
    const bool ok = game_bench::launchToMenu(app);
    f.launch = game_bench::nowSeconds() - t0;
    return ok;
}

bool runChild(const game_bench::DataFolder& data, bool bareFirst, const std::string& listFile, Figures& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Figures f;
        bool ok = false;
        if (bareFirst) {
            ok = measureBareFirst(data, listFile, f);
        } else {
            game_bench::installPlatform(data);
            Touched touched;
            engine::FileUtils::getInstance().setReadObserver(
                [&](const std::string& name, const std::string& path) { touched.add(name, path); });
            AppDelegate app;
            const double t0 = game_bench::nowSeconds();
            ok = game_bench::launchToMenu(app);
            f.launch = game_bench::nowSeconds() - t0;
            engine::FileUtils::getInstance().setReadObserver(nullptr);
            if (ok) {
                barePass(touched, f);
                std::ofstream list(listFile);
                for (const auto& [name, path] : touched.files) list << name << '\n' << path << '\n';
            }
        }
        if (ok && write(fds[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) ok = false;
        close(fds[1]);
        std::fflush(nullptr);
        _exit(ok ? 0 : 1);  // no static destructors: the child only reports
    }
    close(fds[1]);
    Figures f;
    const bool got = read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    out = f;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 12;
    if (argc > 1) runs = std::max(2, std::atoi(argv[1]));
    const std::string listFile =
        (std::filesystem::temp_directory_path() / ("lumivale-launch-files-" + std::to_string(getpid()))).string();
    std::vector<double> launch, bare, read, parse, decode;
    int files = 0;
    game_bench::DataFolder data;  // shared by every child: the returning player
    Figures first;
    if (!runChild(data, false, listFile, first)) {
        std::fprintf(stderr, "bench_launch: the first launch failed\n");
        return 1;
    }
    std::printf("first launch (a new player): %.2f ms\n", first.launch * 1e3);
    for (int i = 0; i < runs; ++i) {
        Figures f;
        // Even runs launch first and leave the list of files for the next.
        const bool bareFirst = i % 2 == 1;
        if (!runChild(data, bareFirst, listFile, f)) {
            std::fprintf(stderr, "bench_launch: run %d failed\n", i);
            std::filesystem::remove(listFile);
            return 1;
        }
        launch.push_back(f.launch * 1e3);
        bare.push_back((f.bareRead + f.bareParse + f.bareDecode) * 1e3);
        read.push_back(f.bareRead * 1e3);
        parse.push_back(f.bareParse * 1e3);
        decode.push_back(f.bareDecode * 1e3);
        files = f.files;
        std::printf("run %2d (%s first): launch %.2f ms, bare %.2f ms\n", i, bareFirst ? "bare" : "launch",
                    launch.back(), bare.back());
    }
    std::filesystem::remove(listFile);
    const double l = game_bench::median(launch), b = game_bench::median(bare);
    std::printf("cores=%ld\n", sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("launch_ms=%.2f\n", l);
    std::printf("bare_ms=%.2f\n", b);
    std::printf("bare_read_ms=%.2f\n", game_bench::median(read));
    std::printf("bare_parse_ms=%.2f\n", game_bench::median(parse));
    std::printf("bare_decode_ms=%.2f\n", game_bench::median(decode));
    std::printf("files=%d\n", files);
    std::printf("launch_ratio=%.3f\n", b > 0 ? l / b : 0.0);
    return 0;
}
