// The processor name and the printed table of strivex-bench.
#include "bench/strivex_bench/bench_report.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

}  // namespace

// The fallback is written first, so out holds it when the file cannot be opened or no line starts
// with "model name".
const char* CpuModel(char* out, size_t size) {
  std::snprintf(out, size, "unknown processor");
  std::FILE* info = std::fopen("/proc/cpuinfo", "r");
  if (info == nullptr) return out;
  char line[256];
  while (std::fgets(line, sizeof line, info) != nullptr) {
    const char* colon = std::strchr(line, ':');
    if (std::strncmp(line, "model name", 10) != 0 || colon == nullptr) continue;
    // Steps past the colon and one following space; for example, "model name\t: X" yields "X".
    colon += colon[1] == ' ' ? 2 : 1;
    // Copies up to the newline, cut short to fit size.
    std::snprintf(out, size, "%.*s", static_cast<int>(std::strcspn(colon, "\n")), colon);
    break;
  }
  std::fclose(info);
  return out;
}

// Each mode's row checks later/reference against that mode's target. Example: 6 ms later against a
// 10 ms reference gives 0.60x, which meets 0.75. First/later is checked against 10 only where
// firstFrameTarget is set.
void PrintBenchReport(const BenchFigures& f) {
  char cpu[128];
  std::printf("strivex-bench: %d meshes, %ld triangles, %d x %d, median of %d frames per mode\n", f.meshes,
              f.triangles, f.width, f.height, f.frames);
  std::printf("machine: %ld processors, %s; GL: %s, %s\n", sysconf(_SC_NPROCESSORS_ONLN), CpuModel(cpu, sizeof cpu),
              f.renderer, f.glVersion);
  std::printf("\n%-10s %12s %13s %11s %10s  %-13s %11s  %-12s %s\n", "mode", "first frame", "later frames",
              "reference", "later/ref", "target", "first/later", "target", "pixels unlike the per-triangle stream");
  for (const ModeFigures& m : f.modes) {
    const double ratio = m.later / m.reference;
    const double firstRatio = m.first / m.later;
    char target[32];
    std::snprintf(target, sizeof target, "<=%.2fx %s", m.target, Verdict(ratio <= m.target));
    // Left empty for modes with no first-frame target, which by default are Solid and Wireframe,
    // so their column stays blank.
    char firstTarget[32] = "";
    if (m.firstFrameTarget) std::snprintf(firstTarget, sizeof firstTarget, "<=10x %s", Verdict(firstRatio <= 10.0));
    // Percentage of all pixels: 3072 differing pixels of 640 x 480 = 307200 gives 1.00%.
    const double share = 100.0 * m.differingPixels / (static_cast<double>(f.width) * f.height);
    std::printf("%-10s %9.1f ms %10.1f ms %8.1f ms %9.2fx  %-13s %10.1fx  %-12s %ld (%.2f%%)\n", m.name, m.first,
                m.later, m.reference, ratio, target, firstRatio, firstTarget, m.differingPixels, share);
  }
  std::printf("\n%-10s %18s  %s  %s\n", "mode", "first later frame", "page faults per later frame after it",
              "target");
  for (const ModeFigures& m : f.modes) {
    // The width of 36 lines the figure up under its 36-character header.
    std::printf("%-10s %18ld  %36.1f  <=%.0f %s\n", m.name, m.settlingFaults, m.faultsPerFrame, FaultsPerFrameTarget,
                Verdict(m.faultsPerFrame <= FaultsPerFrameTarget));
  }
  const StartupFigures& s = f.startup;
  // The "in all" figure sums the six timed steps; the fault count and the two processor times are
  // shown beside them and not added in.
  std::printf("\nstart-up of this process: context %.1f ms, scene read %.1f ms (%ld page faults; processor %.1f ms), "
              "textures %.1f ms, list compile %.1f ms (processor %.1f ms), first frame %.1f ms, read-back %.1f ms; "
              "%.1f ms in all\n",
              s.context, s.sceneRead, s.sceneReadFaults, s.sceneReadCpu, s.textures, s.listCompile, s.listCompileCpu,
              s.firstFrame, s.readBack, s.context + s.sceneRead + s.textures + s.listCompile + s.firstFrame + s.readBack);
  const FirstPictureFigures& p = f.firstPicture;
  // A pairs count of 0 means the first picture was not timed, so this line is left out.
  if (p.pairs > 0) {
    const double ratio = p.render / p.bare;
    std::printf("first picture (medians of %d alternated runs of each, whole processes): strivex-render --frames 1 "
                "%.1f ms, bare context + clear + read-back %.1f ms; ratio %.2fx (target <=%.0fx %s)\n",
                p.pairs, p.render, p.bare, ratio, FirstPictureTarget, Verdict(ratio <= FirstPictureTarget));
  }
  std::printf("\nTextured frame that compiles every list again (after Solid): %.1f ms\n", f.texturedRebuild);
  // A plain read is no target a text reader can reach; the number pass below is. Kept for scale.
  std::printf("scene load (LoadModelFile De_209.asc): %.1f ms; plain read() of the file: %.1f ms; ratio %.1fx\n",
              f.sceneLoad, f.plainRead, f.sceneLoad / f.plainRead);
  std::printf("texture load (LoadTextureFiles + CreateTextures): %.1f ms\n", f.textureLoad);
  std::printf("reference buffers built in %.1f ms\n", f.referenceBuild);
}
