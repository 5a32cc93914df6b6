#include "AnimatedKinds.h"
#include "BenchKinds.h"
#include "SceneKinds.h"
#include "ShadedSquare.h"

#include <ozm_ai_testbench/BenchVideoSource.h>

#include "world/LogicWorld.h"

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ai_bench {
namespace {

float FloatParameter(const oxa::ParsedEntry& entry, uint32_t index, float fallback)
{
    const char* text = entry.GetParameter(index);
    return text && *text ? std::strtof(text, nullptr) : fallback;
}

uint32_t UnsignedParameter(const oxa::ParsedEntry& entry, uint32_t index, uint32_t fallback)
{
    const char* text = entry.GetParameter(index);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// resource(bench_square, <name>, <distance>): a square of side 2 across the
// cursor's ray, `distance` ahead, which keeps its blending.
class BenchSquare : public ai_logic_test::BlendGeometry {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchSquare(); }

    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override
    {
        Set(ai_logic_test::SquareNode(FloatParameter(*entry, 2, 50.0f)).Get());
        return true;
    }
};

// resource(bench_video, <name>, <frames>, <rate>, "<key>:<frame> ..."):
// a video of that many frames at that rate, with its key frames as
// variables under it.
class BenchVideo : public tavik::Video {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchVideo(); }
    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override;
};

bool BenchVideo::Load(oxa::ParsedEntry* entry, tavik::Context*)
{
    std::string clip = "clips/";
    clip.append(GetName()).append(".bik");
    FileName(clip.c_str());
    if (BenchVideoSource* source = BenchVideoSource::Current())
        source->SetFrames(GetName(), UnsignedParameter(*entry, 2, 10));
    Initialize();
    FrameRate(FloatParameter(*entry, 3, 25.0f));
    // The key frames are words apart: each is copied out on its own, so that
    // reading its number stops where the word does.
    const char* keyframes = entry->GetParameter(4) ? entry->GetParameter(4) : "";
    std::string keyframe;
    for (const char* at = keyframes;;) {
        while (*at && std::isspace(static_cast<unsigned char>(*at)))
            ++at;
        if (!*at)
            break;
        const char* end = at;
        while (*end && !std::isspace(static_cast<unsigned char>(*end)))
            ++end;
        keyframe.assign(at, end);
        at = end;
        const size_t colon = keyframe.find(':');
        if (colon == std::string::npos)
            return false;
        auto* variable = new tavik::VariableResource();
        keyframe[colon] = '\0';
        variable->SetName(keyframe.c_str());
        variable->InitValue(ozm_base::Any(static_cast<uint32_t>(std::strtoul(keyframe.c_str() + colon + 1, nullptr, 10))));
        AddResource(variable);
        AddKeyframe(variable);
    }
    return true;
}

// The panels' parsed description files, by path (see ForgetBenchPanelFile);
// looked up by the entry's text as it is.
using PanelFileMap = std::map<std::string, std::unique_ptr<oxa::ParsedFile>, std::less<>>;

PanelFileMap& PanelFiles()
{
    static PanelFileMap files;
    return files;
}

// The file parsed when first asked for; null (and nothing kept) when it
// cannot be read.
oxa::ParsedFile* PanelFile(const char* path)
{
    auto& files = PanelFiles();
    const auto found = files.find(std::string_view(path));
    if (found != files.end())
        return found->second.get();
    std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseFile(path));
    return file ? files.emplace(path, std::move(file)).first->second.get() : nullptr;
}

// resource(bench_panel, <name>, "<description file>"): a panel whose plane
// values and states the file gives, as "{panel ... {resource_holder:states
// resource(bench_video, ...) ...}}".
class BenchPanel : public tavik::PanelResource {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchPanel(); }
    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override
    {
        const char* path = entry->GetParameter(2);
        oxa::ParsedFile* file = path ? PanelFile(path) : nullptr;
        if (!file)
            return false;
        LoadParameters(file, nullptr);
        return true;
    }
};

} // namespace

void ForgetBenchPanelFile(const std::string& path)
{
    PanelFiles().erase(path);
}

void ForgetBenchPanelFiles()
{
    PanelFiles().clear();
}

void RegisterBenchKinds()
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    loader.Register("bench_square", &BenchSquare::FromEntry);
    loader.Register("bench_video", &BenchVideo::FromEntry);
    loader.Register("bench_panel", &BenchPanel::FromEntry);
    RegisterShadedSquare();
    RegisterAnimatedKinds();
    RegisterSceneKinds();
}

} // namespace ai_bench
