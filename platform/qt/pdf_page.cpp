// A report page as a PDF made in memory through QPdfWriter: Qt Gui alone, so a program
// that only draws (taxapp-render) loads neither the widgets nor Print Support.
#include <QBuffer>
#include <QPdfWriter>
#include <string_view>

#include "platform/qt/page_painter.h"
#include "platform/qt/qt_bridge.h"
#include "platform/print.h"

namespace {

constexpr int PdfResolution = 1200;  // device units per inch of a PDF page

// Qt's PDF writer gives each glyph of a font, in the font's ToUnicode map, the first
// character its font engine draws with that glyph; for a font without a tab (IPA Gothic)
// the engine draws the tab with the space glyph, so every space would extract as U+0009.
// The page draws no tab: a glyph the map gives U+0009 is the space. Each such "<0009>"
// becomes "<0020>", of the same length, so no offset of the file moves. The map is
// written uncompressed: "N beginbfchar <code> <character> ... endbfchar" and
// "N beginbfrange <first> <last> <character> or [<character> ...] ... endbfrange".
void SpacesAsSpaces(QByteArray& pdf) {
  const std::string_view tab = "<0009>", space = "<0020>";
  char* bytes = pdf.data();
  std::string_view all(bytes, (std::size_t)pdf.size());
  for (bool range : {false, true}) {
    const std::string_view begin = range ? "beginbfrange" : "beginbfchar", end = range ? "endbfrange" : "endbfchar";
    for (std::size_t at = all.find(begin); at != std::string_view::npos; at = all.find(begin, at)) {
      at += begin.size();
      std::size_t stop = all.find(end, at);
      if (stop == std::string_view::npos) return;
      // The section's tokens: <hex>, [ and ].
      std::string_view tokens[3];  // of the entry so far: the code (or first and last), then [
      int taken = 0;
      bool inList = false;
      for (std::size_t i = at; i < stop;) {
        char c = all[i];
        if (c == '[' || c == ']') {
          inList = c == '[';
          if (!inList) taken = 0;
          ++i;
          continue;
        }
        if (c != '<') {
          ++i;
          continue;
        }
        std::size_t close = all.find('>', i);
        if (close == std::string_view::npos || close > stop) break;
        std::string_view token = all.substr(i, close + 1 - i);
        bool character = inList || taken == (range ? 2 : 1);
        // A range of one code to one character only: a wider range would count up from it.
        if (character && token == tab && (inList || !range || tokens[0] == tokens[1]))
          space.copy(bytes + i, space.size());
        if (character) {
          if (!inList) taken = 0;
        } else {
          tokens[taken++] = token;
        }
        i = close + 1;
      }
      at = stop;
    }
  }
}

}  // namespace

bool PagePdf(const TPageDraw& draw, std::string& pdf, const char* title) {
  return PagePdfOn(ReportLayout(), draw, pdf, title);
}

bool PagePdfOn(const QPageLayout& layout, const TPageDraw& draw, std::string& pdf, const char* title) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(layout);
    writer.setCreator(QStringLiteral("TaxApp"));
    if (title) writer.setTitle(FromCp932(title));
    if (!DrawPage(writer, draw)) return false;
  }  // the writer completes the file as it goes
  SpacesAsSpaces(bytes);
  pdf.assign(bytes.constData(), (std::size_t)bytes.size());
  return true;
}
