#include <loaders/ImageCreator.h>
#include <loaders/ImageLoaderMultipleBuffer.h>

#include <base/FileManager.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A loader whose header is as many bytes wide as level 0 holds, one row
// high; it reads nothing else.
class CountingLoader : public gfx_tools::ImageLoaderMultipleBuffer {
public:
    static ImageLoader* Create() { return new CountingLoader; }

    using ImageLoaderMultipleBuffer::WriteLevel;
    bool ReadLevel(uint32_t, void*, uint32_t, uint32_t) override { return false; }
    void WriteLevel(uint32_t, const void*, uint32_t, uint32_t, uint32_t, gfx_tools::ImageInfo&, uint32_t, uint32_t,
                    void*) override
    {
    }
    bool ReadHeader(gfx_tools::ImageInfo& header) override
    {
        ++headerReads;
        if (!readable)
            return false;
        header.Set(buffers[0].size, 1, 1, gfx_tools::PIXELFORMAT_L_8, header.formatHint);
        header.SetLevelCount(GetBufferCount());
        return true;
    }

    using ImageLoaderMultipleBuffer::buffers;
    int headerReads = 0;
    bool readable = true;
    static inline int ms_alive = 0;

protected:
    CountingLoader() { ++ms_alive; }
    ~CountingLoader() override { --ms_alive; }
};

class Owner : public oxa::RefCounted {};

oxa::RefPtr<CountingLoader> MakeLoader()
{
    return oxa::RefPtr<CountingLoader>(static_cast<CountingLoader*>(CountingLoader::Create()));
}

TEST(ImageLoader, LevelsGrowWithEmptyGapsAndCountTheirBytes)
{
    auto loader = MakeLoader();
    char level0[10] = {};
    char level2[7] = {};
    loader->SetBuffer(0, level0, sizeof(level0), nullptr);
    EXPECT_EQ(loader->SetBuffer(2, level2, sizeof(level2), nullptr), level2);
    ASSERT_EQ(loader->GetBufferCount(), 3u);
    EXPECT_EQ(loader->GetBufferBytes(), 17u);
    EXPECT_EQ(loader->GetBuffer(1), nullptr);
    EXPECT_EQ(loader->GetBuffer(2), level2);

    void* data = level0;
    uint32_t size = 99;
    loader->GetBuffer(5, data, size);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);

    gfx_tools::ImageInfo info;
    ASSERT_TRUE(loader->GetImageInfo(info));
    EXPECT_EQ(info.levelCount, 3);
    EXPECT_EQ(info.width, 10);

    // Replacing a level takes its old size out of the sum.
    void* allocated = loader->AllocateBuffer(2, 3);
    ASSERT_NE(allocated, nullptr);
    EXPECT_TRUE(loader->buffers[2].owned);
    EXPECT_EQ(loader->GetBufferBytes(), 13u);

    // No image holds more than 15 levels: nothing is installed past them.
    EXPECT_EQ(loader->AllocateBuffer(gfx_tools::ImageInfo::kMaxLevels, 4), nullptr);
    EXPECT_EQ(loader->SetBuffer(1000000, level0, 1, nullptr), nullptr);
    EXPECT_EQ(loader->GetBufferCount(), 3u);
    EXPECT_EQ(loader->GetBufferBytes(), 13u);
}

TEST(ImageLoader, HeaderIsReadOnceAfterEveryChangeOfBuffers)
{
    auto loader = MakeLoader();
    char bytes[4] = {};
    loader->SetBuffer(0, bytes, 4, nullptr);
    loader->SetFormatHint(gfx_tools::FormatHint{2});

    gfx_tools::ImageInfo info;
    info.adjusted = 7;
    ASSERT_TRUE(loader->GetImageInfo(info));
    ASSERT_TRUE(loader->GetImageInfo(info));
    EXPECT_EQ(loader->headerReads, 1);
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.pixelFormat, gfx_tools::PIXELFORMAT_L_8);
    EXPECT_EQ(info.formatHint.m_value, 2u);
    EXPECT_EQ(info.adjusted, 7u); // the caller's flag is not copied over

    loader->SetBuffer(0, bytes, 3, nullptr);
    ASSERT_TRUE(loader->GetImageInfo(info));
    EXPECT_EQ(loader->headerReads, 2);
    EXPECT_EQ(info.width, 3);

    // A header that cannot be read leaves the caller's description alone and
    // is tried again at the next call.
    loader->readable = false;
    loader->SetBuffer(0, bytes, 2, nullptr);
    EXPECT_FALSE(loader->GetImageInfo(info));
    EXPECT_FALSE(loader->GetImageInfo(info));
    EXPECT_EQ(loader->headerReads, 4);
    EXPECT_EQ(info.width, 3);

    loader->SetPixelFormat(gfx_tools::PIXELFORMAT_A_8);
    loader->readable = true;
    ASSERT_TRUE(loader->GetImageInfo(info));
    EXPECT_EQ(info.width, 2);
}

TEST(ImageLoader, BorrowedBytesKeepTheirOwnerWhileALevelHoldsThem)
{
    oxa::RefPtr<Owner> first(new Owner);
    oxa::RefPtr<Owner> second(new Owner);
    char a[4] = {};
    char b[4] = {};
    {
        auto loader = MakeLoader();
        loader->SetBuffer(0, a, 4, first.Get());
        EXPECT_EQ(loader->GetDataOwner(), first.Get());
        EXPECT_EQ(first->GetRefCount(), 3); // this test, level 0, the last owner given

        // Another level with another owner, or with bytes of the loader's
        // own, does not let go of the memory level 0 still uses.
        loader->SetBuffer(1, b, 4, second.Get());
        EXPECT_EQ(loader->GetDataOwner(), second.Get());
        loader->AllocateBuffer(2, 8);
        EXPECT_EQ(loader->GetDataOwner(), nullptr);
        EXPECT_EQ(first->GetRefCount(), 2);
        EXPECT_EQ(second->GetRefCount(), 2);

        // Replacing level 0 releases its owner.
        loader->SetBuffer(0, b, 4, nullptr);
        EXPECT_EQ(first->GetRefCount(), 1);
        EXPECT_FALSE(loader->buffers[0].owned);
    }
    // The loader's end releases what it still held.
    EXPECT_EQ(second->GetRefCount(), 1);
}

TEST(ImageLoader, InstallingTheHeldBytesAgainKeepsThem)
{
    auto loader = MakeLoader();
    auto* data = static_cast<unsigned char*>(loader->AllocateBuffer(0, 16));
    ASSERT_NE(data, nullptr);
    std::memset(data, 0xAB, 16);
    // The same bytes handed back as borrowed: still the loader's to free,
    // and still readable.
    EXPECT_EQ(loader->SetBuffer(0, data, 16, nullptr), data);
    EXPECT_TRUE(loader->buffers[0].owned);
    EXPECT_EQ(data[15], 0xAB);
    EXPECT_EQ(loader->GetBufferBytes(), 16u);
}

class FilledLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = false;
        if (!registered) {
            gfx_tools::ImageCreator::GetSingletonInstance()->RegisterLoader("tstf", &CountingLoader::Create);
            registered = true;
        }
    }
    std::string Write(const char* name, const std::string& bytes)
    {
        m_Folder.WriteText(name, bytes);
        return m_Folder.Virtual(name);
    }

    oxa::test::TempFolder m_Folder{"gfx-loader"};
};

TEST_F(FilledLoaderTest, HoldsTheWholeFileAsItsOwnLevelZero)
{
    const std::string contents("\x00\x01image bytes\xFF", 14);
    const std::string path = Write("picture.tstf", contents);
    oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateAndFillLoaderForFile(path.c_str()));
    ASSERT_NE(loader.Get(), nullptr);
    EXPECT_EQ(loader->GetRefCount(), 1); // handed out with no reference of its own

    void* data = nullptr;
    uint32_t size = 0;
    loader->GetBuffer(0, data, size);
    ASSERT_EQ(size, contents.size());
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), contents);
    EXPECT_TRUE(static_cast<CountingLoader*>(loader.Get())->buffers[0].owned);
    EXPECT_EQ(loader->GetDataOwner(), nullptr);
}

TEST_F(FilledLoaderTest, GivesNoLoaderWhenNoneFitsOrTheFileCannotBeRead)
{
    const int alive = CountingLoader::ms_alive;
    const std::string unknown = Write("picture.tif", "bytes");
    const std::string empty = Write("empty.tstf", "");
    const std::string missing = m_Folder.Virtual("missing.tstf");
    const std::string noExtension = Write("picture", "bytes");
    for (const std::string& path : {unknown, empty, missing, noExtension})
        EXPECT_EQ(gfx_tools::ImageCreator::CreateAndFillLoaderForFile(path.c_str()), nullptr) << path;
    EXPECT_EQ(gfx_tools::ImageCreator::CreateAndFillLoaderForFile(nullptr), nullptr);
    // The loaders made for the readable extension died again.
    EXPECT_EQ(CountingLoader::ms_alive, alive);
}

} // namespace
