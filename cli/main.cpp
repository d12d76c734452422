// taxapp-cli: the transfer-tax engine on the command line. A scenario is given as the
// five amounts or as a scenario file; the results go out as the window's table, as CSV,
// as the window's picture in a PNG file or as the printed report page in a PDF file.
// The batch form computes CSV rows of amounts. The text forms load no Qt; a picture or
// a page is drawn by taxapp-render.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

// Where the C library has no such flags (Windows has no close-on-exec, no controlling
// terminal, and a text mode that O_BINARY turns off), they are none.
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

#include "cli/amount_fields.h"
#include "cli/arguments.h"
#include "cli/batch.h"
#include "cli/checked_output.h"
#include "cli/figure_rows.h"
#include "cli/picture_runner.h"
#include "cli/result_text.h"
#include "cli/scenario_input.h"
#include "engine/result_sheet.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"
#include "files/caption_name.h"
#include "platform/native_file.h"
#include "platform/unicode.h"
#include "resources/amount_texts.h"
#include "taxapp_version.h"

namespace {

enum ExitCode { ExitDone = 0, ExitFileFailed = 1, ExitUsage = 2 };

// The help's texts; the amounts' names and words come in at their "%".
const char HelpUsageJa[] =
    "使い方: taxapp-cli [--rules 2025|1992] [--csv [--header] | --png ファイル [--scale N] | --pdf ファイル]\n"
    "                   %"
    " | シナリオ.jjy\n"
    "        taxapp-cli [--rules 2025|1992] --batch [CSVファイル]\n"
    "\n"
    "事業用資産の譲渡税額を短期譲渡と長期譲渡について計算し、現状と、希望手取額を\n"
    "残す目標の譲渡収入とを表にして出力します。金額は千円単位の整数で、入力画面と\n"
    "同じく各項目 7 文字以内、0 から 9999999 までです。シナリオファイル (.jjy) の\n"
    "金額も同じく検査します。ファイル名 - は標準入力です。\n"
    "--batch は 1 行に 5 つの金額の CSV を読み、行ごとに入力画面と同じ検査をして、\n"
    "row、5 つの金額と 22 の数値の CSV を入力の順に出力します。\n"
    "--pdf の見出しはウィンドウのタイトルと同じく、シナリオファイルの名前か [無題] です。\n"
    "--rules 2025 は令和7年の税制 (分離課税の税率、復興特別所得税、住民税、ミニマム\n"
    "タックス) で計算し、表の前に税制の名前の 1 行を出力します。CSV の列は同じです。\n"
    "\n";
const char HelpExitJa[] =
    "\n"
    "終了コード: 0 正常、1 ファイルを読めない・書けない、2 使い方または入力の誤り\n"
    "(--batch: 拒否した行があれば 2)\n"
    "\n";
const char HelpUsageEn[] =
    "Usage: taxapp-cli [--rules 2025|1992] [--csv [--header] | --png FILE [--scale N] | --pdf FILE]\n"
    "                  INCOME PROCEEDS COST EXPENSES DESIRED | SCENARIO.jjy\n"
    "       taxapp-cli [--rules 2025|1992] --batch [FILE.csv]\n"
    "\n"
    "Computes the transfer tax of a business property sale under the short-term and the\n"
    "long-term rule: for the sale as entered, and for the target proceeds that leave the\n"
    "desired net amount after tax. The amounts are whole numbers in thousands of yen:\n"
    "%"
    ",\neach at most 7 characters and from 0 to 9999999, as the input dialog checks them;\n"
    "so are the amounts of a scenario file (.jjy).\n"
    "The file name - is standard input. --batch reads CSV rows of five amounts, checks\n"
    "each row as the input dialog does, and writes the row number, the five amounts and\n"
    "the 22 figures as CSV, in input order. The heading of --pdf is the window's caption:\n"
    "the scenario file's name, or [無題] (untitled) for amounts and standard input.\n"
    "--rules 2025 computes by today's law (flat separate-taxation rates, the\n"
    "reconstruction tax, the resident taxes, the minimum tax) and starts the table with\n"
    "a line naming the rule set; the CSV columns are the same.\n"
    "\n";
const char HelpExitEn[] =
    "\n"
    "Exit codes: 0 done, 1 a file could not be read or written, 2 usage or input error\n"
    "(--batch: 2 when a row was refused).\n";

// Every line on standard error starts with "taxapp-cli: ", this one too.
const char UsageLine[] =
    "taxapp-cli: 使い方 / usage: taxapp-cli [--rules 2025|1992] [--csv [--header] | --png FILE [--scale N] | --pdf FILE]"
    " INCOME PROCEEDS COST EXPENSES DESIRED | SCENARIO.jjy;  taxapp-cli [--rules 2025|1992] --batch [FILE.csv]"
    "  (--help)\n";

const char VersionLine[] = "taxapp-cli " TAXAPP_VERSION "\n";

// A line on standard error: "taxapp-cli: " and the message (UTF-8). Written through
// the file roles, so that a console shows it whatever its code page.
void Complain(const std::string& utf8) { WriteAll(STDERR_FILENO, "taxapp-cli: " + utf8 + "\n"); }
// A file that could not be read or written, and why: "taxapp-cli: PATH: reason".
int FileFailed(const char* path, const char* reason) {
  Complain(std::string(path) + ": " + reason);
  return ExitFileFailed;
}

int UsageError(const std::string& problemUtf8) {
  Complain(problemUtf8);
  WriteAll(STDERR_FILENO, Cp932ToUtf8(UsageLine));
  return ExitUsage;
}

int OutputFailed(int error) {
  Complain(std::string("cannot write to standard output: ") + std::strerror(error));
  return ExitFileFailed;
}

// Standard output gets everything at once, checked; a failure exits 1.
int Emit(const std::string& utf8) { return WriteAll(STDOUT_FILENO, utf8) ? ExitDone : OutputFailed(errno); }

// The text with the five words, joined by `between` and before the last by `last`, in
// place of its "%".
std::string WithAmounts(const char* text, const char* const (&words)[AmountCount], const char* between,
                        const char* last) {
  std::string joined;
  for (int i = 0; i < AmountCount; ++i) (joined += i == 0 ? "" : i + 1 < AmountCount ? between : last) += words[i];
  std::string out = text;
  return out.replace(out.find('%'), 1, joined);
}

// The English half holds a CP932 text too ([無題]).
std::string HelpText() {
  return Cp932ToUtf8(WithAmounts(HelpUsageJa, AmountNames, " ", " ") + OptionHelp(true) + HelpExitJa +
                     WithAmounts(HelpUsageEn, AmountWords, ", ", " and ") + OptionHelp(false) + HelpExitEn);
}

int Batch(const TArguments& arguments) {
  if (arguments.Operands.size() > 1) return UsageError("--batch reads one file");
  const char* path = arguments.Operands.empty() ? "-" : arguments.Operands[0];
  int fd = STDIN_FILENO;
  if (std::strcmp(path, "-") != 0) {
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_BINARY);
    if (fd < 0) return FileFailed(path, std::strerror(errno));
  }
  int readError = 0;
  TBatchOutcome outcome = RunBatch(
      [fd, &readError](char* buffer, long size) -> long {
        for (;;) {
          ssize_t got = ::read(fd, buffer, (std::size_t)size);
          if (got < 0 && errno == EINTR) continue;
          if (got < 0) readError = errno;
          return (long)got;
        }
      },
      STDOUT_FILENO, STDERR_FILENO, 0, arguments.Rules);
  if (fd != STDIN_FILENO) ::close(fd);
  if (outcome.WriteFailed) return OutputFailed(outcome.WriteError);
  if (outcome.ReadFailed) return FileFailed(path, std::strerror(readError));
  return outcome.Refused > 0 ? ExitUsage : ExitDone;
}

// The renderer's parameter of the form: the PNG's scale, or the PDF page's caption as
// the window shows it for the scenario (untitled unless it came from a named file).
std::string PictureParameter(const TArguments& arguments) {
  if (arguments.PictureForm == PngForm) return std::to_string(arguments.Scale ? arguments.Scale : MinScale);
  bool named = arguments.Operands.size() == 1 && std::strcmp(arguments.Operands[0], "-") != 0;
  std::string name;
  if (named) Utf8ToCp932(arguments.Operands[0], name, "?");  // a character CP932 lacks shows as "?"
  return ScenarioCaption(named ? name.c_str() : nullptr) + NamesOf(arguments.Rules).CaptionSuffix;
}

int Picture(const TAmountTexts& texts, const TArguments& arguments) {
  int error = 0;
  auto save = [&arguments, &error](const std::string& bytes) {
    return NativeReplaceFile(arguments.PicturePath, bytes, &error);
  };
  TPictureOutcome outcome = RenderPicture(arguments.PictureForm, PictureParameter(arguments), texts, arguments.Rules, save);
  if (outcome == TPictureOutcome::Saved) return ExitDone;
  return FileFailed(arguments.PicturePath, outcome == TPictureOutcome::NotSaved
                                               ? NativeErrorText(error)
                                               : "not written: the picture could not be drawn");
}

// The results command on the five texts, then the chosen output.
int Compute(const TAmountTexts& texts, const TArguments& arguments) {
  if (arguments.Output == OutputForm::Picture) return Picture(texts, arguments);
  TSimulation result = Simulate(texts, arguments.Rules);
  TResultSheet sheet;
  FillResultSheet(sheet, result.Figures);
  std::string text;
  if (arguments.Output == OutputForm::Csv && arguments.Header) {
    AppendFigureHeader(text);
    AppendFigureRow(text, 1, texts, result.Figures);
  } else if (arguments.Output == OutputForm::Csv) {
    text = ResultCsv(sheet, result.Figures);
  } else {
    // Today's law says so before the table; the table of 1992 is as it always was.
    if (arguments.Rules != TRules::Rules1992) text = Cp932ToUtf8(std::string(NamesOf(arguments.Rules).Heading) + "\n");
    text += Cp932ToUtf8(ResultTableText(sheet));
  }
  return Emit(text);
}

}  // namespace

int main(int argc, char** argv) {
  PlatformUtf8Arguments(argc, argv);
  TArguments arguments;
  std::string problem = ParseArguments(argc, argv, arguments);
  if (!problem.empty()) return UsageError(problem);
  if (arguments.Help) return Emit(HelpText());
  if (arguments.Version) return Emit(VersionLine);
  if (arguments.Output == OutputForm::Batch) return Batch(arguments);
  if (arguments.Output == OutputForm::Picture) {
    if (std::string missing = PictureFormMissing(arguments.PictureForm); !missing.empty()) {
      Complain(missing);
      return ExitUsage;
    }
  }

  TAmountTexts texts = {};
  TAmountCheck check{};
  if (arguments.Operands.size() == AmountCount) {
    std::string_view fields[AmountCount];
    std::copy(arguments.Operands.begin(), arguments.Operands.end(), fields);
    check = TakeAmounts(fields, texts);
  } else if (arguments.Operands.size() == 1) {
    if (const char* reason = ReadScenarioInput(arguments.Operands[0], texts))
      return FileFailed(arguments.Operands[0], reason);
    check = CheckFileAmounts(texts);
  } else {
    return UsageError(arguments.Operands.empty() ? "no scenario given" : "give five amounts or one scenario file");
  }
  if (check.Fault != TAmountFault::None) {
    Complain(Cp932ToUtf8(AmountCheckMessage(check)));
    return ExitUsage;
  }
  return Compute(texts, arguments);
}
