// strivex-bench: how fast the program's own frame draws the shipped robot in each render mode,
// beside a reference drawing of the same scene in the same context (static vertex buffers, one
// draw per material group, every triangle and every edge of every triangle: what this GL can
// practically do without drawing less), how many pixels of the program's frame are unlike the
// per-triangle stream it stands in for, and how long the scene and the textures take to load,
// beside a plain read() of the scene file; the page faults of every later frame; its own start-up
// step by step; and the first picture of strivex-render --frames 1 beside a bare context's.
// Offscreen, no window.
#include <GL/gl.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/model_library.h"
#include "motion/part_table.h"
#include "platform/heap_settings.h"
#include "platform/view_state.h"
#include "render/random_draws.h"
#include "bench/bench_timing.h"
#include "bench/strivex_bench/bench_report.h"
#include "bench/strivex_bench/number_pass.h"
#include "tools/reference/per_triangle_stream.h"
#include "bench/strivex_bench/reference_scene.h"
#include "tools/headless/headless_options.h"
#include "tools/headless/headless_session.h"
#include "platform/process_costs.h"

namespace {

// Wall time of a draw until the GL has finished it.
template <typename Draw>
double TimeFrame(Draw&& draw) {
  const auto start = BenchClock::now();
  draw();
  glFinish();
  return MillisecondsSince(start);
}

// Every render mode is timed, so --mode does not apply.
constexpr uint32_t BenchOptions = SessionOptions & ~OptMode;

void PrintUsage() {
  std::printf(
      "Usage: strivex-bench [options]\n"
      "Times the program's frame on the robot of De_209.asc and tex/ without a window, in Textured,\n"
      "Solid and Wireframe mode: the first frame (display lists compiled) and the median of the\n"
      "later frames, each beside a reference drawing of the same scene from static vertex buffers,\n"
      "and the pixels of one frame unlike the per-triangle stream the program's drawing stands in for.\n"
      "Also times loading the scene (beside a plain read() of the file) and the textures, counts the\n"
      "page faults of the later frames, times its own start-up step by step, and times the first picture\n"
      "of strivex-render --frames 1 beside a bare context with one clear and one read-back.\n"
      "Options (--frames is the number of timed frames per mode):\n");
  PrintHeadlessOptionsHelp(stdout, BenchOptions, HeadlessOptions{});
}

// read() of the whole file in 64 KiB pieces; negative when it cannot be read.
double PlainReadMilliseconds(const char* fileName) {
  static char buffer[1 << 16];
  const auto start = BenchClock::now();
  const int fd = open(fileName, O_RDONLY);
  if (fd < 0) return -1.0;
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
  }
  close(fd);
  return got < 0 ? -1.0 : MillisecondsSince(start);
}

std::vector<unsigned char> ReadSurface(int width, int height) {
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  return pixels;
}

// Compiles the list of every mesh the rig draws, as the first frame would, without drawing.
void CompileRigLists() {
  const bool textured = viewState.textured != 0;
  for (const RigPart& part : partTable.parts) {
    for (int i = 0; i < part.modelCount; ++i) {
      MeshObject& mesh = modelLibrary.slots[part.models[i]];
      if (!(mesh.listBuilt && mesh.listTextured == textured)) mesh.CompileMeshList();
    }
  }
}

// The directory this program was started from, where the build puts the other programs too.
bool ProgramDirectory(char* out, size_t size) {
  const ssize_t length = readlink("/proc/self/exe", out, size - 1);
  if (length <= 0) return false;
  out[length] = '\0';
  char* slash = std::strrchr(out, '/');
  if (slash == nullptr) return false;
  *slash = '\0';
  return true;
}

constexpr int FirstPicturePairs = 7;

const RenderMode ModeOrder[3] = {RenderMode::Textured, RenderMode::Solid, RenderMode::Wireframe};

}  // namespace

int main(int argc, char** argv) {
  KeepFreedHeapMemory();  // as the programs it times do
  HeadlessOptions options;
  bool help = false;
  char error[256] = "";
  if (!ParseHeadlessOptions(argc, argv, BenchOptions, &options, &help, error)) {
    std::fprintf(stderr, "strivex-bench: %s\n", error);
    return 1;
  }
  if (help) {
    PrintUsage();
    return 0;
  }
  options.mode = RenderMode::Textured;  // as the viewer starts
  HeadlessSession session;
  if (!session.Start(options, error)) {
    std::fprintf(stderr, "strivex-bench: %s\n", error);
    return 1;
  }
  BenchFigures figures;
  figures.width = options.width;
  figures.height = options.height;
  figures.frames = options.frames;
  figures.sceneLoad = session.SceneLoadMilliseconds();
  figures.textureLoad = session.TextureLoadMilliseconds();
  StartupFigures& startup = figures.startup;
  startup.context = session.ContextMilliseconds();
  startup.sceneRead = figures.sceneLoad;
  startup.sceneReadFaults = session.SceneLoadFaults();
  startup.sceneReadCpu = session.SceneLoadCpuMilliseconds();
  startup.textures = figures.textureLoad;
  std::vector<double> reads;
  for (int i = 0; i < 5; ++i) reads.push_back(PlainReadMilliseconds("De_209.asc"));
  figures.plainRead = Median(reads);
  figures.meshes = modelLibrary.objectCount;
  for (int m = 0; m < modelLibrary.objectCount; ++m) figures.triangles += modelLibrary.slots[m].triangleCount;

  ReferenceScene reference;
  per_triangle::Stream perTriangle(RandomDrawState());
  std::vector<per_triangle::MeshState> perTriangleMeshes(MaxObjects);
  int frame = 0;
  for (int index = 0; index < 3; ++index) {
    const RenderMode mode = ModeOrder[index];
    ModeFigures& m = figures.modes[index];
    HeadlessSession::ApplyRenderMode(mode);
    const uint32_t firstTime = session.FrameTime(frame++);
    if (mode == RenderMode::Textured) {  // the start-up's steps, split
      const double cpu = ThreadCpuMilliseconds();
      startup.listCompile = TimeFrame(CompileRigLists);
      startup.listCompileCpu = ThreadCpuMilliseconds() - cpu;
      startup.firstFrame = TimeFrame([&] { session.DrawFrameAt(firstTime); });
      const auto readStart = BenchClock::now();
      ReadSurface(options.width, options.height);
      startup.readBack = MillisecondsSince(readStart);
      m.first = startup.listCompile + startup.firstFrame;
    } else {
      m.first = TimeFrame([&] { session.DrawFrameAt(firstTime); });
    }
    if (mode == RenderMode::Textured) {  // the texture offsets have just been chosen
      const auto start = BenchClock::now();
      if (!reference.Build(error)) {
        std::fprintf(stderr, "strivex-bench: %s\n", error);
        return 1;
      }
      glFinish();
      figures.referenceBuild = MillisecondsSince(start);
      for (int slot = 0; slot < MaxObjects; ++slot) {  // the same texture pattern on both sides
        const double* chosen = &modelLibrary.slots[slot].texOffsets[0][0];
        std::copy(chosen, chosen + 2 * MaxTriangles, perTriangleMeshes[slot].texOffsets.begin());
      }
    }
    // Alternating, so that the load of a shared machine falls on both alike.
    std::vector<double> ours, theirs;
    long faults = 0;
    for (int i = 0; i < options.frames; ++i) {
      const uint32_t now = session.FrameTime(frame++);
      const long faultsBefore = PageFaultsSoFar();
      ours.push_back(TimeFrame([&] { session.DrawFrameAt(now); }));
      (i == 0 ? m.settlingFaults : faults) += PageFaultsSoFar() - faultsBefore;
      theirs.push_back(TimeFrame([&] { reference.DrawFrame(now, mode); }));
    }
    m.faultsPerFrame = options.frames > 1 ? static_cast<double>(faults) / (options.frames - 1) : 0.0;
    m.later = Median(ours);
    m.reference = Median(theirs);
    const uint32_t now = session.FrameTime(frame++);
    session.DrawFrameAt(now);
    const std::vector<unsigned char> a = ReadSurface(options.width, options.height);
    perTriangle.DrawFrame(perTriangleMeshes, now);
    const std::vector<unsigned char> b = ReadSurface(options.width, options.height);
    for (size_t p = 0; p < a.size(); p += 4) m.differingPixels += std::memcmp(&a[p], &b[p], 3) != 0;
  }
  reference.Release();
  // Back to Textured from Wireframe over Solid lists: every list is compiled again.
  HeadlessSession::ApplyRenderMode(RenderMode::Textured);
  const uint32_t rebuildTime = session.FrameTime(frame++);
  figures.texturedRebuild = TimeFrame([&] { session.DrawFrameAt(rebuildTime); });

  figures.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  figures.glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  char programs[PATH_MAX];
  char scene[PATH_MAX];
  if (!ProgramDirectory(programs, sizeof programs) || getcwd(scene, sizeof scene) == nullptr ||
      !TimeFirstPictures(programs, scene, options.width, options.height, FirstPicturePairs, &figures.firstPicture,
                         error, sizeof error)) {
    std::fprintf(stderr, "strivex-bench: first picture not timed: %s\n", error[0] ? error : "no program directory");
  }
  PrintBenchReport(figures);
  PrintLoadBesideNumberPass("De_209.asc", 15);
  return 0;
}
