// The page faults of this process so far, for the benchmark's figures.
#pragma once

// Minor and major page faults of the whole process (every thread, the driver's too), from getrusage.
long PageFaultsSoFar();
