#pragma once
// Whole-image operations the renderer needs when it makes textures.

#include "platform/image.h"

namespace engine {

/// `source` scaled to `width` x `height` by averaging the area each target
/// pixel covers (weighted by alpha, so transparent pixels do not darken
/// edges). Enlarging falls back to bilinear sampling.
platform::Image Resample(const platform::Image& source, int width, int height);

/// Replaces every colour by its luminance (the UI's grey-out look).
void MakeGrayscale(platform::Image& image);

}  // namespace engine
