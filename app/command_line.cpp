/*
 * Takes a leading rule set and then one "--" off the line, in that order, and keeps the remainder,
 * spaces included, as the file.
 */
#include "app/command_line.h"

#include <cstring>

TCommandLine ReadCommandLine(const char* line) {
  TCommandLine read;
  std::string rest = line ? line : "";
  const std::string rulesOption = "--rules ";
  if (rest.compare(0, rulesOption.size(), rulesOption) == 0) {
    rest.erase(0, rulesOption.size());
    std::size_t end = rest.find(' ');
    read.Value = rest.substr(0, end);
    // A value with no space after it runs to the end, leaving File empty.
    rest.erase(0, end == std::string::npos ? rest.size() : end + 1);
    read.HasRules = true;
    read.Valid = RulesFromOption(read.Value.c_str(), &read.Rules);
  }
  if (rest == "--")
    rest.clear();
  else if (rest.compare(0, 3, "-- ") == 0)
    rest.erase(0, 3);
  read.File = rest;
  return read;
}
