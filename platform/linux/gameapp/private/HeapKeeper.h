#pragma once

// Keeps the process's heap to what the game holds: large blocks are given
// back when freed, as are the engine allocator's emptied blocks of pages,
// and once a node is entered (the one left unloaded, the
// new one loaded) the free pages the change left in the heap go back to the
// system, as they do every second of frames besides: the driver's work for
// a busy node (its effects, its particles) frees pages between changes. Without it the resident set only grows along a walk: the heap
// keeps every page a node or the driver freed, the peak becoming the sum of
// every node's garbage.

#include <base/Signal.h>

#include <cstdint>

class HeapKeeper {
public:
    // Sets the heap up; listens to the engine's frames, and from the first
    // on to the node changes of its resource manager.
    HeapKeeper();
    ~HeapKeeper();
    HeapKeeper(const HeapKeeper&) = delete;
    HeapKeeper& operator=(const HeapKeeper&) = delete;

private:
    void OnFrame(uint32_t timeStep, uint32_t frame);
    void OnActivated(uint32_t world, uint32_t zone, uint32_t node);

    bool m_Listening = false;
    uint32_t m_Frames = 0;

    oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<HeapKeeper> m_FrameSlot{this, &HeapKeeper::OnFrame};
    oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>::FunctionMember<HeapKeeper> m_ActivatedSlot{
        this, &HeapKeeper::OnActivated};
};
