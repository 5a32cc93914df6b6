// Texture boxes from arbitrary bytes over the recording back end: the box
// record with its components and state descriptions, and the bundle it
// names, with its slicing description ("cube.dsc") and its component
// folders of slice pictures. The bundle lies in memory: it is the one member
// of an in-memory drive mounted for the input, so nothing reaches the disk.
// Each box read is then put in every state (hiding or not), its slices made
// dynamic and back, shown and hidden, activated, drawn through the cube-slice
// visibility of a frustum the input gives, and deactivated.
//
// Input: bit 0 of the first byte picks the form. A raw form (1) is the box
// record as a stream, starting with its byte-order header. Otherwise the
// rest drives a data provider that builds the slicing (faces sliced 3 x 3,
// 6 x 6, any other way or with broken numbers, and raw text), the pictures
// (named after slices, or not, inside the slicing or not; valid PNG, broken
// bytes or empty), and the record (names from a small pool or any text,
// counts that match or not, every material kind), and may cut or flip a
// byte of the record written. Bit 1 reads the box at the reduced quality.

#include "FuzzSetup.h"
#include "MemoryDrive.h"
#include "texturebox/TextureBoxRecord.h"

#include <ozm_tavik/CubeSliceVisibility.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/TextureBox.h>

#include <orvo_tools/TextureLoading.h>

#include <nevra/CameraPerspective.h>
#include <nevra/Node.h>
#include <orvo/Texture.h>

#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Frustum.h>
#include <base/Plane.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kTextureBoxDrive = "/fuzzmem/";
constexpr const char* kComponents[] = {"day", "night", "lamp"};
constexpr const char* kStates[] = {"state_default", "state_ls_default", "state_night", "state_ls_night", "state_lamp"};
constexpr uint32_t kTypes[] = {3, 16, 18, 19, 66};

using tavik_fuzz::Bundle;
using tavik_fuzz::Files;

// A 4 x 4 picture encoded as PNG by the engine's own writer, made once
// (a device must be up).
const std::vector<uint8_t>& Png()
{
    static const std::vector<uint8_t> bytes = [] {
        oxa::RefPtr<orvo::Texture> texture(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("png"));
        orvo_tools::FillImageLoader(texture.Get(), loader.Get(), 95, nullptr, nullptr, nullptr);
        void* data = nullptr;
        uint32_t size = 0;
        loader->GetBuffer(0, data, size);
        const auto* begin = static_cast<const uint8_t*>(data);
        return begin ? std::vector<uint8_t>(begin, begin + size) : std::vector<uint8_t>();
    }();
    return bytes;
}

// The choices below are laid out so that an input running dry (the
// provider then answers the low end of every range, and false) still makes
// a well-formed box of every face and picture: short inputs reach the whole
// loading at once, and the fuzzer breaks it from there.

// Mostly the `index`-th name of the pool or another one, sometimes any text.
std::string Pick(FuzzedDataProvider& input, const char* const* pool, size_t count, size_t index)
{
    if (input.ConsumeIntegralInRange<uint32_t>(0, 7) == 7)
        return input.ConsumeRandomLengthString(24);
    return pool[(index + input.ConsumeIntegralInRange<size_t>(0, count - 1)) % count];
}

std::string Slicing(FuzzedDataProvider& input)
{
    std::string text = "{cube_mapping\n";
    for (const char* face : tavik::TextureBox::ms_faceName) {
        std::string rows, columns;
        switch (input.ConsumeIntegralInRange<uint32_t>(0, 4)) {
        case 0:
            rows = columns = "3";
            break;
        case 1:
            rows = columns = "6";
            break;
        case 2:
            continue;
        case 3:
            rows = std::to_string(input.ConsumeIntegralInRange<uint32_t>(0, 9));
            columns = std::to_string(input.ConsumeIntegralInRange<uint32_t>(0, 9));
            break;
        default:
            rows = input.ConsumeRandomLengthString(8);
            columns = input.ConsumeRandomLengthString(8);
            break;
        }
        text += std::string(face) + "_slicing(" + rows + ", " + columns + ")\n";
    }
    text += "}\n";
    if (input.ConsumeBool())
        text += input.ConsumeRandomLengthString(64);
    return text;
}

void Pictures(FuzzedDataProvider& input, Files& files)
{
    const uint32_t components = 2 - input.ConsumeIntegralInRange<uint32_t>(0, 2);
    for (uint32_t c = 0; c < components; ++c) {
        const std::string folder = Pick(input, kComponents, std::size(kComponents), c) + "/";
        // The slices of 3 x 3 faces in order from a face on (two faces when
        // the input runs dry), now and then one moved off the slicing or any
        // name at all.
        const uint32_t first = input.ConsumeIntegralInRange<uint32_t>(0, 5) * 9;
        const uint32_t count = 18 + input.ConsumeIntegralInRange<uint32_t>(0, 36);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t slice = (first + i) % 54;
            std::string name;
            switch (input.ConsumeIntegralInRange<uint32_t>(0, 15)) {
            case 14:
                name = input.ConsumeRandomLengthString(24);
                break;
            case 15: {
                char made[64];
                std::snprintf(made, sizeof made, "%s_%02u_%02u.png", tavik::TextureBox::ms_faceName[slice / 9],
                              input.ConsumeIntegralInRange<uint32_t>(0, 9), input.ConsumeIntegralInRange<uint32_t>(0, 9));
                name = made;
                break;
            }
            default: {
                char made[64];
                std::snprintf(made, sizeof made, "%s_%02u_%02u.png", tavik::TextureBox::ms_faceName[slice / 9],
                              slice % 9 / 3 + 1, slice % 3 + 1);
                name = made;
                break;
            }
            }
            std::vector<uint8_t>& bytes = files[folder + name];
            switch (input.ConsumeIntegralInRange<uint32_t>(0, 7)) {
            case 6:
                bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 64));
                break;
            case 7:
                bytes.clear();
                break;
            default:
                bytes = Png();
                break;
            }
        }
    }
}

std::string Count(FuzzedDataProvider& input, uint32_t fitting)
{
    switch (input.ConsumeIntegralInRange<uint32_t>(0, 5)) {
    case 3:
        return input.ConsumeRandomLengthString(12);
    case 4:
        return std::to_string(input.ConsumeIntegral<uint32_t>());
    case 5:
        return std::to_string(input.ConsumeIntegralInRange<uint32_t>(0, 6));
    default:
        return std::to_string(fitting);
    }
}

// A box record from the input, in the host's byte order.
std::vector<uint8_t> Record(FuzzedDataProvider& input, const std::string& bundle)
{
    tavik::TextureBoxRecord box;
    box.bundle = bundle;
    if (input.ConsumeBool())
        box.radius = input.ConsumeFloatingPoint<float>();
    box.zBox = input.ConsumeIntegralInRange<uint32_t>(0, 7) == 7;
    if (input.ConsumeBool())
        box.zExponent = input.ConsumeFloatingPoint<float>();
    box.layerMask = input.ConsumeIntegralInRange<uint32_t>(0, 5) == 5;
    if (input.ConsumeBool())
        box.layerIndex = input.ConsumeIntegral<uint32_t>();
    const uint32_t components = 3 - input.ConsumeIntegralInRange<uint32_t>(0, 3);
    for (uint32_t i = 0; i < components; ++i)
        box.components.push_back(Pick(input, kComponents, std::size(kComponents), i));
    const uint32_t states = std::size(kStates) - input.ConsumeIntegralInRange<uint32_t>(0, std::size(kStates));
    for (uint32_t s = 0; s < states; ++s) {
        tavik::TextureBoxRecord::State& state = box.states.emplace_back();
        state.type = input.ConsumeIntegralInRange<uint32_t>(0, 9) == 9
                         ? input.ConsumeIntegral<uint32_t>()
                         : kTypes[(s + input.ConsumeIntegralInRange<size_t>(0, std::size(kTypes) - 1)) % std::size(kTypes)];
        const uint32_t named = input.ConsumeIntegralInRange<uint32_t>(1, 3);
        state.strings = {Pick(input, kStates, std::size(kStates), s), Count(input, named)};
        if (state.type == tavik::TextureBox::kStateLightmapModAdd)
            state.strings.push_back(Count(input, input.ConsumeIntegralInRange<uint32_t>(0, named)));
        for (uint32_t i = 0; i < named; ++i)
            state.strings.push_back(Pick(input, kComponents, std::size(kComponents), s + i));
        const uint32_t lightsets = input.ConsumeIntegralInRange<uint32_t>(0, 2);
        for (uint32_t i = 0; i < lightsets; ++i)
            state.strings.push_back(input.ConsumeBool() ? input.ConsumeRandomLengthString(16) : "w1_z02_n003.ls");
        // Sometimes the strings stop short of what the counts promise.
        if (input.ConsumeIntegralInRange<uint32_t>(0, 7) == 7)
            state.strings.resize(input.ConsumeIntegralInRange<size_t>(0, state.strings.size()));
    }
    std::vector<uint8_t> record = box.Bytes();
    // A record cut short, or with one byte changed.
    switch (input.ConsumeIntegralInRange<uint32_t>(0, 7)) {
    case 6:
        record.resize(input.ConsumeIntegralInRange<size_t>(0, record.size()));
        break;
    case 7:
        if (!record.empty())
            record[input.ConsumeIntegralInRange<size_t>(0, record.size() - 1)] ^= input.ConsumeIntegral<uint8_t>();
        break;
    default:
        break;
    }
    return record;
}

tavik::TextureBox* Structured(FuzzedDataProvider& input)
{
    Files files;
    files["cube.dsc"] = [&] {
        const std::string text = Slicing(input);
        return std::vector<uint8_t>(text.begin(), text.end());
    }();
    Pictures(input, files);
    // The bundle the box names: well formed, or any bytes.
    Files drive;
    drive["box.ozmb"] = input.ConsumeIntegralInRange<uint32_t>(0, 15) == 15
                            ? input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 256))
                            : Bundle(files);
    const std::vector<uint8_t> outer = Bundle(drive);
    std::string bundle = std::string(kTextureBoxDrive) + "box.ozmb";
    switch (input.ConsumeIntegralInRange<uint32_t>(0, 15)) {
    case 14:
        bundle = std::string(kTextureBoxDrive) + "missing.ozmb";
        break;
    case 15:
        bundle = std::string(kTextureBoxDrive) + std::string(300, 'x');
        break;
    default:
        break;
    }
    const std::vector<uint8_t> record = Record(input, bundle);
    const tavik_fuzz::MountedDrive mounted(kTextureBoxDrive, outer);

    tavik::Resource* resource = nullptr;
    oxa::InputMemoryStream stream(record.data(), static_cast<uint32_t>(record.size()));
    oxa::BinaryReader reader(&stream, nullptr);
    tavik_fuzz::Refusable([&] { resource = tavik::ResourceLoader::Create(tavik::TextureBox::ResourceID(), reader); });
    return static_cast<tavik::TextureBox*>(resource);
}

// Whatever was loaded must hold together through everything a node does
// with its box.
void Exercise(tavik::TextureBox& box, FuzzedDataProvider& input)
{
    std::list<std::string> states;
    box.EnumerateStates(states);
    states.emplace_back("state_ls_night");
    states.emplace_back("state_none");
    for (const std::string& state : states)
        box.SetState(state.c_str(), input.ConsumeBool());
    for (uint32_t i = 0; i < 8 && input.remaining_bytes() > 0; ++i) {
        const uint32_t face = input.ConsumeIntegralInRange<uint32_t>(0, 6);
        const uint32_t row = input.ConsumeIntegralInRange<uint32_t>(0, 7);
        const uint32_t column = input.ConsumeIntegralInRange<uint32_t>(0, 7);
        const auto type = static_cast<tavik::TextureBox::TextureType>(input.ConsumeIntegralInRange<uint32_t>(0, 2));
        box.AllocDynamicSlice(face, row, column);
        box.GetTexture(type, face, row, column);
        box.SetTextureToMaterial(type, face, row, column);
        if (auto* signal = box.GetUpdateTextureSignal(face, row, column))
            signal->Emit(box.GetTexture(tavik::TextureBox::TEXTURE_DYNAMIC, face, row, column));
        if (input.ConsumeBool())
            box.FreeDynamicSlice(face, row, column);
        box.SetSliceVisibility(face, row, column, input.ConsumeBool());
        box.SetFaceVisibility(face, input.ConsumeBool());
    }
    box.ShowLayerExtractionMask(true);
    box.ShowLayerExtractionMask(false);
}

// The box drawn through the visibility of a frustum of a few planes.
void Draw(tavik::TextureBox& box, FuzzedDataProvider& input, nevra::Node* cameraNode)
{
    oxa::Frustum frustum;
    const uint32_t planes = input.ConsumeIntegralInRange<uint32_t>(0, 4);
    for (uint32_t i = 0; i < planes; ++i) {
        const oxa::Vector3 normal(input.ConsumeFloatingPointInRange<float>(-1.0f, 1.0f),
                                  input.ConsumeFloatingPointInRange<float>(-1.0f, 1.0f),
                                  input.ConsumeFloatingPointInRange<float>(-1.0f, 1.0f));
        const oxa::Vector3 point(input.ConsumeFloatingPointInRange<float>(-1.0f, 1.0f), 0.0f, 0.0f);
        frustum.push_back(oxa::Plane(normal, point));
    }
    tavik::CubeSliceVisibility& visibility = tavik::CubeSliceVisibility::GetInstance();
    visibility.Update(&frustum);
    box.Render(cameraNode);
    static_cast<nevra::Camera*>(cameraNode->GetObject())->Flush();
    visibility.Reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kNevra | kOrvoShader | kOrvoLoader | kNevraLoader);
    static MaterialRegistry registry;
    static const bool started = [] {
        tavik::TextureBoxMaterialRegistry::Set(&registry);
        tavik::Engine::GetSingletonInstance();
        return true;
    }();
    (void)started;
    if (!Accept(size))
        return 0;
    const oxa::RefPtr<orvo::Device> device = RecordingDevice();
    tavik::Engine::GetSingletonInstance()->SetQualityValue((data[0] & 2) ? 2 : 0);

    FuzzedDataProvider input(data + 1, size - 1);
    ScratchContext context;
    tavik::Resource* resource = context.Load([&]() -> tavik::Resource* {
        if (data[0] & 1)
            return ReadRecord(tavik::TextureBox::ResourceID(), data + 1, size - 1);
        tavik::Resource* read = nullptr;
        Refusable([&] { read = Structured(input); });
        return read;
    });
    if (!context.Adopt(resource))
        return 0;
    auto& box = static_cast<tavik::TextureBox&>(*resource);
    Exercise(box, input);

    oxa::RefPtr<nevra::CameraPerspective> camera(nevra::CameraPerspective::Create(
        nullptr, 72.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 1000.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
        orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f, 0, 0));
    oxa::RefPtr<nevra::Node> cameraNode(nevra::Node::Create());
    cameraNode->SetObject(camera.Get());
    box.Activate();
    Draw(box, input, cameraNode.Get());
    box.Deactivate();
    return 0;
}
