#pragma once

// The sound-layer sequences and the state variables the music names: each
// sequence "shared.sound.sequence.<name>", the variables of the current
// sequence and family (empty) and of its place in the table (none), and a
// boolean condition "global.state.game.rain" (false). The global context's
// "state.game" tree must exist (the test world's Start makes it).

#include <ozm_ai_tavik/AiMusicFrequency.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/SequenceResource.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_snd/Sequence.h>

#include <ozm_base/Any.h>

#include <initializer_list>
#include <memory>

namespace ai_music_test {

inline void AddMusicState(std::initializer_list<const char*> sequenceNames)
{
    tavik::ResourceManager* manager = tavik::ResourceManager::GetSingletonInstance();
    auto* sound = tavik::ContainerResource::Create();
    sound->SetName("sound");
    auto* sequences = tavik::ContainerResource::Create();
    sequences->SetName("sequence");
    for (const char* name : sequenceNames)
        sequences->AddChild(new tavik::SequenceResource(name, std::make_unique<snd::Sequence>(name)));
    sound->AddChild(sequences);
    manager->GetSharedContext()->AddResource(sound);

    auto* game = static_cast<tavik::ContainerResource*>(tavik::Resource::GetResource("global.state.game"));
    const auto add = [game](const char* name, const ozm_base::Any& value) {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        game->AddChild(variable);
    };
    add("sequencePlaying", ozm_base::Any(oxa::BasicString("")));
    add("sequenceFamilly", ozm_base::Any(oxa::BasicString("")));
    for (const char* name : {"sequenceNode", "sequenceVar", "sequencePos"})
        add(name, ozm_base::Any(uint32_t{ai::AiMusicFrequency::kNone}));
    add("rain", ozm_base::Any(false));
}

} // namespace ai_music_test
