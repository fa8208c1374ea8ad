// The user's side of texture failures: the loader's fixed message says what went wrong, these lines
// say which file, where, and what to do about it.
#include "render/texture_messages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "image/dib_messages.h"
#include "render/texture_set.h"

namespace {

constexpr char kUntextured[] = "the robot, the ground and the sky are drawn untextured";
constexpr char kWhereTheyCome[] = "the build writes the seven texture files to build/tex/, beside De_209.asc";

// True once any file in the slot table is readable. The paths are relative, so the answer depends
// on the working directory.
bool AnyTextureFileOpens() {
  for (const TextureSlotFile& entry : TextureSlotFiles) {
    if (access(entry.fileName, R_OK) == 0) return true;
  }
  return false;
}

}  // namespace

void ReportUnloadedTexture(const char* fileName, DibStatus status) {
  char what[kDibMessageCapacity];
  // The loader's description of the status, naming the file, fills `what`; this line adds the
  // remedy.
  DescribeDibFailure(what, status, fileName);
  std::fprintf(stderr, "%s, so its surfaces are drawn untextured; replace it with a BMP file (%s)\n", what,
               kWhereTheyCome);
}

void ReportMissingTextures() {
  if (AnyTextureFileOpens()) return;
  char directory[PATH_MAX];
  // If getcwd fails, the message names "." instead.
  const char* where = getcwd(directory, sizeof directory) ? directory : ".";
  struct stat info {};
  const char* why = "none of the seven texture files is there";
  // Each check narrows the reason. A missing or unstattable tex gives stat's errno, a
  // non-directory gives ENOTDIR, and an unlistable one gives access's errno. The default reason
  // stands only for a usable directory.
  if (stat("tex", &info) != 0) why = std::strerror(errno);
  else if (!S_ISDIR(info.st_mode)) why = std::strerror(ENOTDIR);
  else if (access("tex", R_OK | X_OK) != 0) why = std::strerror(errno);
  std::fprintf(stderr, "no textures in %s/tex (%s): %s; %s\n", where, why, kUntextured, kWhereTheyCome);
}
