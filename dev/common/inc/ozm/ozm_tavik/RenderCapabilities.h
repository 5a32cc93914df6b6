#pragma once

namespace orvo {
class Configuration;
}

namespace tavik::render {

// Whether the adapter runs pixel shaders. This build's back end is OpenGL,
// whose probe fills the OpenGL key alone.
bool ArePixelShadersSupported(const orvo::Configuration& configuration);

} // namespace tavik::render
