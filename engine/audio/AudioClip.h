#pragma once
// Sound data kept on the CPU as interleaved float samples in -1..1; the audio device uploads it when
// the version rises. A "sample" counts one frame across all channels, as lengths and offsets do here.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// A silent clip of lengthSamples frames; null (logged) unless 1 or 2 channels, a frequency of
  /// 1..192000 Hz and a length of 1 sample to 10 minutes.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
  /// A clip holding these interleaved float samples (its length follows from their count); null (logged)
  /// when Create would refuse it or the count is not a whole number of frames.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& data, int channels,
                                                int frequency);
  /// The same from signed 16-bit samples.
  static std::shared_ptr<AudioClip> FromPcm16(std::string name, const std::vector<int16_t>& data, int channels,
                                              int frequency);
  ~AudioClip();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int channels() const { return channels_; }
  /// Sample frames per second.
  int frequency() const { return frequency_; }
  /// Length in sample frames.
  int samples() const { return samples_; }
  /// Length in seconds: samples / frequency.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(samples_) / frequency_; }

  /// Writes interleaved samples from frame offsetSamples on, clamped to -1..1; refused (logged, false)
  /// when they run past the end or are not a whole number of frames.
  bool SetData(const std::vector<float>& data, int offsetSamples = 0);
  bool SetData(const std::vector<int16_t>& data, int offsetSamples = 0);
  /// Fills data (its size says how many values) from frame offsetSamples on; false (logged) past the end.
  bool GetData(std::vector<float>& data, int offsetSamples = 0) const;
  /// Every interleaved sample.
  const std::vector<float>& data() const { return data_; }
  /// Largest absolute sample value.
  float Peak() const;
  /// Rises on every accepted SetData.
  uint64_t version() const { return version_; }

  /// The device's copy; kept by the audio device, meaningless to others.
  struct DeviceBuffer {
    unsigned id = 0;
    uint64_t version = 0;
    uint64_t generation = 0;
  };
  DeviceBuffer& deviceBuffer() const { return buffer_; }

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  AudioClip(std::string name, int samples, int channels, int frequency);
  bool CheckWrite(size_t count, int offsetSamples) const;

  std::string name_;
  int samples_;
  int channels_;
  int frequency_;
  std::vector<float> data_;
  uint64_t version_ = 0;
  mutable DeviceBuffer buffer_;
};

}  // namespace engine
