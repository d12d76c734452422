// taxapp-cli as a user runs it: the table, the CSV, the picture, and the exit codes with
// their messages.
#include <sys/stat.h>

#include <cstring>

#include "platform/unicode.h"
#include "cli_run.h"
#include "tests/engine/typed_amounts.h"
#include "engine/simulation.h"
#include "taxapp_version.h"

namespace {

using Cli = CliTest;

TEST_F(Cli, PrintsTheResultTable) {
  TRun r = Run(FirstExample);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, U8(FirstExampleTable));
  EXPECT_EQ(r.Err, "");
}

TEST_F(Cli, EightDigitAndNegativeFiguresKeepTheirColumns) {
  const struct {
    std::vector<std::string> Amounts;
    const char8_t* Line;
  } cases[] = {
      // Short-term target proceeds 40,046,643: the number begins one column earlier and
      // still ends under "目　標".
      {{"0", "0", "0", "9999999", "9999999"}, u8"　譲渡収入             0  40046643\n"},
      // A loss and a tax that is a saving: "-" before the digits, right-aligned.
      {{"2000", "5000", "4000", "2000", "3000"}, u8"　譲渡税額          -270      -323\n"},
      // Eight digits and the sign: the sign in the column left of the eight digits,
      // one blank still between the numbers and after the label.
      {{"0", "0", "9999999", "9999999", "0"}, u8"　譲渡所得金額 -19999998 -11976146\n"},
      {{"0", "0", "9999999", "9999999", "0"}, u8"　税引後手取額  -6699917         0\n"},
  };
  for (const auto& c : cases) {
    TRun r = Run(c.Amounts);
    EXPECT_EQ(r.Status, 0);
    EXPECT_NE(r.Out.find(U8(c.Line)), std::string::npos) << r.Out;
  }
}

TEST_F(Cli, CsvGivesTextsAndFiguresThatReadBackExactly) {
  std::vector<std::string> arguments = FirstExample;
  arguments.insert(arguments.begin(), "--csv");
  TRun r = Run(arguments);
  ASSERT_EQ(r.Status, 0);
  TSimulation expected = Simulate1992(5000, 30000, 3000, 1000, 20000);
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

// Each typed text of the input dialog's table, given in one field: accepted as the
// dialog accepts it, or refused with the dialog's message and exit 2.
TEST_F(Cli, AmountsAreTakenAsTheDialogTakesThem) {
  using typed_amounts::Outcome;
  for (const auto& c : typed_amounts::Cases) {
    std::vector<std::string> arguments = {"5000", Cp932ToUtf8(c.Typed), "3000", "1000", "20000"};
    SCOPED_TRACE(arguments[1]);
    TRun r = Run(arguments);
    // A value out of range is told with the text as given and the range.
    std::string message = c.Check == Outcome::Empty        ? Cp932ToUtf8("全ての項目を入力してください")
                          : c.Check == Outcome::NotANumber ? Cp932ToUtf8("譲渡収入は数字で入力してください")
                                                           : Cp932ToUtf8("譲渡収入「") + arguments[1] +
                                                                 Cp932ToUtf8("」は 0 から 9999999 までで入力してください");
    if (c.Check == Outcome::Accepted) {
      EXPECT_EQ(r.Status, 0);
      EXPECT_EQ(r.Err, "");
    } else {
      EXPECT_EQ(r.Status, 2);
      EXPECT_EQ(r.Err, "taxapp-cli: " + message + "\n");
      EXPECT_EQ(r.Out, "");
    }
  }
}

// The check's order, and texts the dialog could not take: more than its 7 bytes, or a
// character CP932 lacks or only resembles.
TEST_F(Cli, FailedCheckNamesTheAmount) {
  struct Case {
    std::vector<std::string> Arguments;
    const char8_t* Message;
  } cases[] = {
      {{"5000", "", "3000", "1000", "20000"}, u8"taxapp-cli: 全ての項目を入力してください\n"},
      {{"-1", "30000", "3000", "", "20000"}, u8"taxapp-cli: 全ての項目を入力してください\n"},
      {{"5000", "30000", "-5", "1000", "-1"}, u8"taxapp-cli: 取得費「-5」は 0 から 9999999 までで入力してください\n"},
      {{"-7", "30000", "3000", "1000", "20000"}, u8"taxapp-cli: 総所得金額「-7」は 0 から 9999999 までで入力してください\n"},
      {{"10000000", "30000", "3000", "1000", "20000"},
       u8"taxapp-cli: 総所得金額「10000000」は 0 から 9999999 までで入力してください\n"},
      {{"5000", "30000", "3000", "1000", U8(u8" １２３４５６７８")},
       u8"taxapp-cli: 希望手取額「 １２３４５６７８」は 0 から 9999999 までで入力してください\n"},
      {{"5000", "30000", "3000", "1000", "abc"}, u8"taxapp-cli: 希望手取額は数字で入力してください\n"},
      {{"5000", "30000", "3000", "10000000", "20000"},
       u8"taxapp-cli: 譲渡費用「10000000」は 0 から 9999999 までで入力してください\n"},
      {{"5000", "\xF0\x9F\x98\x80", "3000", "1000", "20000"}, u8"taxapp-cli: 譲渡収入は数字で入力してください\n"},
      {{"5000", "30000", U8(u8"〜"), "1000", "20000"}, u8"taxapp-cli: 取得費は数字で入力してください\n"},
  };
  for (const Case& c : cases) {
    TRun r = Run(c.Arguments);
    EXPECT_EQ(r.Status, 2) << c.Arguments[1];
    EXPECT_EQ(r.Err, U8(c.Message));
    EXPECT_EQ(r.Out, "");
  }
  // Full-width digits become ASCII before the edit's limit counts them.
  EXPECT_EQ(Run({"5000", "30000", "3000", "1000", U8(u8"２００００")}).Status, 0);
}

TEST_F(Cli, UsageErrorsExit2) {
  const std::vector<std::string> cases[] = {
      {"--verbose", "5000", "30000", "3000", "1000", "20000"},
      {"-x", "5000", "30000", "3000", "1000", "20000"},
      {"--csv", "--png", "a.png", "5000", "30000", "3000", "1000", "20000"},
      {"5000", "30000", "3000", "1000", "20000", "--png"},
      {"5000", "30000", "3000", "1000"},
      {},
      {"--header", "5000", "30000", "3000", "1000", "20000"},
      {"--batch", "--csv"},
      {"--batch", "a.csv", "b.csv"},
      // A scale only with --png, and only a whole number from 1 to 8.
      {"--scale", "2", "5000", "30000", "3000", "1000", "20000"},
      {"--pdf", "a.pdf", "--scale", "2", "5000", "30000", "3000", "1000", "20000"},
      {"--png", "a.png", "--scale", "0", "5000", "30000", "3000", "1000", "20000"},
      {"--png", "a.png", "--scale", "9", "5000", "30000", "3000", "1000", "20000"},
      {"--png", "a.png", "--scale", "2.5", "5000", "30000", "3000", "1000", "20000"},
      {"--png", "a.png", "--scale", "", "5000", "30000", "3000", "1000", "20000"},
      {"--png", "a.png", "5000", "30000", "3000", "1000", "20000", "--scale"},
      {"--png", "a.png", "--pdf", "a.pdf", "5000", "30000", "3000", "1000", "20000"},
      {"--pdf", "a.pdf", "--csv", "5000", "30000", "3000", "1000", "20000"},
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
  // Every option has its line in each half.
  for (const char* option :
       {"--rules 1992", "--rules 2025", "--rules 2027", "--csv", "--header", "--batch", "--png", "--scale N", "--pdf",
        "--version", "--help", "-h"}) {
    std::string line = std::string("\n  ") + option + " ";
    std::size_t first = r.Out.find(line), english = r.Out.find("Usage: taxapp-cli");
    EXPECT_LT(first, english) << option;
    EXPECT_NE(r.Out.find(line, english), std::string::npos) << option;
  }
  EXPECT_NE(r.Out.find(U8(u8"\n  --rules 年         ")), std::string::npos);
  EXPECT_NE(r.Out.find("\n  --rules YEAR       "), std::string::npos);
  TRun h = Run({"-h"});
  EXPECT_EQ(h.Status, 0);
  EXPECT_EQ(h.Out, r.Out);
  // Every line fits a terminal of 80 columns: a CP932 character takes as many columns
  // as it has bytes (a full-width one two, a half-width katakana one).
  std::string cp932;
  ASSERT_TRUE(Utf8ToCp932(r.Out, cp932));
  std::size_t start = 0;
  for (std::size_t end; (end = cp932.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << Cp932ToUtf8(cp932.substr(start, end - start));
}

TEST_F(Cli, VersionIsTheProgramsVersion) {
  TRun r = Run({"--version"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "taxapp-cli " TAXAPP_VERSION "\n");
  EXPECT_EQ(r.Out, "taxapp-cli 1.0.0\n");
  EXPECT_EQ(r.Err, "");
}

TEST_F(Cli, ScenarioFileAsOpenReadsItAndTheDialogChecksIt) {
  std::ofstream(dir_ / "a.jjy", std::ios::binary) << "5000\r\n30000\r\n3000\t1000 20000\nrest";
  TRun r = Run({(dir_ / "a.jjy").string()});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, U8(FirstExampleTable));

  // A file's amounts are taken as the input dialog takes them: full-width forms as
  // ASCII, then its check.
  std::ofstream(dir_ / "wide.jjy", std::ios::binary) << "5000\n30000\n3000\n＋１０\n20000\n";
  r = Run({"--csv", (dir_ / "wide.jjy").string()});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("\n2,10,10\n"), std::string::npos) << r.Out;
  struct {
    const char* File;
    const char8_t* Message;
  } refused[] = {
      {"-999999\n9999999\n-999999\n", u8"全ての項目を入力してください"},
      {"5000\n30000\n1,000\n1000\n20000\n", u8"取得費は数字で入力してください"},
      {"5000\n30000\n3000\n-1\n20000\n", u8"譲渡費用「-1」は 0 から 9999999 までで入力してください"},
      {"5000\n30000\n3000\n1000\n－１\n", u8"希望手取額「－１」は 0 から 9999999 までで入力してください"},
  };
  for (const auto& c : refused) {
    std::ofstream(dir_ / "b.jjy", std::ios::binary) << c.File;
    r = Run({"--csv", (dir_ / "b.jjy").string()});
    EXPECT_EQ(r.Status, 2) << c.File;
    EXPECT_EQ(r.Err, "taxapp-cli: " + U8(c.Message) + "\n");
    EXPECT_EQ(r.Out, "");
  }
}

// A scenario that cannot be read: exit 1 and the path with the reason.
TEST_F(Cli, UnreadableScenarioSaysWhy) {
  std::ofstream(dir_ / "long.jjy", std::ios::binary) << "5000 123456789 1 1 1\n";
  ASSERT_EQ(::mkfifo((dir_ / "fifo.jjy").c_str(), 0600), 0);  // nobody writes to it
  struct {
    fs::path Path;
    const char* Reason;
  } cases[] = {
      {dir_ / "missing.jjy", "No such file or directory"},
      {dir_, "not a regular file"},
      {dir_ / "fifo.jjy", "not a regular file"},
      {dir_ / "long.jjy", "a token longer than 7 bytes"},
  };
  for (const auto& c : cases) {
    TRun r = Run({c.Path.string()});
    EXPECT_EQ(r.Status, 1) << c.Path;
    EXPECT_EQ(r.Err, "taxapp-cli: " + c.Path.string() + ": " + c.Reason + "\n");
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

TEST_F(Cli, ScenarioFromStandardInput) {
  TRun r = Run({"-"}, {.Input = "5000 30000\n3000 1000 20000\n"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, U8(FirstExampleTable));

  r = Run({"--csv", "-"}, {.Input = "5000 30000 3000 1000 123456789\n"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "taxapp-cli: -: a token longer than 7 bytes\n");
}

// The same names and numbers as the batch form, for the one scenario.
TEST_F(Cli, CsvHeaderGivesTheBatchRow) {
  std::vector<std::string> arguments = FirstExample;
  arguments.insert(arguments.begin(), {"--csv", "--header"});
  TRun csv = Run(arguments);
  TRun batch = Run({"--batch"}, {.Input = "5000,30000,3000,1000,20000\n"});
  EXPECT_EQ(csv.Status, 0);
  EXPECT_EQ(csv.Out, batch.Out);
  EXPECT_EQ(csv.Out.substr(0, 36), "row,income,proceeds,acquisition_cost");
}

// Every form checks its writes to standard output: a full device exits 1 with a message.
TEST_F(Cli, FailingStandardOutputExits1) {
  const std::vector<std::string> cases[] = {
      {"--help"},
      {"--version"},
      FirstExample,
      {"--csv", "5000", "30000", "3000", "1000", "20000"},
      {"--batch"},
  };
  for (const auto& arguments : cases) {
    TRun r = Run(arguments, {.Input = "5000,30000,3000,1000,20000\n", .OutTo = "/dev/full"});
    EXPECT_EQ(r.Status, 1) << arguments[0];
    EXPECT_EQ(r.Err, "taxapp-cli: cannot write to standard output: No space left on device\n")
        << arguments[0];
  }
}

// The two files taxapp-cli writes, by their option and how their bytes begin.
struct TPictureFile {
  const char* Option;
  const char* Name;
  const char* Magic;
} const PictureFiles[] = {{"--png", "picture.png", "\x89PNG\r\n\x1A\n"}, {"--pdf", "report.pdf", "%PDF-"}};

std::vector<std::string> PictureArguments(const TPictureFile& form, const fs::path& file) {
  std::vector<std::string> arguments = FirstExample;
  arguments.insert(arguments.begin(), {form.Option, file.string()});
  return arguments;
}

// A failed write says so, leaves no temporary file behind and the target as it was.
TEST_F(Cli, PictureThatCannotBeWrittenLeavesNothing) {
  for (const TPictureFile& form : PictureFiles) {
    SCOPED_TRACE(form.Option);
    fs::create_directory(dir_ / form.Name);
    struct {
      fs::path Target;
      const char* Reason;
    } cases[] = {{dir_ / form.Name, "not a regular file"}, {dir_ / "missing" / form.Name, "No such file or directory"}};
    for (const auto& c : cases) {
      TRun r = Run(PictureArguments(form, c.Target));
      EXPECT_EQ(r.Status, 1);
      EXPECT_EQ(r.Err, "taxapp-cli: " + c.Target.string() + ": " + c.Reason + "\n");
      EXPECT_EQ(r.Out, "");
    }
    EXPECT_TRUE(fs::is_directory(dir_ / form.Name) && fs::is_empty(dir_ / form.Name));
    fs::remove(dir_ / form.Name);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)  // std*
        << "a temporary file was left";
  }
}

// A file-size limit (ulimit -f) below the file's size fails the save with the system's
// reason, as a full disk does, instead of ending taxapp-cli with SIGXFSZ; the old file
// stays and nothing is left beside it.
TEST_F(Cli, PictureOverTheFileSizeLimitKeepsTheOldFile) {
  for (const TPictureFile& form : PictureFiles) {
    SCOPED_TRACE(form.Option);
    const fs::path folder = dir_ / "limited", file = folder / form.Name;
    fs::create_directory(folder);
    std::ofstream(file, std::ios::binary) << "the old file";
    // At most 1 KiB (dash counts 512-byte blocks, bash 1024): smaller than either file.
    TRun r = Run(PictureArguments(form, file), {.Before = "sh -c 'ulimit -f 1 && exec \"$@\"' sh"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "taxapp-cli: " + file.string() + ": File too large\n");
    EXPECT_EQ(ReadAll(file), "the old file");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "a file was left";
    fs::remove_all(folder);
  }
}

// A small tmpfs of its own, as a full disk is: root only.
class FullDisk : public CliTest {
protected:
  void SetUp() override {
    CliTest::SetUp();
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    disk_ = dir_ / "disk";
    fs::create_directory(disk_);
    std::string mount = "mount -t tmpfs -o size=256k tmpfs " + Quote(disk_.string()) + " 2>/dev/null";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "this machine refuses to mount a tmpfs";
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) {
      EXPECT_EQ(std::system(("umount " + Quote(disk_.string())).c_str()), 0) << "umount";
    }
    CliTest::TearDown();
  }
  fs::path disk_;
  bool mounted_ = false;
};

// Both roads of a save on a full disk: a new file that would take the old one's place,
// and, where the folder refuses a new file (as nobody, in a folder only root may
// write), the file written in place, whose whole size must be reserved first.
TEST_F(FullDisk, PictureKeepsTheOldFile) {
  if (!ReachableByOthers()) GTEST_SKIP() << whyNot_;
  struct Road {
    const char* What;
    fs::path Folder;
    std::string Before;
  } roads[] = {
      {"a new file", disk_, ""},
      {"in place", disk_ / "locked", AsUser(65534, "")},
  };
  fs::create_directory(disk_ / "locked");
  for (const Road& road : roads)
    for (const TPictureFile& form : PictureFiles) {
      std::ofstream(road.Folder / form.Name, std::ios::binary) << "the old file";
      fs::permissions(road.Folder / form.Name, fs::perms(0666));
    }
  fs::permissions(disk_ / "locked", fs::perms(0555));
  // Fill the disk up to the last few bytes.
  std::ofstream filler(disk_ / "filler", std::ios::binary);
  std::string block(1024, 'x');
  while (filler.write(block.data(), (std::streamsize)block.size()) && filler.flush()) {
  }
  filler.close();

  for (const Road& road : roads)
    for (const TPictureFile& form : PictureFiles) {
      SCOPED_TRACE(std::string(road.What) + " " + form.Option);
      fs::path file = road.Folder / form.Name;
      TRun r = Run(PictureArguments(form, file), {.Before = road.Before});
      EXPECT_EQ(r.Status, 1);
      EXPECT_EQ(r.Err, "taxapp-cli: " + file.string() + ": No space left on device\n");
      EXPECT_EQ(ReadAll(file), "the old file");
      EXPECT_EQ(std::distance(fs::directory_iterator(road.Folder), fs::directory_iterator()), 2 + (&road == roads) * 2);
    }

  // With room again each replaces its old file, the one in place keeping its inode.
  fs::remove(disk_ / "filler");
  for (const Road& road : roads)
    for (const TPictureFile& form : PictureFiles) {
      SCOPED_TRACE(std::string(road.What) + " " + form.Option);
      fs::path file = road.Folder / form.Name;
      struct stat before = {}, after = {};
      ASSERT_EQ(::stat(file.c_str(), &before), 0);
      TRun r = Run(PictureArguments(form, file), {.Before = road.Before});
      EXPECT_EQ(r.Status, 0) << r.Err;
      EXPECT_EQ(ReadAll(file).substr(0, std::strlen(form.Magic)), form.Magic);
      ASSERT_EQ(::stat(file.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino == before.st_ino, !road.Before.empty()) << "the road taken";
    }
}

}  // namespace

namespace {

// The set-id bits of a user's own picture stay when he saves it again, as the window's
// Save keeps them: his write clears them, so the mode comes after the last byte. As root,
// the test saves as user 4702 (numeric ids need no account).
TEST_F(CliTest, PictureKeepsTheSetIdBitsOfAUsersOwnFile) {
  std::string before;
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  if (uid == 0) {
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "becoming another user needs setpriv";
    if (!ReachableByOthers()) GTEST_SKIP() << whyNot_;
    uid = gid = 4702;
    before = AsUser(uid, "");
  }
  const fs::path mine = dir_ / "mine";
  fs::create_directory(mine);
  ASSERT_EQ(::chown(mine.c_str(), uid, gid), 0);
  for (const char* form : {"--png", "--pdf"}) {
    for (mode_t mode : {04754, 02775, 06750}) {
      SCOPED_TRACE(std::string(form) + " " + std::to_string(mode));
      const fs::path file = mine / "picture";
      std::ofstream(file, std::ios::binary) << "the old file";
      ASSERT_EQ(::chown(file.c_str(), uid, gid), 0);
      ASSERT_EQ(::chmod(file.c_str(), mode), 0);
      std::vector<std::string> arguments = {form, file.string()};
      arguments.insert(arguments.end(), FirstExample.begin(), FirstExample.end());
      TRun r = Run(arguments, {.Before = before});
      EXPECT_EQ(r.Status, 0) << r.Err;
      struct stat st = {};
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << (st.st_mode & 07777);
      EXPECT_NE(ReadAll(file), "the old file");
      fs::remove(file);
    }
  }
}

// A renderer that taxapp-cli finds but may not run is named with the system's reason;
// only one that is not there is "not installed".
TEST_F(CliTest, PictureNamesTheRendererItCannotRun) {
  ASSERT_TRUE(CopyCli()) << whyNot_;
  const fs::path renderer = fs::path(cli_).parent_path() / "taxapp-render", file = dir_ / "picture";
  fs::permissions(renderer, fs::perms(0644));
  std::vector<std::string> arguments = {"--png", file.string()};
  arguments.insert(arguments.end(), FirstExample.begin(), FirstExample.end());
  const std::string notDrawn = "taxapp-cli: " + file.string() + ": not written: the picture could not be drawn\n";
  TRun r = Run(arguments);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "taxapp-cli: cannot run " + renderer.string() + ": Permission denied\n" + notDrawn);
  fs::remove(renderer);
  r = Run(arguments);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "taxapp-cli: taxapp-render is not installed beside taxapp-cli\n" + notDrawn);
  EXPECT_FALSE(fs::exists(file));
}

// taxapp-cli run by users of the test's own (numeric ids need no account), as root can
// make them: a file the user may not write is refused with the system's reason; another
// user's file he may write keeps its owner and group.
TEST_F(CliTest, PictureKeepsOrRefusesAnotherUsersFile) {
  if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0)
    GTEST_SKIP() << "becoming another user needs root and setpriv";
  if (!ReachableByOthers()) GTEST_SKIP() << whyNot_;
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chown(shared.c_str(), 0, 4711), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0775), 0);
  struct Case {
    const char* Name;
    uid_t Owner;
    mode_t Mode;
    int Status;
    const char* Reason;
  } cases[] = {
      {"locked.png", 4702, 0444, 1, "Permission denied"},  // the user's own read-only file
      {"theirs.png", 4701, 0664, 0, nullptr},              // the group's file, another user's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path file = shared / c.Name;
    std::ofstream(file, std::ios::binary) << "the old file";
    ASSERT_EQ(::chown(file.c_str(), c.Owner, 4711), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.Mode), 0);
    std::vector<std::string> arguments = {"--png", file.string()};
    arguments.insert(arguments.end(), FirstExample.begin(), FirstExample.end());
    TRun r = Run(arguments, {.Before = AsUser(4702, "4711")});
    EXPECT_EQ(r.Status, c.Status) << r.Err;
    struct stat st = {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.Owner);
    EXPECT_EQ(st.st_gid, 4711u);
    EXPECT_EQ(st.st_mode & 07777, c.Mode);
    if (c.Reason) {
      EXPECT_EQ(r.Err, "taxapp-cli: " + file.string() + ": " + c.Reason + "\n");
      EXPECT_EQ(ReadAll(file), "the old file");
    } else {
      EXPECT_EQ(ReadAll(file).substr(0, 8), "\x89PNG\r\n\x1A\n");
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 2) << "a file was left";
}

}  // namespace
