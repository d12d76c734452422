// Programmer errors inside the platform layer: a resource the program names but does not
// define, a control beyond what a dialog can hold. They are faults of the program, not
// of its user, so they stop it with a line on stderr in every build type.
#pragma once

[[noreturn]] void PlatformFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
