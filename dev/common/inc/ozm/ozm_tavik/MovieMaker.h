#pragma once

#include <base/AllocationOperators.h>
#include <base/InstanceManager.h>

namespace tavik {

// Frame capture. The framework's own movie maker captures nothing.
class MovieMakerBase {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    MovieMakerBase() = default;
    MovieMakerBase(const MovieMakerBase&) = delete;
    MovieMakerBase& operator=(const MovieMakerBase&) = delete;
    virtual ~MovieMakerBase() = default;

    // Starts a capture into the named movie; false when none started.
    virtual bool BeginCapture(const char*) { return false; }
    virtual void EndCapture() {}
    virtual void GrabFrame(const char*) {}
    virtual void DeInit() {}
};

class MovieMaker : public MovieMakerBase {
public:
    static MovieMaker* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static MovieMaker* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static MovieMaker* CreateSingletonInstance();

private:
    friend class oxa::SingletonCreator;

    MovieMaker() = default;
    ~MovieMaker() override = default;

    static MovieMaker* ms_SingletonInstance;
};

} // namespace tavik
