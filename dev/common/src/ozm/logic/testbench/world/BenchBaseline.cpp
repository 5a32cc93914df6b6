// What a fuzz input may change on the bench and the next input must find
// as it was: taken once the run's world is made, put back before each input.

#include <ozm_ai_testbench/Bench.h>

#include "world/BenchData.h"
#include "RunLogs.h"

#include <ozm_ai_global/CloneNumber.h>

#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Util.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/ConsolePage.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/CrossFader.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_snd/Instance.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>
#include <orvo_recording/Recorder.h>

#include <ozm_base/Any.h>

#include <base/Loader.h>
#include <base/ParserPool.h>
#include <base/RandomUniform.h>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ai_bench {

struct Bench::Baseline {
    // Every resource of the global and shared contexts, with its variables'
    // values. Looked up for each resource of those contexts twice an input:
    // hashed.
    std::unordered_set<const tavik::Resource*> resources;
    std::vector<std::pair<std::string, ozm_base::Any>> variables;
    // The files below "/save/", by path relative to its folder.
    std::map<std::string, std::string, std::less<>> saveFiles;
    // Where a save file is read back to be compared, kept from input to
    // input.
    std::string readBack;
    // The instances of the bench's sounds: the recording engine plays a sound
    // of no length until it is stopped, so that what an input started and
    // left would play, and pile up, through every input after it.
    std::set<const snd::Instance*> instances;
    // The sound engine's script an input's plays move on.
    std::map<SND_tdhSoundRequest, int32_t> playing;
    std::map<SND_tdhSoundRequest, float> positions;
    std::deque<SND_tdhSoundRequest> requestResults;
    std::map<std::string, uint32_t> bankSetHandles;
    std::vector<_SND_tdstClientBufferParam> clientBufferParams;
    std::vector<snd_test::RecordingEngine::QueuedClientBuffer> clientBufferQueue;
    int32_t nextId = 0;
    uint32_t nextBankSetHandle = 0;
    std::map<int32_t, uint32_t> played;
    int32_t nextRequest = 0;
    int32_t inputDisables = 0;
    // The camera's orientation service: put back to rest (no modifier, no
    // motion) unless the world held a modifier of its own when the baseline
    // was taken.
    bool orientationAtRest = false;
    bool orientationPaused = false;
    float inertiaLevel = 0.0f;
    oxa::RandomUniform random;
    // The depth of field's focus: whether it followed no panel, and the depth
    // the logic imposed on it, if any.
    bool focusFollowsNoPanel = false;
    bool constantDepthMode = false;
    uint8_t constantDepth = 0;
};

namespace {

// Calls `visit` with every resource below `parent`, parents before their
// children.
template <class Visit>
void VisitTree(tavik::Resource& parent, Visit&& visit)
{
    for (auto it = parent.Begin(); it != parent.End(); ++it) {
        tavik::Resource* child = it->second;
        visit(*child);
        VisitTree(*child, visit);
    }
}

std::array<tavik::Context*, 2> LastingContexts()
{
    tavik::ResourceManager* manager = tavik::ResourceManager::GetSingletonInstance();
    return {manager->GetGlobalContext(), manager->GetSharedContext()};
}

// Calls `visit` with the native path of every file below `folder` (which
// ends with a separator) and its path relative to the folder.
template <class Visit>
void ForEachFileBelow(const std::string& folder, Visit&& visit)
{
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            visit(it->path(), std::string_view(it->path().native()).substr(folder.size()));
    }
}

// Whether the file holds exactly `bytes`; `readBack` is scratch space.
bool HoldsBytes(const std::filesystem::path& file, const std::string& bytes, std::string& readBack)
{
    std::error_code error;
    if (std::filesystem::file_size(file, error) != bytes.size() || error)
        return false;
    std::ifstream in(file, std::ios::binary);
    readBack.resize(bytes.size());
    return in.read(readBack.data(), static_cast<std::streamsize>(readBack.size())) &&
           in.peek() == std::ifstream::traits_type::eof() && readBack == bytes;
}

} // namespace

Bench::Bench() = default;

Bench::~Bench() = default;

void Bench::TakeBaseline()
{
    m_Baseline = std::make_unique<Baseline>();
    Baseline& base = *m_Baseline;
    for (tavik::Context* context : LastingContexts()) {
        if (!context)
            continue;
        VisitTree(*context, [&](tavik::Resource& resource) {
            base.resources.insert(&resource);
            if (auto* variable = dynamic_cast<tavik::VariableResource*>(&resource)) {
                oxa::BasicString path;
                variable->GetFullPathName(path);
                base.variables.emplace_back(path.c_str(), *variable->GetValue());
            }
        });
    }
    ForEachFileBelow(m_Save.Native(), [&](const std::filesystem::path& file, std::string_view relative) {
        base.saveFiles.emplace(relative, oxa::test::ReadNativeFile(file));
    });
    for (const auto& [path, sound] : m_Sounds) {
        for (uint32_t i = 0; i < sound->GetInstanceNumber(); ++i)
            base.instances.insert(sound->GetInstance(i));
    }
    const snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
    base.playing = engine.playing;
    base.positions = engine.positions;
    base.requestResults = engine.requestResults;
    base.bankSetHandles = engine.bankSetHandles;
    base.clientBufferParams = engine.clientBufferParams;
    base.clientBufferQueue = engine.clientBufferQueue;
    base.nextId = engine.nextId;
    base.nextBankSetHandle = engine.nextBankSetHandle;
    base.played = m_Played;
    base.nextRequest = m_NextRequest;
    base.inputDisables = tavik::InputManager::GetSingletonInstance()->GetDisableCount();
    if (const tavik::COrientationUpdateManager* orientation = tavik::COrientationUpdateManager::GetSingletonInstance()) {
        // Modifiers are tagged in order from the first: a world that made
        // none holds none of the first tags.
        constexpr uint32_t kTagsLooked = 64;
        base.orientationAtRest = true;
        for (uint32_t tag = 0; tag < kTagsLooked && base.orientationAtRest; ++tag)
            base.orientationAtRest = orientation->GetModifier(tag) == nullptr;
        base.orientationPaused = orientation->AreModifiersPaused();
        base.inertiaLevel = orientation->GetInertiaLevel();
    }
    base.random = ai::Util::RandNum();
    if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast()) {
        tavik::DepthOfFieldEffect& focus = module->GetDepthOfFieldEffect();
        base.focusFollowsNoPanel = focus.GetFocusConnections().IsEmpty();
        base.constantDepthMode = focus.IsConstantDepthMode();
        base.constantDepth = focus.GetConstantDepth();
    }
    KeepNodeFilesParsed();
}

void Bench::KeepNodeFilesParsed()
{
    oxa::ParserPool::KeepFilesUnder(kNodesFolder);
}

void Bench::RestoreBaseline()
{
    if (!m_Baseline)
        return;
    const Baseline& base = *m_Baseline;
    std::string& readBack = m_Baseline->readBack;
    // The sounds an input left playing stop first, so that whatever their
    // stop signals change is put back below.
    StopSoundsExcept(base.instances);
    // What an input added to the lasting contexts goes, the newest parts
    // with the resource they were added to.
    for (tavik::Context* context : LastingContexts()) {
        if (!context)
            continue;
        std::vector<tavik::Resource*> added;
        VisitTree(*context, [&](tavik::Resource& resource) {
            if (base.resources.count(&resource))
                return;
            const tavik::Resource* parent = resource.GetParent();
            if (parent == context || base.resources.count(parent))
                added.push_back(&resource);
        });
        for (tavik::Resource* resource : added)
            delete resource;
    }
    for (const auto& [path, value] : base.variables) {
        if (auto* variable = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(path.c_str())))
            variable->SetValue(value);
    }

    // "/save/" holds the files it held, with their bytes. Each file is
    // compared where it lies, without a copy of the folder.
    const std::string folder = m_Save.Native();
    std::vector<std::filesystem::path> added;
    size_t found = 0;
    ForEachFileBelow(folder, [&](const std::filesystem::path& file, std::string_view relative) {
        const auto kept = base.saveFiles.find(relative);
        if (kept == base.saveFiles.end()) {
            added.push_back(file);
            return;
        }
        ++found;
        if (!HoldsBytes(file, kept->second, readBack))
            m_Save.WriteText(kept->first, kept->second);
    });
    for (const std::filesystem::path& file : added) {
        std::error_code error;
        std::filesystem::remove(file, error);
    }
    if (found < base.saveFiles.size()) {
        for (const auto& [path, bytes] : base.saveFiles) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(folder + path, error))
                m_Save.WriteText(path, bytes);
        }
    }
    oxa::Loader::ReleaseCachedFiles();

    snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
    engine.Take();
    engine.playing = base.playing;
    engine.positions = base.positions;
    engine.requestResults = base.requestResults;
    engine.bankSetHandles = base.bankSetHandles;
    engine.clientBufferParams = base.clientBufferParams;
    engine.clientBufferQueue = base.clientBufferQueue;
    engine.nextId = base.nextId;
    engine.nextBankSetHandle = base.nextBankSetHandle;
    m_Played = base.played;
    m_NextRequest = base.nextRequest;
    orvo_recording::Recorder::Get().TakeCalls();

    tavik::InputManager& input = *tavik::InputManager::GetSingletonInstance();
    while (input.GetDisableCount() > base.inputDisables)
        ai::InputEnable(true);
    while (input.GetDisableCount() < base.inputDisables)
        ai::InputEnable(false);
    if (tavik::COrientationUpdateManager* orientation = tavik::COrientationUpdateManager::GetSingletonInstanceFast();
        orientation && base.orientationAtRest) {
        // A look-at an input started and left for the next to finish.
        orientation->Reset();
        if (base.orientationPaused)
            orientation->PauseAllModifiers();
        else
            orientation->ResumeAllModifiers();
        orientation->SetInertiaLevel(base.inertiaLevel);
    }
    ai::Util::RandNum() = base.random;
    ai::ResetCloneNumbers();
    // A fade holds the picture it fades from until it has played; one an
    // input grabbed and left unplayed (the input ended first) is the world's
    // only trace of it, and the next fade replaces it anyway.
    if (tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast()) {
        if (!module->GetCrossFader().IsFading())
            module->GetCrossFader().SetSourceTexture(nullptr);
        // Panels an input had the focus follow, and a depth it imposed, that
        // it did not end (it ended first, or left their node): the panels
        // went with the node, and the effect would keep their connections
        // and the depth through every input after it.
        tavik::DepthOfFieldEffect& focus = module->GetDepthOfFieldEffect();
        if (base.focusFollowsNoPanel &&
            (!focus.GetFocusConnections().IsEmpty() || focus.IsConstantDepthMode() != base.constantDepthMode ||
             (base.constantDepthMode && focus.GetConstantDepth() != base.constantDepth))) {
            focus.ModifyFocusEnd();
            if (base.constantDepthMode)
                focus.ModifyCurrentZBegin(base.constantDepth);
        }
    }
    m_Journal.Take();
    m_Capture.Clear();
    ClearConsole();
}

void Bench::ClearConsole()
{
    if (tavik::Console* console = tavik::Console::GetSingletonInstanceFast())
        console->ClearPages();
}

void Bench::StopSounds()
{
    StopSoundsExcept({});
}

void Bench::StopSoundsExcept(const std::set<const snd::Instance*>& kept)
{
    for (const auto& [path, sound] : m_Sounds) {
        std::vector<snd::Instance*> playing;
        for (uint32_t i = 0; i < sound->GetInstanceNumber(); ++i)
            if (!kept.count(sound->GetInstance(i)))
                playing.push_back(sound->GetInstance(i));
        for (snd::Instance* instance : playing) {
            // Stopping one copy may have ended another (its stop listeners).
            for (uint32_t i = 0; i < sound->GetInstanceNumber(); ++i) {
                if (sound->GetInstance(i) == instance) {
                    instance->StopNow();
                    break;
                }
            }
        }
    }
}

void Bench::WriteInit(const std::string& node, const std::string& className, const std::string& name,
                      const std::string& init)
{
    uint8_t world = 0, zone = 0;
    uint16_t number = 0;
    if (!ContextTable::ParseNode(node, world, zone, number)) {
        ADD_FAILURE() << "\"" << node << "\" names no node";
        return;
    }
    WriteDataFile(m_Data, ai_test::NodeFolder(world, zone, number) + "ai/" + className + "/" + name + ".ai", init);
    oxa::Loader::ReleaseCachedFiles();
}

void Bench::DescribeWithInit(const ContextTable& table, const std::string& className, const std::string& name,
                             const std::string& init)
{
    const auto written = m_NodeTables.find(table.Context());
    if (written == m_NodeTables.end() || written->second != table.Rows())
        Describe(table);
    WriteInit(table.Context(), className, name, init);
}

void Bench::ForgetInit(const std::string& node, const std::string& className, const std::string& name)
{
    oxa::ParserPool::ReleaseCachedPath(InitFilePath(node, className, name).c_str());
}

void Bench::KeepNoCallLogs()
{
    ai_fuzz::KeepCallLogs(false);
    m_KeepsNoCallLogs = true;
}

} // namespace ai_bench
