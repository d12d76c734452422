// CP932 (Windows-31J) <-> Unicode through Qt's Shift_JIS converter (ICU's Windows-31J table).
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

#include "platform/qt_bridge.h"

QString FromCp932(const char* text, int count) {
  if (!text) return QString();
  if (count < 0) count = (int)std::strlen(text);
  QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Default);
  return decoder.decode(QByteArrayView(text, count));
}

QByteArray ToCp932(const QString& text, bool* ok) {
  QStringEncoder encoder("Shift_JIS", QStringConverter::Flag::Stateless);
  QByteArray bytes = encoder.encode(text);
  if (ok) *ok = !encoder.hasError();
  return bytes;
}
