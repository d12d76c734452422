// The user's settings on Qt: an INI file under the XDG configuration folder named after
// the application. QSettings reads and formats the INI text, but only of a copy in a
// folder of the call's own: the profile itself is read by the file roles' reader, which
// never waits on a FIFO or a device put in its place (and opens nothing that is no regular
// file), and written by their checked replace, since QSettings' own save can lose the
// error of its last flush on a full disk and rename an empty file over the settings.
// Reading creates nothing.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/native_file.h"
#include "platform/qt/crt_names.h"
#include "platform/qt/qt_bridge.h"
#include "platform/user_settings.h"

namespace {

constexpr long ProfileSizeLimit = 64 * 1024;  // far above what the program keeps

// The file the settings are kept in.
QString ProfilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
         QCoreApplication::applicationName() + QStringLiteral(".ini");
}

// Whether the file's place holds a FIFO, a device, a socket or a folder (a link followed).
bool Blocked(const QString& path) {
  struct stat st;
  return stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The profile's bytes into a copy in scratch, for QSettings to read: an empty copy where
// it was never written. False when it cannot be read.
bool CopyOfProfile(const QTemporaryDir& scratch, QString& copy) {
  if (!scratch.isValid()) return false;
  QByteArray bytes;
  NativeReader reader;
  if (reader.Open(QFile::encodeName(ProfilePath()).constData(), ProfileSizeLimit)) {
    char buffer[4096];
    long n;
    while ((n = reader.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    if (n < 0) return false;
  } else if (reader.Error() != ENOENT) {
    return false;
  }
  copy = scratch.filePath(QStringLiteral("settings.ini"));
  QFile file(copy);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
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
  QTemporaryDir scratch;
  QString copy;
  if (!CopyOfProfile(scratch, copy)) return false;
  const QVariant stored = QSettings(copy, QSettings::IniFormat).value(QString::fromLatin1(name));
  if (!stored.isValid()) return false;
  const QByteArray bytes = ToCp932(stored.toString());
  if (bytes.size() >= size) return false;
  std::memcpy(value, bytes.constData(), (std::size_t)bytes.size() + 1);
  return true;
}

bool WriteUserSetting(const char* name, const char* value) {
  const QString path = ProfilePath();
  if (Blocked(path)) return false;
  // The settings as they stand with this one changed, formatted in the copy, then saved
  // over the profile in one checked replace.
  QTemporaryDir scratch;
  QString copy;
  if (!CopyOfProfile(scratch, copy)) return false;
  {
    QSettings next(copy, QSettings::IniFormat);
    next.setValue(QString::fromLatin1(name), FromCp932(value));
    next.sync();
    if (next.status() != QSettings::NoError) return false;
  }
  QFile file(copy);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty() || !QDir().mkpath(QFileInfo(path).path())) return false;
  return NativeReplaceFile(QFile::encodeName(path).constData(),
                           std::string_view(bytes.constData(), (std::size_t)bytes.size()));
}
