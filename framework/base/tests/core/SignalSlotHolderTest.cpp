/*
 * Checks how a SlotHolder keeps connections for their owner. A connection is found by signal,
 * object and handler; connecting a held key again reuses its slot, and destroying the holder takes
 * its slots off their signals. Emissions run the levels from zero up and, within a level, the slot
 * connected or enabled last comes first, so the expected logs also verify list order. Listener
 * owns its holder, as real owners do, while the pause tests keep the holder outside their
 * receivers to control the key order.
 */
#include <base/SlotHolder.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using FrameDesc = oxa::DescArg2<void, unsigned long, unsigned long>;
using FrameSignal = oxa::Signal<FrameDesc, 10>;

// An object that owns its connections, as the logic classes do.
struct Listener {
    oxa::SlotHolder connections;
    std::vector<unsigned long> frames;
    int others = 0;
    std::function<void()> action;

    void OnFrame(unsigned long, unsigned long frame)
    {
        frames.push_back(frame);
        // Must stay the last step: the action may delete this listener, so no member can be
        // touched after it.
        if (action)
            action();
    }
    void OnOther(unsigned long, unsigned long) { ++others; }
};

TEST(SlotHolder, ConnectingAHeldKeyAgainOnlyEnablesIt)
{
    FrameSignal signal;
    Listener listener;
    oxa::SlotHolder::SlotInterface* first = listener.connections.Connect(signal, &listener, &Listener::OnFrame, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsConnected() && first->IsEnabled());

    first->Disable();
    signal.Emit(16, 1);
    EXPECT_TRUE(listener.frames.empty());

    // The same pointer coming back proves that the slot was reused; a second one would make the
    // handler run twice per emission.
    EXPECT_EQ(listener.connections.Connect(signal, &listener, &Listener::OnFrame, 5), first);
    EXPECT_TRUE(first->IsEnabled());
    EXPECT_EQ(listener.connections.GetCount(), 1u);
    EXPECT_EQ(signal.GetSlotCount(5), 1u);
    signal.Emit(16, 2);
    EXPECT_EQ(listener.frames, (std::vector<unsigned long>{2}));

    // Another handler, object or signal is another key.
    Listener other;
    FrameSignal second;
    listener.connections.Connect(signal, &listener, &Listener::OnOther);
    listener.connections.Connect(signal, &other, &Listener::OnFrame);
    listener.connections.Connect(second, &listener, &Listener::OnFrame);
    // The first connection plus three whose handler, object or signal differs.
    EXPECT_EQ(listener.connections.GetCount(), 4u);
}

// A member slot that counts its calls before passing them on.
template <class Object>
struct CountingMember : FrameDesc::FunctionMember<Object> {
    using FrameDesc::FunctionMember<Object>::FunctionMember;
    // The qualified base call below bypasses virtual dispatch; a plain Call would recurse without
    // end.
    void Call(unsigned long step, unsigned long frame) override
    {
        ++calls;
        FrameDesc::FunctionMember<Object>::Call(step, frame);
    }
    // Static because the holder creates the slot object, leaving the test no instance to read a
    // member from.
    static inline int calls = 0;
};

TEST(SlotHolder, ConnectWithAnotherSlotClassAndSwitchEveryConnection)
{
    FrameSignal signal;
    Listener listener;
    // The slot's class is not part of the key, which is why the plain Connect below finds this
    // slot and keeps the counting one.
    listener.connections.ConnectWith<CountingMember<Listener>>(signal, &listener, &Listener::OnFrame, 3);
    listener.connections.Connect(signal, &listener, &Listener::OnOther, 4);
    // The same key as Connect's: connecting it again only enables it.
    EXPECT_EQ(listener.connections.Find(signal, &listener, &Listener::OnFrame),
              listener.connections.Connect(signal, &listener, &Listener::OnFrame, 3));
    signal.Emit(16, 1);
    EXPECT_EQ(1, CountingMember<Listener>::calls);
    EXPECT_EQ(listener.frames, (std::vector<unsigned long>{1}));

    // Frame 2 reaches nobody: others stays at 1 and frames goes from {1} straight to {1, 3}.
    listener.connections.DisableAll();
    signal.Emit(16, 2);
    EXPECT_EQ(1, listener.others);
    listener.connections.EnableAll();
    signal.Emit(16, 3);
    EXPECT_EQ(2, listener.others);
    EXPECT_EQ(listener.frames, (std::vector<unsigned long>{1, 3}));
}

TEST(SlotHolder, KeyedOperationsAndDestructionDisconnect)
{
    FrameSignal signal;
    {
        Listener listener;
        listener.connections.Connect(signal, &listener, &Listener::OnFrame, 9);
        listener.connections.Connect(signal, &listener, &Listener::OnOther, 0);

        EXPECT_TRUE(listener.connections.Disable(signal, &listener, &Listener::OnOther));
        signal.Emit(1, 1);
        EXPECT_EQ(listener.others, 0);
        EXPECT_TRUE(listener.connections.Enable(signal, &listener, &Listener::OnOther));
        signal.Emit(1, 2);
        EXPECT_EQ(listener.others, 1);

        EXPECT_TRUE(listener.connections.Disconnect(signal, &listener, &Listener::OnOther));
        // The first call removed the key, so a repeat reports false instead of failing.
        EXPECT_FALSE(listener.connections.Disconnect(signal, &listener, &Listener::OnOther));
        EXPECT_EQ(listener.connections.Find(signal, &listener, &Listener::OnOther), nullptr);
        EXPECT_EQ(signal.GetSlotCount(0), 0u);
        // Left connected on purpose, so that the end of the block shows the listener's destruction
        // removing it.
        EXPECT_EQ(signal.GetSlotCount(9), 1u);
    }
    EXPECT_TRUE(signal.IsEmpty());
}

TEST(SlotHolder, AConnectionThatLostItsSignalConnectsAgain)
{
    Listener listener;
    auto* signal = new FrameSignal;
    oxa::SlotHolder::SlotInterface* held = listener.connections.Connect(*signal, &listener, &Listener::OnFrame, 3);
    // The holder still owns the slot, so held stays valid and merely reports that it is
    // unconnected.
    delete signal;
    EXPECT_FALSE(held->IsConnected());

    FrameSignal fresh;
    listener.connections.Connect(fresh, &listener, &Listener::OnFrame, 3);
    fresh.Emit(0, 8);
    EXPECT_EQ(listener.frames, (std::vector<unsigned long>{8}));

    // Looked up again because held still points to the slot made for the deleted signal, which has
    // a different key.
    held = listener.connections.Find(fresh, &listener, &Listener::OnFrame);
    ASSERT_NE(held, nullptr);
    // Goes past the holder, which keeps the key. Connecting again must therefore put the slot back
    // on the signal, here at level 1 instead of 3, and not just enable it.
    held->Disconnect();
    listener.connections.Connect(fresh, &listener, &Listener::OnFrame, 1);
    EXPECT_EQ(fresh.GetSlotCount(1), 1u);
    // FrameSignal has 10 levels, 0 to 9, so 10 is the first one rejected.
    EXPECT_THROW(listener.connections.Connect(fresh, &listener, &Listener::OnOther, 10), oxa::Exception);
}

TEST(SlotHolder, AHandlerMayDropItsOwnConnectionOrItsWholeOwner)
{
    FrameSignal signal;
    Listener stays;
    // Connected first and so called last: its count shows that the emission carries on after the
    // slot ahead of it was freed.
    stays.connections.Connect(signal, &stays, &Listener::OnOther);

    // Through the holder, which frees the slot being called.
    Listener listener;
    listener.connections.Connect(signal, &listener, &Listener::OnFrame);
    listener.action = [&] { listener.connections.Disconnect(signal, &listener, &Listener::OnFrame); };
    signal.Emit(1, 1);
    signal.Emit(1, 2);
    EXPECT_EQ(listener.frames, (std::vector<unsigned long>{1}));
    EXPECT_EQ(stays.others, 2);

    // The owner deletes itself, and its holder with it, from its handler.
    auto* doomed = new Listener;
    doomed->connections.Connect(signal, doomed, &Listener::OnFrame);
    // Captures the pointer by value, as the handler runs after any later change to the local
    // variable would matter.
    doomed->action = [doomed] { delete doomed; };
    signal.Emit(1, 3);
    EXPECT_EQ(stays.others, 3);
    // Only the slot of stays is left; the deleted owner's went with its holder.
    EXPECT_EQ(signal.GetSlotCount(0), 1u);
}

} // namespace

namespace {

// Receivers in one array, so that their addresses, and with them the holder's
// key order, follow their index.
struct Tagged {
    int id = 0;
    std::vector<int>* log = nullptr;
    void OnFrame(unsigned long, unsigned long) { log->push_back(id); }
};

TEST(SlotHolder, PauseDisablesWhatIsEnabledAndResumeEnablesItInKeyOrder)
{
    std::vector<int> log;
    Tagged tagged[4];
    for (int i = 0; i < 4; ++i)
        tagged[i] = Tagged{i, &log};
    FrameSignal signal;
    oxa::SlotHolder holder;
    for (int i : {2, 0, 3, 1})
        holder.Connect(signal, &tagged[i], &Tagged::OnFrame);
    signal.Emit(0, 0);
    // Connected in the order 2, 0, 3, 1, and the last connected runs first.
    EXPECT_EQ(log, (std::vector<int>{1, 3, 0, 2}));

    // Disabled before the pause: stays disabled after the resume.
    holder.Disable(signal, &tagged[3], &Tagged::OnFrame);
    holder.Pause();
    EXPECT_EQ(holder.GetPausedCount(), 3u);
    log.clear();
    signal.Emit(0, 1);
    EXPECT_TRUE(log.empty());

    // Connecting a held key during the pause enables it; a second pause
    // remembers only that one again.
    holder.Connect(signal, &tagged[0], &Tagged::OnFrame);
    holder.Pause();
    // The three from the first pause, 0, 1 and 2, plus 0 once more: an entry is added per pause,
    // not per connection.
    EXPECT_EQ(holder.GetPausedCount(), 4u);

    // Enabled in key order 0, 0, 1, 2: the last enabled runs first.
    holder.Resume();
    EXPECT_EQ(holder.GetPausedCount(), 0u);
    log.clear();
    signal.Emit(0, 2);
    // Enabling 0 puts it in front, its second entry changes nothing, then 1 and 2 each move ahead,
    // giving 2, 1, 0.
    EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(holder.Find(signal, &tagged[3], &Tagged::OnFrame)->IsEnabled());
}

TEST(SlotHolder, AConnectionFreedDuringAPauseIsNotResumed)
{
    std::vector<int> log;
    Tagged tagged[2] = {{0, &log}, {1, &log}};
    FrameSignal signal;
    oxa::SlotHolder holder;
    holder.Connect(signal, &tagged[0], &Tagged::OnFrame);
    holder.Connect(signal, &tagged[1], &Tagged::OnFrame);
    holder.Pause();
    // Frees a slot the pause still remembers. Its entry has to go too, or Resume would enable a
    // slot that no longer exists.
    EXPECT_TRUE(holder.Disconnect(signal, &tagged[0], &Tagged::OnFrame));
    EXPECT_EQ(holder.GetPausedCount(), 1u);
    holder.Resume();
    signal.Emit(0, 0);
    EXPECT_EQ(log, (std::vector<int>{1}));

    // Dropping every connection forgets the paused ones too.
    holder.Pause();
    holder.DisconnectAll();
    EXPECT_EQ(holder.GetPausedCount(), 0u);
    // With nothing remembered, resuming is a no-op and must not bring a connection back.
    holder.Resume();
    EXPECT_TRUE(signal.IsEmpty());

    // A copy of a paused owner has nothing to resume.
    holder.Connect(signal, &tagged[0], &Tagged::OnFrame);
    holder.Pause();
    oxa::SlotHolder copy(holder);
    EXPECT_EQ(copy.GetPausedCount(), 0u);
}

} // namespace
