/*
 * Opens the file, decodes it in chunks through CrtRead and closes it on success and failure alike.
 */
#include "files/scenario_file.h"

#include "platform/crt.h"

bool LoadScenario(const char* path, TAmountTexts& texts) {
  CrtFile* file = CrtOpenRead(path, ScenarioFileMaxBytes);
  if (!file) return false;
  bool read = ReadScenarioTexts([file](char* buffer, long size) { return CrtRead(file, buffer, size); },
                                texts);
  CrtClose(file);
  return read;
}
