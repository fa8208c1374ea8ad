// LoadDibImage: maps a bitmap file, decodes it in memory (dib_memory.h) and shows the one message
// that belongs to the outcome.
#include "image/dib_loader.h"

#include "image/dib_memory.h"
#include "image/dib_messages.h"
#include "image/mapped_file.h"

RgbImage* LoadDibImage(const char* fileName) {
  DibStatus ignored;
  return LoadDibImage(fileName, &ignored);
}

RgbImage* LoadDibImage(const char* fileName, DibStatus* status) {
  RgbImage* image = nullptr;
  {
    MappedFile file;
    *status = file.Open(fileName) ? DecodeDibMemory(file.View(), &image) : DibStatus::kOpenFailed;
  }
  ShowDibFailure(*status, fileName);
  return image;
}
