#include "SceneKinds.h"

#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_partsyslib/PSGenericSprite.h>

#include <nevra/Node.h>

#include <base/Matrix44.h>
#include <base/ParsedEntry.h>
#include <base/RefPtr.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace ai_bench {
namespace {

uint32_t Unsigned(const oxa::ParsedEntry& entry, uint32_t index, uint32_t fallback)
{
    const char* text = entry.GetParameter(index);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// resource(bench_effect, <name>, <stages>): the framework's resource for a
// multi-texture effect of 2 or 4 stages named after the row, with its
// texture-coordinate matrices and UV scrolls.
tavik::Resource* EffectFromEntry(oxa::ParsedEntry* entry)
{
    const char* name = entry->GetParameter(1);
    oxa::RefPtr<orvo::Effect> effect(
        Unsigned(*entry, 2, 2) == 4 ? static_cast<orvo::Effect*>(ozm_shaderlib::EffectMultiTexture_4Texture::Create())
                                    : static_cast<orvo::Effect*>(ozm_shaderlib::EffectMultiTexture_2Texture::Create()));
    effect->SetInstanceName(name ? name : "");
    return tavik::PixelEffectResource::CreateForEffect(effect.Get());
}

// resource(bench_particles, <name>, <sprite|geometry>, <maximum>, <orbital
// forces>, <rate>): a generic system whose particles live until killed,
// born at `rate` a second once started, following that many orbital forces
// ("orbit0", ...) through its orbital solver; its renderer is its child
// "renderer".
template <class System>
tavik::Resource* MakeParticles(const oxa::ParsedEntry& entry)
{
    using selk_partsyslib::PSGenericBase;
    selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
    if (!manager)
        return nullptr;
    auto* system = static_cast<System*>(manager->CreateParticleSystem(System::ClassID));
    system->SetMaxPartCount(Unsigned(entry, 3, 8));
    const char* rate = entry.GetParameter(5);
    system->SetGenerationRate(rate && *rate ? std::strtof(rate, nullptr) : 100.0f);
    system->SetHasLifeTime(false);
    const uint32_t forces = Unsigned(entry, 4, 1);
    if (forces > 0) {
        PSGenericBase::OrbitalParams orbital;
        orbital.m_Enabled = true;
        orbital.m_NbrOfOrbitalForces = forces;
        system->SetOrbitalParams(orbital);
        for (uint32_t i = 0; i < forces; ++i) {
            selk::Force* orbit = manager->CreateForce(selk_forcelib::FOrbital::ClassID);
            orbit->SetInstanceName(("orbit" + std::to_string(i)).c_str());
            manager->ApplyForce(orbit, system);
        }
    }
    auto* resource = new tavik::ParticleSystem<System>();
    resource->Adopt(system, entry.GetParameter(1) ? entry.GetParameter(1) : "");
    return resource;
}

tavik::Resource* ParticlesFromEntry(oxa::ParsedEntry* entry)
{
    const char* kind = entry->GetParameter(2);
    if (kind && std::string(kind) == "geometry")
        return MakeParticles<selk_partsyslib::PSGenericGeometry>(*entry);
    return MakeParticles<selk_partsyslib::PSGenericSprite>(*entry);
}

// resource(bench_flare, <name>): a flare of two untextured sprites, at the
// light and past the view centre.
class BenchFlare : public tavik::FlareResource {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchFlare(); }
    bool Load(oxa::ParsedEntry*, tavik::Context*) override
    {
        AddElement(nullptr, 1.0f, 0.2f);
        AddElement(nullptr, -0.5f, 0.1f);
        return true;
    }
};

// resource(bench_node, <name>, "<x> <y> <z>"): a bare scene node there.
class KindNode : public tavik::NevraNodeResource {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new KindNode(); }
    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override
    {
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        node->SetName(GetName());
        float x = 0.0f, y = 0.0f, z = 0.0f;
        std::istringstream(entry->GetParameter(2) ? entry->GetParameter(2) : "") >> x >> y >> z;
        oxa::Matrix44 place = oxa::Matrix44::Identity;
        place.SetTranslation(oxa::Vector3(x, y, z));
        node->SetLocalMatrix(place);
        Set(node.Get());
        return true;
    }
};

} // namespace

void RegisterSceneKinds()
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    loader.Register("bench_effect", &EffectFromEntry);
    loader.Register("bench_particles", &ParticlesFromEntry);
    loader.Register("bench_flare", &BenchFlare::FromEntry);
    loader.Register("bench_node", &KindNode::FromEntry);
}

} // namespace ai_bench
