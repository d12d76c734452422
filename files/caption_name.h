// The main window's caption for a scenario file, and the name of the file as it shows
// it: pure, for the window and for taxapp-cli's report page.
#pragma once
#include <string>

// The parts of a path shown in the caption: the name part is what follows the last
// "/" (on Windows also "\" or a drive's ":") up to the last dot, the extension part is that dot and what follows (empty when
// there is no dot). Neither is cut. Each buffer takes at most size - 1 bytes and a zero.
void SplitCaptionName(const char* path, char* name, int nameSize, char* extension,
                      int extensionSize);

// "事業用譲渡税額: " with the name and extension of path (CP932), or with "[無題]" for
// nullptr: an untitled scenario.
std::string ScenarioCaption(const char* path);
