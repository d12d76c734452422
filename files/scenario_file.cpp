#include "files/scenario_file.h"

#include "platform/crt.h"

bool LoadScenario(const char* path, TAmountTexts& texts) {
  CrtFile* file = CrtOpenRead(path, ScenarioFileMaxBytes);
  if (!file) return false;
  ScenarioDecoder decoder;
  bool read = ReadScenarioTokens(
      [file](char* buffer, long size) { return CrtRead(file, buffer, size); }, decoder);
  CrtClose(file);
  if (!read) return false;
  decoder.ApplyTo(texts);  // only after the whole read succeeded
  return true;
}
