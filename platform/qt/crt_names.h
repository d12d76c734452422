// Inside the platform layer: the file system's names (native bytes, normally UTF-8) and
// the program's CP932 names of them. A name copied from an old disk may be CP932 bytes
// that are not UTF-8; such a name reads as CP932 and the program holds its exact bytes.
#pragma once
#include <QByteArray>
#include <QString>

// A native name or path as the user reads it: as UTF-8 when it is valid UTF-8, else as
// CP932.
QString NativeNameText(const QByteArray& native);

// The CP932 bytes by which the program names a native name: the CP932 form of its text,
// or, for a name that is CP932 and not UTF-8, its own bytes. False when CP932 cannot
// hold the name.
bool NativeNameToCp932(const QByteArray& native, QByteArray& cp932);

// The entry of the folder dir (a native path; empty for the current folder) that a
// name of one component means: the name's UTF-8 form when that exists; else an entry
// whose text has the same CP932 bytes as the name (a "〜" typed for a "～" on disk, a
// CP932 name on disk); else the UTF-8 form, for a file still to be made.
QByteArray ResolveName(const QByteArray& dir, const QString& name);

// A folder joined with one native component.
QByteArray JoinNative(const QByteArray& dir, const QByteArray& name);

// The native path of one of the program's CP932 paths, component by component.
QByteArray NativePathOf(const char* cp932Path);
