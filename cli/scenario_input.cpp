#include "cli/scenario_input.h"

#include <unistd.h>

#include <cstring>

#include "files/scenario_file.h"
#include "platform/native_file.h"

bool ReadScenarioInput(const char* path, TAmountTexts& texts) {
  NativeReader reader;
  if (std::strcmp(path, "-") == 0)
    reader.Attach(STDIN_FILENO, ScenarioFileMaxBytes);
  else if (!reader.Open(path, ScenarioFileMaxBytes))
    return false;
  return ReadScenarioTexts([&reader](char* buffer, long size) { return reader.Read(buffer, size); }, texts);
}
