/*
 * Writes a different shade of red into each face of a small cube texture, then reads the faces
 * back from OpenGL by target name. The writes go through the addresses handed out between
 * ModifyBegin and ModifyEnd, and the readback follows ModifyEnd.
 */
#include <GLFixture.h>

#include <orvo_gl/CubeTextureGL.h>

#include <cstring>

namespace orvo_gl_test {
namespace {

using GLCubeTextureTest = GLFixture;

// The order has to match the face numbers, because the readback loop uses the face as index.
const char* const kFaceTargets[6] = {"GL_TEXTURE_CUBE_MAP_POSITIVE_X", "GL_TEXTURE_CUBE_MAP_NEGATIVE_X",
                                     "GL_TEXTURE_CUBE_MAP_POSITIVE_Y", "GL_TEXTURE_CUBE_MAP_NEGATIVE_Y",
                                     "GL_TEXTURE_CUBE_MAP_POSITIVE_Z", "GL_TEXTURE_CUBE_MAP_NEGATIVE_Z"};

TEST_F(GLCubeTextureTest, EachFaceIsUploadedToItsSideOfTheCube)
{
    CreateDevice();
    oxa::RefPtr<orvo::CubeTexture> cube = orvo::CubeTexture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4);
    ASSERT_NE(cube, nullptr);
    cube->ModifyBegin();
    for (uint32_t face = 0; face < 6; ++face) {
        void* address = nullptr;
        uint32_t pitch = 0;
        cube->GetFaceAddress(face, 0, address, pitch);
        ASSERT_NE(address, nullptr);
        // Four pixels of four bytes make a row.
        EXPECT_EQ(pitch, 16u);
        // Face 3 gives 120, hence 0xFF780000; the largest, 200, still fits the red byte.
        const uint32_t value = 0xFF000000u | (face * 40u) << 16; // red grows with the face
        for (uint32_t i = 0; i < 16; ++i)
            std::memcpy(static_cast<uint8_t*>(address) + i * 4, &value, 4);
    }
    // Starts null and has to stay null: neither face 6 nor level 1 may yield an address.
    void* untouched = nullptr;
    uint32_t pitch = 0;
    cube->GetFaceAddress(6, 0, untouched, pitch);
    cube->GetFaceAddress(0, 1, untouched, pitch);
    EXPECT_EQ(untouched, nullptr);
    cube->ModifyEnd();

    const auto& texture = static_cast<const orvo_gl::CubeTextureGL&>(*cube);
    ASSERT_NE(texture.GetName(), 0u);
    gl_test::BindTexture("GL_TEXTURE_CUBE_MAP", texture.GetName());
    for (uint32_t face = 0; face < 6; ++face) {
        const std::vector<uint8_t> image = gl_test::GetBoundTextureImage(kFaceTargets[face], 0);
        ASSERT_EQ(image.size(), 64u);
        EXPECT_EQ(PixelAt(image, 4, 3, 3), (Rgba{static_cast<uint8_t>(face * 40), 0, 0, 255})) << face;
    }
}

} // namespace
} // namespace orvo_gl_test
