// The C runtime's file roles as the program uses them: files named by CP932 paths,
// opened without line-end translation. The layer finds each path's name on the file
// system: the name the path's characters have there, or, where the file system names
// files by bytes, an entry with the same CP932 bytes.
#pragma once
#include <functional>
#include <string>

#include "platform/native_file.h"

struct CrtFile;

// The name on the file system (as the native file roles take it) of one of the
// program's CP932 paths.
std::string CrtNativePath(const char* cp932Path);

// Opens a regular file of at most maxSize bytes for reading ("rb"); nullptr when it
// cannot be opened, is anything but a regular file (a FIFO, a device, a socket or a
// folder is never opened to wait on it) or is longer. Nothing here blocks.
CrtFile* CrtOpenRead(const char* path, long maxSize);
// Reads at most size bytes: returns the number read, 0 at the end of the file, or -1
// on an error, also when the file has grown beyond its maxSize.
long CrtRead(CrtFile* file, char* buffer, long size);
// Closes a file that CrtOpenRead opened.
void CrtClose(CrtFile* file);

// Replaces the file at path with the bytes as NativeReplaceFile does (see
// platform/native_file.h): the old file stays byte for byte as it was unless every step
// succeeded.
bool CrtSaveFile(const char* path, const char* data, long size);
