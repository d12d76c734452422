// taxapp-cli: the transfer-tax engine on the command line. A scenario is given as the
// five amounts or as a scenario file; the results go out as the window's table, as CSV
// or as the window's picture in a PNG file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/result_text.h"
#include "engine/amounts.h"
#include "engine/result_sheet.h"
#include "engine/simulation.h"
#include "files/scenario_file.h"
#include "platform/text.h"
#include "platform/user.h"
#include "views/picture.h"

namespace {

enum ExitCode { ExitDone = 0, ExitFileFailed = 1, ExitUsage = 2 };

enum class OutputForm { Table, Csv, Png };

struct TArguments {
  bool Help = false;
  OutputForm Output = OutputForm::Table;
  const char* PngPath = nullptr;       // UTF-8, as given
  std::vector<const char*> Operands;   // UTF-8, as given
};

const char HelpText[] =
    "使い方: taxapp-cli [--csv | --png ファイル] 総所得金額 譲渡収入 取得費 譲渡費用 希望手取額\n"
    "        taxapp-cli [--csv | --png ファイル] シナリオ.jjy\n"
    "\n"
    "事業用資産の譲渡税額を短期譲渡と長期譲渡について計算し、現状と、希望手取額を\n"
    "残す目標の譲渡収入とを表にして出力します。金額は千円単位の整数で、入力画面と\n"
    "同じく各項目 7 文字以内、0 から 9999999 までです。シナリオファイル (.jjy) の\n"
    "金額はファイルを開いたときと同じく、そのまま計算します。\n"
    "\n"
    "  --csv         表の代わりに slot,text,figure の CSV を出力します\n"
    "  --png ファイル 表とグラフの画面を PNG ファイルに書き出します\n"
    "  --help        この説明を表示します\n"
    "\n"
    "終了コード: 0 正常、1 ファイルを読めない・書けない、2 使い方または入力の誤り\n"
    "\n"
    "Usage: taxapp-cli [--csv | --png FILE] INCOME PROCEEDS COST EXPENSES DESIRED\n"
    "       taxapp-cli [--csv | --png FILE] SCENARIO.jjy\n"
    "\n"
    "Computes the transfer tax of a business property sale under the short-term and the\n"
    "long-term rule: for the sale as entered, and for the target proceeds that leave the\n"
    "desired net amount after tax. The amounts are whole numbers in thousands of yen:\n"
    "total income, sale proceeds, acquisition cost, sale expenses and desired net\n"
    "amount, each at most 7 characters and from 0 to 9999999, as the input dialog\n"
    "checks them. The amounts of a scenario file (.jjy) are computed as Open reads them.\n"
    "\n"
    "  --csv         print slot,text,figure as CSV instead of the table\n"
    "  --png FILE    write the window's picture (table and graph) to a PNG file\n"
    "  --help        show this help\n"
    "\n"
    "Exit codes: 0 done, 1 a file could not be read or written, 2 usage or input error.\n";

const char UsageLine[] =
    "使い方 / usage: taxapp-cli [--csv | --png FILE] INCOME PROCEEDS COST EXPENSES DESIRED"
    " | SCENARIO.jjy  (--help)\n";

void Print(std::FILE* stream, const char* cp932) {
  std::fputs(Cp932ToUtf8(cp932).c_str(), stream);
}

int UsageError(const std::string& problemUtf8) {
  std::fprintf(stderr, "taxapp-cli: %s\n", problemUtf8.c_str());
  Print(stderr, UsageLine);
  return ExitUsage;
}

// An option starts with "--", or with "-" and a letter; "-5" is an amount.
bool IsOption(const char* argument) {
  if (argument[0] != '-') return false;
  char next = argument[1];
  return next == '-' || (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z');
}

// Returns an empty string or the problem.
std::string ParseArguments(int argc, char** argv, TArguments& arguments) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (optionsEnded || !IsOption(a)) {
      arguments.Operands.push_back(a);
    } else if (std::strcmp(a, "--") == 0) {
      optionsEnded = true;
    } else if (std::strcmp(a, "--help") == 0) {
      arguments.Help = true;
    } else if (std::strcmp(a, "--csv") == 0 || std::strcmp(a, "--png") == 0) {
      OutputForm output = a[2] == 'c' ? OutputForm::Csv : OutputForm::Png;
      if (arguments.Output != OutputForm::Table && arguments.Output != output)
        return "--csv and --png exclude each other";
      arguments.Output = output;
      if (output == OutputForm::Png) {
        if (i + 1 >= argc) return "--png needs a file name";
        arguments.PngPath = argv[++i];
      }
    } else {
      return std::string("unknown option ") + a;
    }
  }
  return std::string();
}

// The five amounts as the input dialog takes and checks them: a text it could not
// hold (more than 7 bytes of CP932, or a character CP932 lacks) fails like a value out
// of range. Returns nullptr or the dialog's message (CP932).
const char* TakeAmounts(const std::vector<const char*>& operands, TAmountTexts& texts) {
  for (int i = 0; i < AmountCount; ++i) {
    std::string text;
    bool fits = Utf8ToCp932(operands[(std::size_t)i], text) && text.size() < AmountTextSize;
    // "-1" stands for a text the dialog could not hold: the check then names this
    // amount in its turn, after the test for empty texts.
    if (!fits) text = "-1";
    std::memcpy(texts[i], text.c_str(), text.size() + 1);
  }
  return CheckAmounts(texts);
}

// Reads a scenario file into an empty record as Open reads it. Returns false when the
// file cannot be opened or read or is refused.
bool ReadScenarioFile(const char* pathUtf8, TAmountTexts& texts) {
  std::string path;
  return Utf8ToCp932(pathUtf8, path) && LoadScenario(path.c_str(), texts);
}

// The results command on the five texts, then the chosen output.
int Compute(const TAmountTexts& texts, const TArguments& arguments) {
  TSimulation result = Simulate(texts);
  TResultSheet sheet;
  FillResultSheet(sheet, result.Figures);

  switch (arguments.Output) {
    case OutputForm::Table:
      Print(stdout, ResultTableText(sheet).c_str());
      break;
    case OutputForm::Csv:
      std::fputs(ResultCsv(sheet, result.Figures).c_str(), stdout);
      break;
    case OutputForm::Png: {
      std::string path;
      bool saved = false;
      if (Utf8ToCp932(arguments.PngPath, path)) {
        PlatformStart();
        saved = SaveClientPicture(sheet, path.c_str());
      }
      if (!saved) {
        std::fprintf(stderr, "%s%s", arguments.PngPath, Cp932ToUtf8(" を\n作成できません.\n").c_str());
        return ExitFileFailed;
      }
      break;
    }
  }
  return std::fflush(stdout) == 0 ? ExitDone : ExitFileFailed;
}

}  // namespace

int main(int argc, char** argv) {
  TArguments arguments;
  std::string problem = ParseArguments(argc, argv, arguments);
  if (!problem.empty()) return UsageError(problem);
  if (arguments.Help) {
    Print(stdout, HelpText);
    return ExitDone;
  }

  TAmountTexts texts = {};
  switch (arguments.Operands.size()) {
    case AmountCount:
      if (const char* message = TakeAmounts(arguments.Operands, texts)) {
        Print(stderr, message);
        std::fputc('\n', stderr);
        return ExitUsage;
      }
      break;
    case 1:
      if (!ReadScenarioFile(arguments.Operands[0], texts)) {
        std::fprintf(stderr, "%s%s", arguments.Operands[0], Cp932ToUtf8(" が\n見つかりません.\n").c_str());
        return ExitFileFailed;
      }
      break;
    default:
      return UsageError(arguments.Operands.empty() ? "no scenario given"
                                                   : "give five amounts or one scenario file");
  }
  return Compute(texts, arguments);
}
