/*
 * Builds clips and guards writes to their interleaved samples. The factories check the shape,
 * allocate a silent clip and, when given data, fill it through SetData. Each accepted write raises
 * the version, which the audio device compares with its uploaded copy to decide whether to upload
 * again. The destructor hands that copy back to the device.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxFrequency = 192000;
constexpr int kMaxSeconds = 600;

// The length limit depends on the frequency, so the frequency is checked first: at 44100 Hz, 600 s
// allow 26,460,000 frames. The length is a long long so that a count taken from a vector can be
// judged before it is narrowed to int.
bool ValidShape(const std::string& name, long long lengthSamples, int channels, int frequency) {
  if (channels != 1 && channels != 2) {
    Log::Error("Audio clip '" + name + "' needs 1 or 2 channels, not " + std::to_string(channels) + ".");
    return false;
  }
  if (frequency < 1 || frequency > kMaxFrequency) {
    Log::Error("Audio clip '" + name + "' needs a frequency of 1.." + std::to_string(kMaxFrequency) + " Hz, not " +
               std::to_string(frequency) + ".");
    return false;
  }
  if (lengthSamples < 1 || lengthSamples > static_cast<long long>(frequency) * kMaxSeconds) {
    Log::Error("Audio clip '" + name + "' needs a length of 1 sample to " + std::to_string(kMaxSeconds) + " s, not " +
               std::to_string(lengthSamples) + " samples.");
    return false;
  }
  return true;
}

// Shared by both sample types; T picks the SetData overload that clamps floats or scales 16-bit
// values. Seven values for 2 channels are refused as a broken frame. A channel count below 1 skips
// the division, gives 0 frames and is then refused by ValidShape.
template <class T>
std::shared_ptr<AudioClip> MakeFrom(std::string name, const std::vector<T>& data, int channels, int frequency) {
  if (channels >= 1 && data.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("Audio clip '" + name + "': " + std::to_string(data.size()) + " values are not whole frames of " +
               std::to_string(channels) + " channels.");
    return nullptr;
  }
  long long frames = channels >= 1 ? static_cast<long long>(data.size() / static_cast<size_t>(channels)) : 0;
  if (!ValidShape(name, frames, channels, frequency)) return nullptr;
  auto clip = AudioClip::Create(std::move(name), static_cast<int>(frames), channels, frequency);
  // The clip was sized from this very data, so the write fits exactly and leaves the version at 1.
  if (clip) clip->SetData(data, 0);
  return clip;
}
}  // namespace

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(samples),
      channels_(channels),
      frequency_(frequency),
      data_(static_cast<size_t>(samples) * static_cast<size_t>(channels), 0.0f) {}

// ReleaseBuffer skips a clip that was never uploaded or whose buffer belongs to a device closed
// since.
AudioClip::~AudioClip() { detail::AudioDevice::ReleaseBuffer(buffer_); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  if (!ValidShape(name, lengthSamples, channels, frequency)) return nullptr;
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& data, int channels,
                                                  int frequency) {
  return MakeFrom(std::move(name), data, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, const std::vector<int16_t>& data, int channels,
                                                int frequency) {
  return MakeFrom(std::move(name), data, channels, frequency);
}

// The count is in values, the offset in frames. In a stereo clip of 100 frames, 20 values fit at
// offset 90 (90 + 10 = 100) but not at 91.
bool AudioClip::CheckWrite(size_t count, int offsetSamples) const {
  if (count % static_cast<size_t>(channels_) != 0) {
    Log::Error("Audio clip '" + name_ + "': " + std::to_string(count) + " values are not whole frames of " +
               std::to_string(channels_) + " channels.");
    return false;
  }
  // The sign is tested before the cast, which would turn a negative offset into a huge one.
  if (offsetSamples < 0 ||
      static_cast<size_t>(offsetSamples) + count / static_cast<size_t>(channels_) > static_cast<size_t>(samples_)) {
    Log::Error("Audio clip '" + name_ + "': data at sample " + std::to_string(offsetSamples) + " runs past its " +
               std::to_string(samples_) + " samples.");
    return false;
  }
  return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
  if (!CheckWrite(data.size(), offsetSamples)) return false;
  // Frames become a vector index: stereo frame 90 starts at value 180.
  auto out = data_.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * channels_;
  // NaN would poison the mix; it reads as silence.
  std::transform(data.begin(), data.end(), out,
                 [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); });
  ++version_;
  return true;
}

bool AudioClip::SetData(const std::vector<int16_t>& data, int offsetSamples) {
  if (!CheckWrite(data.size(), offsetSamples)) return false;
  auto out = data_.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * channels_;
  // 32767 maps to 1, but -32768 / 32767 falls just below -1, so the lower end is cut off.
  std::transform(data.begin(), data.end(), out, [](int16_t v) { return std::max(-1.0f, v / 32767.0f); });
  ++version_;
  return true;
}

// The caller sizes the vector to say how much to read. It is never resized, and stays untouched
// when the read is refused.
bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
  size_t frames = data.size() / static_cast<size_t>(channels_);
  if (offsetSamples < 0 || data.size() % static_cast<size_t>(channels_) != 0 ||
      static_cast<size_t>(offsetSamples) + frames > static_cast<size_t>(samples_)) {
    Log::Error("Audio clip '" + name_ + "': cannot read " + std::to_string(data.size()) + " values at sample " +
               std::to_string(offsetSamples) + " of " + std::to_string(samples_) + ".");
    return false;
  }
  auto from = data_.begin() + static_cast<std::ptrdiff_t>(offsetSamples) * channels_;
  std::copy(from, from + static_cast<std::ptrdiff_t>(data.size()), data.begin());
  return true;
}

// Writes are clamped, so the result lies in 0..1, with 0 for a silent clip.
float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float v : data_) peak = std::max(peak, std::fabs(v));
  return peak;
}

}  // namespace engine
