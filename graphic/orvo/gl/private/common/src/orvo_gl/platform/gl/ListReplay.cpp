// A command list's replay in one function. A frame of many small draws
// replays a list per draw after OpenGL's own draw code has pushed the
// engine's out of the instruction cache: the commands' settled paths
// (SettledReplay.h), inline here, span far fewer lines than a virtual call
// into each command and the helpers each calls, and they read only the
// commands, the draw object's body and the device's caches. The OpenGL calls
// are those of the commands' Execute, in the same order.
//
// Within a frame, a list that opens with state pushes and closes with their
// pops (a pass's lighting and culling, say) holds its pops back in the
// render-state cache, and the next list opening with the same pushes takes
// the states over: a run of tasks of one pass pushes them once. Any other
// list, draw or use of the cache, and the frame's end, makes the held pops
// first.

#include <orvo_gl/platform/gl/ListReplay.h>
#include <orvo_gl/platform/gl/SettledReplay.h>

#include <orvo/CommandList.h>
#include <orvo/RenderStateCache.h>
#include <orvo_api/StatePushPop.h>

#include <cstdint>
#include <new>
#include <typeinfo>

namespace orvo_api {

namespace {

enum class Kind : uint8_t { Other, Vertex, Stage, Render };

// What the replay derives from the list's implementations, which a list
// keeps from its compile to its end: their kinds, and how many pushes open
// the list whose pops, in reverse order, close it.
struct Record {
    static constexpr uint32_t kMaxCommands = orvo::CommandListImp::kRecordBytes - 3;
    enum State : uint8_t { Unread, Replayed, InFull };

    State state;
    uint8_t count;
    uint8_t pairedPushes;
    Kind kinds[kMaxCommands];
};
static_assert(sizeof(Record) <= orvo::CommandListImp::kRecordBytes);

const StateCommand* StateCommandOf(const orvo::CommandImp& imp)
{
    return dynamic_cast<const StateCommand*>(&imp);
}

// The pushes opening the list that the pops closing it undo, last pushed
// first popped, with no other push or pop between them: those the cache may
// hold from one replay of the list to the next list's.
uint8_t PairedPushes(const orvo::CommandListImp& list)
{
    const std::size_t count = list.GetCommandImpCount();
    std::size_t pushes = 0;
    while (pushes < count && pushes < orvo::RenderStateCache::kMaxHeld) {
        const StateCommand* state = StateCommandOf(*list.GetCommandImp(pushes));
        if (!state || !state->IsPush())
            break;
        ++pushes;
    }
    if (pushes == 0 || 2 * pushes > count)
        return 0;
    for (std::size_t i = 0; i < pushes; ++i) {
        const StateCommand* pop = StateCommandOf(*list.GetCommandImp(count - 1 - i));
        const auto& push = static_cast<const StateCommand&>(*list.GetCommandImp(i));
        if (!pop || pop->IsPush() || pop->GetStateIndex() != push.GetStateIndex())
            return 0;
    }
    for (std::size_t i = pushes; i < count - pushes; ++i) {
        if (StateCommandOf(*list.GetCommandImp(i)))
            return 0;
    }
    return static_cast<uint8_t>(pushes);
}

// Only the exact types: a derived implementation executes in its own way.
[[gnu::noinline, gnu::cold]] Record& Read(orvo::CommandListImp& list)
{
    Record& record = *new (list.GetRecord()) Record{Record::InFull, 0, 0, {}};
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
    record.pairedPushes = PairedPushes(list);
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
    orvo::RenderStateCache& cache = device->GetStateCache();
    // Outside a frame nothing would end the hold: every list runs in full.
    const uint32_t paired = body.shadow.trusted ? record.pairedPushes : 0;
    uint32_t first = 0;
    uint32_t end = record.count;
    orvo::RenderStateCache::HeldPush pushes[orvo::RenderStateCache::kMaxHeld];
    if (paired != 0) {
        for (uint32_t i = 0; i < paired; ++i) {
            const auto& push = static_cast<const StateCommand&>(*list.GetCommandImp(i));
            pushes[i] = {push.GetStateIndex(), push.GetNotedValue()};
        }
        if (cache.TakeHeld(pushes, paired))
            first = paired;
        end -= paired;
    }
    for (uint32_t i = first; i < end; ++i) {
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
    if (paired != 0)
        cache.HoldPops(pushes, paired);
    return true;
}

} // namespace

void InstallListReplay()
{
    orvo::CommandListImp::SetReplay(&Replay);
}

} // namespace orvo_api
