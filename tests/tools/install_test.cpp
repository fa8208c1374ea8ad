// The install as a user makes it: `cmake --install` of this build to a prefix of its own, a scene
// made in an empty directory by the installed generator, and the installed programs run there,
// with nothing of the build directory within their reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/x_session.h"

namespace {

// Runs argv in `directory` with its output in out.txt beside it; the exit status, -1 if it hung.
int RunIn(const std::vector<std::string>& argv, const ScratchDir& scratch, const std::string& directory) {
  int status = -1;
  const pid_t pid = Spawn(argv, directory, {}, scratch.File("out.txt"), scratch.File("out.txt"));
  return WaitExit(pid, 120, &status) ? status : -1;
}

TEST(Install, ProgramsFromAScratchPrefixMakeAndShowASceneInAnEmptyDirectory) {
  ScratchDir scratch;
  const std::string prefix = scratch.File("prefix"), bin = prefix + "/bin/", walk = scratch.File("walk");
  ASSERT_EQ(RunIn({STRIVEX_CMAKE_COMMAND, "--install", STRIVEX_BINARY_DIR, "--prefix", prefix}, scratch, ""), 0)
      << ReadWholeFile(scratch.File("out.txt"));
  std::vector<std::string> installed;
  for (const auto& entry : std::filesystem::directory_iterator(bin)) installed.push_back(entry.path().filename());
  std::sort(installed.begin(), installed.end());
  EXPECT_EQ(installed, (std::vector<std::string>{"strivex", "strivex-generate", "strivex-release", "strivex-render"}));

  ASSERT_TRUE(scratch.MakeDir("walk"));
  ASSERT_EQ(RunIn({bin + "strivex-generate", "."}, scratch, walk), 0) << ReadWholeFile(scratch.File("out.txt"));
  EXPECT_TRUE(FileExists(walk + "/De_209.asc"));
  EXPECT_TRUE(FileExists(walk + "/tex/gray1.bmp"));
  ASSERT_EQ(RunIn({bin + "strivex-render", "--frames", "2", "--size", "64x64"}, scratch, walk), 0)
      << ReadWholeFile(scratch.File("out.txt"));
  const std::string frame = ReadWholeFile(walk + "/frames/image001.ppm");
  EXPECT_EQ(frame.substr(0, 2), "P6");
  EXPECT_GT(frame.size(), 64u * 64u * 3u);

  // The viewer, as the user nobody from the scratch directory (see XSession::Launch), started in
  // the scene's directory by a path into the prefix.
  XSession x;
  ASSERT_TRUE(x.Ok()) << "Xvfb did not start";
  x.Launch({"sh", "-c", "cd walk && exec ../prefix/bin/strivex-release"}, scratch.Path(), 1.0);
  ASSERT_TRUE(x.WaitRunning()) << x.Console() << x.Errors();
  EXPECT_EQ(x.Close(), 0) << x.Errors();
  EXPECT_EQ(x.Errors(), "");
}

}  // namespace
