#pragma once

// The plain program a panorama's frame is weighed against: six textured
// faces of a cube around the eye, drawn with bare OpenGL on the context that
// is current, cleared and swapped as a program of its own would.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace demo_bench {

class PlainPanorama {
public:
    // The faces' pixels (0xAARRGGBB, top row first, `size` square) in the
    // order front, back, left, right, top, bottom; uploaded into the current
    // context, which must outlive this object.
    PlainPanorama(const std::array<std::vector<uint32_t>, 6>& faces, uint32_t size);
    ~PlainPanorama();
    PlainPanorama(const PlainPanorama&) = delete;
    PlainPanorama& operator=(const PlainPanorama&) = delete;

    // One frame looking out at `yawDegrees`, with `fovDegrees` of vertical
    // field; the state the engine set on the context is left as it was.
    void DrawFrame(float yawDegrees, float fovDegrees);

    // Waits until the current context has drawn all it was given, so a
    // frame's time holds its rasterisation, not only its submission.
    static void Finish();

private:
    struct Textures;
    std::unique_ptr<Textures> m_Textures;
};

} // namespace demo_bench
