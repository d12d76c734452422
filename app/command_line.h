// The program's command line, read once from the arguments the platform hands on:
// "[--rules VALUE] [--] [FILE]", or --help, -h or --version alone.
#pragma once
#include <string>

#include "engine/rule_set.h"

enum class TCommandAction {
  Run,         // open the window
  Help,        // print the help and exit 0
  Version,     // print the version and exit 0
  UsageError,  // print Problem and the usage line, exit 2
};

struct TCommandLine {
  TCommandAction Action = TCommandAction::Run;
  bool HasRules = false;  // a rule set for this run
  TRules Rules = DefaultRules;
  std::string File;     // as given (the native file roles' form); empty for none
  std::string Problem;  // for a usage error: "taxapp: unknown option: -x\n" (CP932)
};

// argv[0] is the program. A rule set is a set's option value or the year of a sale.
TCommandLine ReadCommandLine(int argc, const char* const* argv);

// What the program prints for an action other than Run (CP932), and its exit code.
std::string CommandLineAnswer(const TCommandLine& line);
int CommandLineExit(const TCommandLine& line);
