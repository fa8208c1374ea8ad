// The page faults and processor time of this process so far, for the benchmark's figures.
#pragma once

// Minor and major page faults of the whole process (every thread, the driver's too), from getrusage.
long PageFaultsSoFar();

// Processor time of the calling thread in milliseconds (the kernel's share, page faults included): on
// a shared machine, wall time also counts the waits for a processor.
double ThreadCpuMilliseconds();
