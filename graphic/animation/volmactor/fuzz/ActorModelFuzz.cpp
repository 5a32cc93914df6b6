// Reads an actor model or a sound table made of arbitrary bytes: the first
// byte picks the byte order, the object and one of the stream versions at
// which the model's layout changes form; the rest is the stream. A corrupt
// or truncated stream must end in the library's exceptions, never in a read
// out of bounds, an allocation sized by a corrupt count or a loop without
// end. A model that reads then makes an actor, which lives one frame.

#include <volmactor/Actor.h>
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorManager.h>
#include <volmactor/ActorModel.h>
#include <volmactor/GeometricRender.h>
#include <volmactor/SoundTable.h>

#include <base/BinaryReader.h>
#include <base/Exception.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace {

constexpr uint32_t kVersions[] = {2, 5, 6, 7, 9, 10, 18};

class NullRender : public VOLMActor::GeometricRender {
public:
    using GeometricRender::GeometricRender;
    void Hide() override {}
    void DrawSolid(const oxa::Matrix44*) override {}
    void DrawDeformable(const oxa::Matrix44*, const oxa::Matrix44** matrices, unsigned long*,
                        unsigned long count) override
    {
        for (unsigned long i = 0; i < count; ++i)
            static_cast<void>(matrices[i]->m[0]);
    }
};

class NullCreator : public VOLMActor::GeometricRenderCreator {
public:
    VOLMActor::GeometricRender* CreateGeometricRender(VOLMActor::GraphicObject* graphic) override
    {
        return new NullRender(graphic);
    }
};

// An actor of the model lives one frame.
void Build(VOLMActor::ActorModel& model)
{
    NullCreator creator;
    std::unique_ptr<VOLMActor::Actor> actor(VOLMActor::ActorManager::CreateActorInstance(&creator, &model, 2, 2));
    if (!actor)
        return;
    actor->Animate(1.0f / 60.0f);
    actor->Draw();
}

template <class Reader>
void ReadWith(oxa::InputMemoryStream& stream, uint8_t selector)
{
    Reader reader(&stream, nullptr);
    if (selector & 2) {
        oxa::RefPtr<VOLMActor::SoundTable> table(new VOLMActor::SoundTable);
        reader.SetVersion(18);
        table->Serialize(reader);
        return;
    }
    reader.SetVersion(kVersions[(selector >> 2) % std::size(kVersions)]);
    oxa::RefPtr<VOLMActor::ActorModel> model(new VOLMActor::ActorModel);
    model->Serialize(reader);
    Build(*model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    VOLMActor::ActorGlobals::Init();
    const uint8_t selector = data[0];
    oxa::InputMemoryStream stream(data + 1, static_cast<uint32_t>(size - 1));
    try {
        if (selector & 1)
            ReadWith<oxa::BinarySwapperReader>(stream, selector);
        else
            ReadWith<oxa::BinaryReader>(stream, selector);
    } catch (const oxa::Exception&) {
    }
    return 0;
}
