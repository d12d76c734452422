// The user's settings on Qt: QSettings in INI form under the XDG configuration folder,
// one file named after the application. Reading creates nothing.
#include <QCoreApplication>
#include <QSettings>
#include <cstring>

#include "platform/qt/qt_bridge.h"
#include "platform/user_settings.h"

namespace {

QSettings Profile() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName());
}

}  // namespace

bool ReadUserSetting(const char* name, char* value, int size) {
  if (size < 1) return false;
  value[0] = 0;
  QSettings profile = Profile();
  const QVariant stored = profile.value(QString::fromLatin1(name));
  if (!stored.isValid()) return false;
  const QByteArray bytes = ToCp932(stored.toString());
  if (bytes.size() >= size) return false;
  std::memcpy(value, bytes.constData(), (std::size_t)bytes.size() + 1);
  return true;
}

bool WriteUserSetting(const char* name, const char* value) {
  QSettings profile = Profile();
  profile.setValue(QString::fromLatin1(name), FromCp932(value));
  profile.sync();
  return profile.status() == QSettings::NoError;
}
