// The batch form as scripts and people use it: rows in, rows out in order, refused rows
// told on standard error, the same numbers as --csv, rows typed by hand answered at once,
// a closed output ending the run, and a large input streamed in bounded memory.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <thread>

#include "cli_run.h"
#include "engine/simulation.h"
#include "platform/native_file.h"

extern char** environ;

namespace {

using Batch = CliTest;

const char Header[] =
    "row,income,proceeds,acquisition_cost,expenses,desired_net,short_gain,short_proceeds,"
    "short_expenses,short_tax,short_net,long_gain,long_proceeds,long_expenses,long_tax,long_net,"
    "short_target_gain,short_target_proceeds,short_target_expenses,short_target_tax,"
    "short_target_net,short_desired_net,long_target_gain,long_target_proceeds,"
    "long_target_expenses,long_target_tax,long_target_net,long_desired_net\n";

// The row as the standard library writes each figure's shortest fixed text: an oracle
// apart from the program's own formatting.
std::string Row(int row, int income, int proceeds, int cost, int expenses, int desired) {
  TSimulation r = Simulate(income, proceeds, cost, expenses, desired);
  char text[64];
  std::string line = std::to_string(row);
  // Appended in two steps: GCC 12 at -O3 warns falsely (-Wrestrict) on "," + a string.
  for (int amount : {income, proceeds, cost, expenses, desired}) (line += ',') += std::to_string(amount);
  for (double figure : r.Figures) (line += ',').append(text, std::to_chars(text, text + sizeof text, figure, std::chars_format::fixed).ptr);
  return line + "\n";
}

TEST_F(Batch, RowsInRowsOut) {
  const std::string first = Row(1, 5000, 30000, 3000, 1000, 20000);
  struct Case {
    const char* Name;
    std::string Input, Out;
    const char8_t* Err;
    int Status;
  } cases[] = {
      {"no header", "5000,30000,3000,1000,20000\n", first, u8"", 0},
      {"header", "income,proceeds,cost,expenses,net\n5000,30000,3000,1000,20000\n", first, u8"", 0},
      {"quoted", "\"5000\",\"30000\",3000,\" 1000\",\"20000\"\n", first, u8"", 0},
      {"quoted header with comma", "\"income, total\",b,c,d,e\n5000,30000,3000,1000,20000", first, u8"", 0},
      {"CRLF and an empty line", "5000,30000,3000,1000,20000\r\n\r\n0,0,0,0,0\r\n",
       first + Row(2, 0, 0, 0, 0, 0), u8"", 0},
      {"refused rows in the middle",
       "5000,30000,3000,1000,20000\n5000,,3000,1000,20000\n1,2,-3,4,5\n1,2,3,4,１２３４\n0,0,0,0,0\n",
       first + Row(5, 0, 0, 0, 0, 0),
       u8"taxapp-cli: row 2: 全ての項目を入力してください\n"
       u8"taxapp-cli: row 3: 取得費\n"
       u8"taxapp-cli: row 4: 希望手取額は数字で入力してください\n",
       2},
      // Rows of plain digits beside rows of other amounts the dialog takes or refuses.
      {"plain digits and others", "007,+5, 3 ,4,9999999\n0,0,0,0,12345678\n1,2,3,4,5x\n1,2,3,4,\" 5\"\n1,2,3,4,0000000\n",
       Row(1, 7, 5, 3, 4, 9999999) + Row(4, 1, 2, 3, 4, 5) + Row(5, 1, 2, 3, 4, 0),
       u8"taxapp-cli: row 2: 希望手取額\n"
       u8"taxapp-cli: row 3: 希望手取額は数字で入力してください\n",
       2},
      {"five fields", "1,2,3,4\n5000,30000,3000,1000,20000,6\n\"1,2\",3,4,5\n0,0,0,0,0\n",
       Row(4, 0, 0, 0, 0, 0),
       u8"taxapp-cli: row 1: expected 5 fields, found 4\n"
       u8"taxapp-cli: row 2: expected 5 fields, found more than 5\n"
       u8"taxapp-cli: row 3: expected 5 fields, found 4\n",
       2},
      {"empty input", "", "", u8"", 0},
      {"header only", "income,proceeds,cost,expenses,net\r\n", "", u8"", 0},
  };
  for (const Case& c : cases) {
    TRun r = Run({"--batch"}, {.Input = c.Input});
    EXPECT_EQ(r.Status, c.Status) << c.Name;
    EXPECT_EQ(r.Out, Header + c.Out) << c.Name;
    EXPECT_EQ(r.Err, U8(c.Err)) << c.Name;
  }

  // The same from a file, and from "-".
  std::ofstream(dir_ / "rows.csv", std::ios::binary) << "5000,30000,3000,1000,20000\n";
  for (std::string operand : {(dir_ / "rows.csv").string(), std::string("-")}) {
    TRun r = Run({"--batch", operand}, {.Input = "5000,30000,3000,1000,20000\n"});
    EXPECT_EQ(r.Status, 0) << operand;
    EXPECT_EQ(r.Out, Header + first) << operand;
  }
}

// The first line is a header only when its first field is no amount as the dialog takes
// it: a byte-order mark before it, full-width digits, an empty field or an amount out of
// range make a data row.
TEST_F(Batch, FirstLineIsAHeaderOnlyWhenItsFirstFieldIsNoAmount) {
  const std::string first = Row(1, 5000, 30000, 3000, 1000, 20000);
  struct Case {
    const char8_t* Input;
    std::string Out;
    const char8_t* Err;
  } cases[] = {
      {u8"\uFEFF5000,30000,3000,1000,20000\n", first, u8""},
      {u8"\uFEFFincome,proceeds,cost,expenses,net\n5000,30000,3000,1000,20000\n", first, u8""},
      {u8"５０００,30000,3000,1000,20000\n", first, u8""},
      {u8"　5000,30000,3000,1000,20000\n", first, u8""},
      {u8"総所得金額,譲渡収入,取得費,譲渡費用,希望手取額\n5000,30000,3000,1000,20000\n", first, u8""},
      {u8"5000x,30000,3000,1000,20000\n5000,30000,3000,1000,20000\n", first, u8""},
      {u8",30000,3000,1000,20000\n", "", u8"taxapp-cli: row 1: 全ての項目を入力してください\n"},
      {u8"-5,30000,3000,1000,20000\n", "", u8"taxapp-cli: row 1: 総所得金額\n"},
      {u8"12345678,30000,3000,1000,20000\n", "", u8"taxapp-cli: row 1: 総所得金額\n"},
  };
  for (const Case& c : cases) {
    TRun r = Run({"--batch"}, {.Input = U8(c.Input)});
    EXPECT_EQ(r.Out, Header + c.Out) << U8(c.Input);
    EXPECT_EQ(r.Err, U8(c.Err)) << U8(c.Input);
    EXPECT_EQ(r.Status, *c.Err ? 2 : 0) << U8(c.Input);
  }
}

TEST_F(Batch, UnreadableFileExits1) {
  TRun r = Run({"--batch", (dir_ / "missing.csv").string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "taxapp-cli: " + (dir_ / "missing.csv").string() + ": No such file or directory\n");
  EXPECT_EQ(r.Out, "");

  r = Run({"--batch", dir_.string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "taxapp-cli: " + dir_.string() + ": Is a directory\n");
}

// Row by row the same texts as --csv gives for each scenario on its own.
TEST_F(Batch, SameFiguresAsCsv) {
  std::mt19937_64 random(0x5eed);
  std::uniform_int_distribution<int> full(0, 9999999), small(0, 20000), kind(0, 3);
  std::string input;
  std::vector<std::vector<std::string>> scenarios;
  for (int n = 0; n < 40; ++n) {
    std::vector<std::string> amounts;
    for (int i = 0; i < AmountCount; ++i) {
      int k = kind(random);
      amounts.push_back(std::to_string(k == 0 ? 0 : k == 1 ? small(random) : full(random)));
      input += (i ? "," : "") + amounts.back();
    }
    input += "\n";
    scenarios.push_back(amounts);
  }
  TRun batch = Run({"--batch"}, {.Input = input});
  ASSERT_EQ(batch.Status, 0) << batch.Err;
  std::istringstream rows(batch.Out);
  std::string row;
  std::getline(rows, row);  // the header
  for (const auto& amounts : scenarios) {
    ASSERT_TRUE(std::getline(rows, row));
    std::vector<std::string> arguments = amounts;
    arguments.insert(arguments.begin(), "--csv");
    TRun csv = Run(arguments);
    std::istringstream lines(csv.Out);
    std::string line, figures;
    std::getline(lines, line);
    // Appended in two steps: GCC 12 at -O3 warns falsely (-Wrestrict) on "," + a string.
    while (std::getline(lines, line)) (figures += ',') += line.substr(line.rfind(',') + 1);
    std::string inputs;
    for (const std::string& a : amounts) inputs += "," + a;
    EXPECT_EQ(row.substr(row.find(',')), inputs + figures);
  }
}

// taxapp-cli --batch on pipes: In is the test's end of its standard input, Out of its
// standard output. Standard error goes to errPath when one is given.
struct TBatchChild {
  pid_t Pid = -1;
  int In = -1, Out = -1;
};

TBatchChild SpawnBatch(const char* errPath = nullptr) {
  TBatchChild child;
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  if (errPath) posix_spawn_file_actions_addopen(&actions, 2, errPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char program[] = TAXAPP_CLI, batch[] = "--batch";
  char* argv[] = {program, batch, nullptr};
  if (posix_spawn(&child.Pid, program, &actions, nullptr, argv, environ) != 0) child.Pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  child.In = in[1];
  child.Out = out[0];
  return child;
}

// The next `lines` lines from fd: fewer when it ends, or when 10 seconds pass without a byte.
std::string ReadLines(int fd, int lines) {
  std::string text;
  char c;
  for (pollfd p = {fd, POLLIN, 0}; lines > 0 && ::poll(&p, 1, 10000) == 1 && ::read(fd, &c, 1) == 1;) {
    text += c;
    lines -= c == '\n';
  }
  return text;
}

// The child's wait status; a child still running after `seconds` is killed.
int WaitFor(pid_t pid, int seconds) {
  int status = 0;
  for (int tenths = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++tenths) {
    if (tenths == 10 * seconds) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    ::usleep(100000);
  }
  return status;
}

// Rows typed by hand: each row's figures come as soon as it is entered, the input still open.
TEST_F(Batch, TypedRowsShowAtOnce) {
  TBatchChild child = SpawnBatch();
  ASSERT_GT(child.Pid, 0);
  ASSERT_TRUE(NativeWriteAll(child.In, "income,proceeds,cost,expenses,net\n5000,30000,3000,1000,20000\n"));
  EXPECT_EQ(ReadLines(child.Out, 2), Header + Row(1, 5000, 30000, 3000, 1000, 20000));
  ASSERT_TRUE(NativeWriteAll(child.In, "0,0,0,0,0\n"));
  EXPECT_EQ(ReadLines(child.Out, 1), Row(2, 0, 0, 0, 0, 0));
  ::close(child.In);
  EXPECT_EQ(ReadLines(child.Out, 1), "");
  ::close(child.Out);
  int status = WaitFor(child.Pid, 30);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A reader that has gone, SIGPIPE ignored (as some services run commands): the run stops
// at once with the reason and exit 1, though the input goes on.
TEST_F(Batch, ClosedOutputStopsTheRun) {
  struct sigaction ignore = {}, old;
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &old), 0);  // the child inherits it; the feeder's writes fail instead
  TBatchChild child = SpawnBatch((dir_ / "stderr").c_str());
  ASSERT_GT(child.Pid, 0);
  ::close(child.Out);
  std::thread feeder([fd = child.In] {
    std::string rows;
    for (int n = 0; n < 2000; ++n) rows += "5000,30000,3000,1000,20000\n";
    while (NativeWriteAll(fd, rows)) {
    }
    ::close(fd);
  });
  int status = WaitFor(child.Pid, 30);
  feeder.join();
  ::sigaction(SIGPIPE, &old, nullptr);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(ReadAll(dir_ / "stderr"), "taxapp-cli: cannot write to standard output: Broken pipe\n");
}

// A million rows made on the fly through a pipe: the output comes in order and the
// process stays small.
TEST_F(Batch, MillionRowsStreamInBoundedMemory) {
  constexpr int Rows = 1000000;
  TBatchChild child = SpawnBatch();
  ASSERT_GT(child.Pid, 0);

  std::thread writer([fd = child.In] {
    // Mostly quick searches (a desired net of 0 ends at once): the test is about the
    // stream, and must stay quick on two processors.
    const char* scenarios[] = {"5000,30000,3000,1000,20000\n", "0,0,0,0,0\n", "1,2,3,4,0\n",
                               "\"9\",8,7,0,0\r\n"};
    std::string block;
    for (int n = 0; n < Rows; ++n) {
      block += scenarios[n % 4];
      if (block.size() > 60000 || n == Rows - 1) {
        if (!NativeWriteAll(fd, block)) break;
        block.clear();
      }
    }
    ::close(fd);
  });
  // Every line's row number in turn.
  long long lines = 0, expected = 1;
  bool ordered = true, atLineStart = false, inNumber = false;
  long long number = 0;
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(child.Out, buffer, sizeof buffer);
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) {
      char c = buffer[i];
      if (atLineStart) {
        inNumber = true;
        number = 0;
        atLineStart = false;
      }
      if (inNumber && c >= '0' && c <= '9') {
        number = number * 10 + (c - '0');
      } else if (inNumber) {
        inNumber = false;
        if (number != expected++) ordered = false;
      }
      if (c == '\n') {
        ++lines;
        atLineStart = true;
      }
    }
  }
  ::close(child.Out);
  writer.join();
  int status;
  struct rusage usage;
  ASSERT_EQ(::wait4(child.Pid, &status, 0, &usage), child.Pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(lines, Rows + 1);
  EXPECT_TRUE(ordered);
  RecordProperty("peak_resident_kib", (int)usage.ru_maxrss);
  EXPECT_LT(usage.ru_maxrss, 50 * 1024) << "peak resident memory in KiB";
}

}  // namespace
