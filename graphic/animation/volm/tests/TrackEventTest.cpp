/*
 * Event tracks are checked for key order, key sharing and range queries in both directions. Keys
 * builds a track from a list of times, and Query runs one range query and reduces the reported
 * keys to their times, so an expectation is a plain list. The hint passed by reference carries the
 * playback position from one query to the next, and several tests reuse it on purpose, so the
 * order of their queries matters.
 */
#include "VolmTestSupport.h"

#include <volm/TrackEvent.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using VOLM::KeyEvent;
using VOLM::Track;
using VOLM::TrackEvent;

// The values count up from 0 in list order.
TrackEvent Keys(std::initializer_list<float> times)
{
    TrackEvent track;
    uint32_t value = 0;
    for (float time : times)
        track.AddKey(KeyEvent(time, value++));
    return track;
}

// The times reported by one query.
std::vector<float> Query(const TrackEvent& track, float from, float to, uint16_t& hint)
{
    TrackEvent::EventList out;
    track.GetEventsInRange(out, from, to, hint);
    std::vector<float> times;
    for (const auto& key : out)
        times.push_back(key->Time);
    return times;
}

using Times = std::vector<float>;

TEST(TrackEvent, KeysKeepTimeOrderAndAreShared)
{
    TrackEvent track;
    EXPECT_EQ(track.GetType(), Track::EVENT);
    EXPECT_EQ(track.GetKeyCount(), 0);
    KeyEvent* a = new KeyEvent(1.0f, 1);
    KeyEvent* b = new KeyEvent(1.0f, 2);
    track.AddKey(KeyEvent(2.0f, 0));
    track.AddKey(a);
    track.AddKey(b);
    ASSERT_EQ(track.GetKeyCount(), 3);
    EXPECT_EQ(track.KeyBegin()[0].Get(), a);
    EXPECT_EQ(track.KeyBegin()[1].Get(), b) << "ties in insertion order";
    // The raw pointers a and b hold no reference, so the count of 1 is the track's own.
    EXPECT_EQ(a->GetRefCount(), 1);

    const TrackEvent copy(track);
    EXPECT_EQ(copy.GetKeyCount(), 3);
    EXPECT_EQ(copy.KeyBegin()[0].Get(), a) << "a copy refers to the same keys";
    EXPECT_EQ(a->GetRefCount(), 2);

    // A copied key takes the further reference along.
    KeyEvent source(3.0f, 9, "text");
    source.Reference = new KeyEvent;
    track.AddKey(source);
    EXPECT_EQ(track.KeyBegin()[3]->Reference, source.Reference);
    EXPECT_EQ(track.KeyBegin()[3]->UserDataString, "text");

    track.Clear();
    EXPECT_EQ(track.GetKeyCount(), 0);
    EXPECT_EQ(a->GetRefCount(), 1) << "held by the copy only";
}

TEST(TrackEvent, ForwardRanges)
{
    const TrackEvent track = Keys({0.5f, 1.0f});
    uint16_t hint = Track::kNoKeyHint;
    EXPECT_EQ(Query(track, 0.0f, 0.5f, hint), Times{0.5f});
    EXPECT_EQ(hint, 0);
    EXPECT_EQ(Query(track, 0.5f, 1.0f, hint), Times{1.0f}) << "the key at 0.5 was reported";
    EXPECT_EQ(hint, 1);
    // The hint still names key 1, so the key at 1.0 is not reported again although the range
    // starts on it.
    EXPECT_EQ(Query(track, 1.0f, 2.0f, hint), Times{});

    // The tolerance reaches past `to`.
    const TrackEvent late = Keys({0.9995f});
    hint = Track::kNoKeyHint;
    EXPECT_EQ(Query(late, 0.0f, 0.999f, hint), Times{0.9995f});

    // Without a hint the search starts at the first key and skips the early ones.
    hint = Track::kNoKeyHint;
    EXPECT_EQ(Query(Keys({0.1f, 0.2f, 0.6f, 0.7f}), 0.5f, 0.65f, hint), Times{0.6f});
    EXPECT_EQ(hint, 2);

    // Equal bounds: nothing, hint kept. A keyless track: nothing.
    hint = 1;
    EXPECT_EQ(Query(track, 0.5f, 0.5f, hint), Times{});
    EXPECT_EQ(hint, 1);
    EXPECT_EQ(Query(TrackEvent(), 0.0f, 1.0f, hint), Times{});
    EXPECT_EQ(hint, 1);
}

TEST(TrackEvent, BackwardRanges)
{
    const TrackEvent track = Keys({0.5f, 1.0f});
    uint16_t hint = Track::kNoKeyHint;
    EXPECT_EQ(Query(track, 1.0f, 0.0f, hint), (Times{1.0f, 0.5f}));
    EXPECT_EQ(hint, 0);

    // From 0.9 down to 0.1: keys in (0.099, 0.901], last first.
    const TrackEvent many = Keys({0.0f, 0.1f, 0.3f, 0.9f, 0.95f});
    hint = Track::kNoKeyHint;
    // The hint ends on index 1, the key at 0.1, because it was the last one reported. 0.95 lies
    // above the start and 0.0 below the end.
    EXPECT_EQ(Query(many, 0.9f, 0.1f, hint), (Times{0.9f, 0.3f, 0.1f}));
    EXPECT_EQ(hint, 1);
    // Going on from there: the key at the hint was reported.
    EXPECT_EQ(Query(many, 0.1f, -1.0f, hint), Times{0.0f});
    EXPECT_EQ(hint, 0);
    EXPECT_EQ(Query(many, 0.0f, -2.0f, hint), Times{}) << "nothing before the first key";

    // Every key is later than the start: nothing.
    hint = Track::kNoKeyHint;
    // With no key reported there is no position to remember, so the hint keeps its initial value.
    EXPECT_EQ(Query(Keys({2.0f, 3.0f}), 1.0f, 0.0f, hint), Times{});
    EXPECT_EQ(hint, Track::kNoKeyHint);
}

TEST(TrackEvent, ConsecutiveQueriesReportEachKeyOnce)
{
    const TrackEvent track = Keys({0.0f, 0.25f, 0.5f, 0.5f, 0.75f, 1.0f});
    std::vector<float> seen;
    uint16_t hint = Track::kNoKeyHint;
    // Steps of 0.125 are exact in binary, so eight windows end precisely at 1.0. The key at 0.25
    // closes one window and opens the next, and only the carried hint stops a second report. Both
    // keys at 0.5 must come out of the same query.
    for (float from = 0.0f; from < 1.0f; from += 0.125f) {
        const Times times = Query(track, from, from + 0.125f, hint);
        seen.insert(seen.end(), times.begin(), times.end());
    }
    EXPECT_EQ(seen, (Times{0.0f, 0.25f, 0.5f, 0.5f, 0.75f, 1.0f}));
}

} // namespace
