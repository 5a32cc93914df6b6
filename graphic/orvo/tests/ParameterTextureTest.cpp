/*
 * Tests TextureReferenceParameter on small counted classes: how it takes and releases references,
 * when it announces, and what cloning does with it. Set swaps the held reference and announces,
 * but a null that leaves the parameter empty stays silent; if a default texture is set, null
 * selects that one and announces it. TextureOwner binds one texture and one cube reference to a
 * parameter list of its own. The default texture and that list are static, so the fixture resets
 * both after each test.
 */
#include "ParameterTestSupport.h"

#include <orvo/ParameterTexture.h>

#include <base/RefCounted.h>

namespace orvo_test {
namespace {

// Stand-ins for the texture classes: the reference parameters only count
// references, clone and announce pointers.
class FakeTexture : public orvo::Resource {
public:
    static FakeTexture* Create() { return new FakeTexture; }
    // A shared clone is the same object with no reference added, and a deep clone is a new object
    // that nobody holds yet. Other kinds give null.
    orvo::Resource* Clone(orvo::EnumCloneType kind) override
    {
        if (kind == orvo::CLONE_SHARED)
            return this;
        return kind == orvo::CLONE_DEEP ? new FakeTexture : nullptr;
    }
    // Runs on through all tests, so a test compares it with the value it read at its start.
    static inline int ms_destroyed = 0;

protected:
    ~FakeTexture() override { ++ms_destroyed; }
};

// Derives from RefCounted alone, so the cube parameter has to manage without the Resource
// interface.
class FakeCube : public oxa::RefCounted {};

using TextureRef = orvo::TextureReferenceParameter<FakeTexture, orvo::Parameter::PARAMETERTYPE_TEXREF>;
using CubeRef = orvo::TextureReferenceParameter<FakeCube, orvo::Parameter::PARAMETERTYPE_TEXCUBEREF>;

// Reaches the refill announcement that textures use.
class UpdatableTextureRef : public TextureRef {
public:
    using TextureRef::OnUpdateTexture;
};

// Ids 1 and 2 also occur in TestResource but do not clash, as these two members are listed in
// ms_list. While the base constructor runs, GetParameterList still resolves to the base version;
// the override takes effect for the two definitions in this constructor.
class TextureOwner : public TestResource {
public:
    static oxa::RefPtr<TextureOwner> Make() { return oxa::RefPtr<TextureOwner>(new TextureOwner); }
    orvo::ParameterList* GetParameterList() const override { return &ms_list; }
    using TestResource::Clone;
    // Opens CloneParameters to the tests. The using declaration above keeps the inherited Clone
    // visible, which this overload would otherwise hide.
    void Clone(TextureOwner& target, orvo::EnumCloneType kind) { CloneParameters(&target, kind); }

    UpdatableTextureRef m_texture;
    CubeRef m_cube;
    static inline orvo::ParameterList ms_list;

private:
    TextureOwner()
    {
        m_texture.DefineParameter(this, "texture", 1, orvo::Parameter::PERSISTENCE_PERSISTENT);
        m_cube.DefineParameter(this, "cube", 2, orvo::Parameter::PERSISTENCE_TRANSIENT);
        ms_list.IsInitialized() = true;
    }
};

class TextureParameterTest : public ParameterFixture {
protected:
    void TearDown() override
    {
        // The default is not counted as a reference, so its texture may already be gone when the
        // test's locals are. The pointer has to be dropped before another reference starts on it.
        TextureRef::SetDefaultTexture(nullptr);
        TextureOwner::ms_list.ClearParameterList();
        ParameterFixture::TearDown();
    }
};

TEST_F(TextureParameterTest, NullFallsBackOnTheDefaultTextureOnlyWhileItExists)
{
    oxa::RefPtr<FakeTexture> held(FakeTexture::Create());
    TextureRef parameter(held.Get());
    Recorder<FakeTexture*> slot;
    slot.Connect(parameter.m_signal);
    // One reference is the local RefPtr, the other the parameter.
    EXPECT_EQ(held->GetRefCount(), 2);

    // No default texture yet: null releases and leaves the parameter empty, silently.
    parameter.Set(nullptr);
    EXPECT_EQ(parameter.Get(), nullptr);
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(slot.m_count, 0);

    oxa::RefPtr<FakeTexture> fallback(FakeTexture::Create());
    TextureRef::SetDefaultTexture(fallback.Get());
    // The same call as above, now with a default in place: the parameter takes it and the slot
    // hears its first announcement.
    parameter.Set(nullptr);
    EXPECT_EQ(parameter.Get(), fallback.Get());
    EXPECT_EQ(slot.m_count, 1);
    EXPECT_EQ(slot.m_last, fallback.Get());

    TextureRef fresh; // a new reference starts on the default texture
    EXPECT_EQ(fresh.Get(), fallback.Get());
    // The three are the local RefPtr, parameter and fresh; being the default adds none.
    EXPECT_EQ(fallback->GetRefCount(), 3);
}

TEST_F(TextureParameterTest, ReplacingCountsReferencesAndAnnouncesEverySet)
{
    const int destroyedBefore = FakeTexture::ms_destroyed;
    TextureRef parameter;
    Recorder<FakeTexture*> slot;
    slot.Connect(parameter.m_signal);

    FakeTexture* first = FakeTexture::Create();
    parameter.Set(first);
    // The parameter holds the only reference, so setting the same texture again must not let the
    // count touch zero on the way.
    parameter.Set(first);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(slot.m_count, 2);

    parameter.Set(FakeTexture::Create()); // the only reference to `first` goes
    EXPECT_EQ(FakeTexture::ms_destroyed, destroyedBefore + 1);

    // The cast selects the constructor that takes a texture pointer.
    TextureRef empty(static_cast<FakeTexture*>(nullptr));
    parameter.Set(empty); // an empty reference is copied as empty
    EXPECT_EQ(parameter.Get(), nullptr);
    EXPECT_EQ(FakeTexture::ms_destroyed, destroyedBefore + 2);
    // Two sets of first and one of its successor make three; becoming empty adds nothing.
    EXPECT_EQ(slot.m_count, 3);
}

TEST_F(TextureParameterTest, RefillReachesSlotsButNotTheCriticalOwner)
{
    auto owner = TextureOwner::Make();
    oxa::RefPtr<FakeTexture> texture(FakeTexture::Create());
    // Set before the parameter is critical and the slot connected, so neither count below includes
    // it.
    owner->m_texture.Set(texture.Get());
    owner->m_texture.SetCritical();
    Recorder<FakeTexture*> slot;
    slot.Connect(owner->m_texture.m_signal);

    // A refill tells the slots that the same texture has new content; it leaves the owner's count
    // and the reference count alone.
    owner->m_texture.OnUpdateTexture(texture.Get());
    EXPECT_EQ(slot.m_count, 1);
    EXPECT_EQ(owner->m_modifiedCount, 0);
    owner->m_texture.Set(texture.Get());
    EXPECT_EQ(owner->m_modifiedCount, 1);
    EXPECT_EQ(texture->GetRefCount(), 2);
}

TEST_F(TextureParameterTest, CubeReferenceEmptiesOnNullWithoutAnnouncing)
{
    auto owner = TextureOwner::Make();
    EXPECT_EQ(owner->m_cube.Get(), nullptr);
    oxa::RefPtr<FakeCube> cube(new FakeCube);
    owner->m_cube.SetCritical();
    Recorder<FakeCube*> slot;
    slot.Connect(owner->m_cube.m_signal);

    owner->m_cube.Set(cube.Get());
    EXPECT_EQ(slot.m_count, 1);
    EXPECT_EQ(owner->m_modifiedCount, 1);
    owner->m_cube.Set(nullptr);
    // Back to the local RefPtr alone: null released the cube, though neither slot nor critical
    // owner was told.
    EXPECT_EQ(cube->GetRefCount(), 1);
    EXPECT_EQ(slot.m_count, 1);
    EXPECT_EQ(owner->m_modifiedCount, 1);
}

TEST_F(TextureParameterTest, CloningAResourceClonesItsTexture)
{
    // Needed before the first Make, because the check of m_guiType reads m_info.
    StartWithInfo(true);
    auto source = TextureOwner::Make();
    auto target = TextureOwner::Make();
    const orvo::ParameterList::Entry* entry = TextureOwner::ms_list.GetParameterEntry(0);
    EXPECT_EQ(entry->m_type, orvo::Parameter::PARAMETERTYPE_TEXREF);
    EXPECT_EQ(entry->m_info->m_guiType, orvo::Parameter::GUITYPE_TEXTURE);
    EXPECT_EQ(TextureOwner::ms_list.GetParameterEntry(1)->m_type, orvo::Parameter::PARAMETERTYPE_TEXCUBEREF);

    oxa::RefPtr<FakeTexture> texture(FakeTexture::Create());
    oxa::RefPtr<FakeCube> cube(new FakeCube);
    source->m_texture.Set(texture.Get());
    source->m_cube.Set(cube.Get());

    source->Clone(*target, orvo::CLONE_SHARED);
    EXPECT_EQ(target->m_texture.Get(), texture.Get());
    source->Clone(*target, orvo::CLONE_DEEP);
    // The deep clone replaces the shared texture, and its count of 1 is the target's own
    // reference.
    EXPECT_NE(target->m_texture.Get(), nullptr);
    EXPECT_NE(target->m_texture.Get(), texture.Get());
    EXPECT_EQ(target->m_texture.Get()->GetRefCount(), 1);
    EXPECT_EQ(target->m_cube.Get(), nullptr); // cube references are not cloned
    // The local RefPtr and the source remain; the target gave up its share when the deep clone
    // arrived.
    EXPECT_EQ(texture->GetRefCount(), 2);
}

} // namespace
} // namespace orvo_test
