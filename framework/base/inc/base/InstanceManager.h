#pragma once

#include <base/CriticalSection.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace oxa {

class Allocator;

// Owner of the one process-wide recursive lock under which every singleton of
// every library is created. It lives in static storage and is itself created
// without a lock: its first use happens while the process starts on one thread.
class InstanceManager : private CriticalSection {
public:
    static InstanceManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static InstanceManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // The global lock. After the instance manager's exit handler has run it is
    // gone; callers at that point get null.
    static CriticalSection* GetCriticalSection()
    {
        InstanceManager* instance = GetSingletonInstance();
        return instance ? static_cast<CriticalSection*>(instance) : nullptr;
    }

private:
    InstanceManager() = default;
    ~InstanceManager() = default;

    static InstanceManager* CreateSingletonInstance();
    static void DestroySingletonInstance();

    static InstanceManager* ms_SingletonInstance;
};

// The singleton protocol shared by every manager of the system.
//
// A singleton class T keeps `static T* ms_SingletonInstance`, a private
// constructor and destructor, and befriends SingletonCreator. Its
// CreateSingletonInstance calls one of the creators below with its own
// function-local storage. Under the global lock the creator constructs the
// instance once (the constructed mark, not the pointer, decides), publishes it
// and registers an exit handler; exit handlers run in reverse order of
// registration, so singletons die in reverse order of creation, and the
// instance manager, created before any of them, dies last. Once the handler
// has run, the mark stays set and the accessors answer null for good.
class SingletonCreator {
public:
    // Instance in static storage.
    template <class T>
    static T* CreateStatic()
    {
        static bool constructed = false;
        alignas(T) static unsigned char storage[sizeof(T)];
        return CreateOnce<T>(constructed, &ExitStatic<T>, [] {
            Publish<T>(new (storage) T());
            return true;
        });
    }

    // Instance on the heap, allocated from the allocator that getAllocator
    // returns (the general or the native allocator).
    template <class T, Allocator* (*getAllocator)()>
    static T* CreateHeap();

private:
    // What both creators share: under the global lock, `construct` runs once
    // (it publishes the instance, or answers false when it has no memory),
    // then `exitHandler` is registered. The mark is set before the
    // construction, so that a constructor asking for its own singleton gets
    // null rather than a second instance, and cleared again when the
    // construction fails, so that a later call tries again.
    template <class T, class Construct>
    static T* CreateOnce(bool& constructed, void (*exitHandler)(), Construct construct)
    {
        CriticalSection* lock = InstanceManager::GetCriticalSection();
        if (!lock)
            return T::ms_SingletonInstance;
        ScopedLock guard(*lock);
        if (!constructed) {
            constructed = true;
            bool built;
            try {
                built = construct();
            } catch (...) {
                constructed = false;
                throw;
            }
            if (!built) {
                constructed = false;
                return nullptr;
            }
            std::atexit(exitHandler);
        }
        return T::ms_SingletonInstance;
    }

    // The accessors read the pointer without the lock: it is stored only once
    // the constructor has finished, and no store of the constructor may be
    // moved past it.
    template <class T>
    static void Publish(T* instance)
    {
        std::atomic_thread_fence(std::memory_order_release);
        T::ms_SingletonInstance = instance;
    }

    template <class T>
    static void ExitStatic()
    {
        T* instance = nullptr;
        if (CriticalSection* lock = InstanceManager::GetCriticalSection()) {
            ScopedLock guard(*lock);
            instance = T::ms_SingletonInstance;
            T::ms_SingletonInstance = nullptr;
        }
        if (instance)
            instance->~T();
    }

    template <class T, Allocator* (*getAllocator)()>
    static void ExitHeap();
};

} // namespace oxa

#include <base/Allocator.h>

namespace oxa {

template <class T, Allocator* (*getAllocator)()>
T* SingletonCreator::CreateHeap()
{
    static bool constructed = false;
    return CreateOnce<T>(constructed, &ExitHeap<T, getAllocator>, [] {
        Allocator* allocator = getAllocator();
        void* storage = allocator ? allocator->Malloc(sizeof(T)) : nullptr;
        if (!storage)
            return false;
        try {
            Publish<T>(new (storage) T());
        } catch (...) {
            allocator->Free(storage);
            throw;
        }
        return true;
    });
}

template <class T, Allocator* (*getAllocator)()>
void SingletonCreator::ExitHeap()
{
    CriticalSection* lock = InstanceManager::GetCriticalSection();
    if (!lock)
        return;
    ScopedLock guard(*lock);
    if (T* instance = T::ms_SingletonInstance) {
        T::ms_SingletonInstance = nullptr;
        instance->~T();
        if (Allocator* allocator = Allocator::GetOwner(instance))
            allocator->Free(instance);
        else if (Allocator* allocator = getAllocator())
            allocator->Free(instance);
    }
}

} // namespace oxa
