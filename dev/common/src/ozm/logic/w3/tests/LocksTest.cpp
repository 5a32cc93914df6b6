/*
 * Runs a room's four locks, and the close views of them, on a test bench. A test saves variables,
 * describes and enters a node, then plays chords, steps time or ends videos by hand, and reads
 * back states, frame counts and videos. Two stores link the parts: the saved variables, read on
 * entry and written on leaving, and a static shared table that outlives any one logic object. What
 * entry should pick up must be saved first, and a node is left before it is entered again.
 */
#include "VantrelScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vt_locks.h>
#include <ozm_ai_w3/w3_vt_subnodes.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using ai::rail_key;
using Locks = ai::w3_vt_locks;
using Subnodes = ai::w3_vt_subnodes;

constexpr const char* kSubnode = "w3_z05_n094";

std::string LockVideo(uint32_t i) { return vantrel::In(vantrel::kRoom, std::string("lock_video_") + vantrel::kLockNames[i]); }

class LocksTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        // The shared states are static, so values from an earlier test in the same process would
        // still be there. They are cleared here and again in TearDown.
        Locks::ResetSharedLockStates();
        ContextTable global = vantrel::VantrelGlobal();
        vantrel::AddLockGlobal(global);
        Describe(global);
        Describe(ContextTable(vantrel::kElsewhere).Add("floor", "geometry"));
    }
    void TearDown() override
    {
        Locks::ResetSharedLockStates();
        Bench::TearDown();
    }
    // Describes the room anew with the given init text before entering it, as entry builds the
    // logic from that description. Tests take a new reference after each entry.
    Locks& EnterRoom(const std::string& init = InitFile(vantrel::LockKeys()).Text())
    {
        ContextTable room(vantrel::kRoom);
        vantrel::AddLocks(room, init);
        Describe(room);
        Enter(vantrel::kRoom);
        Locks& locks = Logic<Locks>(vantrel::In(vantrel::kRoom, "locks"));
        // Connected after Enter, so m_Moved leaves out anything signalled during entry itself.
        locks.GetSignalLockMoved().Connect(m_MovedSlot);
        return locks;
    }
    // Writes a lock's state and count straight into the saved variables, so it has to run before
    // entry. The widths matter: uint8_t for the state and uint32_t for the frame, as they are read
    // back.
    static void Save(uint32_t lock, uint8_t state, uint32_t frame)
    {
        ai::VariableSetValue(ResPtr(vantrel::LockState(lock).c_str()), state);
        ai::VariableSetValue(ResPtr(vantrel::LockFrame(lock).c_str()), frame);
    }

    uint32_t m_Moved = 0;
    tavik_test::FunctionSlot<> m_MovedSlot{[this] { ++m_Moved; }};
};

TEST_F(LocksTest, ReadsItsKeysInOrder)
{
    Locks& locks = EnterRoom();
    // The log isn't passed to ReadInit, so it has to exist before the keys are read again. An
    // empty list from Compare means no differences.
    KeyLog log;
    ReadInit(locks, InitFile(vantrel::LockKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(vantrel::LockKeys()));
    EXPECT_EQ(73u, locks.GetChordMap().size()) << "every chord of every list";
}

// Each list's chord moves its lock from the key frame of the position
// before to its own; a chord in no list moves nothing.
TEST_F(LocksTest, EachChordStartsItsLocksMovement)
{
    struct Case {
        rail_key chord;
        uint8_t lock;
        uint8_t state;
        uint32_t from, to;
    };
    // ChordOf takes the lock, then the state, then which chord of that list. State 1 runs frames 1
    // to 10, state 2 runs 10 to 20, and state 4, the opening, runs 20 to 30.
    for (const Case& c : {Case{vantrel::ChordOf(0, 1, 12), 0, 1, 1, 10}, Case{vantrel::ChordOf(1, 2, 5), 1, 2, 10, 20},
                          Case{vantrel::ChordOf(2, 4), 2, 4, 20, 30}, Case{vantrel::ChordOf(3, 1, 5), 3, 1, 1, 10}}) {
        Locks& locks = EnterRoom();
        locks.Evaluate(c.chord);
        EXPECT_EQ(c.state, locks.GetLockState(c.lock));
        EXPECT_EQ(c.state, Locks::GetSharedLockState(c.lock));
        EXPECT_EQ(c.lock, locks.GetLastAffected());
        EXPECT_TRUE(vantrel::Playing(LockVideo(c.lock)));
        EXPECT_EQ(c.from, vantrel::VideoFrame(LockVideo(c.lock)));
        ASSERT_TRUE(RunUntil([&] { return !vantrel::Playing(LockVideo(c.lock)); }, 200));
        EXPECT_NEAR(c.to, vantrel::VideoFrame(LockVideo(c.lock)), 1);
        // The movement's end rests the lock; the manager plays the chord
        // again to keep it moving.
        EXPECT_EQ(0u, locks.GetLockState(c.lock));
        // The count returns to 1 although the picture stays where the movement ended: after
        // ChordOf(1, 2, 5) the video stands near 20 and the lock's frame reads 1.
        EXPECT_EQ(1u, locks.GetLockFrame(c.lock));
        EXPECT_EQ(1u, m_Moved);
        m_Moved = 0;
        Enter(vantrel::kElsewhere);
    }
    Locks& locks = EnterRoom();
    locks.Evaluate(vantrel::ChordOf(0, 1));
    // This chord is in no list: it clears the last affected lock but leaves lock 0 in the movement
    // just started.
    locks.Evaluate({9, 9, 9});
    EXPECT_EQ(Locks::kNoLock, locks.GetLastAffected());
    EXPECT_EQ(1u, locks.GetLockState(0));
}

// While a lock moves, its unlock chord lets the movement run on to the open
// position; a shake chord changes nothing but the shared table.
TEST_F(LocksTest, ChordsDuringAMovementOnlyOpenTheLock)
{
    Locks& locks = EnterRoom();
    // Lock 1 starts on frames 1 to 10 and gets its opening chord two steps later. The state turns
    // to 4 and the same run carries on past 10 and 20 to stop near 30.
    locks.Evaluate(vantrel::ChordOf(1, 1));
    Run(2);
    locks.Evaluate(vantrel::ChordOf(1, 4));
    EXPECT_EQ(4u, locks.GetLockState(1));
    ASSERT_TRUE(RunUntil([&] { return !vantrel::Playing(LockVideo(1)); }, 300));
    EXPECT_NEAR(30, vantrel::VideoFrame(LockVideo(1)), 1);

    locks.Evaluate(vantrel::ChordOf(2, 1));
    Run(2);
    locks.Evaluate(vantrel::ChordOf(2, 2));
    EXPECT_EQ(1u, locks.GetLockState(2)) << "the shake runs on";
    locks.Evaluate(vantrel::ChordOf(2, 1, 3));
    EXPECT_EQ(1u, locks.GetLockState(2));
    EXPECT_EQ(1u, Locks::GetSharedLockState(2));
}

// Kept: a lock rests when its movement ends, so the room counts as solved
// only while the four unlock movements overlap.
TEST_F(LocksTest, AllLocksCountAsOpenOnlyWhileTheirMovementsOverlap)
{
    Locks& locks = EnterRoom();
    // No time passes between the four chords, so the four openings are under way together. Once
    // lock 0 finishes it is back at state 0, and that alone turns AllUnlocked false.
    for (uint8_t lock = 0; lock < 4; ++lock)
        locks.Evaluate(vantrel::ChordOf(lock, 4));
    EXPECT_TRUE(locks.AllUnlocked());
    ASSERT_TRUE(RunUntil([&] { return !vantrel::Playing(LockVideo(0)); }, 300));
    EXPECT_FALSE(locks.AllUnlocked());
}

TEST_F(LocksTest, ResetLocksStopsEveryLockAtItsFirstFrame)
{
    Locks& locks = EnterRoom();
    locks.Evaluate(vantrel::ChordOf(0, 2));
    locks.Evaluate(vantrel::ChordOf(3, 4));
    Run(3);
    locks.ResetLocks();
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(0u, locks.GetLockState(i));
        EXPECT_EQ(1u, locks.GetLockFrame(i));
        EXPECT_FALSE(vantrel::Playing(LockVideo(i)));
        EXPECT_EQ(1u, vantrel::VideoFrame(LockVideo(i)));
    }
    EXPECT_EQ(Locks::kNoLock, locks.GetLastAffected());
}

// A chord written twice takes its last entry; chords left out of the file
// are all (0, 0, 0), which then opens the velth lock, the last one written.
TEST_F(LocksTest, TheLastEntryOfAChordWins)
{
    // Entry 0 of m_velthShake2 becomes the notes 1, 1, 0, the same chord as ChordOf(0, 1, 0). The
    // chord then gives lock 3 state 2 and no longer starts lock 0.
    Locks& locks = EnterRoom(InitFile(vantrel::LockKeys())
                                 .Override(vantrel::Indexed("m_velthShake2", 0, 0), "1")
                                 .Override(vantrel::Indexed("m_velthShake2", 0, 1), "1")
                                 .Override(vantrel::Indexed("m_velthShake2", 0, 2), "0")
                                 .Text());
    locks.Evaluate(vantrel::ChordOf(0, 1, 0));
    EXPECT_EQ(3u, locks.GetLastAffected());
    EXPECT_EQ(2u, locks.GetLockState(3));
    EXPECT_EQ(0u, locks.GetLockState(0));
    Enter(vantrel::kElsewhere);

    // With the chords left out, the entries of all the lists fall on one key, so the map holds 1
    // chord instead of 73.
    Locks& empty = EnterRoom(InitFile(vantrel::LockKeys(false)).Text());
    EXPECT_EQ(1u, empty.GetChordMap().size());
    empty.Evaluate({0, 0, 0});
    EXPECT_EQ(3u, empty.GetLastAffected());
    EXPECT_EQ(4u, empty.GetLockState(3));
}

// Movements under way when the room was left carry on when it is entered
// again; leaving saves the states, frames and the last affected lock.
TEST_F(LocksTest, SavedMovementsReplayOnEntryAndLeavingSavesThem)
{
    // Lock 0 is saved at the start of its movement, lock 2 part way through its opening, and lock
    // 3 with count 1 although state 2 begins at frame 10. Lock 3 is expected at 10, so a count
    // below the movement's start doesn't pull the video back.
    Save(0, 1, 1);
    Save(2, 4, 25);
    Save(3, 2, 1);
    ai::VariableSetValue(ResPtr(vantrel::kLastAffected), uint8_t{2});
    Locks& locks = EnterRoom();
    EXPECT_EQ(2u, locks.GetLastAffected());
    EXPECT_EQ(1u, vantrel::VideoFrame(LockVideo(0)));
    EXPECT_TRUE(vantrel::Playing(LockVideo(0)));
    EXPECT_EQ(25u, vantrel::VideoFrame(LockVideo(2)));
    EXPECT_TRUE(vantrel::Playing(LockVideo(2)));
    EXPECT_EQ(10u, vantrel::VideoFrame(LockVideo(3)));
    EXPECT_FALSE(vantrel::Playing(LockVideo(1)));
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(locks.GetLockState(i), Locks::GetSharedLockState(i));
    Run(3);
    Enter(vantrel::kElsewhere);
    EXPECT_EQ(4u, Variable<uint8_t>(vantrel::LockState(2)));
    EXPECT_EQ(25u, Variable<uint32_t>(vantrel::LockFrame(2))) << "only a key frame passed moves the count";
    EXPECT_EQ(2u, Variable<uint8_t>(vantrel::kLastAffected));
}

// --- The locks' close views ---------------------------------------------------

std::string Own() { return vantrel::In(kSubnode, "own_video"); }
std::string Shared(uint32_t i) { return vantrel::In(kSubnode, "shared_video" + std::to_string(i)); }

// Serves both as the view's init text and as the expected reading order, so the order of these
// blocks matters. Keys that exist per lock are grouped by name, four at a time, not lock by lock.
KeyTable SubnodeKeys(uint32_t material, uint32_t lastFrame = 10)
{
    KeyTable keys = {{"m_last_affected_material_variable", "string", vantrel::kLastAffected},
                     {"m_this_material", "u8", std::to_string(material)}};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({vantrel::Indexed("m_lock_state_variable", i), "string", vantrel::LockState(i)});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({vantrel::Indexed("m_lock_current_frame_variable", i), "string", vantrel::LockFrame(i)});
    keys.push_back({"m_lock_panel", "string", vantrel::In(kSubnode, "own")});
    keys.push_back({"m_lock_panel_state", "string", Own()});
    for (uint32_t k = 0; k < 4; ++k)
        keys.push_back({vantrel::Indexed("m_lock_panel_state_kf", k), "string", Own() + ".k" + std::to_string(k)});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({vantrel::Indexed("m_lock_last_frame", i), "u32", std::to_string(lastFrame)});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({vantrel::Indexed("m_lock_tourne_frame", i), "u32", "5"});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({vantrel::Indexed("m_shared_lock_panel", i), "string", vantrel::In(kSubnode, "shared" + std::to_string(i))});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({vantrel::Indexed("m_shared_lock_panel_state", i), "string", Shared(i)});
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t k = 0; k < 4; ++k)
            keys.push_back({vantrel::Indexed("m_shared_lock_panel_state_kf", i, k), "string",
                            Shared(i) + ".k" + std::to_string(k)});
    return keys;
}

// Reuses the global context, the cleared shared table and Save, but enters the close view without
// the room. Where a replay needs a shared state, the test sets it by hand.
class SubnodeTest : public LocksTest {
protected:
    Subnodes& EnterView(uint32_t material, uint32_t lastFrame = 10)
    {
        ContextTable view(kSubnode);
        view.Add("own", "panel", {{"states", "still:2"}})
            .Add("own_video", "video", {{"frames", "200"}, {"keyframes", "k0:1 k1:10 k2:20 k3:150"}});
        for (uint32_t i = 0; i < 4; ++i)
            view.Add("shared" + std::to_string(i), "panel", {{"states", "still:2"}})
                .Add("shared_video" + std::to_string(i), "video",
                     {{"frames", "40"}, {"keyframes", vantrel::LockKeyFrameList()}});
        view.Add("view", "ai", {{"class", "w3_vt_subnodes"}, {"init", InitFile(SubnodeKeys(material, lastFrame)).Text()}});
        Describe(view);
        Enter(kSubnode);
        return Logic<Subnodes>(vantrel::In(kSubnode, "view"));
    }
};

TEST_F(SubnodeTest, ReadsItsKeysInOrder)
{
    Subnodes& view = EnterView(1);
    KeyLog log;
    ReadInit(view, InitFile(SubnodeKeys(1)).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(SubnodeKeys(1)));
}

TEST_F(SubnodeTest, AnOpenOwnLockPlaysOnFromItsSavedFrame)
{
    Save(1, 4, 120);
    EnterView(1);
    EXPECT_TRUE(vantrel::Playing(Own()));
    EXPECT_EQ(120u, vantrel::VideoFrame(Own()));
    ASSERT_TRUE(RunUntil([] { return !vantrel::Playing(Own()); }, 300));
    EXPECT_NEAR(150, vantrel::VideoFrame(Own()), 1);
}

// Another open lock counts on for a while and then rests, saved so; the
// last affected one loops its count instead.
TEST_F(SubnodeTest, AnotherOpenLockRestsWhenItsCountRunsOutUnlessItWasLastAffected)
{
    Save(0, 4, 1);
    Save(2, 4, 1);
    ai::VariableSetValue(ResPtr(vantrel::kLastAffected), uint8_t{2});
    Subnodes& view = EnterView(1);
    EXPECT_EQ(33u, view.GetLockTimer(0).GetTick());
    EXPECT_TRUE(view.GetLockTimer(0).IsStarted());
    // Each step of 34 outlasts the tick of 33, and twelve of them let a count from 1 reach the
    // last frame, 10. Lock 0 then rests, while lock 2, the last affected, goes back to 5 and stays
    // within 5 to 9.
    Run(12, 34);
    EXPECT_EQ(0u, view.GetLockState(0));
    EXPECT_EQ(1u, view.GetLockFrame(0));
    EXPECT_FALSE(view.GetLockTimer(0).IsStarted());
    EXPECT_EQ(4u, view.GetLockState(2));
    EXPECT_TRUE(view.GetLockTimer(2).IsStarted());
    EXPECT_GE(view.GetLockFrame(2), 5u) << "the count loops from the turning frame";
    EXPECT_LT(view.GetLockFrame(2), 10u);
    Enter(vantrel::kElsewhere);
    EXPECT_EQ(0u, Variable<uint8_t>(vantrel::LockState(0)));
    EXPECT_EQ(1u, Variable<uint32_t>(vantrel::LockFrame(0)));
}

// At the end of a movement only the last affected lock replays the
// movement the locks last gave it; every other lock rests.
TEST_F(SubnodeTest, TheLastAffectedLockReplaysItsMovementAndTheOthersRest)
{
    // The saved state is 1 but the shared table holds 2. The end of the video takes up the shared
    // one, so lock 3 goes on from frame 10.
    Save(3, 1, 1);
    ai::VariableSetValue(ResPtr(vantrel::kLastAffected), uint8_t{3});
    Locks::SetSharedLockState(3, Locks::LOCK_SHAKE2);
    Subnodes& view = EnterView(1);
    vantrel::EndVideo(Shared(3));
    EXPECT_EQ(2u, view.GetLockState(3));
    EXPECT_TRUE(vantrel::Playing(Shared(3)));
    EXPECT_EQ(10u, vantrel::VideoFrame(Shared(3)));
    Locks::SetSharedLockState(1, Locks::LOCK_OPEN);
    vantrel::EndVideo(Own());
    EXPECT_EQ(0u, view.GetLockState(1));
    EXPECT_EQ(1u, view.GetLockFrame(1));
    EXPECT_FALSE(vantrel::Playing(Own()));
    // Leaving writes the view's states into the variables, so values for the second half have to
    // be saved after this, or they would be overwritten.
    Enter(vantrel::kElsewhere);

    // With no last affected lock every end rests its lock.
    ai::VariableSetValue(ResPtr(vantrel::kLastAffected), uint8_t{4});
    // The last affected value of 4 is one past the last lock number, so it matches no lock and
    // lock 3 isn't replayed.
    Save(3, 1, 1);
    Subnodes& none = EnterView(1);
    vantrel::EndVideo(Shared(3));
    EXPECT_EQ(0u, none.GetLockState(3));
    EXPECT_FALSE(vantrel::Playing(Shared(3)));
}

// A view whose own lock is none of the four once wrote its key frame count
// past its table; now it keeps none and treats every lock as another.
TEST_F(SubnodeTest, AViewNamingNoLockKeepsNoCounterOfItsOwn)
{
    Save(2, 4, 7);
    ai::VariableSetValue(ResPtr(vantrel::kLastAffected), uint8_t{2});
    Locks::SetSharedLockState(2, Locks::LOCK_OPEN);
    Subnodes& view = EnterView(9);
    ResPtr own(Own().c_str());
    ResPtr key((Own() + ".k1").c_str());
    // Sent by hand as if the own video had passed a key frame at 77. No lock was saved with that
    // count, so finding it in one would mean the signal had been stored there.
    ai::VideoGetSignalKeyFrame(own).Emit(own.GetPtr(), 77u, key.GetPtr());
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_NE(77u, view.GetLockFrame(i)) << i;
    EXPECT_EQ(4u, view.GetLockState(2));
    EXPECT_TRUE(view.GetLockTimer(2).IsStarted()) << "its lock counts as another's";
    // Lock 2 is the last affected one and its shared state is open, so it starts again at 20,
    // where the opening begins, and not at the saved 7.
    vantrel::EndVideo(Shared(2));
    EXPECT_TRUE(vantrel::Playing(Shared(2)));
    EXPECT_EQ(20u, vantrel::VideoFrame(Shared(2)));
}

} // namespace
} // namespace ai_bench
