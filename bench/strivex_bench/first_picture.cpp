/*
 * Times two whole processes from spawn to exit: strivex-render drawing one frame into a temporary
 * directory, and strivex-bare-picture at the same size. TimeProgram spawns each with standard
 * output and error sent to /dev/null and waits for it to exit. TimeFirstPictures runs one untimed
 * warm-up of each, then the alternating timed pairs, and keeps the median of each program's times.
 * A failed run ends the timing, and the temporary directory is removed either way.
 */
#include "bench/strivex_bench/first_picture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_timing.h"

// Passed to posix_spawn so that each child gets the bench's own environment.
extern char** environ;

namespace {

// Wall milliseconds from the start of `argv[0]` to its exit, its output to /dev/null; negative
// when it could not be started or did not exit with status 0.
double TimeProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = BenchClock::now();
  pid_t child = 0;
  // The clock starts before the spawn, so the cost of creating the process is counted. posix_spawn
  // does not search PATH, so argv[0] must be a path.
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1.0;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1.0;
  const double elapsed = MillisecondsSince(start);
  // Death by a signal or a nonzero exit status both give -1.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1.0;
}

}  // namespace

bool TimeFirstPictures(const char* programDirectory, const char* sceneDirectory, int width, int height, int pairs,
                       FirstPictureFigures* figures, char* error, size_t errorSize) {
  char outputTemplate[] = "/tmp/strivex-bench-XXXXXX";
  if (mkdtemp(outputTemplate) == nullptr) {
    std::snprintf(error, errorSize, "cannot make a temporary directory for the first picture");
    return false;
  }
  const std::string output = outputTemplate;
  const std::string directory = programDirectory;
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::vector<std::string> render = {directory + "/strivex-render", "--frames", "1", "--scene",
                                           sceneDirectory, "--size", size, "--output", output};
  const std::vector<std::string> bare = {directory + "/strivex-bare-picture", std::to_string(width),
                                         std::to_string(height)};
  std::vector<double> renderTimes, bareTimes;
  // Warm-up runs, untimed; because of ||, the bare program is not run when render fails.
  bool failed = TimeProgram(render) < 0.0 || TimeProgram(bare) < 0.0;
  // Alternated, and each goes first in every other pair, so that a passing load falls on both alike.
  for (int i = 0; i < pairs && !failed; ++i) {
    const double first = TimeProgram(i % 2 ? bare : render);
    const double second = TimeProgram(i % 2 ? render : bare);
    // In odd pairs the bare program ran first, so the results are swapped back: with i=1, first
    // goes into bareTimes.
    renderTimes.push_back(i % 2 ? second : first);
    bareTimes.push_back(i % 2 ? first : second);
    failed = first < 0.0 || second < 0.0;
  }
  // The frame file is removed first, because rmdir removes only an empty directory.
  unlink((output + "/image000.ppm").c_str());
  rmdir(output.c_str());
  if (failed) {
    // %.200s caps each path at 200 characters in the message.
    std::snprintf(error, errorSize, "%.200s or %.200s did not run to the end", render[0].c_str(), bare[0].c_str());
    return false;
  }
  figures->render = Median(renderTimes);
  figures->bare = Median(bareTimes);
  figures->pairs = pairs;
  return true;
}
