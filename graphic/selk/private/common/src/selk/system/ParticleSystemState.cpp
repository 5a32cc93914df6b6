// A particle system's state files: the counts and every interface's
// per-particle values, so that an effect can start in full flow.
#include <selk/ParticleSystem.h>

#include <selk/ParticleDataInterface.h>

#include <base/BinaryWriter.h>
#include <base/FileStream.h>
#include <base/GenericReader.h>
#include <base/ReplacingFile.h>

#include <memory>

namespace selk {

void ParticleSystem::SaveSystemState(oxa::Serializer& serializer)
{
    uint32_t classID = GetClassID();
    uint32_t version = GetVersionNumber();
    uint32_t maximum = m_MaxPartCount;
    uint32_t count = m_CurPartCount;
    auto interfaces = static_cast<uint32_t>(m_Interfaces.size() + m_DataInterfaces.size());
    serializer.Serialize(classID);
    serializer.Serialize(version);
    serializer.Serialize(maximum);
    serializer.Serialize(count);
    serializer.Serialize(interfaces);
    SerializeSystemState(serializer);
    auto record = [&serializer](PSInterface* interface) {
        uint32_t id = interface->InterfaceID();
        serializer.Serialize(id);
        interface->Serialize(serializer);
    };
    for (PSInterface* interface : m_Interfaces)
        record(interface);
    for (ParticleDataInterfaceBase* channel : m_DataInterfaces)
        record(channel);
}

void ParticleSystem::SaveSystemState(const char* path)
{
    oxa::ReplacingFile file(path);
    {
        oxa::BinaryWriter writer(&file.Stream(), nullptr);
        writer.WriteUniqueHeader();
        SaveSystemState(writer);
        // The writer's own flush at its end cannot report a full disk: this
        // one does, before the file replaces the previous one.
        file.Stream().Flush();
    }
    file.Commit();
}

bool ParticleSystem::LoadSystemState(oxa::Serializer& serializer)
{
    uint32_t classID = 0;
    uint32_t version = 0;
    uint32_t maximum = 0;
    uint32_t count = 0;
    uint32_t interfaces = 0;
    serializer.Serialize(classID);
    serializer.Serialize(version);
    serializer.Serialize(maximum);
    serializer.Serialize(count);
    // More particles than the channels have room for.
    if (count > m_MaxPartCount)
        return false;
    serializer.Serialize(interfaces);
    SerializeSystemState(serializer);
    // Every payload is read before anything changes: a file that names an
    // interface the system lacks (whose payload's length only that interface
    // knows) or that ends early leaves the system as it was.
    oxa::Vector<std::unique_ptr<PendingState>> pending;
    for (uint32_t k = 0; k < interfaces; ++k) {
        uint32_t id = 0;
        serializer.Serialize(id);
        PSInterface* interface = GetInterface(id);
        if (!interface)
            return false;
        if (std::unique_ptr<PendingState> state = interface->ReadPendingState(serializer, count))
            pending.push_back(std::move(state));
    }
    m_CurPartCount = count;
    SetRendererCount();
    // The channels' views follow the new count from here.
    EndChannelViews();
    for (const std::unique_ptr<PendingState>& state : pending)
        state->Commit();
    if (!m_InUpdate)
        EndChannelViews();
    return true;
}

bool ParticleSystem::LoadSystemState(const char* path)
{
    oxa::InputFileStream stream(path);
    const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
    return reader && LoadSystemState(*reader);
}

} // namespace selk
