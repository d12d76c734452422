// The program's command line as the platform hands it on: "[--rules VALUE] [--] [FILE]",
// the file being the rest of the line (a "--" before it when it begins with "-").
#pragma once
#include <string>

#include "engine/rule_set.h"

struct TCommandLine {
  bool Valid = true;      // false: --rules names no rule set
  bool HasRules = false;  // a rule set for this run
  TRules Rules = TRules::Rules1992;
  std::string Value;      // the value of --rules as given
  std::string File;       // in the file system's encoding; empty for none
};

TCommandLine ReadCommandLine(const char* line);
