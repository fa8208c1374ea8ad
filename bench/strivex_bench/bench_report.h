// The figures strivex-bench gathers and the table it prints from them, with the targets the frame
// rates are held to. No OpenGL here: the renderer's name and version are passed in.
#pragma once

#include <cstddef>

#include "bench/strivex_bench/first_picture.h"

// One render mode: the program's frames and the reference drawing's, in milliseconds.
struct ModeFigures {
  const char* name;
  double target;  // the most that later frames may take over the reference's
  bool firstFrameTarget;  // whether the first frame is held to at most 10 later ones
  double first = 0.0;  // Textured's includes compiling the lists, which the bench does before it
  double later = 0.0;  // median
  double reference = 0.0;  // median
  long differingPixels = 0;  // in one frame, against the per-triangle stream's picture of it
  // Page faults of the whole process in the first later frame, where the driver still settles after
  // the mode's first frame, and per frame over the later frames after it.
  long settlingFaults = 0;
  double faultsPerFrame = 0.0;
};

// The bench's own start, step by step, in milliseconds (the steps strivex-render takes to its
// first picture, but for writing it).
struct StartupFigures {
  double context = 0.0;
  double sceneRead = 0.0;
  long sceneReadFaults = 0;
  double sceneReadCpu = 0.0;  // processor time of this thread
  double textures = 0.0;
  double listCompile = 0.0;  // every list the rig draws, compiled for Textured without drawing
  double listCompileCpu = 0.0;
  double firstFrame = 0.0;   // the first Textured frame over those lists
  double readBack = 0.0;
};

struct BenchFigures {
  int meshes = 0;
  long triangles = 0;
  int width = 0;
  int height = 0;
  int frames = 0;
  const char* renderer = "";
  const char* glVersion = "";
  ModeFigures modes[3] = {{"Textured", 0.75, true}, {"Solid", 0.75, false}, {"Wireframe", 0.6, false}};
  double texturedRebuild = 0.0;  // a Textured frame that compiles every list again
  double referenceBuild = 0.0;
  double sceneLoad = 0.0;
  double plainRead = 0.0;
  double textureLoad = 0.0;
  StartupFigures startup;
  FirstPictureFigures firstPicture;  // pairs 0: not timed
};

// The most page faults per later frame, in every mode, and the most the first picture may take
// over the bare context's.
constexpr double FaultsPerFrameTarget = 1.0;
constexpr double FirstPictureTarget = 2.0;

// The processor's model name from /proc/cpuinfo, or "unknown processor".
const char* CpuModel(char* out, size_t size);

// The table on standard output.
void PrintBenchReport(const BenchFigures& figures);
