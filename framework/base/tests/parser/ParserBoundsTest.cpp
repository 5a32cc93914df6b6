#include "ParsedTreeDump.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using oxa::Parser;
using oxa::test::CommentScope;
using oxa::test::Dump;
using oxa::test::Parse;
using oxa::test::TraceCapture;

const oxa::ParsedRoot* FirstSection(const oxa::ParsedRoot& root)
{
    for (auto child = root.GetBegin(); child != root.GetEnd(); ++child) {
        if ((*child)->GetType() == oxa::ParsedNode::kSection)
            return static_cast<const oxa::ParsedRoot*>(*child);
    }
    return nullptr;
}

// The depth of the first chain of sections below the file.
int SectionDepth(const oxa::ParsedFile& file)
{
    int depth = 0;
    for (const oxa::ParsedRoot* root = FirstSection(file); root; root = FirstSection(*root))
        ++depth;
    return depth;
}

// Sections past the bound are read past whole, braces in quoted values and
// comments included, and what follows them is read as usual.
TEST(ParserBounds, SectionsDeeperThanTheBoundAreSkippedWithOneDiagnostic)
{
    const CommentScope comments(true);
    const int kept = static_cast<int>(Parser::kMaxSectionDepth);
    std::string text;
    for (int depth = 1; depth <= kept; ++depth)
        text += "{s" + std::to_string(depth) + " k(" + std::to_string(depth) + ")\n";
    text += "{deep:head(1) a(\"}}\") ; }\n {deeper b(x) } ;* } *;\n}\n";
    text += "after(1)";
    for (int depth = 1; depth <= kept; ++depth)
        text += "}";
    text += " tail(2)";

    TraceCapture traces;
    const uint32_t before = Parser::GetDiagnosticCount();
    auto file = Parse(text);
    ASSERT_TRUE(file);
    EXPECT_EQ(Parser::GetDiagnosticCount(), before + 1);
    ASSERT_EQ(traces.Texts().size(), 1u);
    EXPECT_EQ(traces.Texts()[0].rfind("Sections nested deeper than 256 levels", 0), 0u) << traces.Texts()[0];
    EXPECT_EQ(SectionDepth(*file), kept);

    const oxa::ParsedRoot* innermost = file.get();
    for (int depth = 1; depth <= kept; ++depth)
        innermost = FirstSection(*innermost);
    ASSERT_TRUE(innermost);
    EXPECT_EQ(Dump(*innermost), "{s256[k(256) after(1)]}");
    EXPECT_EQ(Dump(*file->GetChild(file->GetChildCount() - 1)), "tail(2)");
}

// A stack of opening braces far beyond the bound keeps the sections up to
// the bound and closes them at the end of the input.
TEST(ParserBounds, UnclosedDeepNestingEndsAtTheEndOfInput)
{
    const CommentScope comments(false);
    std::string text;
    for (int depth = 0; depth < 100000; ++depth)
        text += "{a ";
    TraceCapture traces;
    auto file = Parse(text);
    ASSERT_TRUE(file);
    EXPECT_EQ(SectionDepth(*file), static_cast<int>(Parser::kMaxSectionDepth));
    ASSERT_FALSE(traces.Texts().empty());
    EXPECT_EQ(traces.Texts()[0].rfind("Sections nested deeper", 0), 0u);
}

// A broken input of any size traces a bounded number of diagnostics, then
// one line with the count of the rest.
TEST(ParserBounds, DiagnosticsPastTheBoundAreCountedInOneLine)
{
    const CommentScope comments(false);
    const std::string text(5000, ')');
    TraceCapture traces;
    const uint32_t before = Parser::GetDiagnosticCount();
    auto file = Parse(text, "/broken.dsc");
    ASSERT_TRUE(file);
    EXPECT_EQ(Parser::GetDiagnosticCount(), before + 5000);
    ASSERT_EQ(traces.Texts().size(), Parser::kMaxTracedDiagnostics + 1);
    EXPECT_EQ(traces.Texts()[0].rfind("Missing '{'", 0), 0u);
    EXPECT_EQ(traces.Texts().back(), "4900 further diagnostics of /broken.dsc were not traced\n");

    // The bound is per parse: the next file is traced in full again.
    auto next = Parse("))", "/next.dsc");
    EXPECT_EQ(traces.Texts().size(), Parser::kMaxTracedDiagnostics + 3);
}

} // namespace
