/*
 * Pins down how text becomes a tree: how parameters, sections, headers and comments split, what is
 * built from broken input and which diagnostics it leaves. Many tests run a table of inputs
 * through the parser and compare each tree in the notation of Dump, where ~ is a null parameter or
 * a comment without text. Comment recording and the diagnostics belong to the parser as a whole,
 * not to one parse, so tests that depend on recording set it through a CommentScope, and
 * diagnostic counts are compared with one taken just before.
 */
#include "ParsedTreeDump.h"

#include <base/ParsedStringPool.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using oxa::test::CommentScope;
using oxa::test::Dump;
using oxa::test::Parse;

struct Case {
    const char* text;
    const char* tree;
};

void ExpectTrees(const Case* begin, const Case* end)
{
    for (const Case* c = begin; c != end; ++c) {
        auto file = Parse(c->text);
        // A failure here leaves only this helper; the calling test goes on with its next table.
        ASSERT_TRUE(file) << c->text;
        EXPECT_EQ(Dump(*file), c->tree) << "input: " << c->text;
    }
}

// Every preference file depends on how a parameter list splits.
TEST(Parser, ParameterLists)
{
    const CommentScope comments(false);
    // A value is due after '(' and after each comma; a comma or ')' found there instead adds a
    // null one. In k(a,,b) the first comma ends a, the second adds the null and b follows. So k()
    // has one null parameter, while k has none. A quote opens a quoted value only where a value
    // starts, so a"b" keeps its quotes. Dump drops the quotes of quoted values: the k(a,b) from
    // "a,b" is a single parameter.
    const Case cases[] = {
        {"k(a, b)", "k(a,b)"},
        {"k(a b)", "k(a,b)"},
        {"k(a,b)", "k(a,b)"},
        {"k(a ,b)", "k(a,b)"},
        {"k(a,)", "k(a,~)"},
        {"k(,)", "k(~,~)"},
        {"k(a,,b)", "k(a,~,b)"},
        {"k(a, , b)", "k(a,~,b)"},
        {"k(,a)", "k(~,a)"},
        {"k(,,)", "k(~,~,~)"},
        {"k()", "k(~)"},
        {"k( )", "k(~)"},
        {"k", "k"},
        {"k(\"x y\", 2)", "k(x y,2)"},
        {"k(\"\")", "k(~)"},
        {"k(\"\", a)", "k(~,a)"},
        {"k(\"a,b\")", "k(a,b)"},
        {"k(\"a\"\"b\")", "k(a,b)"},
        {"k(a\"b\")", "k(a\"b\")"},
        {"k(\"line\none\")", "k(line\none)"},
        {"k(1.5 -2 x_y)", "k(1.5,-2,x_y)"},
        {"k(a;b)", "k(a;b)"},
        {"k\n(\n1\n)", "k(1)"},
        {"k ; note\n(1)", "k(1)"},
        {"MaximumResX ( 1024 )", "MaximumResX(1024)"},
        {"k(a)(b)", "k(a) b)"},
    };
    ExpectTrees(std::begin(cases), std::end(cases));
}

TEST(Parser, SectionsEntriesAndHeaders)
{
    const CommentScope comments(false);
    // A header name has to follow ':' at once: {sec:net(1) k} has the header net(1), but {sec:
    // net(1)} has a nameless header and an entry net(1). A blank after '{' likewise leaves the
    // section without an identifier. A brace inside a word does not end it, so {a{b} is one
    // section called a{b.
    const Case cases[] = {
        {"", ""},
        {" \t\r\n ", ""},
        {"{system frequency( 1000 )}", "{system[frequency(1000)]}"},
        {"{a {b x} y(1)}", "{a[{b[x]} y(1)]}"},
        {"{sec:net(1) k}", "{sec:net(1)[k]}"},
        {"{sec(1) k}", "{sec:(1)[k]}"},
        {"{sec:net k}", "{sec:net[k]}"},
        {"{sec:}", "{sec:[]}"},
        {"{sec: net(1)}", "{sec:[net(1)]}"},
        {"{ sec}", "{[sec]}"},
        {"{a{b}", "{a{b[]}"},
        {"top(1) {s}", "top(1) {s[]}"},
        {"key;x(1)", "key;x(1)"},
        {"{s\r\n\tk(1)\r\n}\r\n", "{s[k(1)]}"},
        {"{caf\xE9 \xE9t\xE9(\xE0)}", "{caf\xE9[\xE9t\xE9(\xE0)]}"},
        {"{a:b(1) {c:d e}}", "{a:b(1)[{c:d[e]}]}"},
    };
    ExpectTrees(std::begin(cases), std::end(cases));
}

TEST(Parser, Comments)
{
    const CommentScope comments(true);
    // The ';' that closes a block comment also opens a comment of its own. So ";* note *; key(1)"
    // gives the block, recorded without text, then a line comment holding " key(1)", and no entry.
    // In ";* a *;* b *;" the middle ';' opens the second block and the last one a third, empty
    // comment. A comment met inside an entry is placed after that entry.
    const Case cases[] = {
        {"; hello", ";' hello'"},
        {";\n", ";~"},
        {"; a\r\n; b", ";' a' ;' b'"},
        {";* a *;\n", ";~ ;~"},
        {";* note *; key(1)", ";~ ;' key(1)'"},
        {";**;x", ";~ ;'x'"},
        {";* a *;* b *;", ";~ ;~ ;~"},
        {"{s ; in\n k(1) ; after\n}", "{s[;' in' k(1) ;' after']}"},
        {"{s k ; between\n (1)}", "{s[k(1) ;' between']}"},
        {"{s k(1 ; inside\n 2)}", "{s[k(1,2) ;' inside']}"},
    };
    ExpectTrees(std::begin(cases), std::end(cases));

    // The two scopes end in reverse order: recording goes back to true first, then to its state
    // before the test.
    const CommentScope off(false);
    // Without recording the text is still read the same way: key(1) is swallowed by the comment
    // after the block, and only key(2) on the next line remains.
    const Case skipped[] = {
        {"; only\n;* block *;\n", ""},
        {";* note *; key(1)\nkey(2)", "key(2)"},
        {"{s ;* x *; k ; y\n}", "{s[]}"},
    };
    ExpectTrees(std::begin(skipped), std::end(skipped));
}

TEST(Parser, RecoversFromSyntaxErrors)
{
    const CommentScope comments(false);
    struct Recovery {
        const char* text;
        const char* tree;
        const char* message;
    };
    // An input that ends inside a list adds a null parameter, and open sections are closed. In "{s
    // k(1 } t" the brace does not close s but adds a null, t is read as a value and the end adds
    // another null, hence k(1,~,t,~). The end of a block comment needs a '*' of its own, so ";*;"
    // stays open and takes k(1) with it.
    const Recovery cases[] = {
        {"} k(1) )", "k(1)", "Missing '{'"},
        {"{a {b k(1)", "{a[{b[k(1)]}]}", "Missing '}'"},
        {"k(a", "k(a,~)", "Missing ')'"},
        {"k(", "k(~)", "Missing ')'"},
        {"k(a { b)", "k(a,~,b)", "Missing ')'"},
        {"{s k(1 } t", "{s[k(1,~,t,~)]}", "Missing '}'"},
        {"{s : x}", "{s:[x]}", "Missing 'Entry Name' after ':'"},
        {"{ sec}", "{[sec]}", "Missing 'Section Identifier' after '{'"},
        {"{s ) k}", "{s[k]}", "Missing '}'"},
        {"k(1) ;* never closed", "k(1)", "Missing end of batch comment \"*;\""},
        {";*; k(1)", "", "Missing end of batch comment \"*;\""},
        {"k(\"open", "k(open,~)", "Missing ')'"},
        {"k(\"a\" b)", "k(a,b)", nullptr},
    };
    for (const Recovery& c : cases) {
        const uint32_t before = oxa::Parser::GetDiagnosticCount();
        auto file = Parse(c.text);
        ASSERT_TRUE(file) << c.text;
        EXPECT_EQ(Dump(*file), c.tree) << "input: " << c.text;
        if (c.message) {
            // One input can raise several diagnostics, so the count only has to grow. The last one
            // is compared by its start, because the tree trace follows the message.
            EXPECT_GT(oxa::Parser::GetDiagnosticCount(), before) << c.text;
            const std::string diagnostic = oxa::Parser::GetLastDiagnostic();
            EXPECT_EQ(diagnostic.rfind(c.message, 0), 0u) << c.text << " gave " << diagnostic;
        } else
            EXPECT_EQ(oxa::Parser::GetDiagnosticCount(), before) << c.text;
    }
}

TEST(Parser, DiagnosticTracesTheTree)
{
    const CommentScope comments(false);
    // Open sections close from the inside out, so inner is finished when outer is reported and
    // does not appear in the trace.
    auto file = Parse("{outer:main(1) {inner (x}", "/cfg/a.dsc");
    const std::string diagnostic = oxa::Parser::GetLastDiagnostic();
    // The last diagnostic is the end of the input closing the outer section.
    EXPECT_EQ(diagnostic, "Missing '}'\n\nTree trace: outer Named main <- /cfg/a.dsc\n");

    auto unclosed = Parse("{outer:main {inner k(", "/cfg/b.dsc");
    EXPECT_EQ(std::string(oxa::Parser::GetLastDiagnostic()),
              "Missing '}'\n\nTree trace: outer Named main <- /cfg/b.dsc\n");
    auto entry = Parse("{outer {inner k(", "/cfg/c.dsc");
    (void)entry;
}

TEST(Parser, NulByteEndsTheInput)
{
    const CommentScope comments(false);
    // The length is passed because a string made from the literal alone would stop at the NUL: 7
    // bytes, the NUL and 6 more make 14.
    const std::string text("{s a(1)\0 b(2)}", 14);
    auto file = Parse(text);
    EXPECT_EQ(Dump(*file), "{s[a(1)]}");
    // A NUL inside quotes ends the input too: x is kept and the unclosed list adds its null.
    const std::string quoted("k(\"x\0y\") z", 10);
    EXPECT_EQ(Dump(*Parse(quoted)), "k(x,~)");
}

// The NUL byte that ends a file early is said, with the file's name and where
// it lies; an input that simply ends is not.
TEST(Parser, AnEarlyNulByteIsDiagnosedWithTheFileAndItsOffset)
{
    const CommentScope comments(false);
    struct NulCase {
        std::string text;
        std::string diagnostic; // empty: none about a NUL byte
    };
    // The NUL diagnostic is expected last and with the file alone in its trace, even where s is
    // still open, so it has to come after the sections are closed. Offsets count from 0: a(1)
    // fills 0 to 3 and the NUL lies at 4.
    const NulCase cases[] = {
        {std::string("a(1)\0b(2)", 9), "A NUL byte at offset 4 ends the text; the rest is not read\n\n"
                                         "Tree trace: /exedir/user.dsc\n"},
        {std::string("{s a(1)\0 b(2)}", 14), "A NUL byte at offset 7 ends the text; the rest is not read\n\n"
                                              "Tree trace: /exedir/user.dsc\n"},
        {std::string("a(1)\0", 5), "A NUL byte at offset 4 ends the text; the rest is not read\n\n"
                                    "Tree trace: /exedir/user.dsc\n"},
        {std::string("a(1) b(2)"), ""},
        {std::string(""), ""},
    };
    for (const NulCase& c : cases) {
        const uint32_t before = oxa::Parser::GetDiagnosticCount();
        auto file = Parse(c.text, "/exedir/user.dsc");
        ASSERT_TRUE(file);
        const std::string last = oxa::Parser::GetLastDiagnostic();
        if (c.diagnostic.empty()) {
            EXPECT_EQ(oxa::Parser::GetDiagnosticCount(), before) << c.text;
        } else {
            EXPECT_EQ(last, c.diagnostic);
        }
    }
}

// Texts are read a word at a time where the buffer goes on past them: a text
// that ends the buffer, or lies a few bytes before its end, is read within it
// (the sanitizer build sees any byte read past the exact-size copy) and
// interned as the same text as anywhere else.
TEST(Parser, TextsAtTheEndOfTheBufferAreReadWithinIt)
{
    const CommentScope comments(false);
    const Case cases[] = {
        {"k", "k"},
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", "abcdefghijklmnopq"},
        {"k(1) x", "k(1) x"},
        {"k(abcdefghijklmnopqr", "k(abcdefghijklmnopqr,~)"},
        {"{sec:head(v) name(\"quoted text\")}", "{sec:head(v)[name(quoted text)]}"},
        {"{abcdefghijklmnopqrstuvw", "{abcdefghijklmnopqrstuvw[]}"},
    };
    for (const Case& c : cases) {
        const std::size_t size = std::strlen(c.text);
        // Holds the text's bytes and no terminator, so a read at index size is out of bounds.
        // Parse would not do here: it takes a std::string, whose buffer goes on with a NUL.
        const std::unique_ptr<char[]> exact(new char[size]);
        std::memcpy(exact.get(), c.text, size);
        oxa::test::FilePtr file;
        {
            const oxa::test::DebuggerCapture quiet;
            file.reset(oxa::Parser::ParseText(exact.get(), size, "/end.dsc"));
        }
        ASSERT_TRUE(file) << c.text;
        EXPECT_EQ(Dump(*file), c.tree) << c.text;
        // The same texts read from the middle of a longer buffer.
        const std::string longer = std::string(c.text) + "                                ";
        auto again = Parse(longer);
        // Compares addresses, not characters; this works because both trees are alive and hold the
        // same pooled text.
        EXPECT_EQ(again->GetChild(0)->GetIdentifier(), file->GetChild(0)->GetIdentifier()) << c.text;
    }
}

TEST(Parser, FileNodeNamedByCaller)
{
    auto file = Parse("k", "relative/name.dsc");
    EXPECT_EQ(file->GetType(), oxa::ParsedNode::kFile);
    EXPECT_STREQ(file->GetIdentifier(), "relative/name.dsc");
    EXPECT_EQ(file->GetParent(), nullptr);
    EXPECT_EQ(file->GetChild(0)->GetParent(), file.get());
}

TEST(Parser, FilesShareInternedTexts)
{
    auto first = Parse("{a width(640)}");
    auto second = Parse("{b width(480)}");
    // Search takes no reference, so the two trees alone keep this text pooled, provided nothing
    // else in the process holds it.
    const char* pooled = oxa::ParsedStringPool::Search("width");
    ASSERT_NE(pooled, nullptr);
    const auto* a = static_cast<const oxa::ParsedRoot*>(first->GetChild(0));
    const auto* b = static_cast<const oxa::ParsedRoot*>(second->GetChild(0));
    EXPECT_EQ(a->GetChild(0)->GetIdentifier(), pooled);
    EXPECT_EQ(b->GetChild(0)->GetIdentifier(), pooled);
    first.reset();
    EXPECT_EQ(oxa::ParsedStringPool::Search("width"), pooled);
    second.reset();
    EXPECT_EQ(oxa::ParsedStringPool::Search("width"), nullptr);
    EXPECT_EQ(oxa::ParsedStringPool::Search("640"), nullptr);
}

// Bad input never exhausts the call stack: nesting is followed without
// recursion when reading, diagnosing and destroying.
TEST(Parser, DeepNestingDoesNotRecurse)
{
    const CommentScope comments(false);
    std::string text;
    for (int depth = 0; depth < 100000; ++depth)
        text += "{ ";
    auto file = Parse(text);
    const oxa::ParsedNode* node = file.get();
    int depth = 0;
    // Follows first children down to the innermost section, which has none. The file itself is not
    // counted, so the depth equals the number of nested sections that were kept.
    while (const auto* root = dynamic_cast<const oxa::ParsedRoot*>(node)) {
        if (!root->GetChildCount())
            break;
        node = root->GetChild(0);
        ++depth;
    }
    EXPECT_EQ(depth, static_cast<int>(oxa::Parser::kMaxSectionDepth));
    EXPECT_LE(std::string(oxa::Parser::GetLastDiagnostic()).size(), 4095u);
}

} // namespace
