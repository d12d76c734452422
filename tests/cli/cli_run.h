// Running taxapp-cli as a user does, from a shell: arguments, an optional standard
// input, standard output and error captured (or standard output sent elsewhere).
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Expected output is UTF-8; the source's plain literals are CP932.
inline std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first worked example and its result table.
inline const std::vector<std::string> FirstExample = {"5000", "30000", "3000", "1000", "20000"};

inline const char8_t FirstExampleTable[] =
    u8"単位：千円　　　　現　状　　目　標\n"
    u8"短期譲渡の場合\n"
    u8"　譲渡所得金額     26000     50193\n"
    u8"　譲渡収入         30000     54193\n"
    u8"　譲渡費用          1000      1000\n"
    u8"　譲渡税額         15895     33193\n"
    u8"　税引後手取額     13105     20000\n"
    u8"　希望手取額                 20000\n"
    u8"長期譲渡の場合\n"
    u8"　譲渡所得金額     25000     26230\n"
    u8"　譲渡収入         30000     31230\n"
    u8"　譲渡費用          1000      1000\n"
    u8"　譲渡税額          9750     10230\n"
    u8"　税引後手取額     19250     20000\n"
    u8"　希望手取額                 20000\n";

struct TRun {
  int Status;
  std::string Out, Err;
};

struct TRunOptions {
  std::optional<std::string> Input = {};  // standard input's bytes; none: the test's own
  const char* OutTo = nullptr;       // standard output to this path instead of captured
  std::string Environment = {};      // "NAME=value ..." for this run
  std::string Before = {};           // a command that runs taxapp-cli ("setpriv ..."), quoted
};

class CliTest : public testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("taxapp-cli-test-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The command that runs taxapp-cli as user and group uid (numeric ids need no account),
  // with supplementary groups ("" for none), and a runtime folder of that user's own as
  // a login session gives one: Qt's start complains where it must make one and cannot.
  std::string AsUser(unsigned uid, const std::string& groups) {
    // The user's own runtime folder and cache, as a user who logs in has them: fontconfig
    // writes there what the system's font cache lacks, instead of saying on standard
    // error that it cannot.
    fs::path runtime = dir_ / ("runtime-" + std::to_string(uid)), cache = runtime / "cache";
    fs::create_directories(cache);
    for (const fs::path& own : {runtime, cache}) {
      EXPECT_EQ(::chown(own.c_str(), uid, uid), 0);
      fs::permissions(own, fs::perms::owner_all);
    }
    return "env XDG_RUNTIME_DIR=" + Quote(runtime.string()) + " XDG_CACHE_HOME=" + Quote(cache.string()) +
           " setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(uid) +
           (groups.empty() ? " --clear-groups" : " --groups=" + groups);
  }

  // Makes the runs of this test use a copy of taxapp-cli and its renderer in the test's
  // own folder, which other users can reach where the build cannot (a checkout in a home
  // of mode 700). False, with the reason in whyNot_, where that folder is closed to them too.
  bool ReachableByOthers() {
    for (fs::path p = dir_; p != p.root_path(); p = p.parent_path()) {
      struct stat st = {};
      if (::stat(p.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH)) {
        whyNot_ = "other users cannot enter " + p.string() + ", which holds the test's folder";
        return false;
      }
    }
    return CopyCli();
  }
  // The runs of this test use a copy of taxapp-cli, its renderer and its plugins in the
  // test's folder; false, with the reason in whyNot_, where it cannot be made.
  bool CopyCli() {
    const fs::path bin = dir_ / "bin", build = fs::path(TAXAPP_CLI).parent_path();
    fs::create_directory(bin);
    fs::permissions(bin, fs::perms(0755));
    std::string copy = "cp -a " + Quote((build / "taxapp-cli").string()) + " " +
                       Quote((build / "taxapp-render").string()) + " " + Quote(TAXAPP_CLI_LSAN_SUPPRESSIONS) +
                       (fs::exists(build / "plugins") ? " " + Quote((build / "plugins").string()) : "") + " " +
                       Quote(bin.string());
    if (std::system(copy.c_str()) != 0) {
      whyNot_ = "copying taxapp-cli failed: " + copy;
      return false;
    }
    cli_ = (bin / "taxapp-cli").string();
    suppressions_ = (bin / fs::path(TAXAPP_CLI_LSAN_SUPPRESSIONS).filename()).string();
    return true;
  }

  static std::string Quote(const std::string& a) {
    std::string quoted;
    for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "'" + quoted + "'";
  }

  TRun Run(const std::vector<std::string>& arguments, const TRunOptions& options = {}) {
    std::string command = options.Environment + " LSAN_OPTIONS=print_suppressions=0:suppressions=" +
                          Quote(suppressions_) + " " + options.Before + " " + Quote(cli_);
    // Appended in two steps: GCC 12 at -O3 warns falsely (-Wrestrict) on "," + a string.
    for (const std::string& a : arguments) (command += ' ') += Quote(a);
    fs::path out = dir_ / "stdout", err = dir_ / "stderr", in = dir_ / "stdin";
    if (options.Input) {
      std::ofstream(in, std::ios::binary) << *options.Input;
      command += " <" + Quote(in.string());
    }
    command += " >" + Quote(options.OutTo ? options.OutTo : out.string()) + " 2>" + Quote(err.string());
    std::ofstream(out, std::ios::binary).flush();
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    TRun run = {WEXITSTATUS(status), ReadAll(out), ReadAll(err)};
    // Whatever taxapp-cli says on standard error, each line names it first.
    for (std::size_t at = 0; at < run.Err.size(); at = run.Err.find('\n', at) + 1) {
      EXPECT_EQ(run.Err.compare(at, 12, "taxapp-cli: "), 0) << run.Err;
      if (run.Err.find('\n', at) == std::string::npos) break;
    }
    return run;
  }

  fs::path dir_;
  std::string cli_ = TAXAPP_CLI, suppressions_ = TAXAPP_CLI_LSAN_SUPPRESSIONS, whyNot_;
};
