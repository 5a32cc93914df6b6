/*
 * Checks the scrolling credits: which lines their items turn into, when a line has a widget, and
 * when the end is signalled. A CreditsRecord is serialized by Write() and read back through the
 * resource loader by Read(), which keeps the object in m_Credits; its items name texts that
 * SetUp() placed in the global context. The tests then call Activate(), Start() and Tick() in that
 * order, since without activation a start has no effect. Ends are tallied in m_Ends, but only for
 * credits handed to CountEnds() after they were read.
 */
#include "WidgetSceneFixture.h"
#include "ui/WidgetRecords.h"

#include <ozm_tavik/Credits.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/TextWidget.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavik_widget_test {
namespace {

using tavik::Credits;

struct CreditsRecord {
    float width = 1.0f;
    float height = 1.0f;
    float titleSize = 0.1f;
    float nameSize = 0.05f;
    float spacing = 0.2f;
    std::vector<std::string> items;
    // The count written, when it is not the number of items.
    std::optional<uint32_t> count{};
};

// Only the sizes of the two styles are set, so fonts and colours are the defaults of the record
// writer. A count given explicitly lets a record promise more names than it holds.
std::string Write(const CreditsRecord& r)
{
    return tavik_test::CreditsRecord(r.width, r.height, {.size = r.titleSize}, {.size = r.nameSize}, r.spacing,
                                     r.items, r.count.value_or(static_cast<uint32_t>(r.items.size())));
}

// Texts of the global context: "heading" a title, "people.cast" names,
// since the container that holds them is called "name".
class CreditsTest : public WidgetSceneFixture {
protected:
    void SetUp() override
    {
        WidgetSceneFixture::SetUp();
        AddText(Global(), "heading", u"Credits\nTeam");
        auto* names = new tavik::Resource();
        names->SetName(Credits::kNameParent);
        ASSERT_TRUE(Global()->AddResource(names));
        AddText(names, "cast", u"alice\nbob");
        AddText(names, "empty", u"");
    }
    void TearDown() override
    {
        // The credits must go before m_EndSlot, to which their signal may be connected. As a later
        // member the slot would otherwise be destroyed first.
        m_Credits.reset();
        WidgetSceneFixture::TearDown();
    }

    static void AddText(tavik::Resource* parent, const char* name, const std::u16string& text)
    {
        auto* resource = new tavik::Text();
        resource->SetName(name);
        resource->SetText(tavik::WideString(text.begin(), text.end()));
        ASSERT_TRUE(parent->AddResource(resource));
    }

    // Replaces the credits of an earlier call, so a pointer returned before is dead afterwards.
    // The fixture keeps ownership of the result.
    Credits* Read(const CreditsRecord& record)
    {
        tavik_test::Read(Format::Native, Write(record), [&](oxa::Serializer& s) {
            m_Credits.reset(static_cast<Credits*>(tavik::ResourceLoader::Create(Credits::ResourceID(), s)));
        });
        // An ASSERT cannot be used here, as it returns without a value and this method returns a
        // pointer.
        EXPECT_NE(m_Credits, nullptr);
        return m_Credits.get();
    }

    struct Ends {
        int count = 0;
        tavik::Resource* sender = nullptr;
    };
    // The signal belongs to the credits object, so this is needed again after each Read().
    void CountEnds(Credits& credits)
    {
        credits.SignalCreditsEnd.Connect(m_EndSlot);
    }

    std::unique_ptr<Credits> m_Credits;
    Ends m_Ends;
    tavik_test::FunctionSlot<tavik::Resource*> m_EndSlot{[this](tavik::Resource* sender) {
        ++m_Ends.count;
        m_Ends.sender = sender;
    }};
};

TEST_F(CreditsTest, ItemsBreakIntoTitleAndNameLinesDownTheWidget)
{
    Credits* credits = Read({.items = {"global.heading", "global.missing", "global.normal", "global.name.cast",
                                       "global.name.empty", "global.heading"}});
    // The list keeps all six names, including the two that yield no line.
    EXPECT_EQ(credits->GetItemNames().size(), 6u);
    EXPECT_FLOAT_EQ(credits->GetTitleStyle().m_Size, 0.1f);
    // Write() sets no colour, so this 0.5 is the record writer's default.
    EXPECT_FLOAT_EQ(credits->GetNameStyle().m_Color.y, 0.5f);
    credits->Activate();
    // The texture is no text: reported and skipped; the missing one silently.
    EXPECT_TRUE(m_Warnings.Contains("global.normal"));
    EXPECT_FALSE(m_Warnings.Contains("global.missing"));

    struct Line {
        bool title;
        std::u16string text;
        float start;
    };
    // Heading: lines at 0 and 0.1, ending at 0.2. With the gap of 0.2 the cast begins at 0.4, its
    // second name at 0.45, ending at 0.5. The empty text still makes one line, at 0.7, ending at
    // 0.75, so the second heading starts at 0.95. The two skipped items add neither a line nor a
    // gap.
    const Line expected[] = {
        {true, u"Credits", 0.0f},   {true, u"Team", 0.1f},       {false, u"alice", 0.4f}, {false, u"bob", 0.45f},
        {false, u"", 0.7f},         {true, u"Credits", 0.95f},   {true, u"Team", 1.05f},
    };
    // This has to stop the test on a mismatch, or the iterator below could run past the end of the
    // list.
    ASSERT_EQ(credits->GetLines().size(), std::size(expected));
    auto line = credits->GetLines().begin();
    for (const Line& e : expected) {
        SCOPED_TRACE(std::string(e.text.begin(), e.text.end()));
        EXPECT_EQ(line->m_Title, e.title);
        EXPECT_EQ(std::u16string(line->m_Text.begin(), line->m_Text.end()), e.text);
        EXPECT_NEAR(line->m_StartOffset, e.start, 1e-5f);
        EXPECT_EQ(line->m_Widget, nullptr);
        ++line;
    }
    // Nothing runs before Start.
    Tick(1000);
    EXPECT_EQ(credits->GetScrollOffset(), 0.0f);
}

TEST_F(CreditsTest, ALineFadesInAndOutAndHasAWidgetOnlyWhileVisible)
{
    Credits* credits = Read({.items = {"global.name.empty"}});
    CountEnds(*credits);
    credits->Activate();
    credits->Start();
    // The reference is held across all the ticks, so the lines must stay in place while the
    // credits run.
    const tavik::CreditItem& line = credits->GetLines().front();

    // One twelfth of the height per second: g moves 0.075 in 900 ms.
    struct Step {
        uint32_t ms;
        float opacity;
    };
    // The fades each span 0.15 of the height. The sums are 900 ms (g 0.075, 0.075 / 0.15 = 0.5),
    // 1800 ms (0.15, full), 9600 ms (0.8, still full), 11100 ms (0.925, 0.075 left, so 0.5) and
    // 11550 ms (0.9625, 0.0375 left, so 0.25).
    const Step steps[] = {{900, 0.5f}, {900, 1.0f}, {7800, 1.0f}, {1500, 0.5f}, {450, 0.25f}};
    float g = 0.0f;
    for (const Step& step : steps) {
        Tick(step.ms);
        g += static_cast<float>(step.ms) / 12000.0f;
        SCOPED_TRACE(g);
        EXPECT_NEAR(credits->GetScrollOffset(), g, 1e-4f);
        ASSERT_NE(line.m_Widget, nullptr);
        EXPECT_NEAR(line.m_Widget->GetBlendAlpha(), step.opacity, 1e-3f);
        EXPECT_NEAR(line.m_Widget->GetPosition().y, g, 1e-4f);
        EXPECT_EQ(line.m_Widget->GetParentWidget(), credits);
    }
    // Past the bottom edge the line loses its widget; having passed g = 1
    // it ends the credits, which stop.
    EXPECT_EQ(m_Ends.count, 0);
    // Brings the total to 13250 ms, or g of about 1.104.
    Tick(1700);
    EXPECT_EQ(line.m_Widget, nullptr);
    EXPECT_TRUE(credits->GetChildren().empty());
    EXPECT_EQ(m_Ends.count, 1);
    EXPECT_EQ(m_Ends.sender, credits);
    EXPECT_FALSE(credits->IsRunning());
    Tick(100);
    EXPECT_EQ(m_Ends.count, 1);
    // The offset was kept: a restart ends again at its first frame.
    credits->Start();
    Tick(16);
    EXPECT_EQ(m_Ends.count, 2);
}

TEST_F(CreditsTest, LoopingStartsOverAndSignalsEveryPass)
{
    Credits* credits = Read({.height = 0.5f, .items = {"global.name.empty"}});
    CountEnds(*credits);
    credits->SetLooping(true);
    credits->Activate();
    credits->Start();
    // g counts as passed at 1.0 in widget units: 24 s at half a height.
    Tick(12000);
    // After 12 s the offset is 0.5, the whole height of this widget: the line has left it, yet the
    // pass is not over.
    EXPECT_EQ(credits->GetLines().front().m_Widget, nullptr);
    EXPECT_EQ(m_Ends.count, 0);
    Tick(12000);
    EXPECT_EQ(m_Ends.count, 1);
    // The pass restarts from the top without stopping the credits.
    EXPECT_EQ(credits->GetScrollOffset(), 0.0f);
    EXPECT_TRUE(credits->IsRunning());
    // The line comes back with a widget of its own.
    Tick(1200);
    // 1200 ms into the new pass the offset is 0.05, within the fade-in.
    EXPECT_NE(credits->GetLines().front().m_Widget, nullptr);
    credits->Stop();
    Tick(100000);
    // The 100 s would have been enough for four more passes of 24 s, had Stop() not held.
    EXPECT_EQ(m_Ends.count, 1);
    credits->Deactivate();
    EXPECT_EQ(credits->GetLines().front().m_Widget, nullptr);
    EXPECT_TRUE(credits->GetChildren().empty());
}

TEST_F(CreditsTest, WithoutLinesTheEndComesAtTheFirstFrame)
{
    for (bool looping : {false, true}) {
        SCOPED_TRACE(looping);
        // The count has to start at zero for both values of looping, as the fixture is shared by
        // the two rounds.
        m_Ends = {};
        Credits* credits = Read({.items = {"global.missing"}});
        CountEnds(*credits);
        credits->SetLooping(looping);
        credits->Start();
        Tick(16);
        EXPECT_EQ(m_Ends.count, 0); // not activated
        credits->Activate();
        credits->Start();
        for (int i = 0; i < 3; ++i)
            Tick(16);
        // With no line to wait for, a looping pass is over in every frame, giving 3 ends in 3
        // ticks, while the other kind stops after its first.
        EXPECT_EQ(m_Ends.count, looping ? 3 : 1);
    }
}

TEST_F(CreditsTest, ReadsItsStylesAndItemsFromText)
{
    oxa::test::TempFolder folder("credits");
    std::unique_ptr<tavik::Resource> menu = tavik_test::LoadWidgetFile(
        folder, "{roll:credits position(vector2, 0.1, 0.2) width(f32, 0.8) height(f32, 0.6) count(u32, 2)\n"
                "  title(string, serif) tsize(f32, 0.1) tcolor(vector3, 1, 0, 0)\n"
                "  name(string, sans) nsize(f32, 0.05) ncolor(vector3, 0, 1, 0) spacing(f32, 0.2)\n"
                "  a(string, global.heading) b(string, global.name.cast)\n"
                "  {inner:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n}\n"
                "{short:credits position(vector2, 0, 0) width(f32, 1) height(f32, 1) count(u32, 4000000000)\n"
                "  title(string, serif) tsize(f32, 0.1) tcolor(vector3, 1, 0, 0)\n"
                "  name(string, sans) nsize(f32, 0.05) ncolor(vector3, 0, 1, 0) spacing(f32, 0.2)\n"
                "  a(string, global.heading)\n}\n");
    ASSERT_NE(menu, nullptr);
    auto* roll = static_cast<Credits*>(menu->FindResource("roll"));
    ASSERT_TRUE(roll && roll->IsInstanceOf(Credits::GetStaticType()));
    EXPECT_FLOAT_EQ(roll->GetHeight(), 0.6f);
    EXPECT_EQ(roll->GetNameStyle().m_Font, "sans");
    EXPECT_FLOAT_EQ(roll->GetNameStyle().m_Color.y, 1.0f);
    EXPECT_FLOAT_EQ(roll->GetItemSpacing(), 0.2f);
    EXPECT_EQ(roll->GetItemNames(), (oxa::List<oxa::BasicString>{"global.heading", "global.name.cast"}));
    // The nested widget becomes a child and is not taken for an item, though it follows the item
    // names.
    ASSERT_EQ(roll->GetChildren().size(), 1u);
    EXPECT_STREQ(roll->GetChildren()[0]->GetName(), "inner");
    // A count beyond the entries takes the names present.
    auto* cut = static_cast<Credits*>(menu->FindResource("short"));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetItemNames().size(), 1u);
    EXPECT_TRUE(m_Warnings.Contains("short"));
}

TEST_F(CreditsTest, ARecordWhoseCountOutrunsItsDataIsRefused)
{
    // The record claims a million names and holds one. Unlike the text form, which settles for the
    // names present, the binary form must throw.
    const std::string cut = Write({.items = {"global.heading"}, .count = 1000000});
    std::unique_ptr<tavik::Resource> read;
    tavik_test::Read(Format::Native, cut, [&](oxa::Serializer& s) {
        EXPECT_THROW(read.reset(tavik::ResourceLoader::Create(Credits::ResourceID(), s)), oxa::Exception);
    });
    // Create() throws before reset() is entered, so the pointer keeps its null.
    EXPECT_EQ(read, nullptr);
}

} // namespace
} // namespace tavik_widget_test
