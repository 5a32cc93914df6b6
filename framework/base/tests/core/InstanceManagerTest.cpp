/*
 * Exercises lazily created singletons and the allocator registry. The two class templates below
 * hand creation to oxa::SingletonCreator while their instance pointer is null, and friendship lets
 * it reach their private members. A different template argument makes a separate class with its
 * own pointer and counter, so a test that needs an untouched singleton takes a number of its own.
 * The exit tests run their statement in a child process and match what it prints on standard
 * error; the other tests run in the test program itself.
 */
#include <base/InstanceManager.h>
#include <base/Mem.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Set in the exit tests' child processes, which check the order of the
// destructions; the test program's own exit stays quiet.
bool g_TraceDestructions = false;

// A family of singletons that trace their construction and destruction on
// standard error, so that a child process's exit order can be checked.

template <int Id>
class Traced {
public:
    // No member of this class assigns the pointer, so the creator has to store it before
    // returning, or the next call would create again.
    static Traced* GetSingletonInstance() { return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance(); }
    static Traced* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    static std::atomic<int> ms_Constructions;

private:
    friend class oxa::SingletonCreator;

    Traced()
    {
        ++ms_Constructions;
        if constexpr (Id == 3) // builds another singleton while the lock is held
            Traced<4>::GetSingletonInstance();
    }
    ~Traced()
    {
        if (g_TraceDestructions)
            std::fprintf(stderr, "~%d ", Id);
    }

    static Traced* CreateSingletonInstance()
    {
        // Even numbers take CreateStatic and odd ones CreateHeap. The mix matters: 20, 21 and 22
        // share one exit order across both ways, and 3, made on the heap, builds 4 the other way
        // from its constructor.
        if constexpr (Id % 2 == 0)
            return oxa::SingletonCreator::CreateStatic<Traced>();
        else
            return oxa::SingletonCreator::CreateHeap<Traced, &oxa::Mem::GetGeneralAlloc>();
    }

    static Traced* ms_SingletonInstance;
};

template <int Id>
Traced<Id>* Traced<Id>::ms_SingletonInstance = nullptr;
template <int Id>
std::atomic<int> Traced<Id>::ms_Constructions{0};

TEST(Singleton, FastAccessorNeverCreates)
{
    // Holds while nothing earlier in the process has created Traced<10>, so keep that number to
    // this test.
    EXPECT_EQ(Traced<10>::GetSingletonInstanceFast(), nullptr);
    Traced<10>* instance = Traced<10>::GetSingletonInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Traced<10>::GetSingletonInstanceFast(), instance);
    EXPECT_EQ(Traced<10>::GetSingletonInstance(), instance);
}

TEST(Singleton, ConcurrentFirstUseConstructsOnce)
{
    std::vector<std::thread> threads;
    // Sized before the threads start: each writes its own element, so the vector needs no lock and
    // never reallocates under them.
    std::vector<Traced<11>*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = Traced<11>::GetSingletonInstance(); });
    for (std::thread& thread : threads)
        thread.join();
    for (Traced<11>* instance : seen)
        EXPECT_EQ(instance, seen[0]);
    // Equal pointers alone would not reveal an extra object that was built and then dropped; the
    // counter does.
    EXPECT_EQ(Traced<11>::ms_Constructions.load(), 1);
}

TEST(Singleton, NestedCreationUnderTheLockCompletes)
{
    // Constructing 3 asks for 4 on the same thread. If that thread could not enter the lock a
    // second time, this would hang rather than fail.
    ASSERT_NE(Traced<3>::GetSingletonInstance(), nullptr);
    // The fast accessor is used because the other one would create 4 here and hide a missing
    // nested creation.
    EXPECT_NE(Traced<4>::GetSingletonInstanceFast(), nullptr);
}

// A singleton whose first construction fails.
template <bool OnHeap>
class FailsOnce {
public:
    static FailsOnce* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }

    static int ms_Attempts;

private:
    friend class oxa::SingletonCreator;

    FailsOnce()
    {
        // Counted before the throw, so the failed attempt shows: attempt 1 throws, attempt 2
        // completes.
        if (++ms_Attempts == 1)
            throw std::runtime_error("not yet");
    }
    ~FailsOnce() = default;

    static FailsOnce* CreateSingletonInstance()
    {
        if constexpr (OnHeap)
            return oxa::SingletonCreator::CreateHeap<FailsOnce, &oxa::Mem::GetGeneralAlloc>();
        else
            return oxa::SingletonCreator::CreateStatic<FailsOnce>();
    }

    static FailsOnce* ms_SingletonInstance;
};

template <bool OnHeap>
FailsOnce<OnHeap>* FailsOnce<OnHeap>::ms_SingletonInstance = nullptr;
template <bool OnHeap>
int FailsOnce<OnHeap>::ms_Attempts = 0;

template <class T>
void ExpectAFailedConstructionIsTriedAgain()
{
    EXPECT_THROW(T::GetSingletonInstance(), std::runtime_error);
    // The global lock was given back: another thread can take it.
    bool locked = false;
    // Has to be another thread, since the one that failed might re-enter a lock it still held. A
    // lock left taken would block the join.
    std::thread([&] {
        oxa::ScopedLock guard(oxa::InstanceManager::GetCriticalSection());
        locked = true;
    }).join();
    EXPECT_TRUE(locked);
    T* instance = T::GetSingletonInstance();
    EXPECT_NE(instance, nullptr);
    EXPECT_EQ(T::GetSingletonInstance(), instance);
    // One failed and one completed attempt; the third call found the pointer set and constructed
    // nothing.
    EXPECT_EQ(T::ms_Attempts, 2);
}

TEST(Singleton, FailedConstructionIsTriedAgainOnTheNextCall)
{
    ExpectAFailedConstructionIsTriedAgain<FailsOnce<false>>();
    ExpectAFailedConstructionIsTriedAgain<FailsOnce<true>>();
}

TEST(SingletonDeathTest, DestroyedInReverseOrderAtExit)
{
    // Exit handlers run last registered first: the lambda, then 22, 21 and 20. The expected text
    // is a pattern searched for in the child's standard error, and its pieces must follow one
    // another directly.
    EXPECT_EXIT(
        {
            g_TraceDestructions = true;
            Traced<20>::GetSingletonInstance();
            Traced<21>::GetSingletonInstance();
            Traced<22>::GetSingletonInstance();
            std::atexit([] {
                // Runs before the handlers registered above: nothing is gone yet.
                std::fprintf(stderr, "exit ");
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "exit ~22 ~21 ~20 ");
}

TEST(SingletonDeathTest, NothingIsRebuiltAfterExit)
{
    EXPECT_EXIT(
        {
            g_TraceDestructions = true;
            Traced<30>::GetSingletonInstance();
            // Registered before the singleton below, so it runs after its handler.
            std::atexit([] {
                // Uses the creating accessor on purpose: after destruction it must answer null,
                // and a count still at 1 shows that no second object was built.
                const bool gone = Traced<31>::GetSingletonInstance() == nullptr &&
                                  Traced<31>::ms_Constructions.load() == 1;
                std::fprintf(stderr, gone ? "stays gone" : "rebuilt");
            });
            Traced<31>::GetSingletonInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "~31 .*stays gone");
}

TEST(Mem, RegistryAccessorsAgree)
{
    for (uint32_t usage = 0; usage < oxa::Mem::UsageCount; ++usage) {
        oxa::Allocator* allocator = oxa::Mem::GetAllocator(static_cast<oxa::Mem::AllocatorUsage>(usage));
        ASSERT_NE(allocator, nullptr);
        void* block = allocator->Malloc(64);
        ASSERT_NE(block, nullptr);
        allocator->Free(block);
    }
    EXPECT_EQ(oxa::Mem::GetAllocator(oxa::Mem::General), oxa::Mem::GetGeneralAlloc());
    EXPECT_EQ(oxa::Mem::GetAllocator(oxa::Mem::Native), oxa::Mem::GetNativeAlloc());
}

} // namespace
