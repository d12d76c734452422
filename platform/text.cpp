#include "platform/text.h"

#include "platform/qt_bridge.h"

std::string Cp932ToUtf8(const char* text) { return FromCp932(text).toStdString(); }

bool Utf8ToCp932(const char* text, std::string& out) {
  QString unicode = QString::fromUtf8(text);
  bool ok = false;
  QByteArray bytes = ToCp932(unicode, &ok);
  // Invalid UTF-8 arrives as U+FFFD, which CP932 has no form for: the encoder fails.
  out.assign(bytes.constData(), (std::size_t)bytes.size());
  return ok;
}
