// A command list's replay in one function. A frame of many small draws
// replays a list per draw after OpenGL's own draw code has pushed the
// engine's out of the instruction cache: the commands' settled paths
// (SettledReplay.h), inline here, span far fewer lines than a virtual call
// into each command and the helpers each calls, and they read only the
// commands, the draw object's body and the device's caches. The OpenGL calls
// are those of the commands' Execute, in the same order.

#include <orvo_gl/platform/gl/ListReplay.h>
#include <orvo_gl/platform/gl/SettledReplay.h>

#include <orvo/CommandList.h>

#include <cstdint>
#include <new>
#include <typeinfo>

namespace orvo_api {

namespace {

enum class Kind : uint8_t { Other, Vertex, Stage, Render };

// What the replay derives from the list's implementations, which a list
// keeps from its compile to its end: their kinds.
struct Record {
    static constexpr uint32_t kMaxCommands = orvo::CommandListImp::kRecordBytes - 2;
    enum State : uint8_t { Unread, Replayed, InFull };

    State state;
    uint8_t count;
    Kind kinds[kMaxCommands];
};
static_assert(sizeof(Record) <= orvo::CommandListImp::kRecordBytes);

// Only the exact types: a derived implementation executes in its own way.
[[gnu::noinline, gnu::cold]] Record& Read(orvo::CommandListImp& list)
{
    Record& record = *new (list.GetRecord()) Record{Record::InFull, 0, {}};
    const std::size_t count = list.GetCommandImpCount();
    if (count > Record::kMaxCommands)
        return record;
    for (std::size_t i = 0; i < count; ++i) {
        const orvo::CommandImp& imp = *list.GetCommandImp(i);
        const std::type_info& type = typeid(imp);
        record.kinds[i] = type == typeid(CommandVertexShader) ? Kind::Vertex
                          : type == typeid(CommandStage)      ? Kind::Stage
                          : type == typeid(CommandRender)     ? Kind::Render
                                                              : Kind::Other;
    }
    record.count = static_cast<uint8_t>(count);
    record.state = Record::Replayed;
    return record;
}

[[gnu::hot]] bool Replay(orvo::CommandListImp& list, Device* device)
{
    // A list's record is zeroed, that is unread, until the first replay.
    Record& record = list.GetRecord()[0] == Record::Unread ? Read(list)
                                                           : *std::launder(reinterpret_cast<Record*>(list.GetRecord()));
    if (record.state != Record::Replayed) [[unlikely]]
        return false;
    Device::Body& body = device->GetBody();
    for (uint32_t i = 0; i < record.count; ++i) {
        orvo::CommandImp* imp = list.GetCommandImp(i);
        switch (record.kinds[i]) {
        case Kind::Vertex: {
            auto& command = *static_cast<CommandVertexShader*>(imp);
            if (!settled::VertexCommand(body, command)) [[unlikely]]
                command.CommandVertexShader::Execute(device);
            break;
        }
        case Kind::Stage: {
            auto& command = *static_cast<CommandStage*>(imp);
            if (!settled::StageCommand(body, command)) [[unlikely]]
                command.CommandStage::Execute(device);
            break;
        }
        case Kind::Render:
            settled::RenderCommand(device, *static_cast<CommandRender*>(imp));
            break;
        case Kind::Other:
            imp->Execute(device);
            break;
        }
    }
    return true;
}

} // namespace

void InstallListReplay()
{
    orvo::CommandListImp::SetReplay(&Replay);
}

} // namespace orvo_api
