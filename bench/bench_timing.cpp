/*
 * Timing helpers for the bench programs: elapsed milliseconds on the steady clock, the median of a
 * copied vector, and descriptor 1 swapped to /dev/null for a scope.
 */
#include "bench/bench_timing.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

double MillisecondsSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

SilencedStdout::SilencedStdout() : saved(dup(1)) {
  // Flushing first sends output buffered so far to the real standard output, not to /dev/null.
  std::fflush(stdout);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  close(null);
}

SilencedStdout::~SilencedStdout() {
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
}
