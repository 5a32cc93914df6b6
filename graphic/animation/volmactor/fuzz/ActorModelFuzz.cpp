// Reads an actor model or a sound table made of arbitrary bytes: the first
// byte picks the byte order, the object and one of the stream versions at
// which the model's layout changes form; the rest is the stream. A corrupt
// or truncated stream must end in the library's exceptions, never in a read
// out of bounds, an allocation sized by a corrupt count or a loop without
// end. A model that reads is then built into elements, as an actor would.

#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModel.h>
#include <volmactor/SoundTable.h>

#include <volm/TransformInterface.h>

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

class Elements : public VOLM::TransformInterface {
public:
    Elements() : TransformInterface(2) {}
    void CurrentAnimationIsFinished(uint16_t) override {}
    const oxa::BasicString& GetName() const override { return m_Name; }

private:
    oxa::BasicString m_Name;
};

void Build(const VOLMActor::ActorModel& model)
{
    Elements elements;
    for (const auto& bone : model.GetBoneModels()) {
        auto position = bone->BuildTECPosition(elements);
        auto rotation = bone->BuildTECRotation(elements);
        auto scale = bone->BuildScaleTE(elements);
        position->GetValue();
        rotation->GetValue();
        scale->GetValue();
    }
    for (const auto& channel : model.GetChannelModels())
        channel->BuildVisibiltyTE(elements);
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
