// The user's settings on Qt: QSettings in INI form under the XDG configuration folder,
// one file named after the application. Reading creates nothing. Where that file's
// place holds something other than a regular file, QSettings never opens it: opening a
// FIFO for reading waits for a writer, and a device can act on being opened.
// QSettings formats a write, the file roles' checked replace saves it: QSettings' own
// save can lose the error of its last flush on a full disk and rename an empty file
// over the settings.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/native_file.h"
#include "platform/qt/crt_names.h"
#include "platform/qt/qt_bridge.h"
#include "platform/user_settings.h"

namespace {

QSettings Profile() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName());
}

// The file QSettings keeps them in, named without opening it.
QString ProfilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
         QCoreApplication::applicationName() + QStringLiteral(".ini");
}

// Whether the file's place holds a FIFO, a device, a socket or a folder (a link followed).
bool Blocked(const QString& path) {
  struct stat st;
  return stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

std::string BlockedUserSettings() {
  const QString path = ProfilePath();
  if (!Blocked(path)) return std::string();
  QByteArray cp932;
  if (!NativeNameToCp932(QFile::encodeName(path), cp932)) cp932 = ToCp932(path);  // a character shown as "?"
  return cp932.toStdString();
}

bool ReadUserSetting(const char* name, char* value, int size) {
  if (size < 1) return false;
  value[0] = 0;
  const QString path = ProfilePath();
  if (Blocked(path)) {
    std::fprintf(stderr, "taxapp: %s: not a regular file; the settings were not read\n",
                 QFile::encodeName(path).constData());
    return false;
  }
  QSettings profile = Profile();
  const QVariant stored = profile.value(QString::fromLatin1(name));
  if (!stored.isValid()) return false;
  const QByteArray bytes = ToCp932(stored.toString());
  if (bytes.size() >= size) return false;
  std::memcpy(value, bytes.constData(), (std::size_t)bytes.size() + 1);
  return true;
}

bool WriteUserSetting(const char* name, const char* value) {
  const QString path = ProfilePath();
  if (Blocked(path)) return false;
  // The settings as they stand with this one changed, formatted in a folder of the
  // write's own, then saved over the profile in one checked replace.
  QTemporaryDir scratch;
  if (!scratch.isValid()) return false;
  const QString formatted = scratch.filePath(QStringLiteral("settings.ini"));
  {
    QSettings stored = Profile();
    QSettings next(formatted, QSettings::IniFormat);
    for (const QString& key : stored.allKeys()) next.setValue(key, stored.value(key));
    next.setValue(QString::fromLatin1(name), FromCp932(value));
    next.sync();
    if (stored.status() != QSettings::NoError || next.status() != QSettings::NoError) return false;
  }
  QFile file(formatted);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(path).path())) return false;
  return NativeReplaceFile(QFile::encodeName(path).constData(), std::string_view(bytes.constData(), (std::size_t)bytes.size()));
}
