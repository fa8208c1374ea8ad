#include "platform/heap_settings.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Far above what a frame allocates, so that nothing a frame frees is ever returned to the kernel.
constexpr int HeldBytes = 256 << 20;

// Room for what start-up puts on the heap after this (the scene reader's work areas, the decoded
// textures, the driver's compiled lists and state), with margin.
constexpr size_t StartupHeapBytes = 64 << 20;
constexpr uintptr_t LargePage = 2 << 20;

// Grows the heap by StartupHeapBytes at once and asks the kernel to back that stretch with 2 MiB
// pages where it can. Start-up then writes into fresh memory a few pages at a time from many
// places, and each 4 KiB page written first costs a fault: about 14,700 of them before the first
// picture, over a tenth of its time. A large page is one fault for 512 small ones, and only the
// 2 MiB pieces written are ever backed. Where the kernel gives no large pages the advice is ignored.
void BackTheHeapWithLargePages() {
  void* stretch = std::malloc(StartupHeapBytes);  // from the heap: the mmap threshold is above it
  if (stretch == nullptr) return;
  const uintptr_t start = reinterpret_cast<uintptr_t>(stretch);
  const uintptr_t from = (start + LargePage - 1) & ~(LargePage - 1);
  const uintptr_t to = (start + StartupHeapBytes) & ~(LargePage - 1);
  std::free(stretch);  // back to the top of the heap, which stays mapped (below the trim threshold)
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

// Why: the GL driver allocates its per-frame buffers and frees them again every frame. By default
// the C library gives a large freed block (or the freed top of the heap) back to the kernel, so the
// next frame takes hundreds of page faults to get the same memory again, up to a fifth of the
// frame's time. With both thresholds raised the memory stays mapped and is reused; the process's
// resident size settles at its largest frame. Under AddressSanitizer mallopt is intercepted and
// does nothing (it returns 0): the sanitizer's allocator keeps freed memory in its own quarantine,
// and the heap it would grow is not the one it allocates from, so nothing more is done.
bool KeepFreedHeapMemory() {
  const bool trim = mallopt(M_TRIM_THRESHOLD, HeldBytes) == 1;
  const bool mmap = mallopt(M_MMAP_THRESHOLD, HeldBytes) == 1;
  if (!trim || !mmap) return false;
  BackTheHeapWithLargePages();
  return true;
}
