/*
 * Sums the minor and major page faults that getrusage reports for this process.
 */
#include "tools/headless/page_faults.h"

#include <sys/resource.h>

long PageFaultsSoFar() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}
