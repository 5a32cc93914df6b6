// Reading an actor model of 1,000 bones with per-axis animated positions and
// Euler rotations, against reading the same bytes as plain 32-bit values
// through the same serializer, and against a plain reader of the same layout
// building plain bone records.

#include <volmactor/ActorModel.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <PlainRecords.h>
#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Builds the model and returns it in native binary form. Both benchmarks read these bytes, so a
// change here changes the layout that ReadPlain has to follow.
std::string ModelBytes()
{
    VOLMActor::ActorModel model;
    for (int b = 0; b < 1000; ++b) {
        auto bone = std::make_unique<VOLMActor::BoneModel>();
        const std::string name = "bench bone " + std::to_string(b);
        bone->SetName(name.c_str());
        // Makes one long chain: bone 0 gets -1, meaning no father, and bone 999 gets 998.
        bone->SetFatherIndex(static_cast<short>(b - 1));
        // Each name contains the bone's number, so no two bones share one and the reader meets new
        // text throughout.
        bone->SetLocalXYZPosition(oxa::Vector3(1.0f, 2.0f, 3.0f), (name + " pos").c_str(), true, true, true);
        bone->SetLocalXYZRotation(oxa::Vector3(0.1f, 0.2f, 0.3f), (name + " rot").c_str(), true, true, true);
        model.GetBoneModels().push_back(std::move(bone));
    }
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        model.Serialize(writer);
    });
}

// Our side: the bytes read into a new model.
void ReadModel(const std::string& bytes)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    // Set before Serialize, so the model is read by the rules of that version.
    reader.SetVersion(18);
    VOLMActor::ActorModel model;
    model.Serialize(reader);
    // Uses the result so that the read cannot be optimized away. The model is destroyed on return,
    // so freeing its bones counts in the time as well.
    benchmark::DoNotOptimize(model.GetBoneModels().size());
}

void RatioReadActorModel(benchmark::State& state)
{
    const std::string bytes = ModelBytes();
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    oxa::bench::CompareWithPeer(
        state, 0.1,
        [&] { ReadModel(bytes); },
        [&] {
            oxa::InputMemoryStream stream(bytes.data(), size);
            oxa::BinaryReader reader(&stream, nullptr);
            uint32_t sum = 0;
            // Reads whole 32-bit values only; up to three bytes at the end are left out, so a size
            // of 10 would give two values.
            for (uint32_t i = 0; i < size / 4; ++i) {
                uint32_t value = 0;
                reader.Serialize(value);
                sum += value;
            }
            benchmark::DoNotOptimize(sum);
        });
    state.counters["data_bytes"] = double(size);
}
BENCHMARK(RatioReadActorModel)->Name("Ratio/ActorModel/Read1000Bones")->Unit(benchmark::kMillisecond);

// The layout of these bones as a program would read it by hand: the name,
// the father, the position and the rotation each as a type and three axes
// (type, value, name), the scale as a type, a vector and an orientation;
// then the five other collections' counts.
struct PlainAxis {
    // Kept as read and not checked; only the type of the whole block is.
    uint32_t type;
    float value;
    std::string name;
};
// The fields stand in stream order, but they are read one at a time, so padding and the size of
// std::string do not matter.
struct PlainBone {
    std::string name;
    int16_t father;
    uint32_t positionType;
    PlainAxis position[3];
    uint32_t rotationType;
    PlainAxis rotation[3];
    uint32_t scaleType;
    float scale[3];
    float scaleOrientation[4];
};

// Taking the array by reference fixes its length at three in the signature. Type, value and name
// must be taken in just this order, since the stream has no markers to find them by.
void ReadAxes(oxa::bench::PlainReader& in, uint32_t& type, PlainAxis (&axes)[3])
{
    type = in.Take<uint32_t>();
    // A block of another type would be laid out differently, so reading on would take wrong bytes
    // for axes.
    if (type != VOLMActor::TEMODEL_LOCAL_XYZ)
        throw std::runtime_error("not a per-axis block");
    for (PlainAxis& axis : axes) {
        axis.type = in.Take<uint32_t>();
        axis.value = in.Take<float>();
        axis.name = in.TakeText();
    }
}

void ReadPlain(const std::string& bytes, std::vector<std::unique_ptr<PlainBone>>& bones)
{
    oxa::bench::PlainReader in(bytes.data(), bytes.size());
    const uint32_t count = in.Take<uint32_t>();
    // A bone takes far more than one byte, so a count above the bytes left cannot be right. The
    // test comes before reserve, which would otherwise ask for that much memory.
    if (count > in.Left())
        throw std::runtime_error("too many bones");
    bones.reserve(count);
    for (uint32_t b = 0; b < count; ++b) {
        // One allocation per bone, as in the model, where each bone is also held by its own
        // unique_ptr.
        auto bone = std::make_unique<PlainBone>();
        bone->name = in.TakeText();
        bone->father = in.Take<int16_t>();
        ReadAxes(in, bone->positionType, bone->position);
        ReadAxes(in, bone->rotationType, bone->rotation);
        bone->scaleType = in.Take<uint32_t>();
        if (bone->scaleType != VOLMActor::TEMODEL_CONSTANT)
            throw std::runtime_error("not a constant scale");
        for (float& value : bone->scale)
            value = in.Take<float>();
        for (float& value : bone->scaleOrientation)
            value = in.Take<float>();
        // Allows -1 or an earlier bone: bone 0 can only have -1, and bone 5 anything from -1 to 4.
        if (bone->father < -1 || bone->father >= static_cast<int16_t>(b))
            throw std::runtime_error("a bone's father comes after it");
        bones.push_back(std::move(bone));
    }
    // Each count must be zero, because this reader knows no other records and could not step over
    // them.
    for (int collection = 0; collection < 5; ++collection)
        if (in.Take<uint32_t>() != 0)
            throw std::runtime_error("records other than bones");
}

void RatioReadActorModelPlain(benchmark::State& state)
{
    const std::string bytes = ModelBytes();
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    std::vector<std::unique_ptr<PlainBone>> check;
    // A trial run outside the timing: a layout that no longer matches throws or gives a wrong
    // count here, before anything is measured.
    ReadPlain(bytes, check);
    if (check.size() != 1000) {
        state.SkipWithError("the plain reader does not read the layout");
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed.
        return;
    }
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] { ReadModel(bytes); },
        [&] {
            // Local to the body, so building and freeing the bones are both timed, as they are in
            // ReadModel.
            std::vector<std::unique_ptr<PlainBone>> bones;
            ReadPlain(bytes, bones);
            benchmark::DoNotOptimize(bones.data());
        });
    state.counters["data_bytes"] = double(size);
}
BENCHMARK(RatioReadActorModelPlain)->Name("Ratio/ActorModel/Read1000Bones/PlainReader")->Unit(benchmark::kMillisecond);

} // namespace
