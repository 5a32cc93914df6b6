/*
 * Tests the per-particle channels: where their storage lives, how long a view of it lasts, how
 * dead particles are squeezed out, and how elements are cleared, validated and serialised. Bound
 * joins a channel to a renderer that logs the calls it gets, and the storage tests count entries
 * in that log. GetData hands out a view that stays as it is until EndUpdate, so the tests end an
 * update before they change the live count. Serialisation is checked through a recorder that lists
 * the calls made on it, and through real binary writers whose bytes are compared.
 */
#include "RecordingRenderer.h"
#include "RecordingSerializer.h"

#include <selk/DeathList.h>
#include <selk/ParticleInterfaces.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/FileSizeLimit.h>
#include <test_support/MemoryStreamBytes.h>
#include <test_support/TempFolder.h>

#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/ReplacingFile.h>
#include <base/StreamMemory.h>

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace selk_test {
namespace {

// A channel bound as a particle system binds it, over a recording renderer
// that declines it unless told to serve it.
template <class Channel>
struct Bound {
    // Declared before the channel, so it is destroyed after it: the channel keeps a pointer to
    // this renderer.
    RecordingRenderer renderer;
    Channel channel;

    // A stride of 0 leaves the renderer declining the channel, which then has to allocate its own
    // storage; any other stride makes the renderer serve it.
    explicit Bound(uint32_t maxCount = 8, uint32_t servedStride = 0)
    {
        // Must come before the channel's Initialize, which is when the renderer is asked for
        // storage.
        if (servedStride)
            renderer.Serve(Channel::ClassInterfaceID, servedStride);
        renderer.Initialize(maxCount);
        channel.SetRenderer(&renderer);
        channel.SetInRenderer(true);
        channel.SetAccessType(selk::DataAccessReadWrite);
        // The result is kept for the test to check, because the fatal gtest assertions cannot be
        // used in a constructor.
        initialized = channel.Initialize(maxCount);
    }
    // Some tests have already called Shutdown themselves, so it has to bear a second call.
    ~Bound() { channel.Shutdown(); }
    // Sets the live count and starts a new update.
    void Live(uint32_t count)
    {
        // Ends the current view first; a view still open would keep its old count, as
        // OwnStorageGivesOneViewPerUpdate shows.
        channel.EndUpdate();
        renderer.SetCurParticleCount(count);
    }
    // Compares whole log entries, so a call logged with other arguments does not count.
    size_t CountOf(const std::string& call) const
    {
        size_t count = 0;
        for (const std::string& entry : *renderer.Log())
            count += entry == call;
        return count;
    }

    bool initialized = false;
};

// Spells the values as letters, 0 as 'a' and 5 as 'f', so the order of the particles can be read
// at a glance.
std::string Letters(selk::ILifeTime& channel, uint32_t count)
{
    std::string text;
    selk::ParticleData<float>& view = channel.GetData();
    for (uint32_t i = 0; i < count; ++i)
        text += static_cast<char>('a' + static_cast<int>(view[i]));
    return text;
}

// Survivors from the end move into the holes; the order is not kept, but survivors below the new
// count stay where they are.
TEST(ChannelTest, CompactionFillsTheHolesFromTheTop)
{
    struct Case {
        uint32_t live;
        std::vector<uint32_t> dead;
        std::string kept;
    };
    // With 1 and 4 dead out of "abcdef", f moves into slot 1 and the four that remain read "afcd".
    // With 0, 2, 3 and 5 dead, f itself is dead, so e is the last survivor and moves into slot 0,
    // giving "eb". The dead indices are listed in ascending order without repeats.
    const Case cases[] = {
        {6, {1, 4}, "afcd"},
        {6, {5}, "abcde"},
        {6, {}, "abcdef"},
        {3, {0, 1, 2}, ""},
        {6, {0, 2, 3, 5}, "eb"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kept);
        Bound<selk::ILifeTime> bound;
        bound.Live(test.live);
        selk::ParticleData<float>& view = bound.channel.GetData();
        for (uint32_t i = 0; i < test.live; ++i)
            view[i] = static_cast<float>(i);
        oxa::List<uint32_t> dead(test.dead.begin(), test.dead.end());
        bound.channel.GarbageCollect(dead);
        // Looks only at the slots that still count, live minus dead; what is left above them is
        // not checked.
        EXPECT_EQ(Letters(bound.channel, test.live - static_cast<uint32_t>(test.dead.size())), test.kept);
    }
}

// Indices at or above the live count must neither move anything nor count as deaths.
TEST(ChannelTest, CompactionIgnoresIndicesPastTheLiveParticles)
{
    Bound<selk::ILifeTime> bound;
    bound.Live(3);
    selk::ParticleData<float>& view = bound.channel.GetData();
    // Fills all 8 slots of the default capacity, beyond the 3 live ones, so that a write to slot 5
    // or 7 would be noticed.
    for (uint32_t i = 0; i < 8; ++i)
        view[i] = static_cast<float>(i);
    const oxa::List<uint32_t> dead{0, 5, 7};
    bound.channel.GarbageCollect(dead);
    // Only index 0 is a real death: c moves from slot 2 into slot 0. Two particles remain, "cb",
    // and the third letter is the old c still lying in slot 2.
    EXPECT_EQ(Letters(bound.channel, 3), "cbc");
    EXPECT_EQ(view[5], 5.0f);
    EXPECT_EQ(view[7], 7.0f);
}

// A channel the renderer declined keeps its own storage, yet its view must behave like a locked
// one.
TEST(ChannelTest, OwnStorageGivesOneViewPerUpdate)
{
    Bound<selk::IPositionV3> bound;
    ASSERT_TRUE(bound.initialized);
    EXPECT_FALSE(bound.channel.IsInRenderer());
    bound.Live(2);
    selk::ParticleData<oxa::Vector3>& first = bound.channel.GetData();
    EXPECT_EQ(first.m_Stride, sizeof(oxa::Vector3));
    EXPECT_EQ(first.m_Count, 2u);
    oxa::Vector3* data = first.m_Data;
    // The count rises in mid-update, but the view keeps 2 particles and the same address until
    // EndUpdate; the next GetData then sees 5.
    bound.renderer.SetCurParticleCount(5);
    EXPECT_EQ(bound.channel.GetData().m_Count, 2u);
    EXPECT_EQ(bound.channel.GetData().m_Data, data);
    bound.channel.EndUpdate();
    EXPECT_EQ(bound.channel.GetData().m_Count, 5u);
    // The renderer was asked once and declined. The storage is the channel's own, so no Unlock and
    // no Destroy may reach the renderer.
    EXPECT_EQ(bound.CountOf("Create- 41A00B40"), 1u);
    EXPECT_EQ(bound.CountOf("Unlock 41A00B40"), 0u);
    bound.channel.Shutdown();
    EXPECT_EQ(bound.CountOf("Destroy 41A00B40"), 0u);
}

TEST(ChannelTest, RendererStorageIsLockedAndUnlockedOncePerUpdate)
{
    // A vector takes 12 bytes, so a stride of 16 leaves a gap of 4 after each, and stepping by the
    // element size would land in the wrong place.
    Bound<selk::IPositionV3> bound(8, 16);
    ASSERT_TRUE(bound.initialized);
    EXPECT_TRUE(bound.channel.IsInRenderer());
    bound.channel.EndUpdate(); // nothing locked: no unlock
    EXPECT_EQ(bound.CountOf("Unlock 41A00B40"), 0u);

    bound.Live(4);
    selk::ParticleData<oxa::Vector3>& view = bound.channel.GetData();
    // A second request in the same update must reuse the open lock; the log is checked for a
    // single Lock below.
    bound.channel.GetData();
    EXPECT_EQ(static_cast<void*>(view.m_Data), bound.renderer.Storage(selk::IPositionV3::ClassInterfaceID));
    EXPECT_EQ(view.m_Stride, 16u);
    EXPECT_EQ(view.m_Count, 4u);
    // Writes land in the renderer's interleaved array.
    view[1] = oxa::Vector3(1, 2, 3);
    // Element 1 starts 16 bytes into the renderer's array. It is read there directly, past the
    // view, to show that the write went to the renderer and not to a copy.
    float stored[3];
    std::memcpy(stored, static_cast<unsigned char*>(bound.renderer.Storage(selk::IPositionV3::ClassInterfaceID)) + 16,
                sizeof(stored));
    EXPECT_EQ(stored[2], 3.0f);
    // The iterators step by the stride over the live particles.
    int visited = 0;
    for (oxa::Vector3& position : view)
        position.x = float(visited++);
    EXPECT_EQ(visited, 4);
    // The loop numbered the four particles from 0, so the last one holds 3; a loop that stepped by
    // the element size would have left another value here.
    EXPECT_EQ(view[3].x, 3.0f);
    bound.channel.EndUpdate();
    EXPECT_EQ(bound.CountOf("Lock 41A00B40/1"), 1u);
    EXPECT_EQ(bound.CountOf("Unlock 41A00B40"), 1u);
    bound.channel.Shutdown();
    EXPECT_EQ(bound.CountOf("Destroy 41A00B40"), 1u);
}

// Covers a channel that was not initialised and one whose allocation failed.
TEST(ChannelTest, AChannelWithoutStorageHandsOutAnEmptyView)
{
    selk::ILifeTime never;
    EXPECT_EQ(never.GetData().m_Data, nullptr);
    EXPECT_EQ(never.GetData().m_Count, 0u);

    // Storage for four billion vectors cannot be had.
    RecordingRenderer renderer;
    // The renderer reports 10 live particles, yet the view below must say 0: a count without
    // storage would send callers through a null pointer.
    renderer.SetCurParticleCount(10);
    selk::IVelocityV3 huge;
    huge.SetRenderer(&renderer);
    huge.SetInRenderer(true);
    EXPECT_FALSE(huge.Initialize(0xFFFFFFFFu));
    // Asked to live in the renderer, the channel must drop that claim when the renderer declines.
    EXPECT_FALSE(huge.IsInRenderer());
    EXPECT_EQ(huge.GetData().m_Count, 0u);
    // These calls have no storage to work on and must return without touching any, even when the
    // list names dead particles.
    huge.ClearData();
    huge.GarbageCollect(oxa::List<uint32_t>{1, 2});
    huge.Shutdown();
    // The renderer declined the channel: it is not asked to release it.
    for (const std::string& call : *renderer.Log())
        EXPECT_EQ(call.rfind("Destroy", 0), std::string::npos) << call;
}

// Reads the last of three live elements, so a clear that stops early is noticed. The element is
// returned by value because the channel's storage goes with `bound`.
template <class Channel>
typename Channel::ElementType ClearedElement()
{
    Bound<Channel> bound;
    bound.Live(3);
    bound.channel.ClearData();
    return bound.channel.GetData()[2];
}

// The cleared value belongs to the channel and not to the element type: scales become 1 and
// positions 0, though both are vectors.
TEST(ChannelTest, ClearDataWritesEachChannelsValue)
{
    const oxa::Vector3 scale = ClearedElement<selk::IScaleV3>();
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_EQ(scale.z, 1.0f);
    EXPECT_EQ(ClearedElement<selk::IPositionV3>().y, 0.0f);
    EXPECT_EQ(ClearedElement<selk::ISpriteTextureTilingBlendFactor>(), 1.0f);
    EXPECT_EQ(ClearedElement<selk::ILifeTime>(), 0.0f);
    EXPECT_EQ(ClearedElement<selk::ISpriteTextureTiling2>(), 0u);

    Bound<selk::IColorRGBAF> colours;
    colours.Live(2);
    // Set to 0 first, so the 3 found afterwards must come from ClearData.
    colours.channel.GetData()[1].m_Modified = 0;
    colours.channel.ClearData();
    const selk::ColorRGBAF white = colours.channel.GetData()[1];
    EXPECT_EQ(white.r, 1.0f);
    EXPECT_EQ(white.a, 1.0f);
    EXPECT_EQ(white.m_Modified, 3);

    const selk::ColorRGBA black = ClearedElement<selk::IColorRGBA>();
    // Compares the four colour bytes in one go, alpha included.
    uint32_t word;
    std::memcpy(&word, &black, sizeof(word));
    EXPECT_EQ(word, 0u);

    const oxa::Quaternion orientation = ClearedElement<selk::IOrientationQuat>();
    EXPECT_EQ(orientation.x, 1.0f);
    EXPECT_EQ(orientation.w, 0.0f);

    // Filling with zero bytes would not do here: the radius and the cycle time clear to 1 and the
    // change time to 10.
    const selk::OrbitalData orbit = ClearedElement<selk::IOrbitalData>();
    EXPECT_EQ(orbit.m_Radius, 1.0f);
    EXPECT_EQ(orbit.m_OrbitChangeTime, 10.0f);
    EXPECT_EQ(orbit.m_ForceID, 0);
    const selk::SpritePendulumRotationData pendulum = ClearedElement<selk::ISpritePendulumRotation>();
    EXPECT_EQ(pendulum.m_CycleTime, 1.0f);
    EXPECT_EQ(pendulum.m_Time, 0.0f);
}

// A copy would share the storage and free it twice.
static_assert(!std::is_copy_constructible_v<selk::IPositionV3> && !std::is_copy_assignable_v<selk::IPositionV3>);
static_assert(!std::is_copy_constructible_v<selk::IAccumulatorV3>);
static_assert(!std::is_copy_constructible_v<selk::IDeathList> && !std::is_copy_assignable_v<selk::IDeathList>);

// Red is the most significant byte of the word and alpha the least. On a little-endian host alpha
// therefore comes first in memory.
TEST(ChannelTest, PackedColoursReadAsRedGreenBlueAlphaWords)
{
    selk::ColorRGBA colour;
    colour.r = 0x11;
    colour.g = 0x22;
    colour.b = 0x33;
    colour.a = 0x44;
    uint32_t word;
    std::memcpy(&word, &colour, sizeof(word));
    EXPECT_EQ(word, 0x11223344u);
}

TEST(ChannelTest, AssigningAColourMarksItChangedUnlessItIsItself)
{
    // The last argument sets the mark, which starts at 0 so that any change to it can be seen.
    selk::ColorRGBAF colour(0.5f, 0.25f, 0.125f, 1.0f, 0);
    selk::ColorRGBAF& same = colour;
    colour = same;
    EXPECT_EQ(colour.m_Modified, 0);
    selk::ColorRGBAF other;
    other.m_Modified = 0;
    other = colour;
    EXPECT_EQ(other.m_Modified, 3);
    // The constructor takes alpha, blue, green, red in that order, so the second argument, 0.25,
    // is the blue one.
    EXPECT_EQ(other.b, 0.25f);
}

// The accumulator has no renderer and no live count here; its view spans the capacity given to
// Initialize.
TEST(ChannelTest, TheAccumulatorCoversItsWholeCapacity)
{
    selk::IAccumulatorV3 accumulator;
    ASSERT_TRUE(accumulator.Initialize(6));
    selk::ParticleData<oxa::Vector3>& view = accumulator.GetData();
    EXPECT_EQ(view.m_Count, 6u);
    accumulator.InitData(oxa::Vector3(0, -9.8f, 0));
    EXPECT_EQ(view[5].y, -9.8f);
    // The second fill must overwrite the first, not add to it, and it is seen through the view
    // taken earlier.
    accumulator.InitData(oxa::Vector3(0, 0, 0));
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(view[i].y, 0.0f) << i;

    // Serialising leaves no trace in the recorder, so an accumulator's contents are not part of a
    // saved state.
    RecordingSerializer serializer;
    accumulator.Serialize(serializer);
    EXPECT_TRUE(serializer.Calls().empty());
    accumulator.Shutdown();
    EXPECT_EQ(accumulator.GetData().m_Data, nullptr);
}

// Fills the live elements through `fill` and returns the calls that Serialize makes. Elements, or
// members, that `fill` leaves alone show the values the storage starts with.
template <class Channel>
std::vector<std::string> Written(uint32_t live, void (*fill)(typename Channel::ElementType&, uint32_t))
{
    Bound<Channel> bound;
    bound.Live(live);
    for (uint32_t i = 0; i < live; ++i)
        fill(bound.channel.GetData()[i], i);
    RecordingSerializer serializer;
    bound.channel.Serialize(serializer);
    return serializer.Calls();
}

using Calls = std::vector<std::string>;

// Channels the library's users define on the same templates.
struct ClearToOrigin {
    static oxa::Vector2 Get() { return oxa::Vector2(0.0f, 0.0f); }
};
struct ClearToNone {
    static uint32_t Get() { return 0; }
};
class IUvV2 final : public selk::RendererChannel<oxa::Vector2, 0x7E570001, ClearToOrigin> {};
class ITagU32 final : public selk::RendererChannel<uint32_t, 0x7E570002, ClearToNone> {};

// Elements of several members are wrapped in Begin and End, single values are not. No element
// count is written, so a reader must know the live count beforehand.
TEST(ChannelTest, EachElementTypeSerialisesInItsOwnSequence)
{
    EXPECT_EQ(Written<IUvV2>(1, [](oxa::Vector2& v, uint32_t) { v = oxa::Vector2(4, 5); }),
              (Calls{"Begin", "f 4", "f 5", "End"}));
    // 70000 does not fit into 16 bits, so a narrowed value would show.
    EXPECT_EQ(Written<ITagU32>(2, [](uint32_t& v, uint32_t i) { v = 70000 + i; }), (Calls{"u32 70000", "u32 70001"}));
    EXPECT_EQ(Written<selk::ILifeTime>(2, [](float& v, uint32_t i) { v = 0.5f + float(i); }),
              (Calls{"f 0.5", "f 1.5"}));
    EXPECT_EQ(Written<selk::ILifeStages>(2, [](uint8_t& v, uint32_t i) { v = uint8_t(i + 3); }),
              (Calls{"u8 3", "u8 4"}));
    EXPECT_EQ(Written<selk::IPositionV3>(2, [](oxa::Vector3& v, uint32_t i) { v = oxa::Vector3(float(i), 2, 3); }),
              (Calls{"Begin", "f 0", "f 2", "f 3", "End", "Begin", "f 1", "f 2", "f 3", "End"}));
    EXPECT_EQ(Written<selk::IOrientationQuat>(
                  1, [](oxa::Quaternion& v, uint32_t) { v = oxa::Quaternion(1, 2, 3, 4); }),
              (Calls{"Begin", "f 1", "f 2", "f 3", "f 4", "End"}));
    EXPECT_EQ(Written<selk::IColorRGBA>(1,
                                        [](selk::ColorRGBA& v, uint32_t) {
                                            // The calls go red, green, blue, alpha by member,
                                            // which differs from the byte order in memory on a
                                            // little-endian host; such a channel cannot be written
                                            // as one raw block there.
                                            v.r = 1;
                                            v.g = 2;
                                            v.b = 3;
                                            v.a = 4;
                                        }),
              (Calls{"Begin", "u8 1", "u8 2", "u8 3", "u8 4", "End"}));
    // Constructed as alpha, blue, green, red but written as red, green, blue, alpha, so the
    // numbers come out reversed. The change mark is not written.
    EXPECT_EQ(Written<selk::IColorRGBAF>(1, [](selk::ColorRGBAF& v,
                                               uint32_t) { v = selk::ColorRGBAF(0.25f, 0.5f, 0.75f, 1.0f); }),
              (Calls{"Begin", "f 1", "f 0.75", "f 0.5", "f 0.25", "End"}));
    EXPECT_EQ(Written<selk::ISpriteWidthHeight>(1,
                                                [](selk::SpriteWidthHeight& v, uint32_t) {
                                                    v.m_Width = 2;
                                                    v.m_Height = 3;
                                                }),
              (Calls{"Begin", "f 2", "f 3", "End"}));
    // The function fills in nothing, so 1, 1 and 0 are the values a new element has.
    EXPECT_EQ(Written<selk::ISpritePendulumRotation>(1, [](selk::SpritePendulumRotationData&, uint32_t) {}),
              (Calls{"Begin", "f 1", "f 1", "f 0", "End"}));
    EXPECT_EQ(Written<selk::IOrbitalData>(1, [](selk::OrbitalData& v, uint32_t) { v.m_ForceID = 7; }),
              (Calls{"Begin", "f 1", "f 1", "Begin", "f 0", "f 0", "f 0", "End", "f 10", "u8 7", "End"}));
}

// Random bits in every float, NaNs and negative zeros among them.
template <class T>
void FillRandomly(T& element, std::mt19937& random)
{
    // Treats the element as a row of floats, so it suits only types made of floats alone.
    float* const values = reinterpret_cast<float*>(&element);
    for (uint32_t k = 0; k < sizeof(T) / sizeof(float); ++k) {
        const uint32_t bits = random();
        // Copied as bits, since passing them through a float assignment can turn a signalling NaN
        // into a quiet one on some hosts.
        std::memcpy(&values[k], &bits, sizeof(bits));
    }
}

// The bytes a binary writer gives for the channel's `Serialize`, and for
// each live element's own serialisation in turn.
template <class Channel>
void ExpectTheElementsBytes(uint32_t live, std::mt19937& random)
{
    Bound<Channel> bound(live);
    bound.Live(live);
    selk::ParticleData<typename Channel::ElementType>& view = bound.channel.GetData();
    for (uint32_t i = 0; i < live; ++i)
        FillRandomly(view[i], random);
    const std::string whole = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        bound.channel.Serialize(writer);
    });
    const std::string oneByOne = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        for (uint32_t i = 0; i < live; ++i)
            selk::SerializeElement(writer, view[i]);
    });
    // The size is the elements' alone: 5 vectors give 60 bytes, with no count, marker or padding.
    EXPECT_EQ(whole.size(), size_t(live) * sizeof(typename Channel::ElementType));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings, which exceed a
    // million bytes for 70001 quaternions.
    EXPECT_TRUE(whole == oneByOne) << live << " elements of channel " << Channel::ClassInterfaceID;
}

TEST(ChannelTest, PlainChannelsWriteTheBytesOfTheirElementsInTurn)
{
    // Counts from one element to several of the memory stream's windows.
    std::mt19937 random(138);
    // One generator with a constant seed runs through all the counts, so a failure repeats with
    // the same bits.
    for (const uint32_t live : {1u, 2u, 5u, 300u, 4097u, 70001u}) {
        ExpectTheElementsBytes<selk::ILifeTime>(live, random);
        ExpectTheElementsBytes<IUvV2>(live, random);
        ExpectTheElementsBytes<selk::IPositionV3>(live, random);
        ExpectTheElementsBytes<selk::IOrientationQuat>(live, random);
    }
}

TEST(ChannelTest, APlainChannelThatTheDiskCannotTakeFailsToWrite)
{
    oxa::test::TempFolder folder("selk-channel");
    const std::string path = folder.Virtual("channel.bin");
    Bound<selk::IPositionV3> bound(100000);
    bound.Live(100000);
    // The channel needs 100000 times 12, or 1200000 bytes, six times what the limit lets through.
    oxa::test::FileSizeLimit limit(200000);
    // Without a working limit the write would succeed and the test would fail for the wrong
    // reason.
    ASSERT_TRUE(limit.IsActive());
    // As the system saves its state: the flush reports what the writes did
    // not.
    auto write = [&] {
        oxa::ReplacingFile file(path.c_str());
        oxa::BinaryWriter writer(&file.Stream(), nullptr);
        bound.channel.Serialize(writer);
        // Has to stand before Commit: the flush must throw while the new file has not yet been
        // committed.
        file.Stream().Flush();
        file.Commit();
    };
    EXPECT_THROW(write(), oxa::Exception);
}

TEST(ChannelTest, AChannelReadsBackWhatItWrote)
{
    Bound<selk::IColorRGBAF> source;
    source.Live(2);
    source.channel.GetData()[0] = selk::ColorRGBAF(0.1f, 0.2f, 0.3f, 0.4f);
    source.channel.GetData()[1] = selk::ColorRGBAF(0.5f, 0.6f, 0.7f, 0.8f);
    RecordingSerializer writer;
    source.channel.Serialize(writer);

    Bound<selk::IColorRGBAF> target;
    // The count is not in the record, so the target must be given the same one before it reads.
    target.Live(2);
    // Cleared so that the 3 checked at the end shows that reading marks a colour as changed.
    target.channel.GetData()[1].m_Modified = 0;
    // Plays the recorded values back to the channel and logs its calls again, so equal lists mean
    // that reading follows the order of writing.
    RecordingSerializer reader(writer, true);
    target.channel.Serialize(reader);
    EXPECT_EQ(reader.Calls(), writer.Calls());
    const selk::ColorRGBAF read = target.channel.GetData()[1];
    EXPECT_FLOAT_EQ(read.r, 0.8f);
    EXPECT_FLOAT_EQ(read.a, 0.5f);
    EXPECT_EQ(read.m_Modified, 3);
}

float FloatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

TEST(ValidateDataTest, ValuesThatWouldTrapBecomeZeroWithALine)
{
    struct Case {
        uint32_t bits;
        bool changed;
    };
    // Subnormals and signalling NaNs are changed; zeros, infinities and quiet NaNs stay. The two
    // NaNs differ in the top bit of the fraction: set in 0x7FC00000, clear in 0x7F800001.
    const Case cases[] = {
        {0x3FC00000u, false}, // 1.5
        {0x00000001u, true},  // the smallest subnormal
        {0x807FFFFFu, true},  // a negative subnormal
        {0x80000000u, false}, // -0
        {0x7F800000u, false}, // +infinity
        {0x7FC00000u, false}, // a quiet NaN
        {0x7F800001u, true},  // a signalling NaN
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bits);
        // A new capture for each value, so the text compared below comes from that value alone.
        oxa::test::DebuggerCapture capture;
        float value = FloatFromBits(test.bits);
        selk::ValidateData(value);
        uint32_t after;
        std::memcpy(&after, &value, sizeof(after));
        // Compared as bits, because a NaN does not equal itself and -0 equals 0 as floats.
        EXPECT_EQ(after, test.changed ? 0u : test.bits);
        EXPECT_EQ(capture.Text(), test.changed ? "Changed value\n" : "");
    }
}

TEST(ValidateDataTest, ChannelsValidateTheirFloatElements)
{
    oxa::test::DebuggerCapture capture;
    Bound<selk::IVelocityV3> bound;
    bound.Live(2);
    // The patterns 1 and 2 are both subnormal. Each changed component gives a line of its own, so
    // this vector yields two lines and the ordinary one after it none.
    bound.channel.GetData()[0] = oxa::Vector3(FloatFromBits(1), 2.0f, FloatFromBits(2));
    bound.channel.GetData()[1] = oxa::Vector3(1.0f, 2.0f, 3.0f);
    bound.channel.Validate();
    const oxa::Vector3 first = bound.channel.GetData()[0];
    EXPECT_EQ(first.x, 0.0f);
    EXPECT_EQ(first.y, 2.0f);
    EXPECT_EQ(first.z, 0.0f);
    EXPECT_EQ(capture.Text(), "Changed value\nChanged value\n");

    // Packed colours have no floats to check.
    capture.Clear();
    Bound<selk::IColorRGBA> colours;
    colours.Live(2);
    colours.channel.Validate();
    EXPECT_EQ(capture.Text(), "");
}

} // namespace
} // namespace selk_test
