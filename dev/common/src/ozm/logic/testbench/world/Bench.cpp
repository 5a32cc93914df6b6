/*
 * Builds a small game world for a test out of tables of rows, and drives it frame by frame. A row
 * is turned into one line of resource description, plus any files that line refers to. For the
 * global and shared contexts the line is parsed and added to the running context at once; for a
 * node it goes into files that the loader reads when the node is entered. Time moves only through
 * Step, on which Run, RunUntil, Play and Drag are built. SetUp installs pointers to the bench's
 * own members in global services, and TearDown has to take them out again in a fixed order.
 */
#include <ozm_ai_testbench/Bench.h>

#include "tables/BenchKinds.h"
#include "world/BenchData.h"
#include "RunLogs.h"

#include "world/ParticleEngine.h"

#include "world/GlobalServices.h"
#include "world/Rails.h"

#include <ozm_ai_global/CloneNumber.h>
#include <ozm_ai_global/Init.h>
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/DataConfiguration.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/InputScript.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/LoadingRequest.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>
#include <ozm_tavik/WindowManager.h>

#include <ozm_base/Preference.h>

#include <ozm_snd/Instance.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <volm/Globals.h>
#include <volmactor/ActorGlobals.h>

#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
#include <base/ParserPool.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <sstream>

namespace ai_bench {
namespace {

// A table's command block notes its start in the journal.
void Note(const char* block)
{
    // Without a current journal the note is dropped, so a block can also run outside a started
    // bench.
    if (Journal* journal = Journal::Current())
        journal->Note(std::string("block ") + block);
}

std::string Lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The folder of a context under "/gamedata/", relative to it.
std::string ContextFolder(const ContextTable& table)
{
    if (table.Context() == "global")
        return "common/";
    if (table.Context() == "shared")
        return "shared/";
    uint8_t world = 0, zone = 0;
    uint16_t node = 0;
    // The empty string means that the name is no context; WriteNode turns it into a test failure.
    if (!ContextTable::ParseNode(table.Context(), world, zone, node))
        return "";
    return ai_test::NodeFolder(world, zone, node);
}

ozm_base::Any TypedValue(const std::string& type, const std::string& value)
{
    // Anything but "true" and "1" is false.
    if (type == "bool")
        return ozm_base::Any(value == "true" || value == "1");
    if (type == "u8")
        return ozm_base::Any(static_cast<uint8_t>(std::strtoul(value.c_str(), nullptr, 10)));
    if (type == "s8")
        return ozm_base::Any(static_cast<int8_t>(std::strtol(value.c_str(), nullptr, 10)));
    if (type == "f32")
        return ozm_base::Any(std::strtof(value.c_str(), nullptr));
    if (type == "string")
        return ozm_base::Any(oxa::BasicString(value.c_str()));
    // Type "u32" ends here, and so does a type not named above. Text that does not start with a
    // number gives 0.
    return ozm_base::Any(static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10)));
}

// An interpolator row's value type: "f32", "f64", "vector3", or the number
// of the type as a curve description stores it (one no loader knows, too).
std::string InterpolatorValueType(const std::string& type)
{
    if (type == "f32")
        return "0";
    if (type == "f64")
        return "1";
    if (type == "vector3")
        return "2";
    return type;
}

} // namespace

void Bench::SetUp()
{
    // The orientation service ticks with the engine of its making.
    tavik::COrientationUpdateManager::DestroySingletonInstance();
    // Draws come from their generators unless the test scripts them.
    ai::ResetDrawHook();
    // Clone names count from the start in every test.
    ai::ResetCloneNumbers();
    // The source is a member of this bench, so TearDown must clear both pointers before the bench
    // goes away.
    BenchVideoSource::SetCurrent(&m_Videos);
    tavik::VideoSource::Install(&m_Videos);
    // The animation libraries, for the hand of the standard global context.
    VOLM::Globals::Init();
    VOLMActor::ActorGlobals::Init();
    ServiceWorld::SetUp();
    // A fatal assertion leaves only the function it stands in, so a failure inside
    // ServiceWorld::SetUp has to be asked for here.
    if (HasFatalFailure())
        return;
    // The effects engine, for the tables' particle systems.
    ai_logic_test::StartEffects();
    // The data folder is the game's read-only data drive, as the engine
    // mounts it; the bench writes a test's contexts into the folder itself.
    ozm_base::Preference data;
    data.Set("platform.data_dir", m_Data.Virtual().c_str());
    ASSERT_TRUE(tavik::DataConfiguration::MountDataDrive(data));
    oxa::FileManager& files = oxa::FileManager::Instance();
    // The mount point is freed first so that the bench's own drive can take "/save/".
    files.Unmount("/save/");
    m_SaveDrive = oxa::RefPtr<BenchDrive>(new BenchDrive(m_Save.Native()));
    ASSERT_EQ(oxa::FileManager::MountOk, files.Mount("/save/", oxa::RefPtr<oxa::DiskDrive>(m_SaveDrive.Get())));
    // Every class of the framework and the global logic is found by name, as
    // in the game once they have registered.
    ai::InitAi_tavik();
    ai::InitAi_global();
    ai::RegisterCommandsVideo();
    ai::RegisterCommandsCursor();
    ai::CommandBlock::RegisterLoader();
    // The bench's kinds, such as bench_video and bench_square, must be known before the first
    // Describe, since ResourceLine writes lines that name them.
    RegisterBenchKinds();
    ForgetBenchPanelFiles();
    ai::CommandManager::AddCommand(ai::MakeCommand("BenchNote", &Note));
    // Started last, so the journal holds nothing of the set-up itself.
    m_Journal.Start();
}

void Bench::TearDown()
{
    // The next bench (a test's) reads the back ends' call logs again.
    if (m_KeepsNoCallLogs) {
        ai_fuzz::KeepCallLogs(true);
        m_KeepsNoCallLogs = false;
    }
    // The parsed panel files belong to this bench's data folder, and so do
    // the node files a fuzz run kept parsed and the tables written there.
    ForgetBenchPanelFiles();
    // The tables go together with the parsed files: both describe data written for this test
    // alone.
    m_NodeTables.clear();
    oxa::ParserPool::KeepFilesUnder(nullptr);
    oxa::Loader::ReleaseCachedFiles();
    // Stopped before the world is taken down, so the journal gains no lines from the teardown.
    m_Journal.Stop();
    ai::ResetDrawHook();
    ai::VideoSkipManager::DestroyInstance();
    ServiceWorld::TearDown();
    ai_logic_test::StopEffects();
    tavik::DataConfiguration::Unmount();
    // The sounds outlive the resources that play them.
    m_Sounds.clear();
    m_SoundLengths.clear();
    m_Played.clear();
    tavik::WindowManager::DestroySingletonInstance();
    m_SaveDrive.Reset();
    // Undoes the installation made in SetUp; from here on the engine no longer points to m_Videos.
    tavik::VideoSource::Install(nullptr);
    tavik::VideoManager::DestroySingletonInstance();
    tavik::PanelOptimizer::DestroySingletonInstance();
    BenchVideoSource::SetCurrent(nullptr);
    tavik::COrientationUpdateManager::DestroySingletonInstance();
}

// Global and shared rows take effect before this returns. Rows of a node only change its files: a
// node that is already loaded keeps its old resources until it is entered again.
void Bench::Describe(const ContextTable& table)
{
    if (table.Context() == "global")
        MakeInContext(*Manager()->GetGlobalContext(), table);
    else if (table.Context() == "shared")
        MakeInContext(*Manager()->GetSharedContext(), table);
    else
        WriteNode(table);
}

// Returns the description line for a row and, for kinds that load from a file, writes that file
// first. Row values left out get the default given beside their name. An empty result means that
// the kind is unknown and the failure has been reported, so callers just skip the row.
std::string Bench::ResourceLine(const std::string& folder, const Row& row)
{
    if (row.kind == "variable") {
        const std::string type = row.Get("type", "u32");
        // The default depends on the type: a string starts empty, the others start at 0.
        const std::string value = row.Get("value", type == "string" ? "" : "0");
        return "resource(variable, " + row.name + ", " + type + ", " +
               (type == "string" ? "\"" + value + "\"" : value) + ")";
    }
    if (row.kind == "geometry")
        return "resource(bench_square, " + row.name + ", " + row.Get("distance", "50") + ")";
    if (row.kind == "shaded")
        return "resource(bench_shaded, " + row.name + ", " + row.Get("layers", "4") + ", " + row.Get("distance", "50") +
               ")";
    if (row.kind == "video")
        return "resource(bench_video, " + row.name + ", " + row.Get("frames", "10") + ", " + row.Get("rate", "25") +
               ", \"" + row.Get("keyframes") + "\")";
    if (row.kind == "rail") {
        // A rail takes two files: the description, which is given the name of the spline, and the
        // spline itself. The line returned refers to the description alone.
        WriteDataFile(m_Data, folder + "rails/" + row.name + ".dsc", ai_test::RailDescription(row.name + "_spline"));
        WriteDataFile(m_Data, folder + "rails/" + row.name + "_spline.spl",
                      ai_test::RailSpline(std::strtof(row.Get("yaw", "0").c_str(), nullptr)));
        return "resource(rail, " + row.name + ", \"/gamedata/" + folder + "rails/" + row.name + ".dsc\")";
    }
    if (row.kind == "panel") {
        std::string states;
        std::istringstream list(row.Get("states"));
        // States are separated by white space, with an optional length after the colon. "slide:4
        // other" gives a bench_video "slide" of 4 frames and a bench_video "other" of 10, both at
        // 25 frames a second.
        for (std::string state; list >> state;) {
            const size_t colon = state.find(':');
            states += " resource(bench_video, " + state.substr(0, colon) + ", " +
                      (colon == std::string::npos ? "10" : state.substr(colon + 1)) + ", 25, \"\")";
        }
        const std::string file = folder + "panels/" + row.name + ".dsc";
        const std::string path = "/gamedata/" + file;
        // The panel kind keeps its files parsed by path; unless the old copy is dropped, a panel
        // described again would keep its former states.
        ForgetBenchPanelFile(path);
        WriteDataFile(m_Data, file,
                      "{panel " +
                          row.Get("values", "distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) "
                                            "ny(u32, 2) spherised(bool, false)") +
                          " {resource_holder:states" + states + "}}\n");
        return "resource(bench_panel, " + row.name + ", \"" + path + "\")";
    }
    if (row.kind == "model")
        return "resource(bench_model, " + row.name + ", \"" + row.Get("clips", "clip:0.5") + "\")";
    if (row.kind == "actor")
        return "resource(volm_actor, " + row.name + ", " + row.Get("model") + ")";
    if (row.kind == "multiactor" || row.kind == "multigeometry")
        return "resource(" + std::string(row.kind == "multiactor" ? "bench_multi_actor" : "bench_multi_geometry") +
               ", " + row.name + ", " + row.Get("copies", "2") + ", \"" + row.Get("model") + "\")";
    if (row.kind == "fader")
        return "resource(bench_fader, " + row.name + ", " + row.Get("duration", "1000") + ")";
    if (row.kind == "effect")
        return "resource(bench_effect, " + row.name + ", " + row.Get("stages", "2") + ")";
    if (row.kind == "particles")
        return "resource(bench_particles, " + row.name + ", " + row.Get("type", "sprite") + ", " +
               row.Get("maximum", "8") + ", " + row.Get("orbital", "1") + ", " + row.Get("rate", "100") + ")";
    if (row.kind == "flare")
        return "resource(bench_flare, " + row.name + ")";
    if (row.kind == "node")
        return "resource(bench_node, " + row.name + ", \"" + row.Get("position", "0 0 0") + "\")";
    if (row.kind == "text")
        return "resource(text, " + row.name + ", \"" + row.Get("value") + "\")";
    if (row.kind == "interpolator") {
        // The row's type is turned into the number a curve file stores, so "vector3" is written as
        // 2, and a type not known by name is written as it stands.
        WriteDataFile(m_Data, folder + "curves/" + row.name + ".dsc",
                      "{curve kind(u8, 0) type(u8, " + InterpolatorValueType(row.Get("type", "f32")) +
                          ") duration(u32, " + row.Get("duration", "1000") +
                          ") loop(u8, " + row.Get("loop", "0") + ") warp(f32, 1) modifiers(u8, 0) start(" +
                          row.Get("start", "0") + ") end(" + row.Get("end", "1") + ")}\n");
        return "resource(interpolator, " + row.name + ", \"/gamedata/" + folder + "curves/" + row.name + ".dsc\")";
    }
    if (row.kind == "widgets") {
        WriteDataFile(m_Data, folder + "widgets/" + row.name + ".dsc", row.Get("file"));
        return "resource(widget, " + row.name + ", \"/gamedata/" + folder + "widgets/" + row.name + ".dsc\")";
    }
    if (row.kind == "block") {
        // The added first line puts the start of the block in the journal under the row's name,
        // whatever the script does.
        WriteDataFile(m_Data, folder + "command_block/" + row.name + ".cmd",
                      "BenchNote(" + row.name + ")\n" + row.Get("script"));
        return "resource(command_block, " + row.name + ")";
    }
    ADD_FAILURE() << "The row \"" << row.name << "\" is of no kind the bench makes: \"" << row.kind << "\"";
    return "";
}

// Puts a resource under a dotted name, making the missing groups on the way. For
// "state.story.title" in the global context it looks up global.state, then global.state.story, and
// adds the resource there as "title". The context or group owns the resource on success; on
// failure it is deleted here, so a caller must not use the pointer afterwards.
void Bench::Place(tavik::Context& context, const std::string& name, tavik::Resource* resource)
{
    tavik::ContainerResource* parent = nullptr;
    std::string path = &context == Manager()->GetGlobalContext() ? "global" : "shared";
    std::string rest = name;
    for (size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
        const std::string group = rest.substr(0, dot);
        path += "." + group;
        auto* found = dynamic_cast<tavik::ContainerResource*>(tavik::Resource::GetResource(path.c_str()));
        // A missing group is created and added to the group before it, or to the context itself at
        // the first level.
        if (!found) {
            found = tavik::ContainerResource::Create();
            found->SetName(group.c_str());
            if (parent)
                parent->AddChild(found);
            else
                context.AddResource(found);
        }
        parent = found;
        rest = rest.substr(dot + 1);
    }
    // The resource gets just the last part of the name, and gets it before it is added, as the
    // groups do.
    resource->SetName(rest.c_str());
    const bool added = parent ? parent->AddChild(resource) : context.AddResource(resource);
    if (!added) {
        // A name the context already holds: the new resource would belong
        // to no one.
        ADD_FAILURE() << "The bench cannot place \"" << name << "\": the context already holds it";
        delete resource;
    }
}

// Takes the full path, such as "shared.sound.click". A sound that no table made counts as having 0
// instances.
uint32_t Bench::SoundInstances(const std::string& path) const
{
    const auto found = m_Sounds.find(path);
    return found == m_Sounds.end() ? 0 : found->second->GetInstanceNumber();
}

void Bench::EndSound(const std::string& path)
{
    const auto found = m_Sounds.find(path);
    if (found == m_Sounds.end()) {
        ADD_FAILURE() << "No table sound \"" << path << "\" to end";
        return;
    }
    // Only the engine's playing flags are cleared here. The instances stay until the sound system
    // next looks at those flags, so step a frame before counting them.
    snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
    for (uint32_t i = 0; i < found->second->GetInstanceNumber(); ++i)
        engine.playing[found->second->GetInstance(i)->GetHandle()] = 0;
}

void Bench::MakeSound(tavik::Context& context, const ContextTable& table, const Row& row)
{
    // Sounds play only while the sound loader's class is enabled.
    tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
    // The part after the last dot. Without a dot, rfind returns npos, and adding 1 wraps to 0,
    // which keeps the whole name.
    const std::string leaf = row.name.substr(row.name.rfind('.') + 1);
    auto sound = std::make_unique<snd::Sound>(leaf.c_str(), 1, 1);
    const std::string length = row.Get("length");
    if (length.empty()) {
        sound->Init();
    } else {
        // The sound takes its length from its event when it is made: the
        // engine answers with the row's, for this sound alone.
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        // The engine is shared by all sounds, so its answers are kept and put back after Init;
        // otherwise later sounds would take this row's length.
        const uintptr_t handle = engine.eventHandle;
        const float eventLength = engine.eventLength;
        const uint32_t ms = static_cast<uint32_t>(std::strtoul(length.c_str(), nullptr, 10));
        // A handle the test has set is kept; 0 is replaced so that the engine has an event to
        // answer with. A length of 1500 ms is handed over as 1.5 seconds.
        engine.eventHandle = handle ? handle : 0x5000;
        engine.eventLength = static_cast<float>(ms) / 1000.0f;
        sound->Init();
        engine.eventHandle = handle;
        engine.eventLength = eventLength;
        // Entries here mark a sound as timed: AdvanceTimedSounds plays these on and ends them,
        // while sounds without a "length" are left alone.
        m_SoundLengths[sound.get()] = ms;
        SupplyRequestHandles();
    }
    // The resource gets a bare pointer, and ownership goes to m_Sounds just below. The move must
    // come second, since it empties the local pointer.
    Place(context, row.name, new tavik::SoundResource(leaf.c_str(), sound.get()));
    m_Sounds[table.Context() + "." + row.name] = std::move(sound);
}

void Bench::SupplyRequestHandles()
{
    // Each request answers a handle of its own, so that the playing flag and
    // position the bench scripts belong to one play.
    std::deque<SND_tdhSoundRequest>& answers = snd_test::RecordingEngine::Get().requestResults;
    // Tops the queue up to 64 answers. Plays use them up, so the queue is filled again after a
    // timed sound is made and after each advance.
    while (answers.size() < 64)
        answers.push_back(m_NextRequest++);
}

void Bench::AdvanceTimedSounds(uint32_t ms)
{
    // With no timed sounds the engine is left untouched, so a test can script positions and flags
    // itself.
    if (m_SoundLengths.empty())
        return;
    snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
    for (const auto& [sound, length] : m_SoundLengths) {
        for (uint32_t i = 0; i < sound->GetInstanceNumber(); ++i) {
            const SND_tdhSoundRequest handle = sound->GetInstance(i)->GetHandle();
            uint32_t& played = m_Played[handle];
            // Played time is kept per request handle, starts at 0 and is capped at the length.
            // With a length of 1500 and steps of 400 it runs 400, 800, 1200, 1500, and the last
            // step clears the playing flag.
            played = std::min(played + ms, length);
            engine.positions[handle] = static_cast<float>(played) / 1000.0f;
            if (played >= length)
                engine.playing[handle] = 0;
        }
    }
    SupplyRequestHandles();
}

// Makes the rows in table order, directly in a running context. Variables with dotted names,
// sounds and logic classes have roads of their own; the rest are parsed from the line ResourceLine
// gives. A row that fails is reported and skipped, and the ones after it are still made.
void Bench::MakeInContext(tavik::Context& context, const ContextTable& table)
{
    const std::string folder = ContextFolder(table);
    for (const Row& row : table.Rows()) {
        // A dotted variable goes through Place, which makes its groups; a name without a dot takes
        // the description line like other kinds.
        if (row.kind == "variable" && row.name.find('.') != std::string::npos) {
            const std::string type = row.Get("type", "u32");
            const ozm_base::Any value = TypedValue(type, row.Get("value", type == "string" ? "" : "0"));
            // A row naming a variable the context holds already (one of the
            // standard global context's) gives it the row's value.
            const std::string path = (&context == Manager()->GetGlobalContext() ? "global." : "shared.") + row.name;
            if (auto* held = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(path.c_str()))) {
                held->InitValue(value);
                continue;
            }
            auto* variable = new tavik::VariableResource();
            variable->InitValue(value);
            Place(context, row.name, variable);
            continue;
        }
        if (row.kind == "sound") {
            MakeSound(context, table, row);
            continue;
        }
        if (row.kind == "ai") {
            // The class is looked up in lower case, so a row may write it with capitals, as in
            // "TestLogic".
            const ai::Ai::Creator creator =
                ai::CreatorRegistry::Instance().Find(oxa::BasicString(Lowered(row.Get("class")).c_str()));
            if (!creator) {
                ADD_FAILURE() << "No class \"" << row.Get("class") << "\" is registered for \"" << row.name << "\"";
                continue;
            }
            ai_logic_test::AddGlobalService(*this, creator(), row.name.c_str(), row.Get("init"));
            continue;
        }
        const std::string line = ResourceLine(folder, row);
        if (line.empty())
            continue;
        // Each row is parsed under the same name, "bench.dsc", so cached files are released before
        // the next one.
        oxa::Loader::ReleaseCachedFiles();
        std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(line.data(), line.size(), "bench.dsc"));
        // Resources are loaded for whichever context is set as loading. The former one is put back
        // right after the load, so that loads started elsewhere are not affected.
        tavik::Context* const loading = tavik::ResourceLoader::GetLoadingContext();
        tavik::ResourceLoader::SetLoadingContext(&context);
        // A line that cannot be parsed, or that yields no entry, leaves a null resource, which is
        // reported below together with the line.
        tavik::Resource* resource =
            file && file->GetChildCount() > 0
                ? tavik::LoadDescriptionEntry(static_cast<oxa::ParsedEntry*>(file->GetChild(0)), "bench.dsc")
                : nullptr;
        tavik::ResourceLoader::SetLoadingContext(loading);
        if (!resource) {
            ADD_FAILURE() << "The row \"" << row.name << "\" made no resource: " << line;
            continue;
        }
        context.AddResource(resource);
        // Added after its context started, the resource is activated by hand.
        resource->Activate();
    }
}

// Writes the files of a node: one list of what to load, one description with a line per resource,
// one init file per logic class, and the node's context. Entering the node later reads them.
// Calling it again for the same node writes the same paths afresh.
void Bench::WriteNode(const ContextTable& table)
{
    const std::string folder = ContextFolder(table);
    if (folder.empty()) {
        ADD_FAILURE() << "\"" << table.Context() << "\" names no context";
        return;
    }
    // The list starts with the description file and gains the path of each logic file; these paths
    // are relative to the node's folder.
    std::string list = "bench.dsc\n";
    std::string description;
    for (const Row& row : table.Rows()) {
        if (row.kind == "ai") {
            const std::string file = "ai/" + row.Get("class") + "/" + row.name + ".ai";
            list += file + "\n";
            // The loader wants the file; an empty one gives every member its
            // default, as no file does to the reader.
            WriteDataFile(m_Data, folder + file, row.Get("init"));
            continue;
        }
        const std::string line = ResourceLine(folder, row);
        if (!line.empty())
            description += line + "\n";
    }
    WriteDataFile(m_Data, folder + "binarizer_loader.log", list);
    WriteDataFile(m_Data, folder + "bench.dsc", description);
    // The same for every node: made once.
    static const std::string context = ai_test::ContextFile("node_type(normal)\nfov(60)\n", "{orientations\n}\n");
    WriteDataFile(m_Data, folder + "context.bin", context);
    // Files cached from an earlier description are released, so the next entry reads what was just
    // written.
    oxa::Loader::ReleaseCachedFiles();
    m_NodeTables[table.Context()] = table.Rows();
}

// Writing alone is not enough when a file is replaced: the parser pool may hold it parsed under
// its full path on the data drive, so that copy is released too.
void WriteDataFile(oxa::test::TempFolder& data, const std::string& file, const std::string& text)
{
    data.WriteText(file, text);
    oxa::ParserPool::ReleaseCachedPath((kDataDrive + file).c_str());
}

// Gives the path where WriteNode puts the init file of a logic row, so the two must be changed
// together. A name that is no node's gives an empty string.
std::string InitFilePath(const std::string& node, const std::string& className, const std::string& name)
{
    uint8_t world = 0, zone = 0;
    uint16_t number = 0;
    if (!ContextTable::ParseNode(node, world, zone, number))
        return "";
    return kDataDrive + ai_test::NodeFolder(world, zone, number) + "ai/" + className + "/" + name + ".ai";
}

// One file serves all calls, so the cached files are released after each write; the object then
// reads the new text and not that of the call before.
void Bench::ReadInit(ai::Ai& object, const std::string& text)
{
    WriteDataFile(m_Data, "init/bench.ai", text);
    oxa::Loader::ReleaseCachedFiles();
    ai::InitStruct init("/gamedata/init/bench.ai");
    object.OnLoadInitStruct(init);
}

namespace {

// Asks for the change to the node as the logic does; false (with a test
// failure) for a name that is no node's.
bool AskForChange(const std::string& node)
{
    uint8_t world = 0, zone = 0;
    uint16_t number = 0;
    if (!ContextTable::ParseNode(node, world, zone, number)) {
        ADD_FAILURE() << "\"" << node << "\" names no node";
        return false;
    }
    // This only asks for the change; the context manager carries it out when it is next updated.
    ai::ContextChange(world, zone, number);
    return true;
}

} // namespace

// Goes to the node with one update of the manager and without running a frame. After a bad name
// nothing is updated.
void Bench::Enter(const std::string& node)
{
    if (AskForChange(node))
        Manager()->Update();
}

void Bench::LeaveFor(const std::string& node)
{
    // The manager's update is the fallback for when LeaveForPendingChange returns false; if it
    // returns true, no update is made here.
    if (AskForChange(node) && !Manager()->LeaveForPendingChange())
        Manager()->Update();
}

// Timed sounds move first, so the frame already sees their new positions and flags. Context
// changes asked for during the frame are picked up by the update at the end.
void Bench::Step(uint32_t ms)
{
    AdvanceTimedSounds(ms);
    Frame(ms);
    Manager()->Update();
}

void Bench::Run(uint32_t frames, uint32_t ms)
{
    for (uint32_t i = 0; i < frames; ++i)
        Step(ms);
}

// The condition is tested before each step and once more after the last. With a budget of 5 there
// are at most 5 steps and 6 tests; a condition that already holds costs no frame, and a budget of
// 0 still tests once.
bool Bench::RunUntil(const std::function<bool()>& done, uint32_t budget, uint32_t ms)
{
    for (uint32_t i = 0; i < budget; ++i) {
        if (done())
            return true;
        Step(ms);
    }
    if (done())
        return true;
    ADD_FAILURE() << "Still waiting after " << budget << " frames";
    return false;
}

Bench::ClickResult Bench::ClickDirect(const std::string& geometry)
{
    ClickResult result;
    if (!ClickIfThere(geometry, result))
        ADD_FAILURE() << "No geometry \"" << geometry << "\" to click";
    return result;
}

// The quiet form of ClickDirect: a missing geometry gives false without a test failure, and the
// result is left as it was.
bool Bench::ClickIfThere(const std::string& geometry, ClickResult& result)
{
    auto* resource = dynamic_cast<tavik::GeometryResource*>(tavik::Resource::GetResource(geometry.c_str()));
    if (!resource)
        return false;
    resource->CursorClick(result.handled, result.stop);
    return true;
}

bool Bench::ClickThroughCollision()
{
    return Click();
}

// Plays scripted input, one string per frame, with '|' between events of the same frame. At frame
// 100, {"buttondown 0", "buttonup 0"} becomes "101 buttondown 0" and "102 buttonup 0". An empty
// string lets a frame pass without input.
void Bench::Play(const std::vector<std::string>& frames)
{
    auto script = std::make_unique<tavik::InputScript>();
    const uint32_t first = ai::EngineGetCurrentFrameNumber() + 1;
    std::string text;
    for (size_t i = 0; i < frames.size(); ++i) {
        std::istringstream events(frames[i]);
        for (std::string event; std::getline(events, event, '|');)
            text += std::to_string(first + i) + " " + event + "\n";
    }
    EXPECT_EQ(0u, script->Parse(text)) << text;
    tavik::InputManager::GetSingletonInstance()->SetScript(std::move(script));
    // Runs exactly as many frames as the script covers; the script is then removed, so later
    // frames do not look at it.
    Run(static_cast<uint32_t>(frames.size()));
    tavik::InputManager::GetSingletonInstance()->SetScript(nullptr);
}

void Bench::ClickRoad(uint32_t button)
{
    const std::string number = std::to_string(button);
    // Press and release fall on two successive frames.
    Play({"buttondown " + number, "buttonup " + number});
}

void Bench::FreeInput()
{
    // Disabling is counted, so one enabling call may not be enough; the loop goes on until the
    // count is 0.
    while (tavik::InputManager::GetSingletonInstance()->GetDisableCount() > 0)
        ai::InputEnable(true);
}

void Bench::Drag(const std::string& rail, float position, bool release)
{
    const ai::ResPtr handle(rail.c_str());
    // The rail is grabbed before its control point is moved, and the step lets the move take
    // effect. With release false the rail stays held, and the caller has to let it go.
    ai::CursorRailGrab(handle, true);
    ai::CursorRailSetControlPointPosition(handle, position);
    Step();
    if (release)
        ai::CursorRailRelease(handle);
}

void Bench::Key(ai::InputCategory category, uint32_t key, uint8_t modifiers)
{
    tavik::KeyEvent event;
    event.m_Key = key;
    event.m_Modifiers = modifiers;
    // Emitted straight to the listeners of the category, with no script and no frame run.
    ai::InputGetSignalKey(category).Emit(event);
}

void Bench::MouseButton(ai::InputCategory category, uint32_t button, uint32_t state)
{
    tavik::MouseEvent event;
    event.m_Button = button;
    event.m_State = state;
    ai::InputGetSignalMouse(category).Emit(event);
}

void Bench::SetQualityLevel(uint32_t level)
{
    ai::EngineSetQualityLevel(level);
}

Bench::ClickResult Bench::PressPopupButton(const std::string& popup, uint32_t button)
{
    ClickResult result;
    auto* found = ai::ResPtr(popup.c_str()).Cast<tavik::Popup>();
    // A popup that is not found and a button it does not have end in the same failure, and the
    // result then keeps its defaults.
    tavik::Widget* widget = found ? found->GetButton(button) : nullptr;
    if (!widget) {
        ADD_FAILURE() << "No button " << button << " of the popup \"" << popup << "\"";
        return result;
    }
    // Only the click is sent. The popup may report its answer some frames later, so the caller has
    // to run them.
    widget->SignalClick.EmitUntilStopped(widget, result.handled, result.stop);
    return result;
}

void Bench::SelectListRow(const std::string& listBox, uint32_t index)
{
    auto* found = ai::ResPtr(listBox.c_str()).Cast<tavik::ListBox>();
    // The bound is checked against the current row count, so an empty list box refuses index 0
    // too.
    if (!found || index >= found->GetCount()) {
        ADD_FAILURE() << "No row " << index << " in the list box \"" << listBox << "\"";
        return;
    }
    // The selection walks to the row: index 2 means the first row and then two steps, and
    // listeners may hear of the rows in between.
    found->SelectFirst();
    for (uint32_t i = 0; i < index; ++i)
        found->NextSelection();
}

void Bench::Type(const std::string& text)
{
    Play({"text \"" + text + "\""});
}

bool Bench::Exists(const std::string& path)
{
    return ai::ResPtr(path.c_str()).Exist();
}

std::string Bench::CurrentNode()
{
    oxa::BasicString name;
    ai::ContextGetCurrent(name);
    // The text is copied into the returned std::string before the local name is destroyed.
    return name.c_str();
}

float Bench::CameraYaw()
{
    return ai::CameraGetYaw();
}

float Bench::CameraPitch()
{
    return ai::CameraGetPitch();
}

} // namespace ai_bench
