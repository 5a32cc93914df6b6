/*
 * Checks a container that keeps counted references to data objects, in slots that may be empty.
 * Objects are found by scanning for the first matching identifier and removed by identifier or by
 * pointer, and a removal fills the gap with the last entry. Entries reads the slots in order, so
 * the tests can compare positions as well as contents, and TaggedData counts its deaths to show
 * when the last reference goes.
 */
#include <orvo/ExternalDataContainer.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <vector>

namespace orvo_test {
namespace {

// Data that knows its identifier and says when it dies.
class TaggedData : public orvo::ExternalData {
public:
    // The new object has no reference yet; the first RefPtr or container to take it becomes its
    // owner.
    static TaggedData* Make(uint32_t id, int* deaths = nullptr) { return new TaggedData(id, deaths); }
    uint32_t GetClassID() const override { return m_id; }

private:
    TaggedData(uint32_t id, int* deaths) : m_id(id), m_deaths(deaths) {}
    // Private, so an object cannot sit on the stack or be deleted directly by a test; it goes when
    // its last reference does.
    ~TaggedData() override
    {
        if (m_deaths)
            ++*m_deaths;
    }

    uint32_t m_id;
    // Borrowed counter, null when nobody is counting. It must outlive the object, whose destructor
    // writes to it.
    int* m_deaths;
};

// The slots in index order, empty ones as null. The pointers carry no reference, so they are valid
// only while something else holds the objects.
std::vector<orvo::ExternalData*> Entries(const orvo::ExternalDataContainer& container)
{
    std::vector<orvo::ExternalData*> entries;
    for (uint32_t index = 0; index < container.GetExternalDataNb(); ++index)
        entries.push_back(container.GetExternalData(index));
    return entries;
}

// The three objects have identifiers 1, 2 and 3. The fixture's own references keep them alive
// after a container drops them, so their addresses can still be compared.
class ExternalDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_container = orvo::ExternalDataContainer::Create();
        m_a = TaggedData::Make(1);
        m_b = TaggedData::Make(2);
        m_c = TaggedData::Make(3);
    }

    oxa::RefPtr<orvo::ExternalDataContainer> m_container;
    oxa::RefPtr<TaggedData> m_a, m_b, m_c;
};

TEST_F(ExternalDataTest, FindsTheFirstEntryOfAnIdentifier)
{
    EXPECT_EQ(m_container->GetExternalDataFromId(1), nullptr);

    oxa::RefPtr<TaggedData> secondOne = TaggedData::Make(1);
    // The object with identifier 2 goes in first, so finding identifier 1 takes more than
    // returning slot 0, and the later duplicate must not win.
    m_container->AddExternalData(m_b.Get());
    m_container->AddExternalData(m_a.Get());
    m_container->AddExternalData(secondOne.Get());
    EXPECT_EQ(m_container->GetExternalDataFromId(1), m_a.Get());
    EXPECT_EQ(m_container->GetExternalDataFromId(2), m_b.Get());
    EXPECT_EQ(m_container->GetExternalDataFromId(9), nullptr);
    // The name is the base class's, since TaggedData does not override it.
    EXPECT_STREQ(m_a->GetClassName(), "orvo::ExternalData");
}

TEST_F(ExternalDataTest, EmptySlotsAreKeptAndPassedOverByTheLookups)
{
    m_container->AddExternalData(nullptr);
    m_container->AddExternalData(m_a.Get());
    EXPECT_EQ(Entries(*m_container), (std::vector<orvo::ExternalData*>{nullptr, m_a.Get()}));
    EXPECT_EQ(m_container->GetExternalDataFromId(1), m_a.Get());
    EXPECT_EQ(m_container->GetExternalDataFromId(9), nullptr);
    m_container->RemoveExternalDataFromId(1);
    EXPECT_EQ(Entries(*m_container), (std::vector<orvo::ExternalData*>{nullptr}));
    // An unknown identifier changes nothing, and the empty slot still counts.
    m_container->RemoveExternalDataFromId(9);
    EXPECT_EQ(m_container->GetExternalDataNb(), 1u);
}

TEST_F(ExternalDataTest, RemovalMovesTheLastEntryIntoTheGap)
{
    struct Case {
        const char* name;
        bool byId;
        int removed; // index into {a, b, c}, or -1 for an object not held
        std::vector<int> expected;
    };
    // Removing a from {a, b, c} moves c into slot 0 and gives {c, b}, written {2, 1}. Removing c,
    // the last, moves nothing. Callers therefore cannot rely on indices or order after a removal.
    const Case cases[] = {
        {"first by pointer", false, 0, {2, 1}},
        {"first by id", true, 0, {2, 1}},
        {"middle", false, 1, {0, 2}},
        {"last", true, 2, {0, 1}},
        {"absent", false, -1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oxa::RefPtr<orvo::ExternalDataContainer> container = orvo::ExternalDataContainer::Create();
        TaggedData* objects[] = {m_a.Get(), m_b.Get(), m_c.Get()};
        for (TaggedData* object : objects)
            container->AddExternalData(object);
        oxa::RefPtr<TaggedData> stranger = TaggedData::Make(7);
        TaggedData* target = c.removed < 0 ? stranger.Get() : objects[c.removed];
        if (c.byId)
            container->RemoveExternalDataFromId(target->GetClassID());
        else
            container->RemoveExternalData(target);
        std::vector<orvo::ExternalData*> expected;
        for (int index : c.expected)
            expected.push_back(objects[index]);
        EXPECT_EQ(Entries(*container), expected);
    }
}

TEST_F(ExternalDataTest, EntriesHoldReferencesAndAnObjectHeldTwiceLosesOne)
{
    int deaths = 0;
    // A plain pointer, so the container's two entries hold the only references and the count below
    // is exactly 2.
    TaggedData* data = TaggedData::Make(5, &deaths);
    m_container->AddExternalData(data);
    m_container->AddExternalData(m_a.Get());
    m_container->AddExternalData(data);
    EXPECT_EQ(data->GetRefCount(), 2);

    // One entry goes for each call: {data, a, data} becomes {data, a}, and the object lives on
    // through the other.
    m_container->RemoveExternalData(data);
    EXPECT_EQ(Entries(*m_container), (std::vector<orvo::ExternalData*>{data, m_a.Get()}));
    EXPECT_EQ(deaths, 0);

    // Drops the last reference, so data must not be used after this line.
    m_container->RemoveExternalDataFromId(5);
    EXPECT_EQ(Entries(*m_container), (std::vector<orvo::ExternalData*>{m_a.Get()}));
    EXPECT_EQ(deaths, 1);
}

TEST_F(ExternalDataTest, ClonesOfEitherKindAreTheSameObjects)
{
    for (orvo::EnumCloneType kind : {orvo::CLONE_SHARED, orvo::CLONE_DEEP}) {
        EXPECT_EQ(m_container->Clone(kind), m_container.Get());
        EXPECT_EQ(m_a->Clone(kind), m_a.Get());
    }
}

} // namespace
} // namespace orvo_test
