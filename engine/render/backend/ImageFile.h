#pragma once
// Saving rendered frames as PNG files.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/backend/RenderBackend.h"

namespace engine {

/// Writes image to path; false with the reason when the image is empty or the file cannot be written.
/// Deflated at zlib's fastest level: a 1080 x 1920 frame takes tens of milliseconds, not half a second.
bool WritePng(const FrameImage& image, const std::string& path, std::string* error);

/// Writes a series of pictures on threads of its own, so that the caller goes on drawing. Holds only
/// a few pictures at a time: Write waits for room. After a write fails, the pictures queued after it
/// are not written (nor kept, when another thread wrote one already), as if the series had stopped there.
class PngSeries {
 public:
  explicit PngSeries(int threads);
  ~PngSeries();
  PngSeries(const PngSeries&) = delete;
  PngSeries& operator=(const PngSeries&) = delete;

  /// Queues the picture for path; false (and nothing queued) once a write has failed.
  bool Write(FrameImage image, std::string path);
  /// The reason the first failed write gave; empty while none has.
  std::string Failure() const;
  /// Waits until every queued picture is written or dropped, then stops the threads.
  void Finish();

 private:
  struct Job {
    long order = 0;
    FrameImage image;
    std::string path;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::vector<std::pair<long, std::string>> written_;  // by order, so that a failure can take back later ones
  std::vector<std::thread> threads_;
  std::size_t room_ = 1;
  long next_ = 0;
  long failedAt_ = -1;
  std::string failure_;
  bool stopping_ = false;
};

}  // namespace engine
