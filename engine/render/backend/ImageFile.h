#pragma once
// Saving rendered frames as PNG files.

#include <string>

#include "engine/render/backend/RenderBackend.h"

namespace engine {

/// Writes image to path; false with the reason when the image is empty or the file cannot be written.
bool WritePng(const FrameImage& image, const std::string& path, std::string* error);

}  // namespace engine
