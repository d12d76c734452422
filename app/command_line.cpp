/*
 * Turns the arguments into one TCommandLine, and that value into the text and exit code of the
 * answer. Reading stops at the first argument that settles the outcome (a mistake, or a request
 * for help or the version); otherwise the action stays Run. The answer and the exit code depend on
 * the returned value alone.
 */
#include "app/command_line.h"

#include <cstring>

#include "resources/rules_texts.h"
#include "taxapp_version.h"

namespace {

// The descriptions of the options start at this column.
constexpr int HelpColumn = 16;

std::string UsageLine() {
  return "使い方 / usage: taxapp [--rules " + RulesSynopsis(false) + "] [FILE] | --version | --help\n";
}

std::string HelpText() {
  return "使い方: taxapp [--rules 値] [ファイル]\n"
         "事業用資産の譲渡税額を計算するデスクトッププログラムです。ファイル (.jjy) を\n"
         "指定すると、起動時にそのシナリオを開きます。--rules の税制はこの起動の間だけ\n"
         "使い、設定には残しません。\n"
         "\n" +
         RulesHelpLines(true, HelpColumn) +
         "  --version     版を表示して終わります\n"
         "  -h, --help    この説明を表示して終わります\n"
         "\n"
         "Usage: taxapp [--rules VALUE] [FILE]\n"
         "The transfer tax of a business property sale in Japan, as a desktop program.\n"
         "Given a scenario file (.jjy), it opens that scenario at start. The rule set of\n"
         "--rules holds for this run and is not kept.\n"
         "\n" +
         RulesHelpLines(false, HelpColumn) +
         "  --version     print the version and exit\n"
         "  -h, --help    print this help and exit\n";
}

// Starts from a fresh value, so a rule set or file read before the mistake is dropped. Problem
// ends its own line because the usage line is appended directly to it.
TCommandLine UsageError(std::string problem) {
  TCommandLine line;
  line.Action = TCommandAction::UsageError;
  line.Problem = "taxapp: " + problem + "\n";
  return line;
}

}  // namespace

TCommandLine ReadCommandLine(int argc, const char* const* argv) {
  TCommandLine read;
  // hasFile is kept apart from File because an empty argument also counts as the file.
  bool optionsEnded = false, hasFile = false;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!optionsEnded && std::strcmp(a, "--") == 0) {
      optionsEnded = true;
    } else if (!optionsEnded && std::strcmp(a, "--rules") == 0) {
      if (i + 1 >= argc) return UsageError("--rules needs a value");
      // The next argument is taken whatever it looks like: in "--rules --help" the value is
      // "--help". When the option is repeated, the last value holds.
      const char* value = argv[++i];
      if (!RulesFromValue(value, &read.Rules))
        return UsageError(std::string("--rules: ") + value + ": not a rule set (" + RulesAcceptedText() + ")");
      read.HasRules = true;
    } else if (!optionsEnded && std::strcmp(a, "--version") == 0) {
      read.Action = TCommandAction::Version;
      return read;
    } else if (!optionsEnded && (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)) {
      read.Action = TCommandAction::Help;
      return read;
    } else if ((!optionsEnded && a[0] == '-' && a[1] != 0) || hasFile) {
      // A lone "-" passes as a file name, and so does "-x" after "--".
      return UsageError(std::string(hasFile ? "more than one file: " : "unknown option: ") + a);
    } else {
      read.File = a;
      hasFile = true;
    }
  }
  return read;
}

std::string CommandLineAnswer(const TCommandLine& line) {
  switch (line.Action) {
    case TCommandAction::Help: return HelpText();
    case TCommandAction::Version: return "taxapp " TAXAPP_VERSION "\n";
    case TCommandAction::UsageError: return line.Problem + UsageLine();
    case TCommandAction::Run: break;
  }
  // Reached for Run, which has nothing to print.
  return std::string();
}

int CommandLineExit(const TCommandLine& line) { return line.Action == TCommandAction::UsageError ? 2 : 0; }
