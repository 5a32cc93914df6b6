/*
 * Checks the pooled texts, the nodes and the walks over them, and that a printed tree reads back
 * the same. Trees are built by hand or come from Parse, and Dump turns their shape into one
 * comparable line. Where sharing matters, texts are compared by address, since equal pooled texts
 * have one address. The pool outlives each test, so the exact reference counts hold only while
 * nothing else keeps the same text.
 */
#include "ParsedTreeDump.h"

#include <base/ParsedStringPool.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using oxa::ParsedComment;
using oxa::ParsedEntry;
using oxa::ParsedFile;
using oxa::ParsedNode;
using oxa::ParsedRoot;
using oxa::ParsedSection;
using oxa::ParsedString;
using oxa::ParsedStringPool;
using oxa::test::Dump;
using oxa::test::Parse;

TEST(ParsedStringPool, InternsAndCountsReferences)
{
    const char* first = ParsedStringPool::Create("pool-text", true);
    const std::string same = "pool-text";
    const char* second = ParsedStringPool::Create(same.c_str(), true);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, same.c_str());
    EXPECT_EQ(ParsedStringPool::Search("pool-text"), first);
    EXPECT_EQ(ParsedStringPool::GetReferenceCount(first), 2u);

    // Already pooled: the caller's text is not stored, whatever the flag says.
    const char* third = ParsedStringPool::Create(same.c_str(), false);
    EXPECT_EQ(third, first);
    EXPECT_EQ(ParsedStringPool::GetReferenceCount(first), 3u);

    // Only the pooled copy is a reference: an equal text elsewhere is ignored.
    ParsedStringPool::Release(same.c_str());
    EXPECT_EQ(ParsedStringPool::GetReferenceCount(first), 3u);
    ParsedStringPool::Release(nullptr);
    ParsedStringPool::Release("never-pooled");

    // Three Create calls took three references, so the third Release takes the entry out, and
    // first must not be read after it.
    for (int count = 0; count < 3; ++count)
        ParsedStringPool::Release(first);
    EXPECT_EQ(ParsedStringPool::Search("pool-text"), nullptr);
}

TEST(ParsedStringPool, UncopiedTextIsStoredItselfAndNeverFreedByUs)
{
    static const char name[] = "static-handler-name";
    const char* pooled = ParsedStringPool::Create(name, false);
    EXPECT_EQ(pooled, name);
    {
        // An equal literal joins the existing entry, so Get returns the address of name. That
        // reference goes with the scope and leaves the one taken by Create.
        const ParsedString copy("static-handler-name");
        EXPECT_EQ(copy.Get(), name);
    }
    // The last reference goes: the entry leaves the pool, and the static text,
    // which no allocator of ours owns, is left alone (the sanitizer build
    // would catch a free of it).
    ParsedStringPool::Release(pooled);
    EXPECT_EQ(ParsedStringPool::Search(name), nullptr);
    EXPECT_STREQ(name, "static-handler-name");
}

TEST(ParsedString, SharesTextsAndOrdersBySignedBytes)
{
    ParsedString a("shared-text");
    ParsedString b(a);
    ParsedString c;
    c = a;
    EXPECT_EQ(b.Get(), a.Get());
    EXPECT_EQ(c.Get(), a.Get());
    EXPECT_EQ(ParsedStringPool::GetReferenceCount(a.Get()), 3u);

    const ParsedString& self = a;
    // Both calls hand the object its own text. The count has to end at 3 again: a lost reference
    // would let the text go while b or c still points at it.
    a = self;
    a.Set(a.Get());
    EXPECT_STREQ(a.Get(), "shared-text");
    EXPECT_EQ(ParsedStringPool::GetReferenceCount(a.Get()), 3u);

    c.Set(nullptr);
    EXPECT_EQ(c.Get(), nullptr);
    EXPECT_EQ(ParsedStringPool::GetReferenceCount(a.Get()), 2u);

    // A byte from 128 up is negative here, unlike in the pool's own order.
    const ParsedString high("a\xE9");
    const ParsedString low("ab");
    // The byte 0xE9 is -23 as a signed char and so sorts before 'b', which is 98.
    EXPECT_TRUE(high < low);
    EXPECT_FALSE(low < high);
    EXPECT_TRUE(ParsedString("Abc") < ParsedString("abc"));
}

TEST(ParsedEntry, ParametersByIndex)
{
    ParsedEntry entry(nullptr);
    entry.AddParameter("a");
    entry.AddParameter(nullptr);
    EXPECT_EQ(entry.GetParameterCount(), 2u);
    EXPECT_STREQ(entry.GetParameter(0), "a");
    // A null parameter and an index past the end both give null; only the count tells them apart.
    EXPECT_EQ(entry.GetParameter(1), nullptr);
    EXPECT_EQ(entry.GetParameter(5), nullptr);

    entry.AddParameter("x", 5); // out of range: nothing
    EXPECT_EQ(entry.GetParameterCount(), 2u);
    entry.AddParameter("c", 2); // at the count: appends
    entry.AddParameter("first", 0);
    EXPECT_EQ(Dump(entry), "(first,a,~,c)");

    entry.ReleaseParameter(7);
    // Takes out a and moves the later parameters down, so the null goes from index 2 to index 1.
    entry.ReleaseParameter(1);
    EXPECT_EQ(Dump(entry), "(first,~,c)");
    entry.ReleaseParameters();
    EXPECT_EQ(entry.GetParameterCount(), 0u);
}

TEST(ParsedEntry, CopySharesTextsAndKeepsParent)
{
    ParsedFile file(nullptr);
    auto* entry = new ParsedEntry(&file);
    file.AddChild(entry);
    entry->SetIdentifier("copied-name");
    entry->AddParameter("copied-value");
    {
        // The copy names the same parent but is not among its children, so the file will not
        // destroy it and it can live on the stack.
        const ParsedEntry copy(*entry);
        EXPECT_EQ(copy.GetIdentifier(), entry->GetIdentifier());
        EXPECT_EQ(copy.GetParameter(0), entry->GetParameter(0));
        EXPECT_EQ(copy.GetParent(), &file);
        EXPECT_EQ(file.GetChildCount(), 1u);
        EXPECT_EQ(ParsedStringPool::GetReferenceCount(entry->GetParameter(0)), 2u);
    }
    EXPECT_EQ(ParsedStringPool::GetReferenceCount(entry->GetParameter(0)), 1u);
}

TEST(ParsedRoot, ChildrenByIndexAndRelease)
{
    ParsedFile file(nullptr);
    auto add = [&file](const char* name) {
        auto* entry = new ParsedEntry(&file);
        entry->SetIdentifier(name);
        file.AddChild(entry);
        return entry;
    };
    add("a");
    ParsedEntry* b = add("b");
    auto* inserted = new ParsedEntry(&file);
    inserted->SetIdentifier("first");
    file.AddChild(inserted, 0);
    auto* outOfRange = new ParsedEntry(&file);
    file.AddChild(outOfRange, 9); // nothing: the caller keeps it
    delete outOfRange;
    EXPECT_EQ(Dump(file), "first a b");
    EXPECT_EQ(file.GetChild(3), nullptr);

    file.ReleaseChild(b);
    // The u suffix selects the overload by index; a plain 0, as needed below, would fit a pointer
    // equally well and be ambiguous.
    file.ReleaseChild(7u);
    // Naming the file as parent does not make a node its child. This one lives on the stack, so
    // ReleaseChild must not destroy it.
    ParsedEntry stranger(&file);
    file.ReleaseChild(&stranger); // not a child: nothing
    EXPECT_EQ(Dump(file), "first a");
    file.ReleaseChild(0u);
    EXPECT_EQ(Dump(file), "a");
    file.ReleaseChildren();
    EXPECT_EQ(file.GetChildCount(), 0u);
}

TEST(ParsedNode, RootOfAnyNode)
{
    auto file = Parse("{a {b k(1)}}");
    auto* a = static_cast<ParsedRoot*>(file->GetChild(0));
    auto* b = static_cast<ParsedRoot*>(a->GetChild(0));
    EXPECT_EQ(b->GetChild(0)->GetRoot(), file.get());
    EXPECT_EQ(file->GetRoot(), file.get());
    ParsedEntry alone(nullptr);
    EXPECT_EQ(alone.GetRoot(), nullptr);
}

TEST(ParsedRoot, FindChildByPath)
{
    auto file = Parse("k(1) {graphic:main(1) {b:xa} {b:x1 deep}} {other:mainframe} {a {bb}} {:anon} {");
    struct Case {
        const char* path;
        const char* found;
    };
    // '^' parts the levels of a path. In each piece the text before ':' is compared with the
    // section's identifier and the text after it with the header's name, both as prefixes, and the
    // first match in file order wins: ":main" stops at graphic:main, while ":mainf" is longer than
    // that name and goes on to other:mainframe. Entries do not count, so "k" finds nothing.
    const Case cases[] = {
        {"graph", "{graphic:main(1)[{b:xa[]} {b:x1[deep]}]}"},
        {"graphic", "{graphic:main(1)[{b:xa[]} {b:x1[deep]}]}"},
        {"graphics", nullptr},
        {":mainf", "{other:mainframe[]}"},
        {":main", "{graphic:main(1)[{b:xa[]} {b:x1[deep]}]}"},
        {"graphic^b:x1", "{b:x1[deep]}"},
        {"graphic^b:", "{b:xa[]}"},
        {"graphic^b:y", nullptr},
        {"a^zz", nullptr},
        {"a^b", "{bb[]}"},
        {"k", nullptr},
        {"", "{graphic:main(1)[{b:xa[]} {b:x1[deep]}]}"},
        {"^", "{b:xa[]}"},
    };
    for (const Case& c : cases) {
        const ParsedRoot* found = file->FindChild(c.path);
        EXPECT_EQ(found ? Dump(*found) : "null", c.found ? c.found : "null") << c.path;
    }
    EXPECT_EQ(file->FindChild(nullptr), nullptr);
}

std::string Print(const ParsedNode& node, uint32_t indent = 0)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) { node.Print(stream, indent); });
}

TEST(ParsedNode, PrintsTheFormat)
{
    const oxa::test::CommentScope comments(true);
    auto file = Parse("{sec:net(1) k(a,,\"x y\") e() bare ; note\n{inner}} top");
    // Values are printed in quotes whether they had them or not, and a null one as nothing. e()
    // holds one null parameter and bare holds none, so only e keeps its parentheses.
    EXPECT_EQ(Print(*file), "{sec:net(\"1\")\r\n"
                            "\tk(\"a\", , \"x y\")\r\n"
                            "\te()\r\n"
                            "\tbare\r\n"
                            "\t; note\r\n"
                            "\t{inner\r\n"
                            "\t}\r\n"
                            "}\r\n"
                            "top\r\n");
    const auto* section = static_cast<const ParsedSection*>(file->GetChild(0));
    EXPECT_EQ(Print(*section, 1), "\t{sec:net(\"1\")\r\n"
                                  "\t\tk(\"a\", , \"x y\")\r\n"
                                  "\t\te()\r\n"
                                  "\t\tbare\r\n"
                                  "\t\t; note\r\n"
                                  "\t\t{inner\r\n"
                                  "\t\t}\r\n"
                                  "\t}\r\n");

    // A plain root indents its children; nameless nodes print their syntax.
    ParsedRoot root(nullptr, 0);
    auto* nameless = new ParsedSection(&root);
    root.AddChild(nameless);
    nameless->SetName(new ParsedEntry(nameless));
    nameless->GetName()->AddParameter("p");
    auto* comment = new ParsedComment(nameless);
    nameless->AddChild(comment);
    // The section starts one tab in although the indent is 0, unlike the children of a file. The
    // ':' of the header and the ';' of the comment are written even without a name or text.
    EXPECT_EQ(Print(root), "\t{:(\"p\")\r\n\t\t;\r\n\t}\r\n");
}

TEST(ParsedNode, PrintedTreeParsesBackTheSame)
{
    const oxa::test::CommentScope comments(true);
    // In {s: loose(1)} the blank leaves the header nameless and makes loose an entry, so the print
    // has to keep that ':' as well.
    const char* text = "; head\n{a:hdr(1 2) k(x,,y) {b(\"q r\") e() ;* block *;\n m} n}\n"
                       "top(\xE9) {:x(1)} {s: loose(1)} {c(,)}";
    auto file = Parse(text);
    const std::string printed = Print(*file);
    auto again = Parse(printed);
    EXPECT_EQ(Dump(*again), Dump(*file)) << printed;
    // The first print may differ from the input in layout, but printing the tree read back has to
    // give the same bytes.
    EXPECT_EQ(Print(*again), printed);
}

TEST(ParsedNode, DeepTreePrintsWithoutRecursion)
{
    const oxa::test::CommentScope comments(false);
    std::string text;
    // None of these braces is closed: the parser keeps sections down to Parser::kMaxSectionDepth
    // and closes them at the end of the input, so the print still ends with a closing line.
    for (int depth = 0; depth < 3000; ++depth)
        text += "{s ";
    auto file = Parse(text);
    const std::string printed = Print(*file);
    EXPECT_EQ(printed.compare(0, 8, "{s\r\n\t{s\r"), 0);
    EXPECT_EQ(printed.compare(printed.size() - 3, 3, "}\r\n"), 0);
}

} // namespace
