/*
 * Runs the resource console commands as text lines and compares what they print, or the error they
 * raise, with expected text. A command goes through the CommandManager singleton, finds its
 * resource by full name and writes to the default page of the Console singleton, from which the
 * tests take the lines. Both singletons are made anew around each test, so no command or printed
 * line carries over. The resources form a loop of references, which the listing has to get through
 * without running forever.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/ResourceCommands.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/ConsolePage.h>

#include <string>
#include <vector>

namespace ai_test {
namespace {

// A resource of a class named with a namespace, describing itself.
class Probe : public tavik::Resource {
public:
    // The record is a function-local static, so each call returns the same address. Its name
    // carries the namespace tavik, while the listing is expected to show just Probe.
    static const ozm_base::Class* GetStaticType()
    {
        static const ozm_base::Class record("tavik::Probe", tavik::Resource::GetStaticType(), 0, nullptr);
        return &record;
    }
    const ozm_base::Class* GetType() const override { return GetStaticType(); }
    // Appends to out instead of replacing it, so text that is already there stays.
    void ToString(oxa::BasicString& out) override { out += "probe of the test"; }
};

class ResourceCommandsTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        // Both singletons are dropped before the commands are registered. In the other order the
        // registration would go down with the old CommandManager, and lines printed during the
        // start could end up in the first comparison.
        tavik::Console::DestroySingletonInstance();
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsResource();
        // global.tree: "alpha" (a container holding the variable "a_child")
        // and "beta" (a probe), each holding a reference to the other.
        m_Tree = Container("tree");
        tavik::ContainerResource* alpha = Container("alpha");
        auto* child = new tavik::VariableResource();
        child->SetName("a_child");
        alpha->AddChild(child);
        m_Tree->AddChild(alpha);
        auto* beta = new Probe();
        beta->SetName("beta");
        m_Tree->AddChild(beta);
        Manager()->GetGlobalContext()->AddResource(m_Tree);
        // Closes the loop between alpha and beta. Both already hang under the tree, so these two
        // calls add references and leave each parent as it is.
        alpha->AddResource(beta);
        beta->AddResource(alpha);
    }
    void TearDown() override
    {
        // The singletons go before the world does, the reverse of the order in SetUp.
        ai::CommandManager::DestroySingletonInstance();
        tavik::Console::DestroySingletonInstance();
        TestWorld::TearDown();
    }

    static tavik::ContainerResource* Container(const char* name)
    {
        tavik::ContainerResource* container = tavik::ContainerResource::Create();
        container->SetName(name);
        return container;
    }

    // Gives an empty string on success and the reason of the exception on failure, so that one
    // comparison covers both. Exceptions of other types are not caught and reach the test.
    static std::string Run(const char* line)
    {
        try {
            ai::CommandManager::Execute(line);
        } catch (const oxa::Exception& error) {
            return error.GetReason();
        }
        return "";
    }

    // What the console's page holds, taken from it.
    static std::vector<std::string> TakePrinted()
    {
        std::vector<std::string> lines;
        tavik::Console* console = tavik::Console::GetSingletonInstance();
        const tavik::ConsolePage* page = console->GetPage(tavik::Console::DEFAULT_PAGE);
        for (auto it = page->GetText().Begin(); it != page->GetText().End(); ++it)
            lines.emplace_back(it->c_str());
        // Empties the page only after the lines are copied into strings of their own. The next
        // call then sees just what was printed since this one.
        console->Clear();
        return lines;
    }
    // The page lines that printing `lines` gives: each line cut into pieces
    // of the page's width, the last one padded to it.
    static std::vector<std::string> OnPage(const std::vector<std::string>& lines)
    {
        const size_t width = tavik::Console::GetSingletonInstance()
                                 ->GetPage(tavik::Console::DEFAULT_PAGE)
                                 ->GetText()
                                 .GetMaxChar();
        std::vector<std::string> page;
        for (const std::string& line : lines) {
            size_t start = 0;
            // Cuts only while more than a full width is left, so a line of exactly that width
            // stays one piece and an empty line becomes one blank row. With a width of 40, a line
            // of 91 characters gives pieces of 40, 40 and 11, the last padded to 40.
            for (; line.size() - start > width; start += width)
                page.push_back(line.substr(start, width));
            std::string last = line.substr(start);
            last.resize(width, ' ');
            page.push_back(last);
        }
        return page;
    }
    // One row of the listing.
    static std::string Row(const std::string& name, size_t depth, const std::string& type)
    {
        // Adds more dots than the column can hold and then cuts it to 61 characters. For alpha at
        // depth 1 that is 2 spaces, 5 letters, 1 space and 53 dots.
        std::string column = std::string(depth * 2, ' ') + name + " " + std::string(69, '.');
        column.resize(61, ' ');
        std::string kind = type;
        // Pads or cuts the class name to 25 characters; ContainerResource has 17 and gets 8
        // spaces.
        kind.resize(25, ' ');
        return column + " " + kind;
    }
    static std::vector<std::string> Header(const std::string& name)
    {
        return {"", "Resource \"" + name + "\" has the following childs:", "",
                "Resource Name" + std::string(52, ' ') + "Resource Type", std::string(91, '-')};
    }

    // Given to the global context in SetUp; the fixture does not delete it.
    tavik::ContainerResource* m_Tree = nullptr;
};

TEST_F(ResourceCommandsTest, ListingPrintsTheSubtreeInNameOrderWithShortClassNames)
{
    EXPECT_EQ(Run("ResourceList(global.tree)"), "");
    // The rows trace the loop. Under alpha come a_child and beta, and beta leads to alpha again,
    // which gets a row at depth 2 but no children. The second half starts from beta and stops at
    // beta in the same way.
    std::vector<std::string> expected = Header("global.tree");
    // References are followed; one that leads back into the branch being
    // listed is listed, not descended into again.
    for (const std::string& row :
         {Row("alpha", 0, "ContainerResource"), Row("a_child", 1, "VariableResource"), Row("beta", 1, "Probe"),
          Row("alpha", 2, "ContainerResource"), Row("beta", 0, "Probe"), Row("alpha", 1, "ContainerResource"),
          Row("a_child", 2, "VariableResource"), Row("beta", 2, "Probe")})
        expected.push_back(row);
    EXPECT_EQ(TakePrinted(), OnPage(expected));

    // A leaf has a line of its own.
    EXPECT_EQ(Run("ResourceList(global.tree.alpha.a_child)"), "");
    EXPECT_EQ(TakePrinted(), OnPage({"", "Resource \"global.tree.alpha.a_child\" does not have any childs."}));

    EXPECT_EQ(Run("ResourceList(global.nothing)"), "Resource not found: global.nothing");
    // The lookup fails before anything is printed, so not even the heading is on the page.
    EXPECT_TRUE(TakePrinted().empty());
}

TEST_F(ResourceCommandsTest, LongNamesAreCutAtTheColumn)
{
    const std::string name(70, 'n');
    auto* leaf = new tavik::VariableResource();
    leaf->SetName(name.c_str());
    // The unchecked cast holds because SetUp made alpha as a ContainerResource.
    auto* alpha = static_cast<tavik::ContainerResource*>(tavik::Resource::GetResource("global.tree.alpha"));
    tavik::ContainerResource* branch = Container("b");
    branch->AddChild(leaf);
    alpha->AddChild(branch);

    EXPECT_EQ(Run("ResourceList(global.tree.alpha)"), "");
    // The listing starts at alpha itself, so alpha counts as part of the branch from the outset.
    // Its row under beta therefore has nothing below it.
    std::vector<std::string> expected = Header("global.tree.alpha");
    // At depth 1 the indent takes 2 of the 61 characters, which leaves 59 of the 70 letters and no
    // room for the space or the dots.
    const std::string cut = "  " + name.substr(0, 59); // the dots go first, then the end of the name
    EXPECT_EQ(Row(name, 1, "VariableResource").substr(0, 61), cut);
    for (const std::string& row :
         {Row("a_child", 0, "VariableResource"), Row("b", 0, "ContainerResource"), Row(name, 1, "VariableResource"),
          Row("beta", 0, "Probe"), Row("alpha", 1, "ContainerResource")})
        expected.push_back(row);
    EXPECT_EQ(TakePrinted(), OnPage(expected));
}

TEST_F(ResourceCommandsTest, DescriptionAndPauseControlsReachTheResource)
{
    EXPECT_EQ(Run("ResourceToString(global.tree.beta)"), "");
    EXPECT_EQ(TakePrinted(), OnPage({"", "probe of the test"}));

    tavik::Resource* beta = tavik::Resource::GetResource("global.tree.beta");
    EXPECT_EQ(Run("ResourcePause(global.tree.beta)"), "");
    EXPECT_TRUE(beta->IsPaused());
    EXPECT_EQ(Run("ResourceResume(global.tree.beta)"), "");
    EXPECT_FALSE(beta->IsPaused());

    // Works once: the first pause after it is swallowed and the second takes hold.
    EXPECT_EQ(Run("ResourceIgnoreNextPause(global.tree.beta)"), "");
    EXPECT_EQ(Run("ResourcePause(global.tree.beta)"), "");
    EXPECT_FALSE(beta->IsPaused()); // that pause was the ignored one
    EXPECT_EQ(Run("ResourcePause(global.tree.beta)"), "");
    EXPECT_TRUE(beta->IsPaused());
    // Sets beta running again, so that the unpaused state checked next comes from the ignored
    // pause alone.
    EXPECT_EQ(Run("ResourceResume(global.tree.beta)"), "");

    // Unlike the one-time form this stays in force until it is switched off with false, after
    // which a new pause works again.
    EXPECT_EQ(Run("ResourceIgnoreAllPauses(global.tree.beta, true)"), "");
    EXPECT_EQ(Run("ResourcePause(global.tree.beta)"), "");
    EXPECT_FALSE(beta->IsPaused());
    EXPECT_EQ(Run("ResourceIgnoreAllPauses(global.tree.beta, false)"), "");
    EXPECT_EQ(Run("ResourcePause(global.tree.beta)"), "");
    EXPECT_TRUE(beta->IsPaused());

    // A flag other than true or false is refused before anything runs.
    EXPECT_NE(Run("ResourceIgnoreAllPauses(global.tree.beta, yes)"), "");
    for (const char* line : {"ResourceToString(global.none)", "ResourcePause(global.none)",
                             "ResourceResume(global.none)", "ResourceIgnoreNextPause(global.none)",
                             "ResourceIgnoreAllPauses(global.none, true)"})
        EXPECT_EQ(Run(line), "Resource not found: global.none") << line;
}

} // namespace
} // namespace ai_test
