#include "TextureFixture.h"

#include <orvo_dx/platform/d3d9/CubeTexture.h>

#include <orvo_base/ResourceUpdater.h>

#include <test_support/DebuggerCapture.h>

#include <string>
#include <vector>

namespace {

using gfx_tools::PIXELFORMAT_ARGB_8888;
using gfx_tools::PIXELFORMAT_D_16;
using gfx_tools::PIXELFORMAT_L_8;

class TextureTest : public orvo_dx::test::TextureFixture {};

// Counts its calls and paints level 0 of the texture it is given again.
class CountingUpdater : public orvo::ResourceUpdater {
public:
    // Locks, writes and unlocks by itself, so whoever calls it must not hold the texture locked.
    // The single byte it writes is what the reset test looks for afterwards.
    void Update(orvo::Resource* resource) override
    {
        ++calls;
        auto* const texture = static_cast<orvo::Texture*>(resource);
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slice = 0;
        texture->GetImageLODAddress(0, address, pitch, slice);
        // The address comes back null when the texture has no storage or its lock was refused, so
        // the write depends on it.
        if (address != nullptr)
            address[0] = 0x5A;
        texture->ModifyEnd();
    }

    int calls = 0;
};

TEST_F(TextureTest, AccessChoosesPoolUsageAndLockFlags)
{
    struct Case {
        uint32_t access;
        gfx_tools::EnumPixelFormat format;
        D3DPOOL pool;
        DWORD usage;
        DWORD lockFlags;
    };
    // Access 8 appears twice because the format decides its usage: a colour format becomes a
    // render target, a depth format a depth-stencil surface. Accesses 4 and 7 alone add a discard
    // to the lock.
    const Case cases[] = {
        {0, PIXELFORMAT_ARGB_8888, D3DPOOL_MANAGED, 0, 0},
        {1, PIXELFORMAT_ARGB_8888, D3DPOOL_MANAGED, 0, 0},
        {2, PIXELFORMAT_ARGB_8888, D3DPOOL_DEFAULT, 0, 0},
        {3, PIXELFORMAT_ARGB_8888, D3DPOOL_DEFAULT, D3DUSAGE_DYNAMIC, 0},
        {4, PIXELFORMAT_ARGB_8888, D3DPOOL_DEFAULT, D3DUSAGE_DYNAMIC, D3DLOCK_DISCARD},
        {5, PIXELFORMAT_ARGB_8888, D3DPOOL_DEFAULT, 0, 0},
        {6, PIXELFORMAT_ARGB_8888, D3DPOOL_DEFAULT, D3DUSAGE_DYNAMIC, 0},
        {7, PIXELFORMAT_ARGB_8888, D3DPOOL_DEFAULT, D3DUSAGE_DYNAMIC, D3DLOCK_DISCARD},
        {8, PIXELFORMAT_ARGB_8888, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET, 0},
        {8, PIXELFORMAT_D_16, D3DPOOL_DEFAULT, D3DUSAGE_DEPTHSTENCIL, 0},
        {9, PIXELFORMAT_ARGB_8888, D3DPOOL_MANAGED, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("access " + std::to_string(test.access));
        oxa::RefPtr<orvo::Texture> texture = Make(test.format, 4, 2, test.access);
        ASSERT_TRUE(texture);
        const orvo_api::Texture::Body& body = BodyOf(*texture);
        EXPECT_EQ(body.pool, test.pool);
        EXPECT_EQ(body.usage, test.usage);
        EXPECT_EQ(body.lockFlags, test.lockFlags);
        ASSERT_NE(body.texture, nullptr);
        // The body only records what was asked for; the level's description shows what the device
        // was really given.
        D3DSURFACE_DESC description{};
        body.texture->GetLevelDesc(0, &description);
        EXPECT_EQ(description.Pool, test.pool);
        EXPECT_EQ(description.Usage, test.usage);
        // Only default-pool textures carry a device resource. Direct3D 9 loses that pool on a
        // reset, while managed textures come through it.
        EXPECT_EQ(body.deviceResource != nullptr, test.pool == D3DPOOL_DEFAULT);
        // Direct3D 9 locks a default-pool texture only if it is dynamic, so static and
        // render-target cases are left out here.
        if (test.pool == D3DPOOL_MANAGED || (test.usage & D3DUSAGE_DYNAMIC) != 0) {
            texture->ModifyBegin(false);
            texture->ModifyEnd();
            EXPECT_EQ(body.texture->GetLevel(0)->GetLastLockFlags(), test.lockFlags);
            // Passing true asks for reading only, which adds D3DLOCK_READONLY to the flags the
            // access already has.
            texture->ModifyBegin(true);
            texture->ModifyEnd();
            EXPECT_EQ(body.texture->GetLevel(0)->GetLastLockFlags(), test.lockFlags | D3DLOCK_READONLY);
        }
    }
}

// A static default-pool texture cannot be locked, so a write goes to a system-memory texture that
// ModifyEnd uploads with UpdateTexture.
TEST_F(TextureTest, StaticVideoMemoryIsWrittenThroughSystemMemoryAndOneUpdate)
{
    oxa::RefPtr<orvo::Texture> texture = Make(PIXELFORMAT_ARGB_8888, 4, 2, 2);
    orvo_api::Texture::Body& body = BodyOf(*texture);
    // Kept because body.texture points to another object while the texture is open for writing.
    IDirect3DTexture9* const video = body.texture;
    // Counted after the texture exists, so a system-memory copy left over from the write would
    // show as one object more.
    const uint32_t alive = orvo_dx::standin::GetLiveObjectCount();
    D3D().ClearLog();

    texture->ModifyBegin(false);
    // The two pointers trade places during a write: staging holds the video texture and
    // body.texture the lockable copy, so the usual address lookup reaches the copy. ModifyEnd puts
    // them back.
    EXPECT_EQ(body.staging, video);
    ASSERT_NE(body.texture, video);
    D3DSURFACE_DESC description{};
    body.texture->GetLevelDesc(0, &description);
    EXPECT_EQ(description.Pool, D3DPOOL_SYSTEMMEM);
    Paint(*texture, 1);
    texture->ModifyEnd();

    EXPECT_EQ(body.texture, video);
    EXPECT_EQ(body.staging, nullptr);
    EXPECT_EQ(CountLog("UpdateTexture"), 1u);
    EXPECT_EQ(orvo_dx::standin::GetLiveObjectCount(), alive) << "the system-memory copy is released";
    const IDirect3DSurface9& level = *video->GetLevel(0);
    EXPECT_EQ(At(level, 0, 0), 1);
    // Four pixels of 4 bytes make a row of 16, so this is the last byte of the second row: 1 + 15
    // + 16 = 32. It proves that the whole level was uploaded, not just its start.
    EXPECT_EQ(At(level, 15, 1), 1 + 15 + 16);
}

TEST_F(TextureTest, LocksHandOutThePlatformsPitchesForFlatAndVolumeLevels)
{
    oxa::RefPtr<orvo::Texture> flat = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0, 3);
    // One ModifyBegin opens all three levels, so their addresses can be fetched in turn before the
    // single ModifyEnd.
    flat->ModifyBegin(false);
    for (uint8_t level = 0; level < 3; ++level) {
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slice = 0;
        flat->GetImageLODAddress(level, address, pitch, slice);
        const IDirect3DSurface9& surface = *BodyOf(*flat).texture->GetLevel(level);
        EXPECT_EQ(address, surface.GetPixels());
        EXPECT_EQ(pitch, surface.GetPitch());
        EXPECT_GT(pitch, surface.GetRowBytes());
    }
    flat->ModifyEnd();
    // Sizes leave the padding out: level 0 is 4 x 4 x 4 bytes = 64, and level 2 is one pixel of 4
    // bytes.
    EXPECT_EQ(flat->GetSizeOfLODInBytes(0), 64u);
    EXPECT_EQ(flat->GetSizeOfLODInBytes(2), 4u);

    oxa::RefPtr<orvo::Texture> volume = Make(PIXELFORMAT_L_8, 4, 4, 0, 3, 4);
    // Depth halves along with width and height: 4 x 4 x 4 = 64, 2 x 2 x 2 = 8 and 1 x 1 x 1 = 1,
    // at one byte per pixel.
    EXPECT_EQ(volume->GetSizeOfTextureInBytes(), 64u + 8u + 1u);
    ASSERT_NE(BodyOf(*volume).volume, nullptr);
    // Looks at the last log entry, so no other device call may come between Make and this check.
    EXPECT_NE(D3D().GetLog().back().find("CreateVolumeTexture(4, 4, 50, 4, 3, 0, 1)"), std::string::npos);
    volume->ModifyBegin(false);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slice = 0;
    volume->GetImageLODAddress(1, address, pitch, slice);
    const auto& level = BodyOf(*volume).volume->GetLevel(1);
    EXPECT_EQ(address, level.bytes.data());
    EXPECT_EQ(pitch, level.rowPitch);
    EXPECT_EQ(slice, level.slicePitch);
    volume->ModifyEnd();
}

TEST_F(TextureTest, GeneratedLevelsAreMadeByThePlatformOnlyWhenItCan)
{
    // The capability is read when the texture is made, so it is set before each Make. Without it
    // the three requested levels are created as they are.
    m_config->caps.texture.auto_mipmap = false;
    oxa::RefPtr<orvo::Texture> without = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0, 3, 1, nullptr, true);
    EXPECT_FALSE(BodyOf(*without).autoMipmap);
    EXPECT_EQ(BodyOf(*without).texture->GetLevelCount(), 3u);

    m_config->caps.texture.auto_mipmap = true;
    oxa::RefPtr<orvo::Texture> with = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0, 3, 1, nullptr, true);
    EXPECT_TRUE(BodyOf(*with).autoMipmap);
    EXPECT_NE(D3D().GetLog().back().find("CreateTexture(4, 4, 21, 0,"), std::string::npos) << "the whole chain";
    with->ModifyBegin(false);
    Paint(*with, 7);
    with->ModifyEnd();
    // One entry means the levels were generated once for the whole write, and its value 0 names
    // the source level. Paint fills level 0 alone, so the 7 found in level 2 can only come from
    // that step.
    EXPECT_EQ(orvo_dx::standin::GetFilterCalls(), std::vector<UINT>{0});
    EXPECT_EQ(At(*BodyOf(*with).texture->GetLevel(2), 0, 0), 7) << "the lower levels were made from level 0";
}

TEST_F(TextureTest, ATextureThePlatformRefusesHasNoStorageAndSaysSoOnce)
{
    // Starts before the creation so that its message is counted. The count further down covers the
    // creation, the lock, the address lookup and the clone together.
    oxa::test::DebuggerCapture capture;
    // Scripted results are used up one per creation, in order, so this one hits the next Make.
    orvo_dx::standin::GetScript().createTexture.results = {E_FAIL};
    oxa::RefPtr<orvo::Texture> refused = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(BodyOf(*refused).HasStorage());
    refused->ModifyBegin(false);
    // Starts as a non-null value so that the check proves the call itself wrote null.
    uint8_t* address = reinterpret_cast<uint8_t*>(1);
    uint32_t pitch = 0;
    uint32_t slice = 0;
    refused->GetImageLODAddress(0, address, pitch, slice);
    EXPECT_EQ(address, nullptr);
    refused->ModifyEnd();
    EXPECT_EQ(BodyOf(*refused).GetSurface(0), nullptr);
    oxa::RefPtr<orvo::Texture> clone(static_cast<orvo::Texture*>(refused->Clone(orvo::CLONE_DEEP)));
    ASSERT_TRUE(clone);
    EXPECT_EQ(capture.MessageCount(), 1u) << capture.Text();

    // A lock the platform refuses gives out no address either, for any level.
    oxa::RefPtr<orvo::Texture> unlockable = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0, 2);
    // The texture has two levels, so ModifyBegin locks level 0 with success and is refused at
    // level 1. It must then undo the first lock, or level 0 would stay locked.
    orvo_dx::standin::GetScript().lock = {{D3D_OK, E_FAIL}, 0};
    unlockable->ModifyBegin(false);
    unlockable->GetImageLODAddress(0, address, pitch, slice);
    EXPECT_EQ(address, nullptr);
    EXPECT_FALSE(BodyOf(*unlockable).texture->GetLevel(0)->IsLocked()) << "the first level was unlocked again";
    unlockable->ModifyEnd();
}

TEST_F(TextureTest, VideoMemoryTexturesAreMadeAgainAfterAResetAndRefilledByTheirUpdater)
{
    oxa::RefPtr<CountingUpdater> updater(new CountingUpdater);
    oxa::RefPtr<orvo::Texture> dynamic = Make(PIXELFORMAT_ARGB_8888, 4, 4, 3, 1, 1, updater.Get());
    oxa::RefPtr<orvo::Texture> target = Make(PIXELFORMAT_ARGB_8888, 4, 4, orvo::ACCESS_RENDER_TARGET);
    oxa::RefPtr<orvo::Texture> managed = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0);
    dynamic->ModifyBegin(false);
    dynamic->ModifyEnd();
    // Remembered before the reset: the same pointer afterwards shows that the managed texture was
    // left alone, not made again.
    IDirect3DTexture9* const managedStorage = BodyOf(*managed).texture;

    // Direct3D 9 refuses a reset while default-pool resources exist, so the dynamic texture and
    // the render target must be released first and created again after it.
    m_device->ResetDevice(8, 4);

    EXPECT_EQ(CountLog("Reset(8, 4)"), 1u);
    // The total since the updater was made, so it also shows that neither Make nor the earlier
    // lock called it.
    EXPECT_EQ(updater->calls, 1);
    ASSERT_TRUE(BodyOf(*dynamic).HasStorage());
    EXPECT_EQ(At(*BodyOf(*dynamic).texture->GetLevel(0), 0, 0), 0x5A);
    EXPECT_TRUE(BodyOf(*target).HasStorage()) << "a render target exists again, without contents";
    EXPECT_EQ(BodyOf(*managed).texture, managedStorage) << "managed textures survive resets";
    EXPECT_FALSE(target->IsWrittenOnce());
}

TEST_F(TextureTest, ARebuildThePlatformRefusesLeavesNoStorageAndAsksNoUpdater)
{
    oxa::RefPtr<CountingUpdater> updater(new CountingUpdater);
    // The first result serves Make and the second the rebuild during the reset, so the script must
    // be in place before the texture is made.
    orvo_dx::standin::GetScript().createTexture.results = {D3D_OK, E_FAIL};
    oxa::RefPtr<orvo::Texture> dynamic = Make(PIXELFORMAT_ARGB_8888, 4, 4, 3, 1, 1, updater.Get());
    ASSERT_TRUE(BodyOf(*dynamic).HasStorage());
    oxa::test::DebuggerCapture capture;
    m_device->ResetDevice(32, 16);
    EXPECT_FALSE(BodyOf(*dynamic).HasStorage());
    EXPECT_EQ(updater->calls, 0);
    EXPECT_EQ(capture.MessageCount(), 1u) << capture.Text();
}

TEST_F(TextureTest, ReadingBackStaticVideoMemoryKeepsItsPixels)
{
    oxa::RefPtr<orvo::Texture> texture = Make(PIXELFORMAT_ARGB_8888, 4, 2, 5);
    texture->ModifyBegin(false);
    Paint(*texture, 1);
    texture->ModifyEnd();
    // Drops the upload of the first write, so the count below sees only what the read causes.
    D3D().ClearLog();
    oxa::test::DebuggerCapture capture; // the platform refuses to lock video memory
    texture->ModifyBegin(true);
    EXPECT_EQ(BodyOf(*texture).staging, nullptr) << "no empty system-memory copy to read";
    texture->ModifyEnd();
    // An upload here would replace the painted pixels with those of an empty copy.
    EXPECT_EQ(CountLog("UpdateTexture"), 0u);
    EXPECT_EQ(At(*BodyOf(*texture).texture->GetLevel(0), 15, 1), 1 + 15 + 16);
}

TEST_F(TextureTest, ClonesCopyContentsOrOnlyTheirParameters)
{
    oxa::RefPtr<orvo::Texture> flat = Make(PIXELFORMAT_ARGB_8888, 4, 2, 0, 2);
    flat->ModifyBegin(false);
    Paint(*flat, 3);
    flat->ModifyEnd();
    oxa::RefPtr<orvo::Texture> copy(static_cast<orvo::Texture*>(flat->Clone(orvo::CLONE_DEEP)));
    ASSERT_TRUE(copy);
    const IDirect3DSurface9& copied = *BodyOf(*copy).texture->GetLevel(0);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            EXPECT_EQ(At(copied, x, y), static_cast<uint8_t>(3 + x + 16 * y));
    EXPECT_FALSE(BodyOf(*flat).texture->GetLevel(0)->IsLocked());

    // Value 2 copies the parameters without the pixels; value 3 yields null. The clone is a raw
    // pointer that the caller must release, or the fixture finds live objects at the end.
    orvo_api::Texture* const parameters =
        flat->GetImpTexture()->Clone(copy.Get(), static_cast<orvo::EnumCloneType>(2));
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->GetBody().width, 4u);
    EXPECT_EQ(parameters->GetBody().levelCount, 2u);
    // The source holds 3 + 1 = 4 at this byte, so a zero shows that nothing was copied.
    EXPECT_EQ(At(*parameters->GetBody().texture->GetLevel(0), 1, 0), 0) << "no contents";
    parameters->Release();
    EXPECT_EQ(flat->GetImpTexture()->Clone(copy.Get(), static_cast<orvo::EnumCloneType>(3)), nullptr);

    oxa::RefPtr<orvo::Texture> volume = Make(PIXELFORMAT_L_8, 2, 2, 0, 1, 2);
    volume->ModifyBegin(false);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slice = 0;
    volume->GetImageLODAddress(0, address, pitch, slice);
    address[0] = 9;                     // slice 0, row 0
    address[slice + pitch + 1] = 11;    // slice 1, row 1, x 1
    volume->ModifyEnd();
    oxa::RefPtr<orvo::Texture> volumeCopy(static_cast<orvo::Texture*>(volume->Clone(orvo::CLONE_DEEP)));
    const auto& level = BodyOf(*volumeCopy).volume->GetLevel(0);
    EXPECT_EQ(level.bytes[0], 9);
    // Indexed with the copy's own pitches, since source and copy need not share a layout.
    EXPECT_EQ(level.bytes[level.slicePitch + level.rowPitch + 1], 11);

    // One row: storage, no contents.
    oxa::RefPtr<orvo::Texture> row = Make(PIXELFORMAT_ARGB_8888, 4, 1, 0);
    row->ModifyBegin(false);
    Paint(*row, 5);
    row->ModifyEnd();
    oxa::RefPtr<orvo::Texture> rowCopy(static_cast<orvo::Texture*>(row->Clone(orvo::CLONE_DEEP)));
    ASSERT_TRUE(BodyOf(*rowCopy).HasStorage());
    EXPECT_EQ(At(*BodyOf(*rowCopy).texture->GetLevel(0), 0, 0), 0);
}

TEST_F(TextureTest, AnOverBudgetRequestIsMadeInManagedMemory)
{
    // At 4 bytes a pixel, 16 x 16 takes 1024 bytes and exceeds the 1000 available, while 4 x 4
    // takes 64 and fits. The render target is as large as the refused texture but keeps its pool.
    orvo_dx::standin::GetScript().availableTextureMemory = 1000;
    orvo_dx::SetTextureMemoryAtStart(1000);
    oxa::RefPtr<orvo::Texture> large = Make(PIXELFORMAT_ARGB_8888, 16, 16, 3);
    EXPECT_EQ(BodyOf(*large).pool, D3DPOOL_MANAGED);
    oxa::RefPtr<orvo::Texture> small = Make(PIXELFORMAT_ARGB_8888, 4, 4, 3);
    EXPECT_EQ(BodyOf(*small).pool, D3DPOOL_DEFAULT);
    oxa::RefPtr<orvo::Texture> target = Make(PIXELFORMAT_ARGB_8888, 16, 16, orvo::ACCESS_RENDER_TARGET);
    EXPECT_EQ(BodyOf(*target).pool, D3DPOOL_DEFAULT) << "render targets are never refused";
}

TEST_F(TextureTest, CubeFacesLockTogetherInOrder)
{
    oxa::RefPtr<orvo::CubeTexture> cube(orvo::CubeTexture::Create(PIXELFORMAT_ARGB_8888, 4));
    ASSERT_TRUE(cube);
    EXPECT_EQ(D3D().GetLog().back(), "CreateCubeTexture(4, 1, 21, 1)");
    cube->ModifyBegin();
    for (uint32_t face = 0; face < 6; ++face) {
        void* address = nullptr;
        uint32_t pitch = 0;
        cube->GetFaceAddress(face, 0, address, pitch);
        ASSERT_NE(address, nullptr);
        EXPECT_GT(pitch, 16u);
        // Faces get the values 1 to 6, so two swapped faces would show in the check after
        // ModifyEnd.
        static_cast<uint8_t*>(address)[0] = static_cast<uint8_t>(face + 1);
    }
    // Both start as non-zero values, so the checks prove that a face past the last one, 5, clears
    // the address and the pitch.
    void* address = reinterpret_cast<void*>(1);
    uint32_t pitch = 1;
    cube->GetFaceAddress(6, 0, address, pitch);
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(pitch, 0u);
    cube->ModifyEnd();
    const auto& platform = *static_cast<orvo_api::CubeTexture&>(*cube).GetCubeTexture();
    for (uint32_t face = 0; face < 6; ++face) {
        EXPECT_EQ(platform.GetFace(face, 0)->GetPixels()[0], face + 1);
        EXPECT_FALSE(platform.GetFace(face, 0)->IsLocked());
    }
}

TEST_F(TextureTest, TexturesMayOutliveTheirDevice)
{
    oxa::RefPtr<orvo::Texture> target = Make(PIXELFORMAT_ARGB_8888, 4, 4, orvo::ACCESS_RENDER_TARGET);
    // The device goes first and clears the texture's link to it. From here on D3D() must not be
    // called, as it goes through m_device.
    m_device.reset();
    EXPECT_EQ(BodyOf(*target).device, nullptr);
    target.Reset(); // must not reach back into the device
}

} // namespace
