// Start-up times, measured side by side: each round runs every program once, in turn,
// so that a change in the machine's load touches all of them alike. Medians of the
// rounds, and the ratios the start-up goals name.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

// An odd count, so that the median is one measured round: index 41 / 2 = 20 of the sorted times,
// with 20 on either side.
constexpr int Rounds = 41;

struct TProgram {
  const char* Name;
  std::vector<std::string> Argv;
  std::vector<double> Times;
};

// Wall time in milliseconds from just before the spawn until the child has been waited for, or -1
// when it cannot be started, is ended by a signal or exits with a nonzero status. posix_spawn does
// not search PATH, so the first argument must be the program's path.
double RunOnce(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // Pointers into the caller's strings, which must outlive the spawn.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t child;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
  int status;
  waitpid(child, &status, 0);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// Takes a copy, so sorting leaves the caller's rounds in order; times must not be empty.
double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  char folder[] = "/tmp/taxapp-startup-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::string dir = folder;
  // The ratios below pick programs by index, 1 over 0 and 3 over 2, so each floor stays just
  // before the program measured against it.
  std::vector<TProgram> programs = {
      {"C++ hello", {BENCH_HELLO}, {}},
      {"taxapp-cli --csv", {TAXAPP_CLI, "--csv", "5000", "30000", "3000", "1000", "20000"}, {}},
      {"Qt Gui 2x2 PNG", {BENCH_QT_GUI_PNG, dir + "/tiny.png"}, {}},
      {"taxapp-cli --png", {TAXAPP_CLI, "--png", dir + "/picture.png", "5000", "30000", "3000", "1000", "20000"}, {}},
  };
  for (int round = 0; round < Rounds; ++round)
    for (TProgram& p : programs) {
      double ms = RunOnce(p.Argv);
      if (ms < 0) {
        std::fprintf(stderr, "bench_startup: %s failed\n", p.Name);
        return 1;
      }
      p.Times.push_back(ms);
    }
  std::printf("start-up, medians of %d alternating rounds\n", Rounds);
  for (const TProgram& p : programs) std::printf("%-20s %7.2f ms\n", p.Name, Median(p.Times));
  std::printf("taxapp-cli --csv / C++ hello      %.2f (goal <= 2)\n", Median(programs[1].Times) / Median(programs[0].Times));
  std::printf("taxapp-cli --png / Qt Gui 2x2 PNG %.2f (goal <= 2)\n", Median(programs[3].Times) / Median(programs[2].Times));
  // rmdir removes only an empty directory, so the pictures go first.
  std::remove((dir + "/tiny.png").c_str());
  std::remove((dir + "/picture.png").c_str());
  rmdir(folder);
  return 0;
}
