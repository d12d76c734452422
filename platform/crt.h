// The C runtime's file roles as the program uses them: files named by CP932 paths,
// opened without line-end translation. The layer converts each path to the file
// system's own encoding.
#pragma once

struct CrtFile;

// Opens the file for reading ("rb"); nullptr when it cannot be opened.
CrtFile* CrtOpenRead(const char* path);
// Reads at most size bytes: returns the number read, 0 at the end of the file, or -1
// on an error (a directory opened as a file reports one here).
long CrtRead(CrtFile* file, char* buffer, long size);
void CrtClose(CrtFile* file);

// Replaces the file at path with size bytes, created if missing, without ever leaving
// the previous file destroyed or half-written: the bytes go to a temporary file in the
// same directory, which then takes the file's name. Returns true only when creating,
// writing, flushing, closing and renaming all succeeded; on false the file at path is
// as it was.
bool CrtSaveFile(const char* path, const char* data, long size);
