/*
 * Stores sounds with their settings per context, and a project as a counted list of its sounds.
 * Sound::Serialize puts the number of settings ahead of the context and setting pairs, so reading
 * knows how many to expect. Project::Serialize reaches the sounds through the active manager's
 * loader: writing picks those of its own group, and reading hands each new sound over to that
 * loader.
 */
#include "Fields.h"

#include <ozm_snd/Manager.h>
#include <ozm_snd/Project.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/SoundLoader.h>

#include <memory>

namespace snd {
namespace {

constexpr uint32_t kFirstVersionWithLine = 2;

void SettingFields(oxa::Serializer& serializer, const char* label, Setting& setting)
{
    serializer.Identify(label);
    serializer.Begin();
    setting.Serialize(serializer);
    serializer.End();
}

} // namespace

void Sound::Serialize(oxa::Serializer& serializer)
{
    fields::NamedText(serializer, "Name", m_Name);
    serializer.Identify("Sound Id");
    serializer.Serialize(m_SoundId);
    serializer.Identify("Group Id");
    serializer.Serialize(m_GroupId);
    SettingFields(serializer, "Default", m_DefaultSetting);
    const uint32_t count = fields::Count(serializer, "Nb Settings", static_cast<uint32_t>(m_Settings.size()));
    serializer.Identify("Type");
    serializer.Serialize(m_Type);
    // Data older than version 2 has no line, and m_Line then keeps the value it had.
    if (serializer.GetVersion() >= kFirstVersionWithLine) {
        serializer.Identify("VolumeLine");
        serializer.Serialize(m_Line);
    }

    // Works on copies of the three parts, which Set puts back: a read fills the context, a write
    // leaves it as it was.
    auto node = [&](Context& context) {
        uint8_t world = static_cast<uint8_t>(context.GetWorld());
        uint8_t zone = static_cast<uint8_t>(context.GetZone());
        uint16_t index = static_cast<uint16_t>(context.GetNode());
        serializer.Identify("Node");
        serializer.Begin();
        serializer.Identify("World");
        serializer.Serialize(world);
        serializer.Identify("Zone");
        serializer.Serialize(zone);
        serializer.Identify("Node");
        serializer.Serialize(index);
        serializer.End();
        context.Set(world, zone, index);
    };
    if (serializer.IsWriting()) {
        for (auto& entry : m_Settings) {
            Context context = entry.first;
            node(context);
            SettingFields(serializer, "Setting", *entry.second);
        }
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        Context context;
        node(context);
        auto setting = std::make_unique<Setting>();
        SettingFields(serializer, "Setting", *setting);
        // The slot is null for a new context; for a repeated one the earlier setting is freed and
        // the later one wins. Until the release, unique_ptr frees the setting if reading throws.
        Setting*& held = m_Settings[context];
        delete held;
        held = setting.release();
    }
}

void Project::Serialize(oxa::Serializer& serializer)
{
    Manager* manager = Manager::GetActive();
    if (serializer.IsWriting()) {
        // Collected first, because the count precedes the sounds. Without a manager the count is
        // 0.
        std::vector<Sound*> sounds;
        if (manager) {
            for (auto it = manager->GetLoader().Begin(); it != manager->GetLoader().End(); ++it) {
                if (it->second->GetGroupeId() == m_GroupId)
                    sounds.push_back(it->second);
            }
        }
        fields::Count(serializer, "SoundNb", static_cast<uint32_t>(sounds.size()));
        for (Sound* sound : sounds) {
            serializer.Identify("Sound");
            fields::SaveTagged(serializer, *sound);
        }
        return;
    }
    const uint32_t count = fields::Count(serializer, "SoundNb", 0);
    for (uint32_t i = 0; i < count; ++i) {
        // Each sound is read even without a manager, which keeps the serializer in step;
        // unique_ptr then frees it.
        std::unique_ptr<Sound> sound(fields::LoadTagged<Sound>(serializer, "snd::Sound"));
        if (manager)
            manager->GetLoader().AddSound(sound.release());
    }
}

} // namespace snd
