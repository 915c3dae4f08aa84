/*
 * Encodes RGBA frames as PNG, either one at a time or as a numbered series on worker threads.
 * WritePng checks the picture, Encode filters and deflates it row by row, and PngFile wraps the
 * output in chunks and remembers a failed write until Close reports it. In PngSeries one mutex
 * guards the queue and the failure state, and one condition variable wakes both Write and the
 * workers. Jobs start in order but may finish out of order, so each result is compared with
 * failedAt_ before its file is kept.
 */
#include "engine/render/backend/ImageFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

// PNG integers are big-endian: 1080 becomes 00 00 04 38.
void Put32(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v >> 24);
  at[1] = static_cast<uint8_t>(v >> 16);
  at[2] = static_cast<uint8_t>(v >> 8);
  at[3] = static_cast<uint8_t>(v);
}

class PngFile {
 public:
  explicit PngFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) { ok_ = file_ != nullptr; }
  ~PngFile() {
    if (file_) std::fclose(file_);
  }

  void Signature() { Put("\x89PNG\r\n\x1a\n", 8); }
  void Chunk(const char* type, const uint8_t* data, std::size_t size) {
    uint8_t head[8];
    Put32(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    // The checksum covers type and data, not the length. For a null buffer crc32 would return its
    // start value and lose the type's sum, so empty chunks skip it.
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    Put32(tail, static_cast<uint32_t>(crc));
    Put(head, sizeof head);
    Put(data, size);
    Put(tail, sizeof tail);
  }
  bool Close() {
    // fclose flushes buffered bytes, so a full disk may show only here. Clearing file_ keeps the
    // destructor from closing it twice.
    const bool closed = file_ && std::fclose(file_) == 0;
    file_ = nullptr;
    return ok_ && closed;
  }

 private:
  void Put(const void* data, std::size_t size) {
    // After one failure later writes do nothing, so Encode need not check each chunk.
    if (ok_ && size && std::fwrite(data, 1, size, file_) != size) ok_ = false;
  }

  std::FILE* file_;
  bool ok_ = false;
};

// Deflates the filtered rows straight into IDAT chunks of this size.
constexpr std::size_t kChunk = 256 << 10;

bool Encode(const FrameImage& image, PngFile& file) {
  uint8_t header[13];
  Put32(header, static_cast<uint32_t>(image.width));
  Put32(header + 4, static_cast<uint32_t>(image.height));
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  header[10] = header[11] = header[12] = 0;
  file.Signature();
  file.Chunk("IHDR", header, sizeof header);

  z_stream z{};
  // The fastest level: frames are mostly flat colour and smooth ramps, which the "up" filter turns
  // into runs of zeros that it matches as well as the slower levels do.
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
  // Frees zlib's state on every return below, the error one included.
  std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, deflateEnd);
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  std::vector<uint8_t> row(stride + 1);
  std::vector<uint8_t> out(kChunk);
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // One pass more than there are rows: with height 2, passes 0 and 1 feed rows and pass 2 only
  // finishes the stream.
  for (int y = 0; y <= image.height; ++y) {
    const bool last = y == image.height;
    if (!last) {
      const uint8_t* line = image.pixels.data() + static_cast<std::size_t>(y) * stride;
      if (y == 0) {
        row[0] = 0;  // none: there is no row above
        std::memcpy(row.data() + 1, line, stride);
      } else {
        row[0] = 2;  // up
        const uint8_t* __restrict below = line;
        const uint8_t* __restrict above = line - stride;
        uint8_t* __restrict to = row.data() + 1;
        // Differences wrap modulo 256: 3 below 5 is stored as 254, and the reader gets 3 back from
        // 254 + 5.
        for (std::size_t i = 0; i < stride; ++i) to[i] = static_cast<uint8_t>(below[i] - above[i]);
      }
      z.next_in = row.data();
      z.avail_in = static_cast<uInt>(row.size());
    }
    // Repeats until zlib has taken the whole row, because the next pass overwrites it. Full
    // buffers go out as they fill; the last, partly filled one goes out at Z_STREAM_END.
    for (;;) {
      const int status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      if (status == Z_STREAM_ERROR) return false;
      if (z.avail_out == 0 || status == Z_STREAM_END) {
        file.Chunk("IDAT", out.data(), out.size() - z.avail_out);
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
      }
      if (status == Z_STREAM_END) break;
      if (!last && z.avail_in == 0) break;
    }
  }
  file.Chunk("IEND", nullptr, 0);
  return true;
}

}  // namespace

bool WritePng(const FrameImage& image, const std::string& path, std::string* error) {
  // Encode indexes rows unchecked, so the buffer must match the size exactly.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    if (error) *error = "no picture to write";
    return false;
  }
  PngFile file(path);
  const bool encoded = Encode(image, file);
  if (!file.Close() || !encoded) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

PngSeries::PngSeries(int threads) {
  const int count = std::max(threads, 1);
  // With 4 threads, 4 pictures may wait while 4 more are being encoded.
  room_ = static_cast<std::size_t>(count);
  for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
}

PngSeries::~PngSeries() { Finish(); }

bool PngSeries::Write(FrameImage image, std::string path) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return queue_.size() < room_ || failedAt_ >= 0; });
  if (failedAt_ >= 0 || stopping_) return false;
  queue_.push_back({next_++, std::move(image), std::move(path)});
  changed_.notify_all();
  return true;
}

std::string PngSeries::Failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void PngSeries::Finish() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Clearing the list afterwards lets the destructor call this again after an explicit Finish.
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void PngSeries::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Stopping alone does not end a worker; the queue is drained first.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      changed_.notify_all();
      if (failedAt_ >= 0 && job.order > failedAt_) continue;
    }
    std::string error;
    const bool written = WritePng(job.image, job.path, &error);
    // Frees the pixels before waiting for the lock.
    job.image = {};
    std::lock_guard lock(mutex_);
    std::error_code ignored;
    if (written) {
      // An earlier picture may have failed during this encoding: if 5 failed, a finished 7 is
      // removed but a finished 4 stays.
      if (failedAt_ >= 0 && job.order > failedAt_) {
        std::filesystem::remove(job.path, ignored);
      } else {
        written_.emplace_back(job.order, std::move(job.path));
      }
    } else if (failedAt_ < 0 || job.order < failedAt_) {
      // The earliest failure wins: if 3 fails after 5 did, the cut moves to 3 and a written 4 is
      // removed.
      failedAt_ = job.order;
      failure_ = std::move(error);
      std::erase_if(written_, [&](const std::pair<long, std::string>& file) {
        if (file.first < failedAt_) return false;
        std::filesystem::remove(file.second, ignored);
        return true;
      });
      changed_.notify_all();
    }
  }
}

}  // namespace engine
