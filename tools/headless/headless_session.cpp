/*
 * Runs the program's start-up and display pass without a window. Start makes an offscreen context,
 * enters the scene directory, checks and loads the scene and textures, installs a fixed clock and
 * builds the rig, timing each stage for the benchmark. DrawFrameAt then sets the clock reading and
 * runs one display pass. The file-scope fixedNow is shared between the clock function handed to
 * SetClockSource and DrawFrameAt. Start must succeed before frames are drawn.
 */
#include "tools/headless/headless_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/view_state.h"
#include "app/window.h"
#include "model/model_file.h"
#include "motion/rig.h"
#include "platform/clock.h"
#include "render/frame.h"
#include "render/texture_set.h"
#include "platform/process_costs.h"

namespace {

// This is the only clock reading the program sees once Start installs FixedClock; Start and
// DrawFrameAt set it.
uint32_t fixedNow = 1;

uint32_t FixedClock() { return fixedNow; }

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The scene reader's own advice on a scene it cannot open is the viewer's (run it from build/);
// a tool is pointed at its scene with --scene instead, so the tool looks first.
bool SceneFileMissing(char* error) {
  // The path is relative, so this checks the directory Start has just entered. A missing file, a
  // directory of that name, or a file that cannot be read each give the reason and return true.
  struct stat status {};
  int problem = 0;
  if (stat("De_209.asc", &status) != 0) problem = errno;
  else if (S_ISDIR(status.st_mode)) problem = EISDIR;
  else if (access("De_209.asc", R_OK) != 0) problem = errno;
  if (problem == 0) return false;
  // If getcwd fails, the message names "." instead.
  char directory[PATH_MAX];
  std::snprintf(error, 256, "cannot read De_209.asc in %.120s: %s; give --scene the directory that holds it and tex/",
                getcwd(directory, sizeof directory) ? directory : ".", std::strerror(problem));
  return true;
}

}  // namespace

// The order matters. chdir comes before the scene check and LoadModelFile because both use
// relative names. The context must exist before InitGlState and texture creation.
// contextMilliseconds is recorded even when creation fails.
bool HeadlessSession::Start(const HeadlessOptions& chosen, char* error) {
  options = chosen;
  const auto contextStart = std::chrono::steady_clock::now();
  const bool created = context.Create(options.width, options.height);
  contextMilliseconds = MillisecondsSince(contextStart);
  if (!created) {
    std::snprintf(error, 256, "no offscreen OpenGL context: %s", context.ErrorText());
    return false;
  }
  if (chdir(options.sceneDirectory) != 0) {
    std::snprintf(error, 256, "cannot enter the scene directory %.150s (--scene): %s", options.sceneDirectory,
                  std::strerror(errno));
    return false;
  }
  if (SceneFileMissing(error)) return false;
  // The fixed clock is installed and set to the start time before the scene, textures and rig are
  // set up, so every clock read during start-up gives options.startTime.
  SetClockSource(FixedClock);
  fixedNow = options.startTime;
  InitGlState();
  ReshapeWindow(options.width, options.height);
  // The page faults and thread processor time bracket LoadModelFile alone.
  const long faultsBefore = PageFaultsSoFar();
  const double cpuBefore = ThreadCpuMilliseconds();
  const auto sceneStart = std::chrono::steady_clock::now();
  const int status = LoadModelFile("De_209.asc");
  sceneLoadMilliseconds = MillisecondsSince(sceneStart);
  sceneLoadCpuMilliseconds = ThreadCpuMilliseconds() - cpuBefore;
  sceneLoadFaults = PageFaultsSoFar() - faultsBefore;
  if (status != 0) {
    std::snprintf(error, 256, "the scene De_209.asc in %.150s did not load (status %d)", options.sceneDirectory,
                  status);
    return false;
  }
  const auto texturesStart = std::chrono::steady_clock::now();
  textureSet.LoadTextureFiles();
  textureSet.CreateTextures();
  textureLoadMilliseconds = MillisecondsSince(texturesStart);
  viewState.speedPeriod = options.speedPeriod;
  BuildRig();
  ApplyRenderMode(options.mode);
  viewState.backgroundSet = static_cast<uint8_t>(options.backgroundSet);
  viewState.azimuth = options.azimuth;
  viewState.elevation = options.elevation;
  return true;
}

void HeadlessSession::ApplyRenderMode(RenderMode mode) {
  viewState.textured = mode == RenderMode::Textured;
  viewState.wireframe = mode == RenderMode::Wireframe;
}

// The arithmetic is unsigned 32-bit and wraps. For example, start 1000, step 40 and index 3 give
// 1120.
uint32_t HeadlessSession::FrameTime(int index) const {
  return options.startTime + static_cast<uint32_t>(index) * options.step;
}

void HeadlessSession::DrawFrameAt(uint32_t now) {
  fixedNow = now;
  DisplayFrame();
}
