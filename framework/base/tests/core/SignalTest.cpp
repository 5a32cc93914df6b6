#include <base/Exception.h>
#include <base/Signal.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using IntDesc = oxa::DescArg1<void, int>;

// A receiver that logs its name for each call and then runs an optional action,
// through which a test makes a slot act on the signal from inside the call.
struct Receiver {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> action;

    void OnValue(int value)
    {
        log->push_back(name + std::to_string(value));
        if (action)
            action();
    }
    void OnOther(int value) { log->push_back("other" + std::to_string(value)); }
};

using IntSlot = IntDesc::FunctionMember<Receiver>;

// Receivers "a", "b", ... each with its own member slot.
struct Fixture {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Receiver>> receivers;
    std::vector<std::unique_ptr<IntSlot>> slots;

    IntSlot& Add(const std::string& name)
    {
        receivers.push_back(std::make_unique<Receiver>());
        receivers.back()->log = &log;
        receivers.back()->name = name;
        slots.push_back(std::make_unique<IntSlot>(receivers.back().get(), &Receiver::OnValue));
        return *slots.back();
    }
    Receiver& receiver(size_t index) { return *receivers[index]; }

    // Connects new receivers "a", "b" and "c" in that order, so that an
    // emission calls c, b, a.
    struct Abc {
        IntSlot& a;
        IntSlot& b;
        IntSlot& c;
    };
    Abc ConnectAbc(oxa::Signal<IntDesc>& signal)
    {
        Abc abc{Add("a"), Add("b"), Add("c")};
        signal.Connect(abc.a);
        signal.Connect(abc.b);
        signal.Connect(abc.c);
        return abc;
    }

    template <class S>
    std::vector<std::string> Emit(S& signal, int value)
    {
        log.clear();
        signal.Emit(value);
        return log;
    }
};

using Log = std::vector<std::string>;

TEST(Signal, LevelsRunFromZeroUpAndTheLastConnectedSlotFirst)
{
    Fixture f;
    oxa::Signal<IntDesc, 3> signal;
    signal.Connect(f.Add("a"), 1);
    signal.Connect(f.Add("b"), 0);
    signal.Connect(f.Add("c"), 1);
    signal.Connect(f.Add("d"), 2);
    signal.Connect(f.Add("e"), 0);
    EXPECT_EQ(f.Emit(signal, 7), (Log{"e7", "b7", "c7", "a7", "d7"}));
    EXPECT_EQ(signal.GetSlotCount(1), 2u);

    // Connecting a connected slot again moves it to the front of its new level.
    signal.Connect(*f.slots[0], 0);
    EXPECT_EQ(f.Emit(signal, 1), (Log{"a1", "e1", "b1", "c1", "d1"}));
}

// Levels are looked up as the emission reaches them, however many the signal
// has: a slot may fill or empty the levels still ahead.
TEST(Signal, SlotsChangeTheLevelsAheadOfTheEmission)
{
    Fixture f;
    oxa::Signal<IntDesc, 70> signal;
    signal.Connect(f.Add("a"), 69);
    signal.Connect(f.Add("b"), 62);
    signal.Connect(f.Add("c"), 0);
    IntSlot& late = f.Add("d");
    IntSlot& wide = f.Add("e");
    signal.Connect(wide, 63, false);
    IntSlot& gone = f.Add("f");
    signal.Connect(gone, 64);
    EXPECT_EQ(f.Emit(signal, 1), (Log{"c1", "b1", "f1", "a1"}));

    // "c" connects "d" at level 5, enables "e" and disconnects "f".
    f.receiver(2).action = [&] {
        signal.Connect(late, 5);
        wide.Enable();
        gone.Disconnect();
        f.receiver(2).action = nullptr;
    };
    EXPECT_EQ(f.Emit(signal, 2), (Log{"c2", "d2", "b2", "e2", "a2"}));

    // Disabling or disconnecting every slot leaves nothing to call.
    for (size_t i = 0; i < f.slots.size(); ++i)
        i % 2 ? f.slots[i]->Disable() : f.slots[i]->Disconnect();
    EXPECT_EQ(f.Emit(signal, 3), Log{});
    f.slots[1]->Enable();
    EXPECT_EQ(f.Emit(signal, 4), Log{"b4"});
}

TEST(Signal, DisableMovesBehindEnabledSlotsAndEnableMovesToTheFront)
{
    Fixture f;
    oxa::Signal<IntDesc> signal;
    auto [a, b, c] = f.ConnectAbc(signal);

    c.Disable();
    b.Disable();
    EXPECT_FALSE(c.IsEnabled());
    EXPECT_TRUE(c.IsConnected());
    EXPECT_EQ(f.Emit(signal, 0), (Log{"a0"}));

    c.Enable();
    a.Enable(); // already enabled: stays where it is
    EXPECT_EQ(f.Emit(signal, 0), (Log{"c0", "a0"}));
    b.Enable();
    EXPECT_EQ(f.Emit(signal, 0), (Log{"b0", "c0", "a0"}));

    // A slot connected disabled waits behind the others until enabled.
    IntSlot& d = f.Add("d");
    signal.Connect(d, 0, false);
    EXPECT_TRUE(d.IsConnected());
    EXPECT_EQ(f.Emit(signal, 0), (Log{"b0", "c0", "a0"}));
    d.Enable();
    EXPECT_EQ(f.Emit(signal, 0), (Log{"d0", "b0", "c0", "a0"}));

    // Neither operation does anything to an unconnected slot.
    IntSlot& loose = f.Add("x");
    loose.Enable();
    EXPECT_FALSE(loose.IsConnected());
    EXPECT_FALSE(loose.IsEnabled());
}

TEST(Signal, SlotsMayDisconnectOrDisableThemselvesWhileCalled)
{
    Fixture f;
    oxa::Signal<IntDesc> signal;
    auto [a, b, c] = f.ConnectAbc(signal); // order: c b a
    // Named captures: clang before 16 cannot capture structured bindings.
    f.receiver(2).action = [&c = c] { c.Disconnect(); };
    f.receiver(1).action = [&b = b] { b.Disable(); };

    EXPECT_EQ(f.Emit(signal, 1), (Log{"c1", "b1", "a1"}));
    EXPECT_FALSE(c.IsConnected());
    EXPECT_TRUE(b.IsConnected());
    EXPECT_EQ(f.Emit(signal, 2), (Log{"a2"}));
    b.Enable();
    EXPECT_EQ(f.Emit(signal, 3), (Log{"b3", "a3"}));
}

TEST(Signal, SlotsMayRemoveTheSlotDueNextWithoutLosingTheRest)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&, oxa::Signal<IntDesc>&)> act; // run by "c", the first slot called
        Log expected;
    };
    // Order before each emission: c b a, with b due after c.
    const Case cases[] = {
        {"disconnect", [](Fixture& f, auto&) { f.slots[1]->Disconnect(); }, {"c0", "a0"}},
        {"destroy", [](Fixture& f, auto&) { f.slots[1].reset(); }, {"c0", "a0"}},
        {"disable", [](Fixture& f, auto&) { f.slots[1]->Disable(); }, {"c0", "a0"}},
        {"destroy two",
         [](Fixture& f, auto&) {
             f.slots[1].reset();
             f.slots[0].reset();
         },
         {"c0"}},
        {"connect again", [](Fixture& f, auto& signal) { signal.Connect(*f.slots[1]); }, {"c0", "a0"}},
        {"disconnect all", [](Fixture&, auto& signal) { signal.DisconnectAll(); }, {"c0"}},
    };
    // Each case on a signal emitting for the first time since its slots
    // changed, and on one that emitted before with the same slots.
    for (const bool warm : {false, true})
        for (const Case& testCase : cases) {
            SCOPED_TRACE(testCase.what + std::string(warm ? ", emitted before" : ""));
            Fixture f;
            oxa::Signal<IntDesc> signal;
            f.ConnectAbc(signal);
            if (warm)
                signal.Emit(0);
            f.receiver(2).action = [&] { testCase.act(f, signal); };
            EXPECT_EQ(f.Emit(signal, 0), testCase.expected);
        }
}

TEST(Signal, EnablingTheDisabledSlotDueNextDoesNotRunSlotsTwice)
{
    Fixture f;
    oxa::Signal<IntDesc> signal;
    IntSlot& a = f.Add("a");
    IntSlot& d = f.Add("d");
    signal.Connect(d, 0, false);
    signal.Connect(a); // order: a, then disabled d
    f.receiver(0).action = [&] { d.Enable(); };
    EXPECT_EQ(f.Emit(signal, 0), (Log{"a0"}));
    f.receiver(0).action = nullptr;
    EXPECT_EQ(f.Emit(signal, 1), (Log{"d1", "a1"}));
}

// Runs `test` with receivers c, b, a connected to a signal (called in that
// order), once on a signal emitting for the first time since its slots
// changed and once on one that emitted before with the same slots.
template <class Test>
void OnFreshAndEmittedSignals(Test test)
{
    for (const bool warm : {false, true}) {
        SCOPED_TRACE(warm ? "emitted before" : "first emission");
        Fixture f;
        oxa::Signal<IntDesc> signal;
        f.ConnectAbc(signal);
        if (warm)
            signal.Emit(0);
        test(f, signal);
    }
}

TEST(Signal, NestedEmissionsEachSkipTheSlotsRemovedByTheOther)
{
    OnFreshAndEmittedSignals([](Fixture& f, oxa::Signal<IntDesc>& signal) {
        // The outer emission is due to call b after c; the inner emission,
        // started by c, destroys b from a.
        bool nested = false;
        f.receiver(2).action = [&] {
            if (!nested) {
                nested = true;
                signal.Emit(9);
            }
        };
        f.receiver(0).action = [&] { f.slots[1].reset(); };
        EXPECT_EQ(f.Emit(signal, 1), (Log{"c1", "c9", "b9", "a9", "a1"}));
    });
}

// A slot that changes the lists and then emits again: the inner emissions see
// the new lists, the outer one goes on behind the slot it called with the
// lists as they now are, and the next emission calls them in their new order.
TEST(Signal, AnEmissionNestedAfterAChangeSeesTheNewListsAndSoDoesTheOuterOne)
{
    Fixture f;
    oxa::Signal<IntDesc, 2> signal;
    for (const char* name : {"a", "b", "c"})
        signal.Connect(f.Add(name)); // order: c b a
    IntSlot& d = f.Add("d");
    IntSlot& e = f.Add("e");
    signal.Emit(0); // the lists have been emitted as they stand
    bool changed = false;
    f.receiver(2).action = [&] {
        if (changed)
            return;
        changed = true;
        signal.Connect(d, 1);
        signal.Connect(e, 1);
        f.slots[0]->Disable();
        // Twice: the second emission, finding the lists as the first left
        // them, copies them anew while the outer emission still runs.
        signal.Emit(8);
        signal.Emit(9);
    };
    EXPECT_EQ(f.Emit(signal, 1),
              (Log{"c1", "c8", "b8", "e8", "d8", "c9", "b9", "e9", "d9", "b1", "e1", "d1"}));
    EXPECT_EQ(f.Emit(signal, 2), (Log{"c2", "b2", "e2", "d2"}));
}

TEST(Signal, DestroyingTheSignalFromASlotEndsTheEmission)
{
    Fixture f;
    auto signal = std::make_unique<oxa::Signal<IntDesc, 2>>();
    signal->Connect(f.Add("a"), 1);
    signal->Connect(f.Add("b"), 0);
    signal->Connect(f.Add("c"), 0); // order: c b | a
    f.receiver(2).action = [&] { signal.reset(); };
    oxa::Signal<IntDesc, 2>* raw = signal.get();
    f.log.clear();
    raw->Emit(5);
    EXPECT_EQ(f.log, (Log{"c5"}));
    for (const auto& slot : f.slots)
        EXPECT_FALSE(slot->IsConnected());
}

TEST(Signal, SignalAndSlotMayBeDestroyedInEitherOrder)
{
    Fixture f;
    IntSlot& first = f.Add("a");
    {
        oxa::Signal<IntDesc> signal;
        signal.Connect(first);
        {
            IntSlot second(&f.receiver(0), &Receiver::OnValue);
            signal.Connect(second);
            EXPECT_EQ(signal.GetSlotCount(0), 2u);
        }
        EXPECT_EQ(signal.GetSlotCount(0), 1u);
        EXPECT_EQ(f.Emit(signal, 4), (Log{"a4"}));
    }
    EXPECT_FALSE(first.IsConnected());
    EXPECT_FALSE(first.IsEnabled());
    first.Disconnect(); // harmless after the signal is gone
}

TEST(Signal, CopiesStartUnconnected)
{
    Fixture f;
    oxa::Signal<IntDesc> signal;
    IntSlot& a = f.Add("a");
    signal.Connect(a);

    oxa::Signal<IntDesc> copy(signal);
    EXPECT_TRUE(copy.IsEmpty());
    oxa::Signal<IntDesc> assigned;
    assigned = signal;
    EXPECT_TRUE(assigned.IsEmpty());

    IntSlot slotCopy(a);
    EXPECT_FALSE(slotCopy.IsConnected());
    EXPECT_EQ(slotCopy.GetObject(), &f.receiver(0));

    // Assigning a slot rebinds it and keeps its connection.
    IntSlot& b = f.Add("b");
    a = b;
    EXPECT_TRUE(a.IsConnected());
    EXPECT_EQ(f.Emit(signal, 3), (Log{"b3"}));
}

TEST(Signal, RejectsLevelsOutsideTheSignal)
{
    Fixture f;
    oxa::Signal<IntDesc, 2> signal;
    EXPECT_THROW(signal.Connect(f.Add("a"), 2), oxa::Exception);
    EXPECT_FALSE(f.slots[0]->IsConnected());
    EXPECT_EQ(signal.GetSlotCount(7), 0u);
}

TEST(Signal, DisconnectLeavesSlotsOfOtherSignalsAlone)
{
    Fixture f;
    oxa::Signal<IntDesc> one;
    oxa::Signal<IntDesc> two;
    IntSlot& a = f.Add("a");
    one.Connect(a);
    two.Disconnect(a);
    EXPECT_EQ(a.GetSignal(), &one);
    two.Connect(a); // moves it
    EXPECT_TRUE(one.IsEmpty());
    EXPECT_EQ(f.Emit(two, 1), (Log{"a1"}));
    two.DisconnectAll();
    EXPECT_FALSE(a.IsConnected());
}

// A slot changed while connected calls what it holds now, also on a signal
// that emitted before with the same slots and from inside an emission that
// is due to call it.
TEST(Signal, AMemberSlotChangedWhileConnectedCallsItsNewTarget)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change; // of slot "a", to receiver "z" or to OnOther
        std::string called;                   // what "a"'s slot calls then
    };
    const Case cases[] = {
        {"Set", [](Fixture& f) { f.slots[0]->Set(&f.receiver(3), &Receiver::OnValue); }, "z"},
        {"SetObject", [](Fixture& f) { f.slots[0]->SetObject(&f.receiver(3)); }, "z"},
        {"SetFunction", [](Fixture& f) { f.slots[0]->SetFunction(&Receiver::OnOther); }, "other"},
        {"assigned", [](Fixture& f) { *f.slots[0] = *f.slots[3]; }, "z"},
    };
    for (const bool during : {false, true})
        for (const Case& testCase : cases) {
            SCOPED_TRACE(testCase.what + std::string(during ? ", by the first slot called" : ""));
            Fixture f;
            oxa::Signal<IntDesc> signal;
            f.ConnectAbc(signal); // order: c b a
            f.Add("z");
            signal.Emit(0);
            signal.Emit(0); // emitted twice with the same slots
            if (during)
                f.receiver(2).action = [&] { testCase.change(f); };
            else
                testCase.change(f);
            EXPECT_EQ(f.Emit(signal, 1), (Log{"c1", "b1", testCase.called + "1"}));
            f.receiver(2).action = nullptr;
            EXPECT_EQ(f.Emit(signal, 2), (Log{"c2", "b2", testCase.called + "2"}));
        }
}

// Handlers of every kind reach the right function with the right object,
// each time the signal emits: virtual ones by the object's type at the time
// of the call, those of a second base class with that base's address, and a
// slot class that overrides Call through its own Call.
TEST(Signal, MemberHandlersReachTheirFunctionAndObjectOnEveryEmission)
{
    struct Named {
        virtual ~Named() = default;
        virtual void OnValue(int value) { log->push_back("named" + std::to_string(value)); }
        std::vector<std::string>* log = nullptr;
    };
    struct Renamed : Named {
        void OnValue(int value) override { log->push_back("renamed" + std::to_string(value)); }
    };
    struct Padding {
        virtual ~Padding() = default;
        int m_Padding[3] = {};
    };
    struct Second : Padding, Receiver {};
    struct Doubling : IntSlot {
        using IntSlot::IntSlot;
        void Call(int value) override { IntSlot::Call(2 * value); }
    };

    Fixture f;
    Renamed renamed;
    renamed.log = &f.log;
    Second second;
    second.log = &f.log;
    second.name = "second";
    Receiver doubled;
    doubled.log = &f.log;
    doubled.name = "doubled";

    oxa::Signal<IntDesc, 3> signal;
    IntDesc::FunctionMember<Named> virtualSlot(&renamed, &Named::OnValue);
    IntDesc::FunctionMember<Second> secondSlot(&second, &Receiver::OnValue);
    Doubling doubling(&doubled, &Receiver::OnValue);
    signal.Connect(virtualSlot, 0);
    signal.Connect(secondSlot, 1);
    signal.Connect(doubling, 2);
    for (int value = 1; value <= 3; ++value)
        EXPECT_EQ(f.Emit(signal, value),
                  (Log{"renamed" + std::to_string(value), "second" + std::to_string(value),
                       "doubled" + std::to_string(2 * value)}));
}

// An error raised by a member handler leaves the emission, the slots behind
// it not called, whether or not the signal emitted before; the signal emits
// again as before.
TEST(Signal, AnErrorRaisedByAHandlerLeavesTheEmission)
{
    OnFreshAndEmittedSignals([](Fixture& f, oxa::Signal<IntDesc>& signal) {
        bool raise = true;
        f.receiver(1).action = [&] {
            if (raise)
                throw oxa::Exception("b broke");
        };
        f.log.clear();
        EXPECT_THROW(signal.Emit(1), oxa::Exception);
        EXPECT_EQ(f.log, (Log{"c1", "b1"}));
        raise = false;
        EXPECT_EQ(f.Emit(signal, 2), (Log{"c2", "b2", "a2"}));
    });
}

// Handlers with several arguments, references through which a slot answers,
// and a result type that emission drops.
struct Click {
    int calls = 0;
    void OnClick(const std::string& who, bool& handled, bool& stop)
    {
        ++calls;
        if (who == "button")
            handled = true;
        stop = calls > 1;
    }
    void OnNothing() { ++calls; }
    int OnFive(int a, char b, unsigned c, double d, const char* e)
    {
        calls += a + b + static_cast<int>(c) + static_cast<int>(d) + (e[0] == 'x');
        return calls;
    }
};

TEST(Signal, CarriesZeroToFiveArgumentsAndReferences)
{
    Click click;
    using ClickDesc = oxa::DescArg3<void, const std::string&, bool&, bool&>;
    oxa::Signal<ClickDesc, 3> clicked;
    ClickDesc::FunctionMember<Click> slot(&click, &Click::OnClick);
    clicked.Connect(slot, 2);
    bool handled = false;
    bool stop = false;
    clicked(std::string("button"), handled, stop);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(stop);

    using NoDesc = oxa::DescArg0<void>;
    oxa::Signal<NoDesc> nothing;
    NoDesc::FunctionMember<Click> none(&click, &Click::OnNothing);
    nothing.Connect(none);
    nothing.Emit();
    EXPECT_EQ(click.calls, 2);

    using FiveDesc = oxa::DescArg5<int, int, char, unsigned, double, const char*>;
    oxa::Signal<FiveDesc> five;
    FiveDesc::FunctionMember<Click> fiveSlot(&click, &Click::OnFive);
    five.Connect(fiveSlot);
    five.Emit(1, 2, 3u, 4.9, "x");
    EXPECT_EQ(click.calls, 2 + 1 + 2 + 3 + 4 + 1);
}

TEST(Signal, ALinkDrivesAnotherSignalUntilItIsDeleted)
{
    Fixture f;
    oxa::Signal<IntDesc> source;
    oxa::Signal<IntDesc, 10> target;
    target.Connect(f.Add("t"), 9);
    {
        IntDesc::SignalLink link(&target);
        source.Connect(link);
        EXPECT_EQ(f.Emit(source, 2), (Log{"t2"}));
    }
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(f.Emit(source, 3), Log{});
}

} // namespace
