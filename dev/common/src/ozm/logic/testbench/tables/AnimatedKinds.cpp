#include "AnimatedKinds.h"

#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/MultiGeometry.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>

#include "ActorTestSupport.h"
#include "TestObject.h"

#include <volm/TrackLinear.h>

#include <base/ParsedEntry.h>
#include <base/RefPtr.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace ai_bench {
namespace {

// resource(bench_model, <name>, "<clip>:<seconds>[:loop] ..."): the test
// figure with one clip per entry, each a walk of that many seconds that
// starts without a transition, so that its finish comes when its time is up.
class BenchModel : public tavik::VolmModel {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchModel(); }

    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override
    {
        oxa::RefPtr<VOLMActor::ActorModel> figure(new VOLMActor::ActorModel);
        volmactortest::MakeFigure(*figure);
        SetActorModel(figure.Get());
        std::istringstream clips(entry->GetParameter(2) ? entry->GetParameter(2) : "");
        for (std::string clip; clips >> clip;) {
            std::istringstream fields(clip);
            std::string name, seconds, looping;
            std::getline(fields, name, ':');
            std::getline(fields, seconds, ':');
            std::getline(fields, looping, ':');
            const float duration = seconds.empty() ? 0.5f : std::strtof(seconds.c_str(), nullptr);
            if (name.empty() || !(duration > 0.0f))
                return false;
            oxa::RefPtr<VOLM::Animation> animation =
                volmtest::MakeAnimation(duration, {volmtest::Walk("displacement", duration, 1.0f)});
            oxa::RefPtr<VOLM::Clip> made(VOLM::Clip::Create(0, animation.Get(), looping == "loop"));
            tavik::VolmClip* added = AddClip(name.c_str(), made.Get());
            if (!added)
                return false;
            added->GetClip()->SetTransitionIn(0.0f);
        }
        return true;
    }
};

// resource(bench_multi_geometry, <name>, <copies>, "<model path>") and
// resource(bench_multi_actor, ...): the framework's multi-geometry or
// multi-actor given the record a binary context stores, so that its own
// bounds (at most kMaxClones copies) and model lookup apply.
template <class Base>
class BenchMulti : public Base {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchMulti(); }

    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override
    {
        tavik::MultiGeometry::SerializerData data;
        const char* copies = entry->GetParameter(2);
        data.m_CloneCount = copies ? static_cast<uint32_t>(std::strtoul(copies, nullptr, 10)) : 0u;
        data.m_ModelPath = entry->GetParameter(3) ? entry->GetParameter(3) : "";
        this->SetSerializerData(data);
        this->OnSerialize(data);
        return true;
    }
};

// resource(bench_fader, <name>, <milliseconds>): an animation interpolator
// of two animations, as faders have them: 0 rises from 0 to 1, 1 falls
// from 1 to 0, each over that many milliseconds.
class BenchFader : public tavik::InterpolatorVolmLinearReal {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchFader(); }

    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override
    {
        const char* text = entry->GetParameter(2);
        const float ms = text && *text ? std::strtof(text, nullptr) : 1000.0f;
        if (!(ms > 0.0f))
            return false;
        Add(Ramp(0.0f, 1.0f, ms / 1000.0f));
        Add(Ramp(1.0f, 0.0f, ms / 1000.0f));
        Duration(ms);
        return true;
    }

private:
    static VOLM::Animation* Ramp(float from, float to, float seconds)
    {
        auto* animation = new VOLM::Animation;
        auto* track = new VOLM::TrackLinear_Real;
        track->SetName("value");
        track->AddKey({0.0f, from});
        track->AddKey({seconds, to});
        animation->AddTrack(track);
        return animation;
    }
};

} // namespace

void RegisterAnimatedKinds()
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    loader.Register("bench_model", &BenchModel::FromEntry);
    loader.Register("bench_multi_geometry", &BenchMulti<tavik::MultiGeometry>::FromEntry);
    loader.Register("bench_multi_actor", &BenchMulti<tavik::VolmMultiActor>::FromEntry);
    loader.Register("bench_fader", &BenchFader::FromEntry);
}

} // namespace ai_bench
