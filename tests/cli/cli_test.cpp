// taxapp-cli as a user runs it: the table, the CSV, the picture, and the exit codes with
// their messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/simulation.h"

namespace {

namespace fs = std::filesystem;

// Expected output is UTF-8; the source's plain literals are CP932.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct TRun {
  int Status;
  std::string Out, Err;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Cli : public testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("taxapp-cli-test-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  TRun Run(const std::vector<std::string>& arguments) {
    std::string command = std::string("LSAN_OPTIONS=suppressions='") +
                          TAXAPP_CLI_LSAN_SUPPRESSIONS + "' '" + TAXAPP_CLI + "'";
    for (const std::string& a : arguments) {
      std::string quoted;
      for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
      command += " '" + quoted + "'";
    }
    fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    command += " >'" + out.string() + "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), ReadAll(out), ReadAll(err)};
  }

  fs::path dir_;
};

const std::vector<std::string> FirstExample = {"5000", "30000", "3000", "1000", "20000"};

const char8_t FirstExampleTable[] =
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

TEST_F(Cli, PrintsTheResultTable) {
  TRun r = Run(FirstExample);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, U8(FirstExampleTable));
  EXPECT_EQ(r.Err, "");
}

TEST_F(Cli, EightDigitFiguresKeepTheirColumns) {
  // Short-term target proceeds 40,046,643: the number begins one column earlier and
  // still ends under "目　標".
  TRun r = Run({"0", "0", "0", "9999999", "9999999"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Out.find(U8(u8"　譲渡収入             0  40046643\n")), std::string::npos) << r.Out;
}

TEST_F(Cli, CsvGivesTextsAndFiguresThatReadBackExactly) {
  std::vector<std::string> arguments = FirstExample;
  arguments.insert(arguments.begin(), "--csv");
  TRun r = Run(arguments);
  ASSERT_EQ(r.Status, 0);
  TSimulation expected = Simulate(5000, 30000, 3000, 1000, 20000);
  const char* texts[SlotCount] = {"26000", "30000", "1000",  "15895", "13105", "25000",
                                  "30000", "1000",  "9750",  "19250", "50193", "54193",
                                  "1000",  "33193", "20000", "20000", "26230", "31230",
                                  "1000",  "10230", "20000", "20000"};
  std::istringstream lines(r.Out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "slot,text,figure");
  int slot = 0;
  for (; std::getline(lines, line); ++slot) {
    ASSERT_LT(slot, SlotCount);
    std::size_t a = line.find(','), b = line.find(',', a + 1);
    ASSERT_NE(b, std::string::npos) << line;
    EXPECT_EQ(line.substr(0, a), std::to_string(slot));
    EXPECT_EQ(line.substr(a + 1, b - a - 1), texts[slot]);
    EXPECT_EQ(std::strtod(line.c_str() + b + 1, nullptr), expected.Figures[slot]) << line;
  }
  EXPECT_EQ(slot, SlotCount);
}

// A failed check prints the input dialog's message and exits 2.
TEST_F(Cli, FailedCheckNamesTheAmount) {
  struct Case {
    std::vector<std::string> Arguments;
    const char8_t* Message;
  } cases[] = {
      {{"5000", "", "3000", "1000", "20000"}, u8"全ての項目を入力してください\n"},
      {{"-1", "30000", "3000", "", "20000"}, u8"全ての項目を入力してください\n"},
      {{"5000", "30000", "-5", "1000", "-1"}, u8"取得費\n"},
      {{"-7", "30000", "3000", "1000", "20000"}, u8"総所得金額\n"},
      // More than the dialog's 7 bytes, or a character CP932 lacks.
      {{"5000", "30000", "3000", "10000000", "20000"}, u8"譲渡費用\n"},
      {{"5000", "30000", "3000", "1000", U8(u8"２００００")}, u8"希望手取額\n"},
      {{"5000", "\xF0\x9F\x98\x80", "3000", "1000", "20000"}, u8"譲渡収入\n"},
  };
  for (const Case& c : cases) {
    TRun r = Run(c.Arguments);
    EXPECT_EQ(r.Status, 2) << c.Arguments[1];
    EXPECT_EQ(r.Err, U8(c.Message));
    EXPECT_EQ(r.Out, "");
  }
}

TEST_F(Cli, UsageErrorsExit2) {
  const std::vector<std::string> cases[] = {
      {"--verbose", "5000", "30000", "3000", "1000", "20000"},
      {"-x", "5000", "30000", "3000", "1000", "20000"},
      {"--csv", "--png", "a.png", "5000", "30000", "3000", "1000", "20000"},
      {"5000", "30000", "3000", "1000", "20000", "--png"},
      {"5000", "30000", "3000", "1000"},
      {},
  };
  for (const auto& arguments : cases) {
    TRun r = Run(arguments);
    EXPECT_EQ(r.Status, 2) << (arguments.empty() ? "" : arguments[0]);
    EXPECT_NE(r.Err.find("usage"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
}

TEST_F(Cli, HelpInJapaneseAndEnglish) {
  TRun r = Run({"--help"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Out.find(U8(u8"使い方")), std::string::npos);
  EXPECT_NE(r.Out.find("Usage: taxapp-cli"), std::string::npos);
  EXPECT_NE(r.Out.find("--csv"), std::string::npos);
}

TEST_F(Cli, ScenarioFileAsOpenReadsIt) {
  std::ofstream(dir_ / "a.jjy", std::ios::binary) << "5000\r\n30000\r\n3000\t1000 20000\nrest";
  TRun r = Run({(dir_ / "a.jjy").string()});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, U8(FirstExampleTable));

  // A file's amounts are not checked: computed as read.
  std::ofstream(dir_ / "b.jjy", std::ios::binary) << "-999999\n9999999\n-999999\n";
  r = Run({"--csv", (dir_ / "b.jjy").string()});
  EXPECT_EQ(r.Status, 0);
  EXPECT_NE(r.Out.find("\n1,9999999,9999999\n"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find("\n2,0,0\n"), std::string::npos) << r.Out;
}

TEST_F(Cli, UnreadableScenarioExits1) {
  std::ofstream(dir_ / "long.jjy", std::ios::binary) << "5000 123456789 1 1 1\n";
  for (fs::path path : {dir_ / "missing.jjy", dir_, dir_ / "long.jjy"}) {
    TRun r = Run({path.string()});
    EXPECT_EQ(r.Status, 1) << path;
    EXPECT_EQ(r.Err, path.string() + U8(u8" が\n見つかりません.\n"));
    EXPECT_EQ(r.Out, "");
  }
}

TEST_F(Cli, PngWritesThePicture) {
  fs::path png = dir_ / "picture.png";
  std::vector<std::string> arguments = FirstExample;
  arguments.insert(arguments.begin(), {"--png", png.string()});
  TRun r = Run(arguments);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(ReadAll(png).substr(0, 8), "\x89PNG\r\n\x1A\n");

  // Into a directory that does not exist: exit 1, nothing printed on stdout.
  arguments[1] = (dir_ / "missing" / "picture.png").string();
  r = Run(arguments);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
}

}  // namespace
