// taxapp-render: draws the picture forms of taxapp-cli with the window's own drawing
// code on Qt's offscreen platform. taxapp-cli runs it (see cli/picture_runner.h); it
// is a program of its own so that only a picture loads Qt.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/checked_output.h"
#include "engine/simulation.h"
#include "platform/user.h"
#include "views/picture.h"

namespace {

struct TPictureForm {
  const char* Name;
  bool (*Encode)(const TResultSheet& sheet, std::string& bytes);
};

// The renderer's forms by the names taxapp-cli passes.
const TPictureForm Forms[] = {
    {"png", EncodeClientPicture},
};

}  // namespace

int main(int argc, char** argv) {
  const TPictureForm* form = nullptr;
  for (const TPictureForm& f : Forms)
    if (argc == 2 + AmountCount && std::strcmp(argv[1], f.Name) == 0) form = &f;
  if (!form) {
    std::fprintf(stderr, "taxapp-render: usage: taxapp-render png TEXT1 ... TEXT5 (run by taxapp-cli)\n");
    return 2;
  }
  TAmountTexts texts = {};
  for (int i = 0; i < AmountCount; ++i) {
    const char* text = argv[2 + i];
    if (std::strlen(text) >= AmountTextSize) {
      std::fprintf(stderr, "taxapp-render: amount text %d is longer than 7 bytes\n", i + 1);
      return 2;
    }
    std::strcpy(texts[i], text);
  }
  TSimulation result = Simulate(texts);
  TResultSheet sheet;
  FillResultSheet(sheet, result.Figures);
  PlatformStartDrawing("taxapp-render");
  std::string bytes;
  if (!form->Encode(sheet, bytes)) {
    std::fprintf(stderr, "taxapp-render: the picture cannot be encoded\n");
    return 1;
  }
  return WriteAll(STDOUT_FILENO, bytes) ? 0 : 1;
}
