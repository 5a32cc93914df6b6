/*
 * Compiles small masks into run-length faces, writes them as mask files and loads them back, then
 * damages the files to see that loading refuses them. Files pass from MaskFile to LoadFromRLEFile
 * or LoadFromRLEStream, and FaceBytes turns a face into bytes so that two faces, or one face
 * before and after a failed load, can be compared whole. SmallMask gives the tests of damage a
 * layout with known field offsets, so a change to its mask or to the format moves the offsets they
 * use.
 */
#include "WaterTestSupport.h"

#include <ozm_tavik/WaterRLERegion.h>

#include <base/Exception.h>
#include <base/StreamMemory.h>
#include <base/UnknownFormat.h>
#include <test_support/FuzzSeed.h>
#include <test_support/TempFolder.h>

#include <cstring>

namespace water_test {
namespace {

using tavik::WaterFace;
using tavik::WaterRLERegion;
using tavik::WaterSlice;

// A 256 × 256 bottom face in 2 × 2 slices of 64-pixel regions: a pool in the
// upper left slice, a strip of negative bytes (no water) in the upper right
// one, nothing below.
MaskImage PoolMask()
{
    MaskImage mask(256, 256);
    mask.Fill(20, 10, 80, 40, 0x45);
    mask.Fill(30, 20, 10, 10, 0x43);
    mask.Fill(150, 10, 40, 40, 0x80);
    return mask;
}

TEST(WaterMaskTest, CompiledMasksReadBackInBothByteOrders)
{
    MaskImage mask = PoolMask();
    WaterFace face;
    Compile(face, tavik::FACE_BOTTOM, mask, 2, 2, 64);
    // Only the upper left slice holds water, in its two upper regions.
    ASSERT_EQ(1u, face.SliceCount());
    WaterSlice* slice = face.GetSlice(0, 0);
    ASSERT_NE(nullptr, slice);
    EXPECT_EQ(nullptr, face.GetSlice(0, 1));
    EXPECT_EQ(2u, slice->RegionCount());
    const WaterRLERegion& first = **slice->RegionBegin();
    ASSERT_EQ(1u, first.GetLineBlocks().size());
    EXPECT_EQ(10u, first.GetLineBlocks()[0].firstRowInSlice);
    EXPECT_EQ(40u, first.GetLineBlocks()[0].lines.size());
    // Row 20: 20 dry pixels, 10 of limit 5, 10 of limit 3, 24 of limit 5.
    const tavik::WaterLine& line = first.GetLineBlocks()[0].lines[10];
    // Runs describe dry pixels as well and fill the region's width: 20 + 10 + 10 + 24 = 64.
    ASSERT_EQ(4u, line.runs.size());
    EXPECT_EQ(20, line.runs[0].count);
    EXPECT_EQ(0, line.runs[0].value);
    EXPECT_EQ(0x43, line.runs[2].value);
    EXPECT_EQ(24, line.runs[3].count);

    oxa::test::TempFolder folder("water-mask");
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string file = MaskFile(face, bigEndian);
        folder.WriteText("bottom.rle", file);
        // The water-mask fuzzer's seeds: the file after its header, whole,
        // and as the bottom face's file of a state's mask bundle.
        const std::string order = bigEndian ? "big" : "little";
        // Cutting the header also cuts the byte order, so a leading byte of 0 or 1 carries it
        // instead.
        oxa::test::KeepFuzzSeed("pool-" + order + "-no-header",
                                std::string(1, bigEndian ? '\1' : '\0') + file.substr(8));
        oxa::test::KeepFuzzSeed("pool-" + order, '\2' + file);
        // The braces matter: they make a string of two characters, while parentheses would make
        // seven copies of the face type.
        oxa::test::KeepFuzzSeed("pool-" + order + "-in-a-state",
                                std::string{'\7', char(tavik::FACE_BOTTOM)} + file);
        WaterFace loaded;
        loaded.LoadFromRLEFile(folder.Virtual("bottom.rle").c_str());
        EXPECT_EQ(tavik::FACE_BOTTOM, loaded.Type());
        EXPECT_EQ(256u, loaded.Width());
        uint32_t rows = 0;
        uint32_t columns = 0;
        loaded.GetSlicing(rows, columns);
        EXPECT_EQ(2u, rows);
        EXPECT_EQ(2u, columns);
        EXPECT_TRUE(loaded.IsUsed());
        // Both byte orders have to load to the same face, so each is compared with the compiled
        // one and not with the file.
        EXPECT_EQ(FaceBytes(face), FaceBytes(loaded));
        const WaterRLERegion& read = **loaded.GetSlice(0, 0)->RegionBegin();
        // The slice starts at row 0 of the face, so the row in the face equals the row in the
        // slice.
        EXPECT_EQ(10u, read.GetLineBlocks()[0].firstRowInFace);
        EXPECT_TRUE(read.IsUsed());
    }
}

TEST(WaterMaskTest, RegionsWithoutWaterAreDroppedAndRowsWithoutWaterEndBlocks)
{
    MaskImage mask(8, 8);
    mask.Fill(0, 1, 8, 2, 0x41); // rows 1 and 2
    mask.Fill(0, 3, 8, 1, 0x40); // 0x40 is positive: kept, yet limit 0
    mask.Fill(2, 6, 3, 1, 0x02); // row 6
    WaterRLERegion region;
    // This region is compiled without a face around it, so its position is set by hand before
    // compiling.
    region.SetStartTextureCoordsInSlice(0, 0);
    region.SetStartTextureCoordsInFace(0, 0);
    ASSERT_TRUE(region.CompileFromRasterData(mask.bytes.data(), 8, 8));
    ASSERT_EQ(2u, region.GetLineBlocks().size());
    EXPECT_EQ(1u, region.GetLineBlocks()[0].firstRowInSlice);
    // Row 3 has limit 0 yet belongs to the block, which spans rows 1 to 3; the dry rows 4 and 5
    // end it.
    EXPECT_EQ(3u, region.GetLineBlocks()[0].lines.size());
    EXPECT_EQ(6u, region.GetLineBlocks()[1].firstRowInSlice);

    MaskImage dry(8, 8, 0x80);
    // The same region is compiled again on purpose: a dry mask must also clear the two blocks left
    // from the first call.
    EXPECT_FALSE(region.CompileFromRasterData(dry.bytes.data(), 8, 8));
    EXPECT_FALSE(region.IsUsed());
    EXPECT_TRUE(region.GetLineBlocks().empty());
}

// One 8 × 8 slice of one region whose rows 2 to 4 are water.
std::string SmallMask()
{
    MaskImage mask(8, 8);
    // Each water row becomes three runs: one dry pixel, five of 0x42 and two dry ones. The first
    // count, 1, is the one changed in the run checks below.
    mask.Fill(1, 2, 5, 3, 0x42);
    WaterFace face;
    Compile(face, tavik::FACE_FRONT, mask, 1, 1, 8);
    return MaskFile(face, false);
}

void Poke(std::string& file, size_t offset, uint32_t value)
{
    // Offsets count from the end of the 8-byte header. The value is copied in host order, which
    // agrees with the little-endian file on a little-endian host.
    std::memcpy(&file[8 + offset], &value, 4);
}

TEST(WaterMaskTest, BadMasksAreRefusedNamingTheFileAndLeaveTheFaceAsItWas)
{
    const std::string good = SmallMask();
    oxa::test::KeepFuzzSeed("small-front-in-a-state", std::string{'\7', char(tavik::FACE_FRONT)} + good);
    // Field offsets after the header: face 0..23, slice 24..43, region
    // 44..67, block 68..75, first line 76, first run 80.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // Each case changes one field of a valid file, so the refusal can be traced to it. Some values
    // are wrong only together with their neighbours: first row 7 with the block's three lines
    // would reach row 9 of an 8-row region.
    const Case cases[] = {
        {"face type beyond the six", 0, 6},
        {"zero width", 4, 0},
        {"face larger than a raster", 8, 5000},
        {"no slice rows", 12, 0},
        {"more slice columns than pixels", 16, 9},
        {"more slices than the slicing", 20, 2},
        {"slice count past the data", 20, 0x7fffffff},
        {"slice outside the slicing", 24, 1},
        {"slice width off the slicing", 32, 4},
        {"regions past the data", 40, 1000},
        {"region away from its slice", 44, 1},
        {"region size 0", 60, 0},
        {"region size 128", 60, 128},
        {"region leaving its slice", 52, 4},
        {"more blocks than rows", 64, 9},
        {"block starting past its region", 68, 7},
        {"no lines", 72, 0},
        {"lines past the data", 72, 8},
        {"no runs", 76, 0},
        {"more runs than pixels", 76, 9},
    };
    oxa::test::TempFolder folder("water-mask");
    folder.WriteText("good.rle", good);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterFace face;
        // A valid mask is loaded first, so the face has contents that a half-finished load could
        // damage; an empty face would prove less.
        face.LoadFromRLEFile(folder.Virtual("good.rle").c_str());
        const std::string before = FaceBytes(face);
        std::string bad = good;
        Poke(bad, c.offset, c.value);
        folder.WriteText("bad.rle", bad);
        try {
            face.LoadFromRLEFile(folder.Virtual("bad.rle").c_str());
            ADD_FAILURE() << "accepted";
        } catch (const oxa::Exception& error) {
            // The reason has to name the file, so that a bad mask can be found among many.
            EXPECT_NE(nullptr, std::strstr(error.GetReason(), "bad.rle")) << error.GetReason();
        }
        EXPECT_EQ(before, FaceBytes(face));
    }

    // Runs that do not fill their row, or of no pixel.
    const size_t firstRun = 8 + 80;
    // The row needs 8 pixels and its other runs hold 7. A first count of 2 makes 9, 0 leaves 7,
    // and −3 shows that the count is read as signed.
    for (const int8_t count : {int8_t{0}, int8_t{-3}, int8_t{2}}) {
        SCOPED_TRACE(static_cast<int>(count));
        std::string bad = good;
        bad[firstRun] = static_cast<char>(count);
        oxa::InputMemoryStream stream(bad.data(), static_cast<uint32_t>(bad.size()));
        WaterFace face;
        EXPECT_THROW(face.LoadFromRLEStream(stream, bad.size(), "runs.rle"), oxa::Exception);
        EXPECT_EQ(0u, face.SliceCount());
    }
}

TEST(WaterMaskTest, EveryTruncationIsRefused)
{
    const std::string good = SmallMask();
    // Stops one byte short of the whole file, so each length tried is a real cut, including those
    // in the middle of a field.
    for (size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        oxa::InputMemoryStream stream(good.data(), static_cast<uint32_t>(size));
        WaterFace face;
        // With fewer than 8 bytes the header itself is incomplete, which is reported as an unknown
        // format; later cuts are reported as damage to the named file.
        if (size < 8) {
            EXPECT_THROW(face.LoadFromRLEStream(stream, size, "cut.rle"), UnknownFormat);
            continue;
        }
        try {
            face.LoadFromRLEStream(stream, size, "cut.rle");
            ADD_FAILURE() << "accepted";
        } catch (const oxa::Exception& error) {
            EXPECT_NE(nullptr, std::strstr(error.GetReason(), "cut.rle"));
        }
        // Slices read before the cut must not stay behind in the face.
        EXPECT_EQ(0u, face.SliceCount());
    }
}

TEST(WaterMaskTest, UnknownHeadersAndMissingFilesAreRefused)
{
    std::string text = SmallMask();
    // Only the 8 header bytes change and no terminator is copied, so the data behind them stays
    // valid and the header alone causes the refusal.
    std::memcpy(&text[0], "oxa/t0-x", 8);
    oxa::InputMemoryStream stream(text.data(), static_cast<uint32_t>(text.size()));
    WaterFace face;
    EXPECT_THROW(face.LoadFromRLEStream(stream, text.size(), "text.rle"), UnknownFormat);

    oxa::test::TempFolder folder("water-mask");
    try {
        face.LoadFromRLEFile(folder.Virtual("missing.rle").c_str());
        ADD_FAILURE() << "accepted";
    } catch (const oxa::Exception& error) {
        EXPECT_NE(nullptr, std::strstr(error.GetReason(), "missing.rle"));
    }
}

TEST(WaterMaskTest, SlicesWithoutRegionsInAFileAreDropped)
{
    // A file whose one slice has no region.
    std::string file = "oxa/b0-l";
    // Six values for the face, then five for its slice, the last being a region count of 0. Unlike
    // a block without lines or a line without runs, this is accepted.
    for (const uint32_t value : {1u, 8u, 8u, 1u, 1u, 1u, 0u, 0u, 8u, 8u, 0u})
        file.append(reinterpret_cast<const char*>(&value), 4);
    oxa::InputMemoryStream stream(file.data(), static_cast<uint32_t>(file.size()));
    WaterFace face;
    face.LoadFromRLEStream(stream, file.size(), "empty.rle");
    EXPECT_EQ(0u, face.SliceCount());
    // A face left with no slices loads without error but counts as neither used nor drawable.
    EXPECT_FALSE(face.IsUsed());
    EXPECT_FALSE(face.IsDrawable());
}

} // namespace
} // namespace water_test
