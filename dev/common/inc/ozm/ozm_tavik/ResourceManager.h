#pragma once

#include <ozm_tavik/ContextIdentifier.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

class Context;
class Resource;

// Owns the global, shared and current contexts (and the one paused context)
// and carries out context changes, pauses and resumes in its frame step,
// which the engine runs at the end of every frame.
//
// Where the contexts live: the global context in "/gamedata/common/"
// (also "/common/"), the shared one in "/gamedata/shared/" (also "/shared/"),
// a node in "/gamedata/global/w%1d/z%02d/n%03d/w%d_z%02d_n%03d/", a folder or
// a bundle of that name plus ".ozmb". The current node is mounted at
// "/node/"; a folder node is also read at its own path, a bundle node (which
// cannot be mounted inside the data drive) only at "/node/".
class ResourceManager {
public:
    // (world, zone, node)
    using ContextSignal = oxa::Signal<oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>>;
    using ContextSignal3 = oxa::Signal<oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>, 3>;
    // (world, zone, node, allowed, update last node)
    using ChangeVetoSignal = oxa::Signal<oxa::DescArg5<void, uint32_t, uint32_t, uint32_t, bool&, bool>>;
    // (world, zone, node, allowed)
    using ResumeVetoSignal = oxa::Signal<oxa::DescArg4<void, uint32_t, uint32_t, uint32_t, bool&>, 3>;

    static constexpr float kSoundFadeSeconds = 0.45f;

    static ResourceManager* GetSingletonInstance();
    static ResourceManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Unloads every context and destroys the singleton (shutdown, tests).
    static void DestroySingletonInstance();
    // At the end of the game, before the destruction: deactivates the
    // active contexts (node, shared, global) as leaving them would.
    void DeactivateAtEnd();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    Context* GetGlobalContext() const { return m_Global.get(); }
    Context* GetSharedContext() const { return m_Shared.get(); }
    Context* GetCurrentContext() const { return m_Current.get(); }
    Context* GetPausedContext() const { return m_Paused.get(); }
    Context* GetLoadingContext() const;

    // The resource at a dotted path: the first part names the context
    // ("global", "shared", the current or the loading context's name), the
    // rest is looked up below it; a one-part path gives the context.
    Resource* GetResource(const char* path) const;

    // The context that start-up changes to after the global and shared ones.
    void SetInitialContext(ContextIdentifier identifier) { m_Initial = identifier; }
    ContextIdentifier GetInitialContext() const { return m_Initial; }
    // Loads the global and the shared context, then changes to the initial
    // one (when it is valid).
    void LoadStartUpContexts();

    // Asks for a change; it runs in the next step. A change to a node that
    // does not exist is refused at once and leaves everything as it was
    // (a pause asked for it is given back); nobody hears of it. A request
    // that never runs (replaced by a later one, dropped by a resume, or
    // refused at the step because its node went away) is withdrawn: the
    // change-withdrawn signal gives back what its request signal took.
    void ContextChange(ContextIdentifier identifier);
    // The next change keeps the current context paused instead of unloading
    // it; the sounds fade out until that change, or a refusal, ends the pause.
    void ContextPause();
    // Asks to go back to the paused context, unless a listener of the
    // resume-veto signal refuses. False when there is nothing to resume or
    // the resume was refused. A pending change is dropped by the resume.
    bool ContextResume();
    void ContextLoadSaveGame() { m_LoadSaveGame = true; }
    bool IsLoadingSaveGame() const { return m_LoadSaveGame; }

    bool IsResuming() const { return m_Resuming; }
    bool IsPausing() const { return m_Pausing; }
    bool IsChangingContext() const { return m_Pausing || m_Resuming || m_ChangeRequested; }
    bool IsDeactivating() const { return m_Deactivating; }

    // The step: a pending resume, or a pending change.
    void Update();
    // Carries out only the first half of the pending change: the current
    // context is deactivated and unloaded as the change leaves it, and the
    // context asked for is not loaded, so that none is current until the
    // next change. A pause asked for the change is given back (the context
    // is unloaded, not kept). For benches that free a node's objects between
    // runs, where loading the node they leave for is wasted. False, with
    // nothing done, when no change is pending or a resume is.
    bool LeaveForPendingChange();

    ContextSignal3& GetActivatedSignal() { return m_Activated; }
    ContextSignal& GetDeactivatedSignal() { return m_Deactivated; }
    ContextSignal& GetChangeRequestedSignal() { return m_ChangeRequestedSignal; }
    ContextSignal& GetChangeWithdrawnSignal() { return m_ChangeWithdrawn; }
    ChangeVetoSignal& GetChangeVetoSignal() { return m_ChangeVeto; }
    ResumeVetoSignal& GetResumeVetoSignal() { return m_ResumeVeto; }
    ContextSignal& GetResumedSignal() { return m_Resumed; }
    ContextSignal& GetUnloadedSignal() { return m_Unloaded; }
    ContextSignal& GetPauseStartingSignal() { return m_PauseStarting; }

    // The folder of a node context, ending with "/".
    static std::string NodePath(ContextIdentifier identifier);
    // Whether a change to the context may be made: a node whose folder or
    // bundle is in the data.
    static bool CanEnter(ContextIdentifier identifier);

private:
    ResourceManager() = default;
    ~ResourceManager();

    // A new context at `path`, loaded; `path` missing gives an empty one.
    std::unique_ptr<Context> LoadFixedContext(const char* path, ContextIdentifier identifier,
                                              const std::vector<std::string>& extraEntries);
    void DoResume();
    void DoChange();
    // Warns of a change that cannot be made and gives back the pause that
    // waited for it.
    void RefuseChange(ContextIdentifier identifier);
    void CancelPause();
    // The pending request will not run.
    void WithdrawRequest();
    void LeaveCurrent(ContextIdentifier next, bool deactivateShared);
    void EnterNew(ContextIdentifier identifier, bool reactivateShared);
    // Mounts the node at "/node/"; the path its context reads from, empty
    // when it cannot be mounted.
    std::string MountNode(ContextIdentifier identifier);

    static ResourceManager* ms_SingletonInstance;

    std::unique_ptr<Context> m_Global;
    std::unique_ptr<Context> m_Shared;
    std::unique_ptr<Context> m_Current;
    std::unique_ptr<Context> m_Paused;
    ContextIdentifier m_Initial = ContextIdentifier::InvalidIdentifier();
    ContextIdentifier m_Requested;
    bool m_ChangeRequested = false;
    bool m_Pausing = false;
    bool m_Resuming = false;
    bool m_Deactivating = false;
    bool m_LoadSaveGame = false;

    ContextSignal3 m_Activated;
    ContextSignal m_Deactivated;
    ContextSignal m_ChangeRequestedSignal;
    ContextSignal m_ChangeWithdrawn;
    ChangeVetoSignal m_ChangeVeto;
    ResumeVetoSignal m_ResumeVeto;
    ContextSignal m_Resumed;
    ContextSignal m_Unloaded;
    ContextSignal m_PauseStarting;
};

} // namespace tavik
