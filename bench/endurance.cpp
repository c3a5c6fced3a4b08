// Endurance of the real binary: a headless scripted session plays 300
// games of the harbour in one process, each entered from the menu, drawn
// once (a screenshot, as a script's step pictures are) and left for the
// menu again; energy is refilled between games by time away. The resident
// size is read from the child every ten games.
//
// A session whose frames are not drawn must still hand back the textures of
// the scenes it leaves: growth from the 10th game to the last stays within
// a few percent.
//
// Last lines: endurance_games, rss_after_10_mib, rss_after_last_mib,
// endurance_growth_percent.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

size_t residentOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return static_cast<size_t>(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
    return 0;
}

std::string script(int games, const std::string& shot) {
    // From the first menu: the story's first note and the diary it leads to.
    std::string s = "wait 2.5\ntap-node ok\nwait 1\ntap-node menu\nwait 1\n";
    for (int game = 1; game <= games; ++game) {
        // Energy back to its maximum; the menu is built again on return.
        s += "background\nclock +86400\nforeground\nwait 2.5\n";
        s += "tap-panel harbour\nwait 3\nfind-next\nwait 0.6\nfind-next\nwait 0.6\n";
        s += "screenshot " + shot + "\n";
        s += "key back\nwait 0.5\ntap-node ok\nwait 3\nexpect scene == menu\n";
        if (game % 10 == 0) s += "step game " + std::to_string(game) + "\n";
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(20, std::atoi(argv[1])) : 300;
    const fs::path dir = fs::temp_directory_path() / ("lumivale-endurance-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path scriptFile = dir / "endurance.script";
    std::ofstream(scriptFile) << script(games, (dir / "game.png").string());

    int out[2];
    if (pipe(out) != 0) return 2;
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string data = (dir / "player").string();
        execl(LUMIVALE_BINARY, LUMIVALE_BINARY, "--headless", "--script", scriptFile.c_str(), "--data-dir",
              data.c_str(), "--log", (dir / "log.txt").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::map<int, size_t> resident;  // game -> bytes
    FILE* lines = fdopen(out[0], "r");
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, lines)) {
        int game = 0;
        if (std::sscanf(buffer, "step %*d: game %d", &game) == 1) {
            resident[game] = residentOf(child);
            std::printf("game %3d: resident %.1f MiB\n", game, static_cast<double>(resident[game]) / kMiB);
            std::fflush(stdout);
        }
    }
    std::fclose(lines);
    int status = 0;
    waitpid(child, &status, 0);
    fs::remove_all(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || resident.size() < 2) {
        std::fprintf(stderr, "endurance: the session failed (status %d)\n", status);
        return 1;
    }
    const double first = static_cast<double>(resident.begin()->second) / kMiB;
    const double last = static_cast<double>(resident.rbegin()->second) / kMiB;
    std::printf("endurance_games=%d\n", resident.rbegin()->first);
    std::printf("rss_after_%d_mib=%.1f\n", resident.begin()->first, first);
    std::printf("rss_after_last_mib=%.1f\n", last);
    std::printf("endurance_growth_percent=%.2f\n", 100.0 * (last - first) / first);
    return 0;
}
