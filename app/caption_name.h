// The name of a scenario file as the main window's caption shows it.
#pragma once

// The parts of a path shown in the caption: the name part is what follows the last
// "/" up to the last dot, the extension part is that dot and what follows (empty when
// there is no dot). Neither is cut. Each buffer takes at most size - 1 bytes and a zero.
void SplitCaptionName(const char* path, char* name, int nameSize, char* extension,
                      int extensionSize);
