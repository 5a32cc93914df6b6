/*
 * Builds real bundles in temporary folders and checks what is left on disk and on the console when
 * building, copying, extracting or listing succeeds or fails. Names of bundles and mounts are
 * derived from the temporary folder, because the file manager is one shared instance and a fixed
 * mount name could collide. The last test leaves bundles aside and checks how an archive hands an
 * object to its class descriptor.
 */
#include "BundleTestUtil.h"
#include <test_support/TempFolder.h>

#include <ozm_base/Archive.h>
#include <ozm_base/BigFileBuilder.h>
#include <ozm_base/BigFileDrive.h>
#include <ozm_base/FileManager.h>

#include <base/BinaryWriter.h>
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/RefPtr.h>
#include <base/Serializer.h>
#include <base/StreamMemory.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using ozm_base::BigFileBuilder;
using ozm_test::Files;
using oxa::test::ReadNativeFile;
using oxa::test::TempFolder;

// The last character of the folder path is cut first, because filename() of a path ending in a
// slash is empty.
std::string NameFor(const TempFolder& folder, const char* tag)
{
    return tag + std::filesystem::path(folder.Native().substr(0, folder.Native().size() - 1)).filename().string();
}

bool HasTemporaryFiles(const std::string& folder)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmp")
            return true;
    return false;
}

// A bundle whose file is cut short after the drive read its directory: every
// copy out of it meets the end of the data before the member's size.
TEST(BundleTools, CopiesThatMeetAShortReadFailAndLeaveNothingHalfWritten)
{
    TempFolder folder;
    folder.WriteText("tree/big.bin", std::string(200000, 'b'));
    const std::string bundle = folder.Native("cut.ozmb");
    BigFileBuilder::BuildFromDirectory(NameFor(folder, "cut").c_str(), (folder.Native("tree/")).c_str(), true,
                                       bundle.c_str());
    const std::string mount = "/" + NameFor(folder, "short") + "/";
    ASSERT_EQ(oxa::FileManager::MountOk,
              Files().Mount(mount.c_str(), oxa::RefPtr<oxa::DiskDrive>(ozm_base::BigFileDrive::Create(bundle.c_str()))));
    // Only data is lost: the directory comes first in the bundle and 100000 of the member's 200000
    // bytes remain, so the member is still listed with a size its data no longer reaches.
    std::filesystem::resize_file(bundle, std::filesystem::file_size(bundle) - 100000);

    // An existing target shows that a failed copy keeps the old content, not merely that it leaves
    // no partial file.
    folder.WriteText("out/big.bin", "previous");
    EXPECT_THROW(ozm_base::FileManager::Instance().CopyFile((mount + "big.bin").c_str(), (folder.Native("out/big.bin")).c_str()),
                 oxa::Exception);
    EXPECT_EQ("previous", ReadNativeFile(folder.Native("out/big.bin")));
    Files().Unmount(mount.c_str());

    EXPECT_THROW(BigFileBuilder::ExtractFile(bundle.c_str(), "big.bin", (folder.Native("one/")).c_str()), oxa::Exception);
    EXPECT_FALSE(std::filesystem::exists(folder.Native("one/big.bin")));
    EXPECT_FALSE(HasTemporaryFiles(folder.Native()));
}

TEST(BundleTools, RebuildingKeepsThePreviousBundleUntilTheNewOneIsComplete)
{
    TempFolder folder;
    folder.WriteText("a.txt", "alpha");
    const std::string name = NameFor(folder, "re");
    // With no bundle path given, the builder writes the name plus .ozmb into the source folder, so
    // the second build finds its own earlier output among the inputs.
    const std::string bundle = folder.Native(name + ".ozmb");
    BigFileBuilder::BuildFromDirectory(name.c_str(), folder.Native().c_str(), true);
    const std::string first = ReadNativeFile(bundle);
    ASSERT_FALSE(first.empty());

    // Built again in place: the old bundle is not packed into the new one.
    BigFileBuilder::BuildFromDirectory(name.c_str(), folder.Native().c_str(), true);
    EXPECT_EQ(first, ReadNativeFile(bundle));

    // A build that fails leaves the previous bundle whole.
    {
        // The braces end the builder's life before the checks, so they also cover what its
        // destructor leaves on disk.
        BigFileBuilder builder(name.c_str(), folder.Native().c_str());
        builder.Add((folder.Native("a.txt")).c_str());
        // The file grows from 5 to 11 bytes, so the size known at Add no longer fits and Export
        // has to throw.
        folder.WriteText("a.txt", "alpha grown"); // changes size after it was added
        EXPECT_THROW(builder.Export(), oxa::Exception);
    }
    EXPECT_EQ(first, ReadNativeFile(bundle));
    EXPECT_FALSE(HasTemporaryFiles(folder.Native()));
}

TEST(BundleTools, DisplaysTheContentInAddOrderByOffset)
{
    TempFolder folder;
    folder.WriteText("z.txt", "zz");
    folder.WriteText("a.txt", "aaaa");
    const std::string name = NameFor(folder, "show");
    const std::string bundle = folder.Native("show.ozmb");
    {
        BigFileBuilder builder(name.c_str(), folder.Native().c_str(), bundle.c_str());
        // z.txt goes in before a.txt so that the order of adding differs from the order by name.
        builder.Add((folder.Native("z.txt")).c_str());
        builder.Add((folder.Native("a.txt")).c_str());
        builder.Export();
    }
    testing::internal::CaptureStdout();
    BigFileBuilder::DisplayContent(bundle.c_str(), BigFileBuilder::SortByOffset);
    // A missing bundle neither throws nor prints, so the captured text is the first listing alone.
    BigFileBuilder::DisplayContent((folder.Native("missing.ozmb")).c_str(), BigFileBuilder::SortByOffset);
    const std::string listing = testing::internal::GetCapturedStdout();
    // Header 19 + root 5 + 4 + two file elements of 4 + 6 + 8: data at 64.
    EXPECT_EQ("--Offset--       Size   --- Filename ---\n\n"
              " 64      \t 2      /z.txt\n"
              " 66      \t 4      /a.txt\n",
              listing);

    // Not a bundle: a clear error, nothing printed.
    folder.WriteText("junk.ozmb", "this is not a bundle at all");
    testing::internal::CaptureStdout();
    EXPECT_THROW(BigFileBuilder::DisplayContent((folder.Native("junk.ozmb")).c_str(), 0), oxa::Exception);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

// Records how often it was called and with which address, and never touches the object itself;
// that is why a plain int can stand in for an instance below.
struct CountingDescriptor : oxa::ClassDescriptor {
    CountingDescriptor() : oxa::ClassDescriptor("ozm_test::Counted") {}
    void SerializeInstance(oxa::Serializer&, void*& object) override
    {
        ++m_Calls;
        m_Object = object;
    }
    int m_Calls = 0;
    void* m_Object = nullptr;
};

TEST(OzmArchive, SavesInPlaceThroughTheDescriptorAndCreatesNothing)
{
    CountingDescriptor descriptor;
    ozm_base::Archive archive;
    int object = 0;
    oxa::OutputMemoryStream stream;
    oxa::BinaryWriter serializer(&stream, nullptr);
    archive.Save(serializer, descriptor, &object);
    EXPECT_EQ(1, descriptor.m_Calls);
    EXPECT_EQ(&object, descriptor.m_Object);
    // Load gives null even though Save has just run on the same serializer.
    EXPECT_EQ(nullptr, archive.Load(serializer));
}

} // namespace
