#include "ParsedTreeDump.h"

#include <base/StreamMemory.h>
#include <common/src/base/parser/StreamParserSource.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using oxa::test::Dump;
using oxa::test::Parse;

// A text longer than the stream source's block, with tokens that straddle
// the block boundaries, parses as it does from memory.
TEST(Parser, StreamInputAcrossBlocks)
{
    std::string text;
    for (int index = 0; text.size() < 3 * oxa::StreamParserSource::kBlockSize; ++index)
        text += "{section" + std::to_string(index) + " key_" + std::to_string(index % 7) + "(\"quoted value\", " +
                std::to_string(index) + ") ; comment\n}\n";
    oxa::InputMemoryStream stream(text.data(), static_cast<uint32_t>(text.size()));
    oxa::test::FilePtr streamed(oxa::Parser::ParseStream(stream, text.size(), "/streamed.dsc"));
    auto direct = Parse(text);
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->GetChildCount(), direct->GetChildCount());
    EXPECT_EQ(Dump(*streamed), Dump(*direct));

    // A size that is unknown (0) or wrong changes nothing but the block size.
    for (uint64_t size : {uint64_t(0), uint64_t(3)}) {
        oxa::InputMemoryStream again(text.data(), static_cast<uint32_t>(text.size()));
        oxa::test::FilePtr file(oxa::Parser::ParseStream(again, size, "/streamed.dsc"));
        EXPECT_EQ(Dump(*file), Dump(*direct)) << size;
    }
}

} // namespace
