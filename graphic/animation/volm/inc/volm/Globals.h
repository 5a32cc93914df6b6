#pragma once

#include <base/AllocationOperators.h>
#include <base/InstanceManager.h>

#include <cstdint>

namespace VOLM {

// The animation library's process-wide settings: its error category and the
// two numbers that govern how animation time is sampled. Created on first use
// of any accessor, destroyed at exit.
class Globals {
    OXA_GENERAL_ALLOCATION_OPERATORS
    friend class oxa::SingletonCreator;

public:
    // The version animation files are written with.
    static constexpr uint32_t ANIMATION_FILE_VERSION = 0x12;
    // The library's own version word.
    static constexpr uint32_t VOLM_VERSION = 0x77734110;

    // Makes sure the serialisable classes of the library are registered with
    // the class registry, so that file archives can re-create them. A second
    // call changes nothing.
    static void Init();
    // Nothing to undo: the singletons live until exit.
    static void DeInit() {}

    // The time quantum of the animation data (1/120 s by default).
    static float GetOverSamplingDelta();
    static void SetOverSamplingDelta(float delta);
    // The most samples taken of root motion over one advance (10 by default);
    // 0 is ignored.
    static uint16_t GetMaxNumberOfSamples();
    static void SetMaxNumberOfSamples(uint16_t count);
    static uint32_t GetCategory();
    // Reports a warning in the library's category.
    static void ReportWarning(const char* message);

    static Globals* GetSingletonInstanceFast() { return ms_SingletonInstance; }

private:
    Globals();
    ~Globals() = default;
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    static Globals* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static Globals* CreateSingletonInstance();

    uint32_t m_Category;
    float m_OverSamplingDelta;
    uint16_t m_MaxNumberOfSamples;

    static Globals* ms_SingletonInstance;
};

} // namespace VOLM
