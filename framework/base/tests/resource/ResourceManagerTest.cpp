#include <base/Archive.h>
#include <base/Exception.h>
#include <base/ResourceManager.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using oxa::ResourceManager;

namespace {

// Records the notices it receives, tagged with its name.
class NoticeArchive : public oxa::Archive {
public:
    NoticeArchive(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void TakeOwnership(uint32_t index) override { m_log.push_back(m_name + std::to_string(index)); }
    void GiveOwnership(uint32_t) override {}
    void* Load(oxa::Serializer&) override { return nullptr; }
    void Save(oxa::Serializer&, oxa::ClassDescriptor&, void*) override {}

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

std::string ErrorReason(void (*call)())
{
    try {
        call();
    } catch (const oxa::Exception& error) {
        return error.GetReason();
    }
    return "";
}

int g_handles[8];

} // namespace

// Numbering from a fresh table, checked in a process of its own so that the
// other tests' resources do not matter.
TEST(ResourceManagerDeathTest, FreshTableNumbersFromZeroAndReusesTheLastFreed)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool ok = ResourceManager::Insert(&g_handles[0]) == 0 && ResourceManager::Insert(&g_handles[1]) == 1 &&
                      ResourceManager::Insert(&g_handles[2]) == 2 && ResourceManager::Remove(&g_handles[1]) == 1 &&
                      ResourceManager::Insert(&g_handles[3]) == 1 && ResourceManager::Insert(&g_handles[4]) == 3;
            // Every resource gone: the most recently freed comes back first.
            for (int i : {0, 2, 3, 4})
                ResourceManager::Remove(&g_handles[i]);
            ok = ok && ResourceManager::Insert(&g_handles[5]) == 3;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ResourceManager, FreedIndicesComeBackLastFreedFirst)
{
    int a, b, c, d, e;
    const uint32_t ia = ResourceManager::Insert(&a);
    ResourceManager::Insert(&b);
    const uint32_t ic = ResourceManager::Insert(&c);
    EXPECT_EQ(ResourceManager::Remove(&a), ia);
    EXPECT_EQ(ResourceManager::Remove(&c), ic);
    EXPECT_EQ(ResourceManager::Insert(&d), ic);
    EXPECT_EQ(ResourceManager::Insert(&e), ia);
    EXPECT_EQ(ResourceManager::GetResource(ia), &e);
    EXPECT_EQ(ResourceManager::GetResourceIndex(&d), ic);
    // Inserting a handle twice keeps its index and the table consistent.
    EXPECT_EQ(ResourceManager::Insert(&d), ic);
    for (int* handle : {&b, &d, &e})
        ResourceManager::Remove(handle);
}

// Thousands of handles coming and going in a random order, as a node change
// does, with neighbouring addresses (the table's worst case for clustering):
// every live handle keeps its own index both ways, and removed ones are gone.
TEST(ResourceManager, ManyHandlesComeAndGoAndKeepTheirIndices)
{
    static char handles[6000];
    std::map<void*, uint32_t> live;
    std::set<uint32_t> indices;
    std::mt19937 random(11);
    for (int step = 0; step < 40000; ++step) {
        void* const handle = &handles[random() % std::size(handles)];
        const auto known = live.find(handle);
        if (known == live.end()) {
            const uint32_t index = ResourceManager::Insert(handle);
            ASSERT_TRUE(indices.insert(index).second) << "an index given twice";
            live.emplace(handle, index);
        } else if (random() % 3 == 0) {
            ASSERT_EQ(ResourceManager::Insert(handle), known->second);
        } else {
            ASSERT_EQ(ResourceManager::Remove(handle), known->second);
            indices.erase(known->second);
            live.erase(known);
            EXPECT_THROW(ResourceManager::GetResourceIndex(handle), oxa::Exception);
        }
        if (step % 1000 == 0) {
            for (const auto& [each, index] : live) {
                ASSERT_EQ(ResourceManager::GetResourceIndex(each), index);
                ASSERT_EQ(ResourceManager::GetResource(index), each);
            }
        }
    }
    for (const auto& [each, index] : live)
        ASSERT_EQ(ResourceManager::Remove(each), index);
}

TEST(ResourceManager, UnknownHandlesAndFreedIndicesAreRefused)
{
    static int gone;
    static uint32_t index;
    index = ResourceManager::Insert(&gone);
    ResourceManager::Remove(&gone);
    EXPECT_EQ(ErrorReason([] { ResourceManager::GetResource(index); }), "This resource index isn't valid!");
    EXPECT_EQ(ErrorReason([] { ResourceManager::GetResourceIndex(&gone); }), "This resource handle isn't valid!");
    EXPECT_EQ(ErrorReason([] { ResourceManager::Remove(&gone); }), "This resource handle isn't valid!");

    // A null handle is an ordinary key.
    const uint32_t nullIndex = ResourceManager::Insert(nullptr);
    EXPECT_EQ(ResourceManager::GetResource(nullIndex), nullptr);
    EXPECT_EQ(ResourceManager::Remove(nullptr), nullIndex);
}

TEST(ResourceManager, ArchivesHearOfRemovalsInRegistrationOrder)
{
    std::vector<std::string> log;
    int resource;
    {
        NoticeArchive first(log, "first:");
        NoticeArchive second(log, "second:");
        const uint32_t index = ResourceManager::Insert(&resource);
        ResourceManager::Register(&first); // now listed twice
        ResourceManager::Unregister(&first); // removes the first occurrence only
        ResourceManager::Remove(&resource);
        const std::string i = std::to_string(index);
        EXPECT_EQ(log, (std::vector<std::string>{"second:" + i, "first:" + i}));
        ResourceManager::Unregister(&first);
    }
    // Destroyed archives are no longer listed.
    log.clear();
    ResourceManager::Insert(&resource);
    ResourceManager::Remove(&resource);
    EXPECT_TRUE(log.empty());
}
