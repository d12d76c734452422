// The user's settings of the program, kept from one run to the next: named texts in the
// user's own profile (an INI file in the user's configuration folder; the registry key
// of the program under the current user on Windows). Names are ASCII, values CP932.
#pragma once
#include <string>

// The value of a setting into value (at most size - 1 bytes and a zero); false, with an
// empty text, when the setting was never written or cannot be read.
bool ReadUserSetting(const char* name, char* value, int size);
// Writes a setting at once; false when it could not be kept.
bool WriteUserSetting(const char* name, const char* value);
// The settings' file when its place holds something other than a regular file (a FIFO,
// a device, a folder, a link to one): it is never read (each read says so on the standard error)
// nor written over, so every setting reads as never written and every write fails.
// Empty when the settings can be used. CP932, for a message to the user.
std::string BlockedUserSettings();
