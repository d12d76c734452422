// The faces that stand in for the dialog templates' fonts, shipped with the program and
// the same in both backends: the original's serif "Tms Rmn" is a proportional serif
// with Japanese glyphs; every other font, the system font included, is the Japanese
// gothic of the menus. Pure.
#pragma once
#include <cstring>

struct TDialogFace {
  const char* Family;
  int Pixels;  // the font's height in pixels at 96 pixels per inch
};

// The face of a template font (nullptr: the system font, 16 pixels high); a named font
// keeps its point size at 96 pixels per inch.
inline TDialogFace DialogFaceOf(const char* fontName, int points) {
  struct TStandIn {
    const char* TemplateName;
    const char* Family;
  };
  constexpr TStandIn StandIns[] = {{"Tms Rmn", "IPAPMincho"}};
  const char* family = "IPAGothic";
  for (const TStandIn& face : StandIns)
    if (fontName && std::strcmp(fontName, face.TemplateName) == 0) family = face.Family;
  bool system = !fontName || std::strcmp(fontName, "System") == 0;
  return {family, system ? 16 : points * 96 / 72};
}
