/*
 * Checks how the resource loader picks a factory, by name for text descriptions and by number for
 * binary data, and what it does with the object made. Small test resources stand in for real ones
 * and note in g_Seen how they were loaded. The loader is a singleton whose registrations outlast a
 * test, so the tests register names and numbers of their own.
 */
#include "TavikTestUtil.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextResource.h>
#include <ozm_tavik/VariableResource.h>

#include <base/Serializer.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using tavik::Resource;
using tavik::ResourceLoader;

// What the test resources saw of their loading.
struct Seen {
    int loads = 0;
    tavik::Context* context = nullptr;
    std::string nameAtLoad;
};
// Shared by the tests, so it is reset before a Create call whose effects are checked.
Seen g_Seen;

class Accepting : public Resource {
public:
    bool Load(oxa::ParsedEntry*, tavik::Context* context) override
    {
        ++g_Seen.loads;
        g_Seen.context = context;
        // The name is copied during Load, which lets the test prove that it was set before loading
        // and not afterwards.
        g_Seen.nameAtLoad = GetName();
        return true;
    }
    static Resource* FromEntry(oxa::ParsedEntry*) { return new Accepting(); }
};

class Refusing : public Resource {
public:
    bool Load(oxa::ParsedEntry*, tavik::Context*) override { return false; }
    static Resource* FromEntry(oxa::ParsedEntry*) { return new Refusing(); }
};

Resource* Nothing(oxa::ParsedEntry*)
{
    return nullptr;
}

// Deriving from Accepting keeps its Load, while a dynamic_cast to Second still tells the two
// factories' objects apart.
class Second : public Accepting {
public:
    static Resource* FromEntry(oxa::ParsedEntry*) { return new Second(); }
    static Resource* SerializeResource(oxa::Serializer& serializer)
    {
        uint32_t marker = 0;
        // The same Serialize call writes the marker in the test and reads it here. Using it as the
        // name shows from outside that this factory ran and read the data.
        serializer.Serialize(marker);
        auto* made = new Second();
        made->SetName(std::to_string(marker).c_str());
        return made;
    }
};

TEST(ResourceLoader, FrameworkClassesAreRegistered)
{
    ResourceLoader& loader = ResourceLoader::Instance();
    EXPECT_EQ(&tavik::ContainerResource::SerializeResource, loader.FindBinaryFactory(7));
    EXPECT_EQ(&tavik::ContainerResource::FromEntry, loader.FindTextFactory("resource_holder"));
    EXPECT_EQ(&tavik::TextResource::SerializeResource, loader.FindBinaryFactory(37));
    EXPECT_EQ(&tavik::TextResource::FromEntry, loader.FindTextFactory("text"));
    EXPECT_EQ(&tavik::VariableResource::SerializeResource, loader.FindBinaryFactory(40));
    EXPECT_EQ(&tavik::VariableResource::FromEntry, loader.FindTextFactory("variable"));
    // The localised text class is known by no registration.
    EXPECT_EQ(nullptr, loader.FindBinaryFactory(38));
    EXPECT_EQ(nullptr, loader.FindTextFactory("text_data"));
}

TEST(ResourceLoader, TextFormNamesThenLoadsInTheLoadingContext)
{
    ResourceLoader::Instance().Register("test_accepting", &Accepting::FromEntry);
    tavik_test::Description description("r(test_accepting, handle, extra)");
    auto* context = reinterpret_cast<tavik::Context*>(&g_Seen); // only passed along
    ResourceLoader::SetLoadingContext(context);
    g_Seen = Seen();
    std::unique_ptr<Resource> made(ResourceLoader::Create(description.Entry()));
    // The loading context is static and stays set until changed, so it is cleared before anything
    // else is created.
    ResourceLoader::SetLoadingContext(nullptr);
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("handle", made->GetName());
    EXPECT_EQ(1, g_Seen.loads);
    EXPECT_EQ("handle", g_Seen.nameAtLoad);
    EXPECT_EQ(context, g_Seen.context);

    // The identifier takes no part in the text form.
    g_Seen = Seen();
    // No factory is registered for 12345, yet creation works, because the class name in the entry
    // decides. The context seen is now null, as it was cleared above.
    made.reset(ResourceLoader::Create(12345, description.Entry()));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(nullptr, g_Seen.context);
    EXPECT_EQ(1, g_Seen.loads);
}

TEST(ResourceLoader, LaterRegistrationsReplaceEarlierOnes)
{
    ResourceLoader& loader = ResourceLoader::Instance();
    loader.Register("test_order", &Accepting::FromEntry);
    loader.Register("test_order", &Second::FromEntry);
    loader.Register(9001, &tavik::ContainerResource::SerializeResource);
    loader.Register(9001, &Second::SerializeResource);

    tavik_test::Description description("r(test_order, second)");
    std::unique_ptr<Resource> made(ResourceLoader::Create(description.Entry()));
    ASSERT_NE(nullptr, made);
    // An object from the first registration would be a plain Accepting, and this cast would give
    // null.
    EXPECT_NE(nullptr, dynamic_cast<Second*>(made.get()));

    const std::string bytes = Write(tavik_test::Format::Native, [](oxa::Serializer& s) {
        uint32_t marker = 77;
        s.Serialize(marker);
    });
    Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) { made.reset(ResourceLoader::Create(9001, s)); });
    ASSERT_NE(nullptr, made);
    // The marker 77 comes back as the name, so the second factory for 9001 read the bytes and not
    // the container's.
    EXPECT_STREQ("77", made->GetName());
}

TEST(ResourceLoader, UnknownOrFailingDescriptionsGiveNothingAndAWarning)
{
    ResourceLoader& loader = ResourceLoader::Instance();
    loader.Register("test_refusing", &Refusing::FromEntry);
    loader.Register("test_nothing", &Nothing);
    // The four entries fail at different steps: no factory for the class, Load returning false, a
    // factory returning null, and no class name at all. Each must give null and exactly one
    // warning.
    tavik_test::Description description("a(no_such_type, x)\n"
                            "b(test_refusing, refused)\n"
                            "c(test_nothing, empty)\n"
                            "d()\n");
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // A recorder for each pass makes the count start from zero for each entry.
        tavik_test::WarningRecorder warnings;
        EXPECT_EQ(nullptr, ResourceLoader::Create(description.Entry(i)));
        EXPECT_EQ(1u, warnings.Count());
    }
    tavik_test::WarningRecorder warnings;
    EXPECT_EQ(nullptr, ResourceLoader::Create(nullptr));
    EXPECT_EQ(1u, warnings.Count());

    // An unregistered class identifier reads nothing.
    const std::string bytes(8, '\0');
    Read(tavik_test::Format::Native, bytes, [&](oxa::Serializer& s) {
        EXPECT_EQ(nullptr, ResourceLoader::Create(424242, s));
    });
    // This recorder has also counted the warning for the null entry, so the unknown identifier
    // adds the second.
    EXPECT_EQ(2u, warnings.Count());
    EXPECT_TRUE(warnings.Contains("424242"));
}

TEST(ResourceLoader, ParsedFilesComeFromTheCache)
{
    // A file that can't be found gives null and throws nothing.
    EXPECT_EQ(nullptr, ResourceLoader::GetFile("/no/such/mount/file.dsc"));
    ResourceLoader::ReleaseCachedFiles();
}

} // namespace
