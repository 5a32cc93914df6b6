#include "ParsedTreeDump.h"

#include <base/StreamMemory.h>
#include <common/src/base/parser/StreamParserSource.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using oxa::test::CommentScope;
using oxa::test::Dump;
using oxa::test::Parse;

// The tree read from `text` through a stream in windows of `window` bytes,
// dumped; its diagnostics are captured.
std::string DumpFromWindows(const std::string& text, uint64_t window)
{
    oxa::InputMemoryStream stream(text.data(), static_cast<uint32_t>(text.size()));
    oxa::test::FilePtr file;
    {
        const oxa::test::DebuggerCapture quiet;
        file.reset(oxa::Parser::ParseStream(stream, window, "/test.dsc"));
    }
    return file ? Dump(*file) : "(no tree)";
}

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

// Parameter lists are read with a local cursor while the window holds them
// and handed to the general reader at a window's end: lists read from
// windows of a few bytes, where every token meets some boundary, give the
// same tree as from memory.
TEST(Parser, ParameterListsAcrossSmallWindows)
{
    const CommentScope comments(true);
    const std::string text = "a(x, yy) b(x yy\t\r\nzzz) c(,) d(\"q r\",) e(\"\", 1) f() g(1 ;c\n 2) h(\"a)b\"c\"d\")\n"
                             "i(1,,2 ) j(}) k(x\"y) l\n(1) m(\"open";
    auto direct = Parse(text);
    EXPECT_EQ(Dump(*direct), "a(x,yy) b(x,yy,zzz) c(~,~) d(q r,~) e(~,1) f(~) g(1,2) ;'c' h(a)b,c\"d\") i(1,~,2) "
                             "j(~) k(x\"y) l(1) m(open,~)");
    for (const uint64_t window : {1, 2, 3, 4, 5, 7}) {
        EXPECT_EQ(DumpFromWindows(text, window), Dump(*direct)) << "window " << window;
    }
}

// Wherever the windows end, the NUL byte is found at its offset.
TEST(Parser, AnEarlyNulByteIsFoundAcrossWindows)
{
    const std::string text("{s k(1)\n x(2)}\0rest", 19);
    for (const uint64_t window : {1, 2, 3, 15, 16, 64}) {
        oxa::InputMemoryStream stream(text.data(), static_cast<uint32_t>(text.size()));
        const oxa::test::DebuggerCapture quiet;
        oxa::test::FilePtr file(oxa::Parser::ParseStream(stream, window, "/user.dsc"));
        ASSERT_TRUE(file);
        EXPECT_EQ(std::string(oxa::Parser::GetLastDiagnostic()),
                  "A NUL byte at offset 14 ends the text; the rest is not read\n\nTree trace: /user.dsc\n")
            << "window " << window;
        EXPECT_NE(quiet.Text().find("NUL byte at offset 14"), std::string::npos);
    }
}

// Comments are passed a window's run at a time. Read from windows of a few
// bytes, where every marker and carriage return meets some boundary, they
// give the same tree as from memory, kept or not.
TEST(Parser, CommentsAcrossSmallWindows)
{
    const std::string text = "; line one\r\n;\r\r\n{s ;* block ** x *;tail\r\n k(1 ;* in *;\n 2) ; a\rb\n}\n"
                             ";**;after\n;* never closed **";
    for (const bool kept : {true, false}) {
        const CommentScope comments(kept);
        auto direct = Parse(text);
        EXPECT_EQ(Dump(*direct), kept ? ";' line one' ;~ {s[;~ ;'tail' k(1,2) ;~ ;~ ;' ab']} ;~ ;'after' ;~"
                                      : "{s[k(1,2)]}");
        for (const uint64_t window : {1, 2, 3, 5}) {
            EXPECT_EQ(DumpFromWindows(text, window), Dump(*direct)) << "window " << window << (kept ? ", kept" : "");
        }
    }
}

// After a parameter list the window's reader passes the blanks and, when
// comments are not kept, the line comments that follow; a block comment, a
// comment cut by the window's end or by a NUL byte goes to the general
// reader. Every window size gives the tree read from memory.
TEST(Parser, CommentsAfterParameterListsAcrossSmallWindows)
{
    std::string text = "a(1) ; one\nb(2);two\r\nc(3) ;\n\td(4)\t;* blk *; rest\ne(5) ;*open\n *; f(6)\n"
                       "g(7) ; x\n ; y\n\t{s k(1) ;c\n}h(8) ; z";
    text += '\0';
    text += "i(9)\n";
    for (const bool kept : {false, true}) {
        const CommentScope comments(kept);
        auto direct = Parse(text);
        EXPECT_EQ(Dump(*direct), kept ? "a(1) ;' one' b(2) ;'two' c(3) ;~ d(4) ;~ ;' rest' e(5) ;~ ;' f(6)' g(7) "
                                        ";' x' ;' y' {s[k(1) ;'c']} h(8) ;' z'"
                                      : "a(1) b(2) c(3) d(4) e(5) g(7) {s[k(1)]} h(8)");
        for (const uint64_t window : {1, 2, 3, 4, 6, 9}) {
            EXPECT_EQ(DumpFromWindows(text, window), Dump(*direct)) << "window " << window << (kept ? ", kept" : "");
        }
    }
}

} // namespace
