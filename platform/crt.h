// The C runtime's file roles as the program uses them: files named by CP932 paths,
// opened without line-end translation. The layer finds each path's name on the file
// system (see platform/crt_names.h): its UTF-8 form, or an entry with the same CP932
// bytes.
#pragma once
#include <functional>

struct CrtFile;

// Opens a regular file of at most maxSize bytes for reading ("rb"); nullptr when it
// cannot be opened, is anything but a regular file (a FIFO, a device, a socket or a
// folder is never opened to wait on it) or is longer. Nothing here blocks.
CrtFile* CrtOpenRead(const char* path, long maxSize);
// Reads at most size bytes: returns the number read, 0 at the end of the file, or -1
// on an error, also when the file has grown beyond its maxSize.
long CrtRead(CrtFile* file, char* buffer, long size);
void CrtClose(CrtFile* file);

// Where a save writes its bytes, in order. Write returns false once anything failed.
class CrtOutput {
public:
  virtual bool Write(const void* data, long size) = 0;

protected:
  ~CrtOutput() = default;
};

// Replaces the regular file at path (or a symbolic link's regular file), created if
// missing, with what produce writes; produce returns false to give the save up.
// Returns true only when every write, the sync to the disk, the close and the rename
// succeeded. The bytes go to a temporary file in the same folder, which then takes
// the file's name, so on false the file at path is byte for byte as it was and no
// temporary file is left. A path that names anything but a regular file is refused
// and left alone. Where the folder refuses the temporary file but the file exists and
// may be written, the file is written in place instead: such a save is not atomic (a
// failure part way leaves it partly written, and is still reported).
bool CrtSaveFile(const char* path, const std::function<bool(CrtOutput&)>& produce);
// The same with the file's whole bytes at hand.
bool CrtSaveFile(const char* path, const char* data, long size);
