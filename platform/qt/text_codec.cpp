// CP932 (Windows-31J) <-> Unicode at the Qt boundary, by the platform's one conversion
// policy (unicode.h).
#include <QString>
#include <cstring>
#include <string>

#include "platform/qt/qt_bridge.h"
#include "platform/unicode.h"

QString FromCp932(const char* text, int count) {
  if (!text) return QString();
  if (count < 0) count = (int)std::strlen(text);
  return QString::fromStdString(Cp932ToUtf8(std::string_view(text, (std::size_t)count)));
}

QByteArray ToCp932(const QString& text, bool* ok) {
  std::string out;
  bool all = Utf8ToCp932(text.toStdString(), out);  // a lone surrogate arrives as U+FFFD
  if (ok) *ok = all;
  return QByteArray(out.data(), (qsizetype)out.size());
}
