#pragma once

#include <ozm_snd/Manager.h>

namespace oxa {
class SingletonCreator;
}

namespace snd {

// The platform part of the manager, which makes the singleton. This port has
// no application instance or window handle to give the engine: the init
// structure carries only the program directory.
class ManagerNative : public Manager {
    friend class oxa::SingletonCreator;

public:
    // Creates the singleton once (under the global instance lock; it is
    // destroyed at process exit) and, when asked, starts the engine.
    static void Init(bool initialiseNow);
    static void ReInit() {}

    static ManagerNative* GetSingletonInstance() { return ms_SingletonInstance; }
    static ManagerNative* GetSingletonInstanceFast() { return ms_SingletonInstance; }

protected:
    void InitSibbeStruct(_SND_tdstInitStruct* initStruct) override;

private:
    ManagerNative() = default;
    ~ManagerNative() override = default;

    static ManagerNative* CreateSingletonInstance();

    static ManagerNative* ms_SingletonInstance;
};

} // namespace snd
