#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/ResourceManager.h>

#include "core/Guarded.h"
#include "core/Warning.h"

#include <ozm_base/BigFileDrive.h>
#include <ozm_snd/Manager.h>

#include <base/FileManager.h>

#include <cstdio>
#include <string_view>

namespace tavik {
namespace {

constexpr const char* kGlobalPath = "/gamedata/common/";
constexpr const char* kSharedPath = "/gamedata/shared/";
constexpr const char* kGlobalAlias = "/common/";
constexpr const char* kSharedAlias = "/shared/";
constexpr const char* kNodeAlias = "/node/";

constexpr ContextIdentifier kGlobalIdentifier(0, 0, 0);
constexpr ContextIdentifier kSharedIdentifier(255, 255, 255);

snd::Manager* Sound()
{
    return snd::Manager::GetSingletonInstance();
}

oxa::FileManager& Files()
{
    return oxa::FileManager::Instance();
}

std::string BundlePath(const std::string& folder)
{
    return folder.substr(0, folder.size() - 1) + ".ozmb";
}

bool NodeExists(ContextIdentifier identifier)
{
    const std::string path = ResourceManager::NodePath(identifier);
    return Files().DirectoryExists(path.c_str()) || Files().FileExists(BundlePath(path).c_str());
}

bool IsSoundLoaded(snd::Manager* sound)
{
    return sound && Autoloader::GetSingletonInstance()->IsEnabled(Autoloader::kSoundLoaderClass);
}

void EmitContext(ResourceManager::ContextSignal& signal, ContextIdentifier identifier)
{
    signal.Emit(identifier.GetWorld(), identifier.GetZone(), identifier.GetNode());
}

} // namespace

ResourceManager* ResourceManager::ms_SingletonInstance = nullptr;

ResourceManager* ResourceManager::GetSingletonInstance()
{
    if (!ms_SingletonInstance)
        ms_SingletonInstance = new ResourceManager();
    return ms_SingletonInstance;
}

void ResourceManager::DestroySingletonInstance()
{
    delete ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
}

ResourceManager::~ResourceManager()
{
    // Nothing leaves a destructor: each context goes with what it holds.
    std::string failure;
    RunGuarded(
        [this] {
            if (m_Current)
                Files().Unmount(kNodeAlias);
            LoaderManager* loader = LoaderManager::GetSingletonInstance();
            loader->UnloadContext(m_Current.release());
            loader->UnloadContext(m_Paused.release());
            loader->UnloadContext(m_Shared.release());
            loader->UnloadContext(m_Global.release());
        },
        failure);
}

void ResourceManager::DeactivateAtEnd()
{
    // The active contexts are left as a change of context leaves them,
    // deactivated first (the node's, then the shared and the global one,
    // the reverse of their activation), so that what the logic does when
    // it is left (the player's options saved, a node's state written) is
    // done when the game ends too. A paused context stays as its pause left
    // it: it took its save point then. The engine's shutdown calls this
    // while every service is still there; the destructor, which may run as
    // the process exits, only unloads.
    std::string failure;
    for (const std::unique_ptr<Context>* context : {&m_Current, &m_Shared, &m_Global}) {
        if (*context && !RunGuarded([context] { (*context)->Deactivate(); }, failure))
            TAVIK_WARNING("The context \"%s\" failed to deactivate at the end (%s).", (*context)->GetName(),
                          failure.c_str());
    }
}

bool ResourceManager::CanEnter(ContextIdentifier identifier)
{
    return identifier.IsANodeIdentifier() && NodeExists(identifier);
}

std::string ResourceManager::NodePath(ContextIdentifier identifier)
{
    char path[96];
    const int world = identifier.GetWorld();
    const int zone = identifier.GetZone();
    const int node = identifier.GetNode();
    std::snprintf(path, sizeof path, "/gamedata/global/w%1d/z%02d/n%03d/w%d_z%02d_n%03d/", world, zone, node, world, zone,
                  node);
    return path;
}

Context* ResourceManager::GetLoadingContext() const
{
    LoaderManager* loader = LoaderManager::GetSingletonInstanceFast();
    return loader ? loader->GetLoadingContext() : nullptr;
}

Resource* ResourceManager::GetResource(const char* path) const
{
    if (!path)
        return nullptr;
    const std::string_view whole(path);
    const size_t dot = whole.find(Resource::Token());
    const std::string_view first = whole.substr(0, dot);
    Context* context = nullptr;
    for (Context* candidate : {m_Global.get(), m_Shared.get(), m_Current.get(), GetLoadingContext()}) {
        if (candidate && first == std::string_view(candidate->GetNameString())) {
            context = candidate;
            break;
        }
    }
    if (!context || dot == std::string_view::npos)
        return context;
    // The rest as the view it already is, its length known.
    return context->FindResourcePath(whole.substr(dot + 1));
}

std::unique_ptr<Context> ResourceManager::LoadFixedContext(const char* path, ContextIdentifier identifier,
                                                           const std::vector<std::string>& extraEntries)
{
    auto context = std::make_unique<Context>(path, identifier);
    context->SetName(Context::BuildName(identifier).c_str());
    if (!Files().DirectoryExists(path)) {
        TAVIK_WARNING("The folder \"%s\" of the context \"%s\" does not exist; the context stays empty.", path,
                      context->GetName());
        return context;
    }
    LoaderManager::GetSingletonInstance()->LoadContext(context.get(), extraEntries);
    return context;
}

void ResourceManager::LoadStartUpContexts()
{
    Files().Unmount(kGlobalAlias);
    Files().Unmount(kSharedAlias);
    Files().Mount(kGlobalAlias, kGlobalPath);
    Files().Mount(kSharedAlias, kSharedPath);

    std::vector<std::string> globalEntries;
    const Engine* engine = Engine::GetSingletonInstance();
    if (engine->IsAiDebugLoaded())
        globalEntries.emplace_back("resource(ai, ai_debug, AiDebug)");
    if (engine->IsAiNetLoaded())
        globalEntries.emplace_back("resource(ai, AiEditor, AiNet)");
    m_Global = LoadFixedContext(kGlobalPath, kGlobalIdentifier, globalEntries);
    m_Global->Activate();

    std::vector<std::string> sharedEntries;
    if (Autoloader::GetSingletonInstance()->IsEnabled(Autoloader::kSoundLoaderClass))
        sharedEntries.emplace_back("resource(sound_loader, sound)");
    m_Shared = LoadFixedContext(kSharedPath, kSharedIdentifier, sharedEntries);
    m_Shared->Activate();

    if (m_Initial.IsValid() && !m_Initial.IsGlobal() && !m_Initial.IsShared()) {
        ContextChange(m_Initial);
        Update();
    }
}

void ResourceManager::ContextChange(ContextIdentifier identifier)
{
    // Checked before anyone hears of it: a refused change must leave the
    // game exactly as it was, listeners (the input manager's disable count)
    // included.
    if (!CanEnter(identifier)) {
        RefuseChange(identifier);
        return;
    }
    WithdrawRequest(); // the later request replaces it
    m_Requested = identifier;
    m_ChangeRequested = true;
    EmitContext(m_ChangeRequestedSignal, identifier);
}

void ResourceManager::ContextPause()
{
    if (m_Pausing)
        return; // the sounds are already on their way out
    m_Pausing = true;
    if (snd::Manager* sound = Sound(); IsSoundLoaded(sound))
        sound->PauseAllWithFade(kSoundFadeSeconds);
}

void ResourceManager::CancelPause()
{
    if (!m_Pausing)
        return;
    m_Pausing = false;
    if (snd::Manager* sound = Sound(); IsSoundLoaded(sound))
        sound->ResumeAllWithFade(kSoundFadeSeconds);
}

void ResourceManager::RefuseChange(ContextIdentifier identifier)
{
    TAVIK_WARNING("There is no context \"%s\" (\"%s\"); the change is refused.",
                  Context::BuildName(identifier).c_str(), NodePath(identifier).c_str());
    // A change still pending keeps the pause for itself.
    if (!m_ChangeRequested)
        CancelPause();
}

void ResourceManager::WithdrawRequest()
{
    if (!m_ChangeRequested)
        return;
    m_ChangeRequested = false;
    EmitContext(m_ChangeWithdrawn, m_Requested);
}

bool ResourceManager::ContextResume()
{
    if (!m_Paused)
        return false;
    bool allowed = true;
    const ContextIdentifier paused = m_Paused->Identifier();
    m_ResumeVeto.Emit(paused.GetWorld(), paused.GetZone(), paused.GetNode(), allowed);
    if (allowed && !m_Resuming) {
        m_Resuming = true;
        // Input waits for the resumed context: its activation enables it
        // again in the frame after. A second resume before the step is the
        // same resume.
        InputManager::Enable(false);
    }
    return allowed;
}

void ResourceManager::Update()
{
    if (m_Resuming)
        DoResume();
    else if (m_ChangeRequested)
        DoChange();
}

std::string ResourceManager::MountNode(ContextIdentifier identifier)
{
    const std::string path = NodePath(identifier);
    Files().Unmount(kNodeAlias);
    if (Files().DirectoryExists(path.c_str()))
        return Files().Mount(kNodeAlias, path.c_str()) == oxa::FileManager::MountOk ? path : std::string();
    const std::string bundle = BundlePath(path);
    oxa::RefPtr<oxa::DiskDrive> drive;
    std::string failure;
    if (!RunGuarded([&] { drive = ozm_base::BigFileDrive::Create(bundle.c_str()); }, failure) || !drive) {
        TAVIK_WARNING("The bundle \"%s\" cannot be opened (%s).", bundle.c_str(), failure.c_str());
        return std::string();
    }
    return Files().Mount(kNodeAlias, drive) == oxa::FileManager::MountOk ? kNodeAlias : std::string();
}

void ResourceManager::LeaveCurrent(ContextIdentifier next, bool deactivateShared)
{
    if (!m_Current)
        return;
    const ContextIdentifier left = m_Current->Identifier();
    const oxa::BasicString name(m_Current->GetName());
    if (snd::Manager* sound = Sound())
        sound->BeforeContextChange(next.GetWorld(), next.GetZone(), next.GetNode());
    m_Deactivating = true;
    m_Current->Deactivate();
    if (deactivateShared && m_Shared)
        m_Shared->Deactivate();
    EmitContext(m_Deactivated, left);
    Files().Unmount(kNodeAlias);
    LoaderManager::GetSingletonInstance()->UnloadContext(m_Current.release());
    if (snd::Manager* sound = Sound())
        sound->OnUnLoadContext(name.c_str());
    EmitContext(m_Unloaded, left);
    m_Deactivating = false;
}

void ResourceManager::EnterNew(ContextIdentifier identifier, bool reactivateShared)
{
    std::string path = MountNode(identifier);
    if (path.empty()) {
        TAVIK_WARNING("The context \"%s\" could not be mounted at \"%s\".", Context::BuildName(identifier).c_str(),
                      kNodeAlias);
        path = NodePath(identifier);
    }
    auto context = std::make_unique<Context>(path.c_str(), identifier);
    LoaderManager::GetSingletonInstance()->LoadContext(context.get());
    snd::Manager* sound = Sound();
    if (sound) {
        sound->OnLoadContext(identifier.GetWorld(), identifier.GetZone(), identifier.GetNode(), context->GetName());
        sound->CommitBankSet();
    }
    if (reactivateShared && m_Shared)
        m_Shared->Activate();
    m_Current = std::move(context);
    // The sounds move into the new node before its logic starts, so that the
    // logic finds the sounds placed in its node (a sound hotspot's, a
    // footstep's) from its activation on.
    if (sound)
        sound->ContextChange(identifier.GetWorld(), identifier.GetZone(), identifier.GetNode());
    m_Current->Activate();
    Engine* engine = Engine::GetSingletonInstance();
    engine->ResetTime();
    engine->UpdateTime(true);
    m_Activated.Emit(identifier.GetWorld(), identifier.GetZone(), identifier.GetNode());
}

void ResourceManager::DoChange()
{
    const ContextIdentifier next = m_Requested;
    // Checked again before anything is left, as the node may have gone
    // since the request: the game must never end up without a context.
    if (!CanEnter(next)) {
        WithdrawRequest();
        RefuseChange(next);
        return;
    }
    const bool pause = m_Pausing;
    m_ChangeRequested = false;
    m_Pausing = false;
    m_LoadSaveGame = false;
    LoaderManager* loader = LoaderManager::GetSingletonInstance();
    const bool forceShared = loader->IsSharedDeactivateForced();
    loader->ForceNextSharedDeactivate(false);

    bool sharedDeactivated = false;
    if (pause && m_Current && m_Paused) {
        TAVIK_WARNING("A context is already paused; \"%s\" is left instead of paused.", m_Current->GetName());
    } else if (pause && m_Current) {
        EmitContext(m_PauseStarting, m_Current->Identifier());
        m_Current->Pause();
        m_Paused = std::move(m_Current);
    }
    if (m_Current) {
        LeaveCurrent(next, forceShared);
        sharedDeactivated = forceShared;
    }
    EnterNew(next, sharedDeactivated);
}

bool ResourceManager::LeaveForPendingChange()
{
    if (m_Resuming || !m_ChangeRequested)
        return false;
    const ContextIdentifier next = m_Requested;
    m_ChangeRequested = false;
    CancelPause();
    m_LoadSaveGame = false;
    LoaderManager* loader = LoaderManager::GetSingletonInstance();
    const bool forceShared = loader->IsSharedDeactivateForced();
    loader->ForceNextSharedDeactivate(false);
    LeaveCurrent(next, forceShared);
    // Entering would have activated it again; nothing else will.
    if (forceShared && m_Shared)
        m_Shared->Activate();
    return true;
}

void ResourceManager::DoResume()
{
    m_Resuming = false;
    WithdrawRequest(); // the resume goes where the change would have gone
    m_Pausing = false;
    if (!m_Paused)
        return;
    const ContextIdentifier resumed = m_Paused->Identifier();
    LeaveCurrent(resumed, false);
    if (MountNode(resumed).empty())
        TAVIK_WARNING("The context \"%s\" could not be mounted again at \"%s\".", m_Paused->GetName(), kNodeAlias);
    m_Paused->Resume();
    m_Current = std::move(m_Paused);
    if (snd::Manager* sound = Sound()) {
        sound->ContextChange(resumed.GetWorld(), resumed.GetZone(), resumed.GetNode());
        sound->ResumeAllWithFade(kSoundFadeSeconds);
    }
    Engine::GetSingletonInstance()->ResetTime();
    EmitContext(m_Resumed, resumed);
    m_Activated.Emit(resumed.GetWorld(), resumed.GetZone(), resumed.GetNode());
}

} // namespace tavik
