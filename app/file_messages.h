// The message of a file that cannot be written, for every road that writes one: the
// scenario's Save and Save As, and the report's PDF.
#pragma once

extern const char CreateFailure[];  // "%s を\n作成できません.", filled with the path
