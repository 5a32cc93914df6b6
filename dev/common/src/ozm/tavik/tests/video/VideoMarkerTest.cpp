/*
 * Checks the markers and keyframe variables of a Video, and the binary record that carries the
 * keyframes. Playing runs in steps of DoFrameFunc; each newly shown frame makes the video signal
 * the enabled markers at that frame and the keyframes of the file, which a recorder collects as
 * text. Markers belong to the test and are passed by address, so they are compared by pointer.
 * Keyframe variables are filed under the frame number they hold. The record tests write a video
 * and read it back through the resource loader.
 */
#include <ozm_tavik_test/FunctionSlot.h>
#include "TavikTestUtil.h"
#include "VideoFixture.h"
#include "VideoSignalRecorder.h"

#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;
using tavik_test::VideoSignalRecorder;

// Returns the marker by value. AddMarker takes an address, so each test keeps its markers in named
// variables.
tavik::VideoMarker MakeMarker(uint32_t frame, const char* name, bool enabled = true)
{
    tavik::VideoMarker marker;
    marker.m_Frame = frame;
    marker.m_Enabled = enabled ? 1 : 0;
    std::strncpy(marker.m_Name, name, tavik::VideoMarker::kMaxNameLength);
    return marker;
}

// A keyframe variable named `name` standing for `frame`.
std::unique_ptr<tavik::VariableResource> MakeKeyframe(const char* name, uint32_t frame)
{
    auto variable = std::make_unique<tavik::VariableResource>();
    variable->SetName(name);
    variable->InitValue(ozm_base::Any(frame));
    return variable;
}

// A resource whose binary form carries its variable children, as a video
// record's keyframe resource does.
class KeyframeList : public tavik::Resource {
public:
    static constexpr uint32_t kId = 9041;
    uint32_t ID() const override { return kId; }
    // Works in both directions. On writing, the children are gathered first because their count
    // precedes them. On reading, the list starts empty and the count comes from the data, so the
    // loop builds that many children. The array may not be indexed in that direction.
    void Serialize(oxa::Serializer& serializer) override
    {
        Resource::Serialize(serializer);
        std::vector<tavik::Resource*> children;
        for (auto it = Begin(); it != End(); ++it)
            children.push_back(it->second);
        uint32_t count = static_cast<uint32_t>(children.size());
        serializer.Serialize(count);
        for (uint32_t i = 0; i < count; ++i) {
            if (serializer.IsReading()) {
                // Reads a whole child record, the counterpart of the Begin, Serialize and End
                // below, and the new child is added to this list.
                AddResource(tavik::VariableResource::SerializeResource(serializer));
            } else {
                serializer.Begin();
                children[i]->Serialize(serializer);
                serializer.End();
            }
        }
    }
    static tavik::Resource* Read(oxa::Serializer& serializer)
    {
        // Held by a unique_ptr so that the list is freed if reading throws. The release passes it
        // to the caller.
        auto list = std::make_unique<KeyframeList>();
        serializer.Begin();
        list->Serialize(serializer);
        serializer.End();
        return list.release();
    }
};

class VideoMarkerTest : public tavik_test::VideoFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it installs the decoder, which has to be there when MakeVideo
        // initialises the video.
        VideoFixture::SetUp();
        MakeVideo();
    }
    // Plays from the start through `frames` periods, one step each.
    void PlayThrough(uint32_t frames)
    {
        m_Video->Play();
        // A step of no time shows frame 1. At 25 frames per second each following step of 40 ms
        // advances by one frame, so PlayThrough(8) ends on frame 9. The second argument rises by
        // one with each step.
        m_Video->DoFrameFunc(0, 1);
        for (uint32_t i = 0; i < frames; ++i)
            m_Video->DoFrameFunc(40, i + 2);
    }
};

TEST_F(VideoMarkerTest, EnabledMarkersFireInTheirOrderOnEveryPass)
{
    tavik::VideoMarker first = MakeMarker(2, "first");
    tavik::VideoMarker second = MakeMarker(2, "second");
    tavik::VideoMarker off = MakeMarker(2, "off", false);
    tavik::VideoMarker start = MakeMarker(1, "start");
    // Added out of frame order, with the disabled one between the two that share frame 2, so that
    // both the sorting by frame and the order within a frame are tested.
    for (tavik::VideoMarker* marker : {&first, &off, &second, &start})
        m_Video->AddMarker(marker);
    m_Video->Loop(true);
    m_Video->StopFrame(3);
    VideoSignalRecorder recorder(*m_Video);
    PlayThrough(4); // 1, 2, 3, back to 1, 2
    Events markers;
    for (const std::string& event : recorder.Take()) {
        // rfind from position 0 matches at the very start or not at all, which keeps the marker
        // events and drops the others.
        if (event.rfind("marker", 0) == 0)
            markers.push_back(event);
    }
    EXPECT_EQ(markers, (Events{"marker start", "marker first", "marker second", "marker start", "marker first",
                               "marker second"}));

    tavik::VideoMarkerList all;
    m_Video->EnumerateMarkers(all);
    // Listing sorts by frame, keeps the order of adding within a frame and includes the disabled
    // marker, which firing skips.
    EXPECT_EQ(all, (tavik::VideoMarkerList{&start, &first, &off, &second}));
}

TEST_F(VideoMarkerTest, RemovingAndErasingTakeOccurrencesOut)
{
    tavik::VideoMarker a = MakeMarker(4, "a");
    tavik::VideoMarker b = MakeMarker(4, "b");
    m_Video->AddMarker(&a);
    m_Video->AddMarker(&b);
    m_Video->AddMarker(&a);
    // The list a, b, a becomes b, a. After one more a is added it is b, a, a, and RemoveMarker
    // leaves b.
    m_Video->EraseMarker(&a); // the first occurrence only
    tavik::VideoMarkerList all;
    m_Video->EnumerateMarkers(all);
    EXPECT_EQ(all, (tavik::VideoMarkerList{&b, &a}));
    m_Video->AddMarker(&a);
    m_Video->RemoveMarker(&a); // every occurrence
    all.clear();
    m_Video->EnumerateMarkers(all);
    EXPECT_EQ(all, (tavik::VideoMarkerList{&b}));
    // A marker whose frame the logic changed after adding it still goes.
    b.m_Frame = 7;
    // The marker was added under frame 4 but now says 7. Removal has to find it by its address,
    // because a search under the current frame alone would miss it.
    m_Video->RemoveMarker(&b);
    all.clear();
    m_Video->EnumerateMarkers(all);
    EXPECT_TRUE(all.empty());
}

TEST_F(VideoMarkerTest, MarkersChangedByAMarkerSlotFireFromTheNextCheck)
{
    tavik::VideoMarker first = MakeMarker(1, "first");
    tavik::VideoMarker second = MakeMarker(1, "second");
    tavik::VideoMarker added = MakeMarker(1, "added");
    m_Video->AddMarker(&first);
    m_Video->AddMarker(&second);
    Events fired;
    // Changes the markers of frame 1 while that frame is being signalled. The removed one must not
    // fire, even though it was due next, and the added one has to wait. The check must therefore
    // not walk a list that the slot can change under it.
    tavik_test::FunctionSlot<tavik::Resource*, tavik::VideoMarker*> slot(
        [&](tavik::Resource*, tavik::VideoMarker* marker) {
            fired.emplace_back(marker->m_Name);
            if (marker == &first) {
                m_Video->RemoveMarker(&second);
                m_Video->AddMarker(&added);
            }
        });
    m_Video->VideoMarkerSignal.Connect(slot);
    // Called directly, without playing: the video stands on frame 1, where all three markers are
    // set.
    m_Video->CheckMarker();
    EXPECT_EQ(fired, (Events{"first"}));
    // Removed first, or it would fire again and make the slot add "added" a second time.
    m_Video->RemoveMarker(&first);
    m_Video->CheckMarker();
    EXPECT_EQ(fired, (Events{"first", "added"}));
}

TEST_F(VideoMarkerTest, KeyframesFireOnTheFilesKeyframesWithTheirVariable)
{
    // The test owns the variables and gives the video plain pointers. These must stay alive while
    // it plays.
    auto five = MakeKeyframe("five", 5);
    auto seven = MakeKeyframe("seven", 7);
    m_Video->AddKeyframe(five.get());
    m_Video->AddKeyframe(seven.get());
    VideoSignalRecorder recorder(*m_Video);
    PlayThrough(8); // to frame 9
    Events keys;
    for (const std::string& event : recorder.Take()) {
        if (event.rfind("key", 0) == 0)
            keys.push_back(event);
    }
    // 7 has a variable but is no keyframe of the file; 1 and 9 have none.
    EXPECT_EQ(keys, (Events{"key 1", "key 5 five", "key 9"}));
}

TEST_F(VideoMarkerTest, KeyframeQueriesAroundTheCurrentFrame)
{
    tavik_test::WarningRecorder warnings;
    auto three = MakeKeyframe("three", 3);
    auto six = MakeKeyframe("six", 6);
    auto later = MakeKeyframe("later six", 6);
    // Added in reverse to show that the order comes from the frame numbers and not from the calls.
    m_Video->AddKeyframe(six.get());
    m_Video->AddKeyframe(three.get());
    m_Video->AddKeyframe(later.get()); // replaces the first at 6
    tavik::VariableResource text;
    // The variable holds a text and no frame number, so the video refuses it with a warning and
    // its keyframes stay the same.
    text.InitValue(ozm_base::Any("six"));
    m_Video->AddKeyframe(&text);
    EXPECT_EQ(warnings.Count(), 1u);

    struct Case {
        uint32_t frame;
        tavik::VariableResource* next;
        tavik::VariableResource* prev;
    };
    // PrevKeyframe answers the keyframe at or after the current frame.
    const Case cases[] = {
        {1, three.get(), three.get()},
        {3, later.get(), three.get()},
        {4, later.get(), later.get()},
        {6, nullptr, later.get()},
        {8, nullptr, nullptr},
    };
    for (const Case& row : cases) {
        m_Video->Codec().Goto(row.frame);
        EXPECT_EQ(m_Video->NextKeyframe(), row.next) << row.frame;
        EXPECT_EQ(m_Video->PrevKeyframe(), row.prev) << row.frame;
    }
    std::vector<tavik::Resource*> all;
    m_Video->EnumerateKeyframes(all);
    EXPECT_EQ(all, (std::vector<tavik::Resource*>{three.get(), later.get()}));

    // The limits are read from the variables' values, 3 and 6. The text variable is refused with a
    // second warning, and the stop frame stays 6.
    m_Video->StartFrame(three.get());
    m_Video->StopFrame(later.get());
    m_Video->StopFrame(&text);
    EXPECT_EQ(m_Video->StartFrame(), 3u);
    EXPECT_EQ(m_Video->StopFrame(), 6u);
    EXPECT_EQ(warnings.Count(), 2u);
}

TEST_F(VideoMarkerTest, TheBinaryRecordCarriesItsFileAndKeyframes)
{
    for (tavik_test::Format format : tavik_test::kFormats) {
        tavik::Video written;
        written.SetName("door");
        written.FileName("/videos/n010_door.bik");
        written.Alpha(true);
        written.Monochrome(true);
        written.Datarate(300000);
        // The loader needs the reader for this id before the record is read back, or it could not
        // build the keyframe resource.
        tavik::ResourceLoader::Instance().Register(KeyframeList::kId, &KeyframeList::Read);
        auto* holder = new KeyframeList();
        // The name matters: the children are later found under the path "keyframe.shut".
        holder->SetName("keyframe");
        // The release gives up the test's ownership, since the holder keeps the child from here
        // on.
        holder->AddResource(MakeKeyframe("open", 12).release());
        holder->AddResource(MakeKeyframe("shut", 40).release());
        written.AddResource(holder);
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            // The block is opened by hand on writing. The reading side has no such pair, as
            // SerializeResource takes the whole record.
            s.Begin();
            written.Serialize(s);
            s.End();
        });

        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) { read.reset(tavik::Video::SerializeResource(s)); });
        ASSERT_NE(read, nullptr) << tavik_test::FormatName(format);
        auto* video = static_cast<tavik::Video*>(read.get());
        EXPECT_STREQ(video->GetName(), "door");
        EXPECT_STREQ(video->FileName(), "/videos/n010_door.bik");
        EXPECT_TRUE(video->Alpha());
        // Preload was left off between two flags that are on, so a record that mixed up their
        // order would show.
        EXPECT_FALSE(video->Preload());
        EXPECT_TRUE(video->Monochrome());
        EXPECT_EQ(video->Datarate(), 300000u);
        ASSERT_EQ(video->Keyframes().size(), 2u) << tavik_test::FormatName(format);
        // Keyed by the frame number the variable holds, not by its name. at() throws when the key
        // is missing, where operator[] would add an empty entry and hide the fault.
        EXPECT_STREQ(video->Keyframes().at(12)->GetName(), "open");
        // Both ways lead to the same object: the keyframes point at the resources read under
        // "keyframe" and are not copies of them.
        EXPECT_EQ(video->FindResource("keyframe.shut"), video->Keyframes().at(40));
    }
}

TEST_F(VideoMarkerTest, ARecordWithoutKeyframesEndsAfterItsFlag)
{
    tavik::Video written;
    written.FileName("/videos/plain.bik");
    const std::string bytes = tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        written.Serialize(s);
        s.End();
    });
    // Name (u32, begin/end block, string), bool, file block, 3 bools, u32 and
    // the flag: the flag is the record's last byte.
    ASSERT_FALSE(bytes.empty());
    // A zero flag says that no keyframe resource follows. If anything were written after it, the
    // last byte would no longer be this one.
    EXPECT_EQ(bytes.back(), '\0');
    std::unique_ptr<tavik::Resource> read;
    // Goes through the loader with the video's own id, so the registration of the type is tested
    // along with the reading.
    tavik_test::Read(tavik_test::Format::Native, bytes,
                     [&](oxa::Serializer& s) { read.reset(tavik::ResourceLoader::Create(tavik::Video::ResourceID(), s)); });
    ASSERT_NE(read, nullptr);
    auto* video = static_cast<tavik::Video*>(read.get());
    EXPECT_STREQ(video->FileName(), "/videos/plain.bik");
    EXPECT_TRUE(video->Keyframes().empty());
    // Without keyframes the video must not gain an empty child to hold them.
    EXPECT_EQ(video->Begin(), video->End());
}

} // namespace
