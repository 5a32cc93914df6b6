/*
 * Checks how Loader::Load picks a handler for a parsed section, whether given the section itself
 * or a request text, and which exception each failure raises. A RecordingHandler is in the
 * loader's table from construction to destruction and notes the section and data it was last
 * given. The table outlives a single test and static handlers stay in it, so each test uses
 * section names of its own.
 */
#include "ParsedTreeDump.h"
#include "RecordingHandler.h"

#include <base/Loader.h>
#include <base/ParserPool.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using oxa::Loader;
using oxa::ParsedRoot;
using oxa::ParsedSection;
using oxa::test::Parse;
using oxa::test::RecordingHandler;

std::string Reason(const oxa::Exception& exception) { return exception.GetReason(); }

TEST(Loader, DispatchesSectionsByExactName)
{
    static RecordingHandler first("graphic");
    static RecordingHandler second("graphic"); // replaces the first
    // "graphics" begins with "graphic", so a lookup by prefix would wrongly reach the handler.
    auto file = Parse("{outer {graphic k(1)} {graphics k(2)}}", "/cfg/a.dsc");
    auto* outer = static_cast<ParsedRoot*>(file->GetChild(0));
    auto* graphic = static_cast<ParsedSection*>(outer->GetChild(0));
    auto* graphics = static_cast<ParsedSection*>(outer->GetChild(1));

    int data = 0;
    EXPECT_EQ(Loader::Load(graphic, &data), &second);
    EXPECT_EQ(second.m_Section, graphic);
    EXPECT_EQ(second.m_Data, &data);
    EXPECT_EQ(first.m_Section, nullptr);

    try {
        Loader::Load(graphics, &data);
        FAIL() << "a longer identifier must not reach the handler";
    } catch (const Loader::HandlerNotRegistered& error) {
        // The trace runs from the failing section outwards and ends with the identifier given to
        // Parse.
        EXPECT_EQ(Reason(error), "No handler were registred for this section.\n\nSection:\n"
                                 " -> graphics -> outer -> /cfg/a.dsc");
    }

    auto nameless = Parse("{ k}");
    EXPECT_THROW(Loader::Load(static_cast<ParsedSection*>(nameless->GetChild(0)), nullptr),
                 Loader::HandlerNotRegistered);
}

TEST(Loader, DestroyedHandlerLeavesTheTable)
{
    auto file = Parse("{transient}");
    auto* section = static_cast<ParsedSection*>(file->GetChild(0));
    {
        RecordingHandler handler("transient");
        EXPECT_EQ(Loader::Load(section, nullptr), &handler);
    }
    // The same section now finds no entry; one left behind would point at a destroyed handler.
    EXPECT_THROW(Loader::Load(section, nullptr), Loader::HandlerNotRegistered);
}

TEST(Loader, RequestErrors)
{
    static RecordingHandler handler("missing");
    for (const char* request : {"no-caret", ""}) {
        try {
            Loader::Load(request, nullptr, false);
            FAIL() << request;
        } catch (const Loader::InvalidRequest& error) {
            EXPECT_EQ(Reason(error), std::string("The requested section is invalid and cannot be searched.\n\n"
                                                 "Invalid request:\n") + request);
        }
    }
    // The last argument silences only a failed search: a null request throws even with true.
    EXPECT_THROW(Loader::Load(nullptr, nullptr, true), Loader::InvalidRequest);

    const char* request = "/cfg/does-not-exist.dsc^missing";
    try {
        Loader::Load(request, nullptr, false);
        FAIL() << request;
    } catch (const Loader::SectionNotFound& error) {
        EXPECT_EQ(Reason(error), std::string("The requested section cannot be found.\n\nRequest:\n") + request);
    }
    EXPECT_EQ(Loader::Load(request, nullptr, true), nullptr);
    // A handler for "missing" exists, so this shows the search failed before any dispatch.
    EXPECT_EQ(handler.m_Section, nullptr);
    // A file that cannot be opened is not cached.
    EXPECT_EQ(oxa::ParserPool::GetCachedFileCount(), 0u);
    EXPECT_EQ(oxa::ParserPool::GetCachedFile(0), nullptr);
}

TEST(Loader, LongTraceIsCutToTheMessage)
{
    std::string text;
    // Each level adds 29 characters of name and 4 of arrow to the trace, about 66000 in all, far
    // beyond the limit.
    for (int depth = 0; depth < 2000; ++depth)
        text += "{level_of_a_deeply_nested_tree ";
    auto file = Parse(text);
    const oxa::ParsedNode* node = file.get();
    // Walks to the innermost section, whose trace is the longest; the braces are left unclosed and
    // the tree still nests.
    for (auto* root = dynamic_cast<const ParsedRoot*>(node); root && root->GetChildCount();
         root = dynamic_cast<const ParsedRoot*>(node))
        node = root->GetChild(0);
    try {
        Loader::Load(const_cast<ParsedSection*>(static_cast<const ParsedSection*>(node)), nullptr);
        FAIL();
    } catch (const Loader::HandlerNotRegistered& error) {
        EXPECT_EQ(Reason(error).size(), 4095u);
    }
}

} // namespace
