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
#include "platform/unicode.h"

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
  TSimulation r = Simulate1992(income, proceeds, cost, expenses, desired);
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
       "5000,30000,3000,1000,20000\n5000,,3000,1000,20000\n1,2,-3,4,5\n1,2,3,4,1234x\n0,0,0,0,0\n",
       first + Row(5, 0, 0, 0, 0, 0),
       u8"taxapp-cli: row 2: 全ての項目を入力してください\n"
       u8"taxapp-cli: row 3: 取得費「-3」は 0 から 9999999 までで入力してください\n"
       u8"taxapp-cli: row 4: 希望手取額は数字で入力してください\n",
       2},
      // Rows of plain digits beside rows of other amounts the dialog takes or refuses.
      {"plain digits and others", "007,+5, 3 ,4,9999999\n0,0,0,0,12345678\n1,2,3,4,5x\n1,2,3,4,\" 5\"\n1,2,3,4,0000000\n",
       Row(1, 7, 5, 3, 4, 9999999) + Row(4, 1, 2, 3, 4, 5) + Row(5, 1, 2, 3, 4, 0),
       u8"taxapp-cli: row 2: 希望手取額「12345678」は 0 から 9999999 までで入力してください\n"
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

// The first record is a header only when it has five fields and none of them reads as
// an amount, as the row check takes it or as a spreadsheet writes a number. Any other
// first record is row 1, taken or refused with its reason, and the rows after it keep
// their numbers.
TEST_F(Batch, FirstRecordIsAHeaderOnlyWhenNoFieldIsAnAmount) {
  const std::string first = Row(1, 5000, 30000, 3000, 1000, 20000), second = Row(2, 5000, 30000, 3000, 1000, 20000);
  const std::string rest = "\n5000,30000,3000,1000,20000\n";
  struct Case {
    std::string Input;
    std::string Out;
    const char8_t* Err;
  } cases[] = {
      // Headers.
      {U8(u8"\uFEFFincome,proceeds,cost,expenses,net") + rest, first, u8""},
      {U8(u8"総所得金額,譲渡収入,取得費,譲渡費用,希望手取額") + rest, first, u8""},
      {"\"income, total\",N/A,\"\",-,x1" + rest, first, u8""},
      // Data rows the check takes.
      {U8(u8"\uFEFF5000,30000,3000,1000,20000\n"), first, u8""},
      {U8(u8"５０００,30000,3000,1000,20000\n"), first, u8""},
      {U8(u8"　5000,30000,3000,1000,20000\n"), first, u8""},
      // Data rows the check refuses: a first field no amount, another's an amount.
      {"5000x,30000,3000,1000,20000" + rest, second, u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"},
      {"5000.5,30000,3000,1000,20000" + rest, second, u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"},
      {"\"5,000\",30000,3000,1000,20000" + rest, second, u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"},
      {U8(u8"¥5000,30000,3000,1000,20000") + rest, second, u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"},
      {"N/A,30000,3000,1000,20000" + rest, second, u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"},
      {",30000,3000,1000,20000" + rest, second, u8"taxapp-cli: row 1: 全ての項目を入力してください\n"},
      {"-5,30000,3000,1000,20000" + rest, second,
       u8"taxapp-cli: row 1: 総所得金額「-5」は 0 から 9999999 までで入力してください\n"},
      {"12345678,30000,3000,1000,20000" + rest, second,
       u8"taxapp-cli: row 1: 総所得金額「12345678」は 0 から 9999999 までで入力してください\n"},
      // Every field a number as a spreadsheet shows it: separators, a fraction, currency.
      {"\"5,000\",\"30,000\",\"3,000\",\"1,000\",\"20,000\"" + rest, second,
       u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"},
      {U8(u8"¥5000,$30000,\"￥3,000\",1000円,(20.5)") + rest, second,
       u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"},
      // Not five fields: a semicolon file, a header of four names.
      {"5000;30000;3000;1000;20000\n5000;30000;3000;1000;20000\n", "",
       u8"taxapp-cli: row 1: expected 5 fields, found 1\ntaxapp-cli: row 2: expected 5 fields, found 1\n"},
      {"income,proceeds,cost,expenses" + rest, second, u8"taxapp-cli: row 1: expected 5 fields, found 4\n"},
  };
  for (const Case& c : cases) {
    TRun r = Run({"--batch"}, {.Input = c.Input});
    EXPECT_EQ(r.Out, Header + c.Out) << c.Input;
    EXPECT_EQ(r.Err, U8(c.Err)) << c.Input;
    EXPECT_EQ(r.Status, *c.Err ? 2 : 0) << c.Input;
  }
}

// A quote left open is told with the row where it began, exit 2, the rows before it
// computed; it never swallows the rest of the input in silence.
TEST_F(Batch, QuoteLeftOpenIsTold) {
  std::string valid;
  for (int n = 0; n < 1000; ++n) valid += "5000,30000,3000,1000,20000\n";
  struct Case {
    std::string Input, Out;
    const char* Err;
  } cases[] = {
      {"\"income,proceeds,cost,expenses,net\n" + valid, "", "taxapp-cli: row 1: a quoted field is not closed\n"},
      {"income,proceeds,cost,expenses,net\n5000,30000,3000,1000,20000\n0,0,\"0,0,0\n" + valid,
       Row(1, 5000, 30000, 3000, 1000, 20000), "taxapp-cli: row 2: a quoted field is not closed\n"},
      {"5000,30000,3000,1000,\"20000", "", "taxapp-cli: row 1: a quoted field is not closed\n"},
  };
  for (const Case& c : cases) {
    TRun r = Run({"--batch"}, {.Input = c.Input});
    EXPECT_EQ(r.Status, 2) << c.Input.substr(0, 80);
    EXPECT_EQ(r.Out, Header + c.Out) << c.Input.substr(0, 80);
    EXPECT_EQ(r.Err, c.Err) << c.Input.substr(0, 80);
  }
}

// ASCII text as UTF-16, little- or big-endian.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes;
  for (char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

// UTF-16, by its byte-order mark or by the zero bytes of its first line, is refused by
// name and nothing is written; a file that is not UTF-8 is read as CP932, its full-width
// forms taken as the window takes them.
TEST_F(Batch, Utf16IsRefusedAndCp932IsRead) {
  const std::string row = "5000,30000,3000,1000,20000\n";
  const std::string utf16[] = {
      "\xFF\xFE" + Utf16(row, false), "\xFE\xFF" + Utf16(row, true), Utf16(row, false), Utf16(row, true),
      Utf16("\r\n" + row, false),
  };
  std::ofstream(dir_ / "rows.csv", std::ios::binary) << utf16[0];
  for (const std::string& input : utf16) {
    TRun r = Run({"--batch"}, {.Input = input});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "taxapp-cli: -: UTF-16 is not read; save the file as UTF-8 or Shift-JIS (CP932)\n");
  }
  TRun r = Run({"--batch", (dir_ / "rows.csv").string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "taxapp-cli: " + (dir_ / "rows.csv").string() +
                       ": UTF-16 is not read; save the file as UTF-8 or Shift-JIS (CP932)\n");

  // This source's plain literals are CP932.
  struct Case {
    std::string Input, Out;
    const char8_t* Err;
    bool AfterAscii;  // also after many rows of ASCII (no header then)
  } cases[] = {
      {"５０００,３００００,３０００,１０００,２００００\n", Row(1, 5000, 30000, 3000, 1000, 20000), u8"", true},
      {"総所得金額,譲渡収入,取得費,譲渡費用,希望手取額\n　５０００,＋３００００,3000,1000,20000\n"
       "1,2,3,4,－５\n1,2,3,4,１２３４５６７８\n1,2,3,4,５\x82\n1,2,3,4,5\n",
       Row(1, 5000, 30000, 3000, 1000, 20000) + Row(5, 1, 2, 3, 4, 5),
       u8"taxapp-cli: row 2: 希望手取額「－５」は 0 から 9999999 までで入力してください\n"
       u8"taxapp-cli: row 3: 希望手取額「１２３４５６７８」は 0 から 9999999 までで入力してください\n"
       u8"taxapp-cli: row 4: 希望手取額は数字で入力してください\n", false},
      // Seven full-width digits are seven characters, as the window takes them.
      {"1,2,3,4,９９９９９９９\n1,2,3,4,５\x82\n", Row(1, 1, 2, 3, 4, 9999999),
       u8"taxapp-cli: row 2: 希望手取額は数字で入力してください\n", true},
  };
  for (const Case& c : cases) {
    // Also after many ASCII rows, as one read of the input ends and the next begins.
    std::string ascii;
    for (int n = 0; n < 20000; ++n) ascii += "0,0,0,0,0\n";
    for (bool after : {false, true}) {
      if (after && !c.AfterAscii) continue;
      TRun r = Run({"--batch"}, {.Input = after ? "0,0,0,0,0\n" + ascii + c.Input : c.Input});
      if (after) {
        auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
        EXPECT_EQ(lines(r.Out), 1 + 20001 + lines(c.Out)) << c.Input;
        EXPECT_EQ(lines(r.Err), lines(U8(c.Err))) << c.Input;
        EXPECT_EQ(r.Status, *c.Err ? 2 : 0) << c.Input;
        continue;
      }
      EXPECT_EQ(r.Out, Header + c.Out) << c.Input;
      EXPECT_EQ(r.Err, U8(c.Err)) << c.Input;
      EXPECT_EQ(r.Status, *c.Err ? 2 : 0) << c.Input;
    }
  }
}

bool Installed(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null").c_str()) == 0; }

// A spreadsheet of LibreOffice's flat format: rows of cells, each "=N" a number in the
// format #,##0, "N" a number in the general format, or else a text.
std::string Spreadsheet(const std::vector<std::vector<std::string>>& rows) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
      " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
      " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
      " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
      " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" office:version=\"1.2\""
      " office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">\n"
      "<office:automatic-styles><number:number-style style:name=\"N3\"><number:number number:decimal-places=\"0\""
      " number:min-integer-digits=\"1\" number:grouping=\"true\"/></number:number-style>"
      "<style:style style:name=\"grouped\" style:family=\"table-cell\" style:data-style-name=\"N3\"/>"
      "</office:automatic-styles>\n<office:body><office:spreadsheet><table:table table:name=\"rows\">\n";
  for (const auto& row : rows) {
    xml += "<table:table-row>";
    for (const std::string& cell : row) {
      bool grouped = cell[0] == '=';
      std::string value = grouped ? cell.substr(1) : cell;
      if (value.find_first_not_of("0123456789") == std::string::npos)
        xml += std::string("<table:table-cell") + (grouped ? " table:style-name=\"grouped\"" : "") +
               " office:value-type=\"float\" office:value=\"" + value + "\"/>";
      else
        xml += "<table:table-cell office:value-type=\"string\"><text:p>" + value + "</text:p></table:table-cell>";
    }
    xml += "</table:table-row>\n";
  }
  return xml + "</table:table></office:spreadsheet></office:body></office:document>\n";
}

// CSV files as LibreOffice Calc writes them from its own spreadsheets: cells as shown
// (#,##0 gives "5,000"), in UTF-8 and in Shift-JIS.
TEST_F(Batch, LibreOfficeExportsAreReadAsWritten) {
  if (!Installed("soffice")) GTEST_SKIP() << "LibreOffice Calc (soffice, libreoffice-calc-nogui) is not installed";
  // This source's plain literals are CP932: the names and the full-width digits in UTF-8.
  const std::vector<std::string> names = {U8(u8"総所得金額"), U8(u8"譲渡収入"), U8(u8"取得費"), U8(u8"譲渡費用"),
                                          U8(u8"希望手取額")};
  std::ofstream(dir_ / "named.fods", std::ios::binary)
      << Spreadsheet({names, {U8(u8"５０００"), "30000", "3000", "1000", "20000"}, {"0", "0", "0", "0", "0"}});
  std::ofstream(dir_ / "grouped.fods", std::ios::binary)
      << Spreadsheet({{"=5000", "=30000", "=3000", "=1000", "=20000"}, {"=0", "=0", "=0", "=0", "=0"}});
  // The filter's options: comma, double quote, the character set (76 UTF-8, 64
  // Shift-JIS), from line 1, ..., cells as shown.
  auto convert = [&](const char* charset, const char* folder) {
    std::string command = "cd " + Quote(dir_.string()) + " && HOME=" + Quote(dir_.string()) +
                          " soffice -env:UserInstallation=file://" + (dir_ / "profile").string() +
                          " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34," + charset +
                          ",1,,0,false,true,true' --outdir " + folder + " named.fods grouped.fods >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  };
  convert("76", "utf8");
  convert("64", "sjis");
  EXPECT_EQ(ReadAll(dir_ / "utf8" / "grouped.csv"),
            "\"5,000\",\"30,000\",\"3,000\",\"1,000\",\"20,000\"\n0,0,0,0,0\n");
  EXPECT_EQ(ReadAll(dir_ / "sjis" / "named.csv"),
            "総所得金額,譲渡収入,取得費,譲渡費用,希望手取額\n５０００,30000,3000,1000,20000\n0,0,0,0,0\n");

  for (const char* folder : {"utf8", "sjis"}) {
    TRun r = Run({"--batch", (dir_ / folder / "named.csv").string()});
    EXPECT_EQ(r.Status, 0) << folder << r.Err;
    EXPECT_EQ(r.Out, Header + Row(1, 5000, 30000, 3000, 1000, 20000) + Row(2, 0, 0, 0, 0, 0)) << folder;
  }
  // Every amount of the first row shown with a separator: row 1, refused, not a header.
  TRun r = Run({"--batch", (dir_ / "utf8" / "grouped.csv").string()});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Err, U8(u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"));
  EXPECT_EQ(r.Out, Header + Row(2, 0, 0, 0, 0, 0));
}

// CSV files as Python's csv module writes them: UTF-16 refused by name, CP932 read, a
// first row with a fraction row 1.
TEST_F(Batch, PythonCsvFilesAreReadAsWritten) {
  if (!Installed("python3")) GTEST_SKIP() << "python3 is not installed";
  const std::string script =
      "import csv, sys\n"
      "def write(name, encoding, rows, **options):\n"
      "    with open(name, 'w', encoding=encoding, newline='') as f:\n"
      "        csv.writer(f, **options).writerows(rows)\n"
      "names = ['総所得金額', '譲渡収入', '取得費', '譲渡費用', '希望手取額']\n"
      "write('utf16.csv', 'utf-16', [names, [5000, 30000, 3000, 1000, 20000]])\n"
      "write('cp932.csv', 'cp932', [names, ['５０００', '３００００', 3000, 1000, '－１']])\n"
      "write('fraction.csv', 'utf-8-sig', [[5000.5, 30000, 3000, 1000, 20000], [5000, 30000, 3000, 1000, 20000]],"
      " quoting=csv.QUOTE_ALL)\n";
  std::ofstream(dir_ / "write.py", std::ios::binary) << Cp932ToUtf8(script);
  const std::string command = "cd " + Quote(dir_.string()) + " && python3 write.py";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  TRun r = Run({"--batch", (dir_ / "utf16.csv").string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "taxapp-cli: " + (dir_ / "utf16.csv").string() +
                       ": UTF-16 is not read; save the file as UTF-8 or Shift-JIS (CP932)\n");

  r = Run({"--batch", (dir_ / "cp932.csv").string()});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, Header);
  EXPECT_EQ(r.Err, U8(u8"taxapp-cli: row 1: 希望手取額「－１」は 0 から 9999999 までで入力してください\n"));

  r = Run({"--batch", (dir_ / "fraction.csv").string()});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, Header + Row(2, 5000, 30000, 3000, 1000, 20000));
  EXPECT_EQ(r.Err, U8(u8"taxapp-cli: row 1: 総所得金額は数字で入力してください\n"));
}

TEST_F(Batch, UnreadableFileExits1) {
  TRun r = Run({"--batch", (dir_ / "missing.csv").string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "taxapp-cli: " + (dir_ / "missing.csv").string() + ": No such file or directory\n");
  EXPECT_EQ(r.Out, "");

  // A folder: the error alone, with nothing on standard output before it.
  r = Run({"--batch", dir_.string()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "taxapp-cli: " + dir_.string() + ": Is a directory\n");
  EXPECT_EQ(r.Out, "");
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
