// The user's settings of the program, kept from one run to the next: named texts in the
// user's own profile (an INI file in the user's configuration folder; the registry key
// of the program under the current user on Windows). Names are ASCII, values CP932.
#pragma once

// The value of a setting into value (at most size - 1 bytes and a zero); false, with an
// empty text, when the setting was never written or cannot be read.
bool ReadUserSetting(const char* name, char* value, int size);
// Writes a setting at once; false when it could not be kept.
bool WriteUserSetting(const char* name, const char* value);
