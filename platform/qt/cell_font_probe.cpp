// Run once when the build is configured: prints, one a line, "dir FOLDER" for each folder
// that holds a file of the cell font Unifont-JP and "cache FOLDER" for each cache folder
// of the system's fontconfig (not those in the home of whoever builds: each user has his
// own). taxapp-render then reads only those (drawing_start.cpp).
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

int main() {
  if (!FcInit()) return 1;
  std::set<std::string> folders;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Unifont-JP"));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    std::string path = reinterpret_cast<const char*>(file);
    folders.insert(path.substr(0, path.rfind('/')));
  }
  for (const std::string& folder : folders) std::printf("dir %s\n", folder.c_str());
  FcStrList* caches = FcConfigGetCacheDirs(nullptr);
  const char* home = std::getenv("HOME");
  std::string homeFolder = home && *home ? std::string(home) + "/" : std::string();
  while (FcChar8* cache = FcStrListNext(caches)) {
    std::string folder = reinterpret_cast<const char*>(cache);
    if (homeFolder.empty() || folder.compare(0, homeFolder.size(), homeFolder) != 0)
      std::printf("cache %s\n", folder.c_str());
  }
  FcStrListDone(caches);
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return 0;
}
