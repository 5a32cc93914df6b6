/*
 * Checks that an updater can fill a texture again after its creation, from an image loader the
 * updater keeps or from a file it reads by name. The textures are created small, with the updater
 * as the last argument, and Update is then called by hand. A size of 23 x 42 afterwards shows that
 * the picture was loaded, an unchanged size that it was not.
 */
#include "ToolsFixture.h"

#include <orvo_tools/TextureUpdaters.h>

#include <loaders/ImageCreator.h>

#include <test_support/TempFolder.h>

namespace orvo_tools_test {
namespace {

using TextureUpdatersTest = ToolsFixture;

TEST_F(TextureUpdatersTest, LoaderUpdaterRebuildsTexturesFromItsLoader)
{
    // Declared before the loader and the updater, so it is destroyed after both and the buffer
    // handed to SetBuffer stays valid for every Update.
    std::vector<uint8_t> png = ReadFile("/usr/libexec/installed-tests/SDL2_image/sample.png");
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("PNG"));
    loader->SetBuffer(0, png.data(), static_cast<uint32_t>(png.size()), nullptr);
    oxa::RefPtr<orvo_tools::TextureUpdaterFromImageLoader> updater(
        orvo_tools::TextureUpdaterFromImageLoader::Create(loader.Get(), orvo::ACCESS_DEFAULT));
    ASSERT_TRUE(updater);
    loader = nullptr; // the updater keeps it

    oxa::RefPtr<orvo::Texture> first(orvo::Texture::Create(gfx_tools::PIXELFORMAT_RGB_565, 4, 4, 1, 1, 0, updater.Get()));
    oxa::RefPtr<orvo::Texture> second(orvo::Texture::Create(gfx_tools::PIXELFORMAT_RGB_565, 4, 4, 1, 1, 0, updater.Get()));
    updater->Update(first.Get());
    // A second texture from the same loader: the first Update must not use it up.
    updater->Update(second.Get());
    for (orvo::Texture* texture : {first.Get(), second.Get()}) {
        uint16_t w = 0, h = 0, d = 0;
        texture->GetTextureDimensions(w, h, d);
        EXPECT_EQ(w, 23);
        EXPECT_EQ(h, 42);
        EXPECT_EQ(texture->GetTextureUpdater(), updater.Get());
    }
    EXPECT_EQ(LevelBytes(first.Get(), 0, 23 * 4, 42), LevelBytes(second.Get(), 0, 23 * 4, 42));
    first = nullptr;
    EXPECT_NE(updater->GetLoader(), nullptr);
}

TEST_F(TextureUpdatersTest, FileUpdaterReadsTheFileAgainOrLeavesTheTexture)
{
    oxa::test::TempFolder folder{"orvo-updater"};
    const std::vector<uint8_t> png = ReadFile("/usr/libexec/installed-tests/SDL2_image/sample.png");
    {
        // The inner scope closes the stream, so the whole file is written before the updater reads
        // it.
        std::ofstream out(folder.Native("picture.png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    std::string name = folder.Virtual("picture.png");
    oxa::RefPtr<orvo_tools::TextureUpdaterFromFileName> updater(
        orvo_tools::TextureUpdaterFromFileName::Create(name.c_str(), 0));
    name.assign(name.size(), 'x'); // the updater has its own copy
    oxa::RefPtr<orvo::Texture> texture(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, 0, updater.Get()));
    updater->Update(texture.Get());
    uint16_t w = 0, h = 0, d = 0;
    texture->GetTextureDimensions(w, h, d);
    EXPECT_EQ(w, 23);

    // The path is a temporary that ends with this statement, so the updater needs its own copy
    // here too. Creating it does not require the file to exist; Update then leaves the texture at
    // 8 x 4.
    oxa::RefPtr<orvo_tools::TextureUpdaterFromFileName> missing(
        orvo_tools::TextureUpdaterFromFileName::Create(folder.Virtual("gone.png").c_str(), 0));
    oxa::RefPtr<orvo::Texture> kept(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 4, 1, 1, 0, missing.Get()));
    missing->Update(kept.Get());
    kept->GetTextureDimensions(w, h, d);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
}

} // namespace
} // namespace orvo_tools_test
