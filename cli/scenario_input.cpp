/*
 * Feeds the scenario decoder from a named file or standard input through one reader under one size
 * limit; after a refusal, the reader's error tells a failed read from a token too long.
 */
#include "cli/scenario_input.h"

#include <unistd.h>

#include <cstring>

#include "files/scenario_file.h"
#include "platform/native_file.h"

const char* ReadScenarioInput(const char* path, TAmountTexts& texts) {
  NativeReader reader;
  if (std::strcmp(path, "-") == 0)
    reader.Attach(STDIN_FILENO, ScenarioFileMaxBytes);
  else if (!reader.Open(path, ScenarioFileMaxBytes))
    return NativeErrorText(reader.Error());
  if (ReadScenarioTexts([&reader](char* buffer, long size) { return reader.Read(buffer, size); }, texts))
    return nullptr;
  // The decoder refuses only a token that does not fit a text.
  return reader.Error() != 0 ? NativeErrorText(reader.Error()) : "a token longer than 7 bytes";
}
