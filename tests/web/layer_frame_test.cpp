// The program's frames drawn through the browser's GL layer on Mesa, against strivex-render's
// frames of the same clock drawn directly: every render mode on both background sets, over a
// stretch of the walk, with the lists compiled, replayed and rebuilt as the program does.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/window.h"
#include "model/model_file.h"
#include "motion/part_table.h"
#include "motion/rig.h"
#include "platform/clock.h"
#include "platform/view_state.h"
#include "render/frame.h"
#include "render/texture_set.h"
#include "support/child_process.h"
#include "support/picture_difference.h"
#include "support/scratch_dir.h"
#include "tools/offscreen/offscreen_context.h"

namespace {

constexpr int Size = 500;
constexpr uint32_t Start = 7000000, Step = 300;
constexpr int FramesPerRun = 3;
uint32_t fixedNow = 0;
uint32_t FixedClock() { return fixedNow; }

// The raster of a strivex-render PPM frame (top row first), empty when it is not one of Size x Size.
std::vector<unsigned char> PpmRaster(const std::string& path) {
  const std::string file = ReadWholeFile(path);
  const std::string header = "P6\n# CREATOR: glDumpWindowPPM() by Wexmoor\n500 500\n255\n";
  if (file.size() != header.size() + Size * Size * 3 || file.compare(0, header.size(), header) != 0) return {};
  return std::vector<unsigned char>(file.begin() + static_cast<long>(header.size()), file.end());
}

// The surface, top row first as the PPM frames are.
std::vector<unsigned char> ReadTopDown(const OffscreenContext& context) {
  std::vector<unsigned char> bottomUp(Size * Size * 3), topDown(Size * Size * 3);
  if (!context.ReadPixelsRgb(bottomUp.data(), bottomUp.size())) return {};
  for (int row = 0; row < Size; ++row)
    std::copy_n(bottomUp.begin() + (Size - 1 - row) * Size * 3, Size * 3, topDown.begin() + row * Size * 3);
  return topDown;
}

struct WalkRun {
  const char* mode;
  int background;
};

// In the order a user may switch: Textured compiles every list; Solid rebuilds them; Wireframe
// draws lines; Textured again rebuilds from Solid (offsets kept, so the pattern is unchanged).
const WalkRun Runs[] = {{"textured", 0}, {"textured", 1}, {"solid", 0},    {"solid", 1},
                    {"wireframe", 0}, {"wireframe", 1}, {"textured", 0}};

TEST(LayerFrames, StayWithinThePerTriangleBoundsOfTheDirectDrawing) {
  ScratchDir scratch;
  std::vector<std::vector<unsigned char>> expected;
  for (const WalkRun& run : Runs) {
    const std::string dir = scratch.File(std::string(run.mode) + std::to_string(run.background));
    int status = -1;
    const pid_t pid = Spawn({STRIVEX_BINARY_DIR "/strivex-render", "--frames", std::to_string(FramesPerRun),
                             "--start-time", std::to_string(Start), "--step", std::to_string(Step), "--mode", run.mode,
                             "--background", std::to_string(run.background), "--output", dir, "--scene",
                             STRIVEX_BINARY_DIR},
                            "", {}, scratch.File("render.out"), scratch.File("render.out"));
    ASSERT_TRUE(WaitExit(pid, 120, &status) && status == 0) << ReadWholeFile(scratch.File("render.out"));
    for (int f = 0; f < FramesPerRun; ++f) {
      expected.push_back(PpmRaster(dir + "/image00" + std::to_string(f) + ".ppm"));
      ASSERT_FALSE(expected.back().empty()) << run.mode << " frame " << f;
    }
  }

  OffscreenContext context;
  ASSERT_TRUE(context.Create(Size, Size)) << context.ErrorText();
  WorkingDirectoryScope inBuild(STRIVEX_BINARY_DIR);
  SetClockSource(FixedClock);
  fixedNow = Start;
  InitGlState();
  ReshapeWindow(Size, Size);
  ASSERT_EQ(LoadModelFile("De_209.asc"), 0);
  textureSet.LoadTextureFiles();
  textureSet.CreateTextures();
  BuildRig();
  uint32_t startTimes[MaxParts];
  for (int p = 0; p < MaxParts; ++p) startTimes[p] = partTable.parts[p].startTime;

  size_t frame = 0;
  for (const WalkRun& run : Runs) {
    viewState.textured = std::string(run.mode) == "textured";
    viewState.wireframe = std::string(run.mode) == "wireframe";
    viewState.backgroundSet = static_cast<uint8_t>(run.background);
    for (int p = 0; p < MaxParts; ++p) partTable.parts[p].startTime = startTimes[p];
    lastFrameTime = Start;  // as a fresh program's first pass: no time elapsed, no scroll
    groundScroll = 0.0;
    for (int f = 0; f < FramesPerRun; ++f, ++frame) {
      SCOPED_TRACE(std::string(run.mode) + " on background " + std::to_string(run.background) + ", frame " +
                   std::to_string(f));
      fixedNow = Start + Step * static_cast<uint32_t>(f);
      DisplayFrame();
      const std::vector<unsigned char> picture = ReadTopDown(context);
      const PictureDifference d = ComparePictures(picture, expected[frame]);
      // The bounds within which the program's own stream may differ from the per-triangle one.
      if (!viewState.wireframe) {
        EXPECT_LE(d.pixels, 50);
      } else {
        EXPECT_LE(d.beyond40, 2500);
        EXPECT_GE(d.psnr, 34.0);
      }
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  modelLibrary.Clear();  // the lists go while the context is current
}

}  // namespace
