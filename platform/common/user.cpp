// The window-system services that are the same on every system: an icon of the
// program's resources.
#include "platform/user.h"

#include <cstring>

#include "platform/fault.h"
#include "platform/resource.h"

HICON LoadIcon(HINSTANCE, const char* name) {
  for (int i = 0; name && i < ProgramResources.IconCount; ++i)
    if (std::strcmp(ProgramResources.Icons[i].Name, name) == 0) return &ProgramResources.Icons[i];
  PlatformFault("icon \"%s\" is not among the resources", name ? name : "");
}
