/*
 * Checks the light set: a colour factor published as packed bytes and as floats, each with its
 * complement, and announced to listeners by a signal. A set has an intensity of its own; a
 * connected interpolator multiplies it, and a new value from the interpolator leads to a signal.
 * IntensityListener records the signals, so the tests can compare their content and their number.
 * Further tests create sets from text descriptions, in a context that holds a named interpolator,
 * and from binary records.
 */
#include "TavikTestUtil.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>

#include <test_support/TempFolder.h>

#include <base/Exception.h>
#include <base/QueryDevice.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using tavik::LightsetResource;
using Linear = tavik::InterpolatorLinear<float>;

// The light set's signals, as (packed, complement) pairs.
class IntensityListener {
public:
    // The slot is bound to this object's address and lives inside it, so a listener must stay
    // where it was built while it is connected.
    explicit IntensityListener(LightsetResource& set) : m_Set(&set)
    {
        m_Slot.Set(this, &IntensityListener::OnIntensity);
        set.GetSignalIntensityChanged().Connect(m_Slot);
    }

    struct Signalled {
        uint32_t packed;
        uint32_t complement;
    };
    std::vector<Signalled> m_Signals;

private:
    void OnIntensity(tavik::Resource* sender, uint32_t packed, uint32_t complement)
    {
        EXPECT_EQ(sender, m_Set);
        m_Signals.push_back({packed, complement});
    }

    LightsetResource* m_Set;
    LightsetResource::IntensitySignal::Descriptor::FunctionMember<IntensityListener> m_Slot;
};

// Alpha is compared as well: it is 1 in a new set and 0 once an intensity has been computed.
void ExpectColor(const oxa::Color& color, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(color.r, r);
    EXPECT_FLOAT_EQ(color.g, g);
    EXPECT_FLOAT_EQ(color.b, b);
    EXPECT_FLOAT_EQ(color.a, a);
}

class LightsetTest : public testing::Test {
protected:
    // Runs after the locals of the test body are gone, so the sets and interpolators declared
    // there are destroyed before the engine singleton.
    void TearDown() override { tavik::Engine::DestroySingletonInstance(); }
};

TEST_F(LightsetTest, PublishesPackedAndFloatingFactorsInPlace)
{
    LightsetResource set;
    // Effects point at the fields before anything is computed.
    const oxa::ColorPacked* packed = set.GetColorPackedIntensity();
    const oxa::ColorPacked* complement = set.GetColorPackedInvertedIntensity();
    const oxa::Color* color = set.GetColorIntensity();
    const oxa::Color* inverted = set.GetColorInvertedIntensity();
    EXPECT_EQ(packed->GetValue(), 0xFFFFFFFFu);
    ExpectColor(*color, 1, 1, 1, 1);

    IntensityListener listener(set);
    struct Case {
        oxa::Vector3 intensity;
        uint32_t packed;
        uint32_t complement;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Red sits in the top byte, the lowest byte is 0, and channels are cut, not rounded: 0.5 * 255
    // = 127.5 gives 0x7F, 0.25 * 255 = 63.75 gives 0x3F. The complement is taken from the float
    // and not from the byte: 0.75 * 255 = 191.25 gives 0xBF, where 255 - 63 would give 0xC0. A
    // channel that is not a number is 0 in both.
    const Case cases[] = {
        {{0.5f, 1.0f, 1.0f}, 0x7FFFFF00u, 0x7F000000u},
        {{0.0f, 0.25f, 1.0f}, 0x003FFF00u, 0xFFBF0000u},
        // Out of range saturates per channel, a channel that is not a number
        // counts as dark.
        {{2.0f, -1.0f, nan}, 0xFF000000u, 0x00FF0000u},
    };
    for (const Case& c : cases) {
        set.SetIntensity(c.intensity);
        ASSERT_FALSE(listener.m_Signals.empty());
        EXPECT_EQ(listener.m_Signals.back().packed, c.packed);
        EXPECT_EQ(listener.m_Signals.back().complement, c.complement);
        EXPECT_EQ(packed->GetValue(), c.packed);
        EXPECT_EQ(complement->GetValue(), c.complement);
    }
    // One signal for each SetIntensity, and none for connecting the listener.
    EXPECT_EQ(listener.m_Signals.size(), 3u);

    set.SetIntensity({0.5f, 1.0f, 0.25f});
    ExpectColor(*color, 0.5f, 1.0f, 0.25f, 0.0f);
    ExpectColor(*inverted, 0.5f, 0.0f, 0.75f, 0.0f);
    EXPECT_TRUE(set.IsUsed());
}

TEST_F(LightsetTest, FollowsInterpolatorValuesOfEachKind)
{
    LightsetResource set;
    // The set's own intensity, which interpolator values multiply channel by channel: at 500 of
    // 1000 ms the dimmer gives 0.5, so the current intensity becomes (0.25, 0.5, 0.5).
    set.SetIntensity({0.5f, 1.0f, 1.0f});
    Linear dimmer(0.0f, 1.0f, 1000);
    dimmer.SetTime(500);
    IntensityListener listener(set);

    set.ConnectToInterpolator(nullptr);
    EXPECT_TRUE(listener.m_Signals.empty());
    EXPECT_FALSE(set.IsConnectedToInterpolator());

    // Connecting takes the value at the interpolator's current time.
    set.ConnectToInterpolator(&dimmer);
    EXPECT_EQ(set.GetInterpolator(), &dimmer);
    oxa::Vector4 current;
    set.GetCurrentIntensity(current);
    EXPECT_FLOAT_EQ(current.x, 0.25f);
    EXPECT_FLOAT_EQ(current.y, 0.5f);
    EXPECT_FLOAT_EQ(current.w, 1.0f);

    struct Case {
        ozm_base::Any value;
        oxa::Vector3 expected; // current intensity afterwards
    };
    // Each result is the own intensity (0.5, 1, 1) times the value, not times the result before:
    // the vector (1, 0.5, 0) gives (0.5, 0.5, 0), then the float 0.5 gives (0.25, 0.5, 0.5). The
    // fourth component, 9, does not affect the three colour channels.
    const Case cases[] = {
        {ozm_base::Any(oxa::Vector3(1.0f, 0.5f, 0.0f)), {0.5f, 0.5f, 0.0f}},
        {ozm_base::Any(0.5f), {0.25f, 0.5f, 0.5f}},
        {ozm_base::Any(oxa::Vector4(0.0f, 1.0f, 0.5f, 9.0f)), {0.0f, 1.0f, 0.5f}},
        // Another type keeps the previous value, and still signals.
        {ozm_base::Any(uint32_t(7)), {0.0f, 1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        const size_t before = listener.m_Signals.size();
        ozm_base::Any value = c.value;
        dimmer.ForceValue(value);
        set.GetCurrentIntensity(current);
        EXPECT_FLOAT_EQ(current.x, c.expected.x) << c.value.GetTypeName();
        EXPECT_FLOAT_EQ(current.y, c.expected.y) << c.value.GetTypeName();
        EXPECT_FLOAT_EQ(current.z, c.expected.z) << c.value.GetTypeName();
        EXPECT_EQ(listener.m_Signals.size(), before + 1) << c.value.GetTypeName();
    }

    // Disconnecting goes back to the own intensity and says so at once.
    set.DisconnectFromInterpolator();
    EXPECT_FALSE(set.IsConnectedToInterpolator());
    EXPECT_EQ(listener.m_Signals.back().packed, 0x7FFFFF00u);
    const size_t count = listener.m_Signals.size();
    // A second disconnect is silent, and a value forced on the dimmer no longer reaches the set.
    set.DisconnectFromInterpolator();
    ozm_base::Any value(0.1f);
    dimmer.ForceValue(value);
    EXPECT_EQ(listener.m_Signals.size(), count);
}

TEST_F(LightsetTest, DrivesItsInterpolatorAndStopsItWhenDeactivated)
{
    LightsetResource set;
    auto dimmer = std::make_unique<Linear>(0.0f, 1.0f, 1000);
    set.ConnectToInterpolator(dimmer.get());
    IntensityListener listener(set);
    // One engine frame of 250 ms, a quarter of the dimmer's 1000. The lambda is mutable because it
    // keeps the frame number, which goes up with each call.
    auto frame = [frameNumber = 0u]() mutable { tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(250, ++frameNumber); };

    set.Activate(); // publishes what it has
    ASSERT_EQ(listener.m_Signals.size(), 1u);
    EXPECT_EQ(listener.m_Signals[0].packed, 0u);

    set.InterpolatorLoop(true);
    EXPECT_TRUE(dimmer->Loop());
    set.InterpolatorPlay();
    frame();
    EXPECT_EQ(listener.m_Signals.back().packed, 0x3F3F3F00u);
    // Pause is a toggle: the first call holds the dimmer, the second lets it go on. The frame in
    // between is not made up for, so after three frames the value is 0.5 (0x7F) and not 0.75.
    set.InterpolatorPause();
    frame();
    EXPECT_EQ(listener.m_Signals.size(), 2u);
    set.InterpolatorPause();
    frame();
    EXPECT_EQ(listener.m_Signals.back().packed, 0x7F7F7F00u);

    set.Deactivate();
    EXPECT_FALSE(dimmer->Playing());
    // The count stays at three: deactivating the set stopped the dimmer, so this frame moves
    // nothing.
    frame();
    EXPECT_EQ(listener.m_Signals.size(), 3u);

    // An interpolator destroyed first is forgotten, not called.
    dimmer.reset();
    EXPECT_FALSE(set.IsConnectedToInterpolator());
    set.InterpolatorPlay();
    set.Deactivate();
}

// Description files in a folder of their own, loaded into a node context
// that already holds an interpolator "dimmer" and a plain resource "plain".
class LightsetLoadingTest : public LightsetTest {
protected:
    void SetUp() override
    {
        // Paths resolve through the resource manager; warnings are recorded,
        // never asked about.
        tavik::ResourceManager::GetSingletonInstance();
        oxa::QueryDevice::SetSilent(true);
    }
    void TearDown() override
    {
        tavik::ResourceManager::DestroySingletonInstance();
        LightsetTest::TearDown();
    }

    // The light set "hall" of the description text; null when it did not load.
    LightsetResource* Load(const std::string& description)
    {
        m_Folder.WriteText("hall.dsc", description);
        m_Folder.WriteText(tavik::LoaderManager::kListFileName, "");
        // Each call replaces the context, so pointers obtained through an earlier Load must not be
        // used after the next one. The list file is empty, which leaves the entry given to
        // LoadContext as the one to load.
        m_Context = std::make_unique<tavik::Context>(m_Folder.Virtual().c_str(), tavik::ContextIdentifier(1, 2, 3));
        // Added before loading, since the description refers to the interpolator by name. At 250
        // of 1000 ms it gives 0.25.
        auto* dimmer = new Linear(0.0f, 1.0f, 1000);
        dimmer->SetName("dimmer");
        dimmer->SetTime(250);
        m_Context->AddResource(dimmer);
        auto* plain = new tavik::Resource();
        plain->SetName("plain");
        m_Context->AddResource(plain);
        tavik::LoaderManager::GetSingletonInstance()->LoadContext(
            m_Context.get(), {"resource(lightset, hall, \"" + m_Folder.Virtual("hall.dsc") + "\")"});
        tavik::Resource* hall = m_Context->FindResourceInHolder("hall");
        // The type is checked before the cast, so a resource of another type also comes back as
        // null.
        return hall && hall->IsInstanceOf(LightsetResource::GetStaticType()) ? static_cast<LightsetResource*>(hall)
                                                                             : nullptr;
    }
    // Reads the name of the current context, so Load must have run at least once.
    std::string Path(const char* name) const { return std::string(m_Context->GetName()) + "." + name; }

    oxa::test::TempFolder m_Folder{"lightset"};
    std::unique_ptr<tavik::Context> m_Context;
};

TEST_F(LightsetLoadingTest, TextFormTakesTheIntensityAndTheInterpolator)
{
    tavik_test::WarningRecorder warnings;
    // The context's name is known once it is made: the first load names it.
    Load("intensity(vector3, 0.5, 1, 1)\n");
    // Path is evaluated before Load replaces the context, so the name comes from the previous one.
    // It still fits because each context is built from the same folder and identifier.
    LightsetResource* set = Load("intensity(vector3, 0.5, 1, 1)\ninterpolator(string, \"" + Path("dimmer") + "\")\n");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetIntensity().x, 0.5f);
    ASSERT_TRUE(set->IsConnectedToInterpolator());
    EXPECT_EQ(set->GetInterpolator(), m_Context->FindResourceInHolder("dimmer"));
    oxa::Vector4 current;
    set->GetCurrentIntensity(current);
    // Own red times the dimmer at 250 ms: 0.5 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(current.x, 0.125f);

    // Names of nothing, or of something else, leave the own intensity only.
    for (const char* name : {"nothing", "plain"}) {
        set = Load("intensity(vector3, 0.5, 1, 1)\ninterpolator(string, \"" + Path(name) + "\")\n");
        ASSERT_NE(set, nullptr) << name;
        EXPECT_FALSE(set->IsConnectedToInterpolator()) << name;
    }
    // An interpolator name that leads nowhere, or to another type, is passed over without a
    // warning. A missing intensity, in contrast, refuses the whole description.
    EXPECT_EQ(warnings.Count(), 0u);
}

TEST_F(LightsetLoadingTest, UnusableDescriptionsMakeNoLightSet)
{
    for (const char* description : {"interpolator(string, \"x\")\n", "intensity(f32, 0.5)\n", "", "intensity(vector3, 1, 2)\n"}) {
        // A new recorder for each description, so that a warning from one case cannot satisfy the
        // next.
        tavik_test::WarningRecorder warnings;
        EXPECT_EQ(Load(description), nullptr) << description;
        EXPECT_TRUE(warnings.Contains("hall")) << description;
    }

    tavik_test::WarningRecorder warnings;
    // Built directly and not through Load, which would write a description file. The warning is
    // expected to name the path that could not be used.
    m_Context = std::make_unique<tavik::Context>(m_Folder.Virtual().c_str(), tavik::ContextIdentifier(1, 2, 3));
    tavik::LoaderManager::GetSingletonInstance()->LoadContext(m_Context.get(), {"resource(lightset, hall, \"/nowhere/x.dsc\")"});
    EXPECT_EQ(m_Context->FindResourceInHolder("hall"), nullptr);
    EXPECT_TRUE(warnings.Contains("/nowhere/x.dsc"));
}

TEST_F(LightsetTest, BinaryFormRoundTripsAndRefusesTruncatedRecords)
{
    for (tavik_test::Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        LightsetResource written;
        written.SetName("hall");
        // These values are exact in binary, so the test can compare with EXPECT_EQ after the round
        // trip.
        written.SetIntensity({0.5f, 0.75f, 1.0f});
        const std::string bytes =
            tavik_test::Write(format, [&](oxa::Serializer& s) { s.Begin(); written.Serialize(s); s.End(); });

        std::unique_ptr<tavik::Resource> read;
        // A light set takes nothing from a bundle, so unlike for a light no loading context is set
        // around the read.
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            read.reset(tavik::ResourceLoader::Create(LightsetResource::ResourceID(), s));
        });
        ASSERT_NE(read, nullptr);
        ASSERT_TRUE(read->IsInstanceOf(LightsetResource::GetStaticType()));
        auto& set = static_cast<LightsetResource&>(*read);
        EXPECT_STREQ(set.GetName(), "hall");
        EXPECT_EQ(set.GetIntensity().y, 0.75f);
        EXPECT_FALSE(set.IsConnectedToInterpolator());

        if (format != tavik_test::Format::Xml) {
            // Three bytes short, the record must throw and not yield a set with partly read
            // values; the delete frees the resource should Create return one.
            EXPECT_THROW(tavik_test::Read(format, bytes.substr(0, bytes.size() - 3),
                                          [&](oxa::Serializer& s) {
                                              delete tavik::ResourceLoader::Create(LightsetResource::ResourceID(), s);
                                          }),
                         oxa::Exception);
        }
    }
}

TEST(LightsetRegistrationTest, KnownByClassIdentifierAndTypeName)
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    // Pins the two keys a light set is created by: the number 20 for binary records, and the word
    // that Load puts in its resource(lightset, ...) entry.
    EXPECT_EQ(loader.FindBinaryFactory(20), &LightsetResource::SerializeResource);
    EXPECT_EQ(loader.FindTextFactory("lightset"), &LightsetResource::FromEntry);
}

} // namespace
