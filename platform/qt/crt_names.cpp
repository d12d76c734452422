/*
 * Translates between the program's CP932 names and the bytes of names on disk. NativePathOf walks
 * a path from the left, and each component is looked up in the folder resolved so far, so the
 * order matters. ResolveName tries the cheap exact name before it reads the folder.
 */
#include "platform/crt.h"
#include "platform/qt/crt_names.h"

#include <QStringDecoder>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/qt/qt_bridge.h"

namespace {

// Stateless decoding makes a sequence cut off at the end an error too. The text is set only on
// success.
bool IsUtf8(const QByteArray& bytes, QString* text = nullptr) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  if (utf8.hasError()) return false;
  if (text) *text = decoded;
  return true;
}

// lstat does not follow links, so a link to nothing still counts as an existing name.
bool Exists(const QByteArray& path) {
  struct stat st;
  return lstat(path.constData(), &st) == 0;
}

}  // namespace

QString NativeNameText(const QByteArray& native) {
  QString text;
  return IsUtf8(native, &text) ? text : FromCp932(native.constData(), (int)native.size());
}

bool NativeNameToCp932(const QByteArray& native, QByteArray& cp932) {
  QString text;
  if (IsUtf8(native, &text)) {
    bool ok = false;
    cp932 = ToCp932(text, &ok);
    return ok;
  }
  // A replacement character in the decoded text means the bytes are not valid CP932 either.
  if (FromCp932(native.constData(), (int)native.size()).contains(QChar(0xFFFD))) return false;
  cp932 = native;
  return true;
}

QByteArray JoinNative(const QByteArray& dir, const QByteArray& name) {
  if (dir.isEmpty()) return name;
  return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

QByteArray ResolveName(const QByteArray& dir, const QString& name) {
  QByteArray utf8 = name.toUtf8();
  if (name == QLatin1String(".") || name == QLatin1String("..") || Exists(JoinNative(dir, utf8))) return utf8;
  // Names are compared by the CP932 bytes of their texts, where the JIS forms and the
  // Windows-31J forms of a character meet.
  bool ok = false;
  QByteArray key = ToCp932(name, &ok);
  // A name that CP932 can't hold has no key to compare, so its UTF-8 form stands.
  if (!ok) return utf8;
  DIR* folder = opendir(dir.isEmpty() ? "." : dir.constData());
  if (!folder) return utf8;
  QByteArray found = utf8;
  while (dirent* entry = readdir(folder)) {
    QByteArray native(entry->d_name);
    bool entryOk = false;
    // entryOk keeps out entries whose text was only approximated in CP932 and could match by
    // accident.
    if (ToCp932(NativeNameText(native), &entryOk) == key && entryOk) {
      found = native;
      break;
    }
  }
  closedir(folder);
  return found;
}

QByteArray NativePathOf(const char* cp932Path) {
  QByteArray path(cp932Path ? cp932Path : "");
  QByteArray native = path.startsWith('/') ? QByteArray("/") : QByteArray();
  // '/' is never the second byte of a CP932 character: the path splits byte-wise.
  for (const QByteArray& part : path.split('/')) {
    // Empty parts come from leading, doubled or trailing slashes: "/a//b/" becomes "/a/b". The
    // leading one is already kept in native.
    if (part.isEmpty()) continue;
    // A CP932 name on disk is found by its own bytes first.
    QByteArray name = !IsUtf8(part) && Exists(JoinNative(native, part))
                          ? part
                          : ResolveName(native, FromCp932(part.constData(), (int)part.size()));
    native = JoinNative(native, name);
  }
  return native;
}

std::string CrtNativePath(const char* cp932Path) { return NativePathOf(cp932Path).toStdString(); }
