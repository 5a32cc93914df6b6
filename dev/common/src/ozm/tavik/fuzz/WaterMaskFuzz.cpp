// Water masks and offset-provider records from arbitrary bytes.
//
// Input: the first byte picks what reads the rest.
//   0, 1  a ".rle" mask after the little-endian (0) or big-endian (1) header,
//   2     a ".rle" mask, header included,
//   3, 4  a texture-aligned provider record (host order, swapped),
//   5, 6  an interactive provider record (host order, swapped),
//   7     a ".rle" mask, header included, as a face's file in the mask
//         bundle a water state record names: byte 1 picks the face's
//         name, and the record is read as a context reads it.
// A mask that loads is then laid on a small cube and every region drawn with
// the texture-aligned tables; a provider that loads builds its tables or
// steps its waves on a small face.

#include "FuzzSetup.h"
#include "MemoryDrive.h"
#include "resource/ResourceRecord.h"

#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterRaster.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>

#include <ozm_tavik/Engine.h>

#include <base/BinaryReader.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Larger faces are read, but not drawn: the raster would take the time.
constexpr uint64_t kLargestDrawnFace = 256 * 256;

void DrawMask(tavik::WaterFace& face)
{
    if (!face.IsDrawable() || uint64_t{face.Width()} * face.Height() > kLargestDrawnFace)
        return;
    tavik::CubeRaster cube;
    face.Init(100.0f, &cube);
    tavik::FaceRaster* raster = face.GetFaceRaster();
    if (!raster || raster->IsEmpty())
        return;
    tavik::TextureAlignedOffsetProvider provider;
    provider.Amplitude(40.0f);
    provider.Frequency(7.0f);
    provider.Init(100.0f, face.Width() > face.Height() ? face.Width() : face.Height());
    provider.UpdateBegin();
    provider.Delta(333);
    provider.Update(&face);
    face.Bilerp(true);
    for (auto slice = face.SliceBegin(); slice != face.SliceEnd(); ++slice) {
        std::vector<uint32_t> destination(static_cast<size_t>((*slice)->Width()) * (*slice)->Height());
        raster->SetDestination(reinterpret_cast<uint8_t*>(destination.data()), (*slice)->Width() * 4);
        for (auto region = (*slice)->RegionBegin(); region != (*slice)->RegionEnd(); ++region)
            provider.Update(region->get(), raster);
        (*slice)->Mark(0);
    }
    face.AssignReflectionTransparency(0.9f, 0.5f);
}

void ReadMask(const uint8_t* data, size_t size, const char* header)
{
    std::string bytes = header ? std::string(header, 8) : std::string();
    bytes.append(reinterpret_cast<const char*>(data), size);
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    tavik::WaterFace face;
    bool loaded = false;
    tavik_fuzz::Refusable([&] {
        face.LoadFromRLEStream(stream, bytes.size(), "fuzz.rle");
        loaded = true;
    });
    if (loaded)
        DrawMask(face);
}

// The mask as the one face of the bundle a state names, read with the state's
// record; every face it keeps is drawn.
void ReadStateMask(const tavik_fuzz::Setup& setup, const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const std::string bundle = setup.Native() + "masks.ozmb";
    // The record as the state's writer writes it, naming the bundle, after
    // the header of the host's byte order.
    static const std::string record = [&] {
        tavik::StateData state;
        state.SetName("state");
        state.MaskFile((setup.Virtual() + "masks.ozmb").c_str());
        return "oxa/b0-l" + tavik::ResourceRecordBytes(state);
    }();
    tavik_fuzz::Files files;
    files["readme.txt"] = {'m'};
    files[std::string(tavik::TextureBox::ms_faceName[data[0] % tavik::kFaceTypeCount]) + ".rle"] =
        std::vector<uint8_t>(data + 1, data + size);
    const std::vector<uint8_t> bytes = tavik_fuzz::Bundle(files);
    std::ofstream(bundle, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::unique_ptr<tavik::Resource> state(tavik_fuzz::ReadRecord(
        tavik::StateData::ResourceID(), reinterpret_cast<const uint8_t*>(record.data()), record.size()));
    auto* read = dynamic_cast<tavik::StateData*>(state.get());
    if (!read)
        __builtin_trap(); // the record itself is whole
    for (uint32_t type = 0; type < tavik::kFaceTypeCount; ++type) {
        if (tavik::WaterFace* face = read->GetWaterFace(static_cast<tavik::FaceType>(type)))
            DrawMask(*face);
    }
    // Every read unmounts the bundle it mounted.
    if (oxa::FileManager::Instance().Unmount(tavik::StateData::kMaskMountPoint) == oxa::FileManager::MountOk)
        __builtin_trap();
}

template <class Provider>
bool ReadRecord(Provider& provider, const uint8_t* data, size_t size, bool swapped)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    try {
        if (swapped) {
            oxa::BinarySwapperReader reader(&stream, nullptr);
            provider.Serialize(reader);
        } else {
            oxa::BinaryReader reader(&stream, nullptr);
            provider.Serialize(reader);
        }
    } catch (const oxa::Exception&) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The interactive water's collision quad is made of rendering-core arrays.
    static const tavik_fuzz::Setup setup(tavik_fuzz::kOrvo | tavik_fuzz::kNevra, "water-mask");
    static const bool started = [] {
        // The engine whose frame drives the interactive water lives on; the
        // states read their masks.
        tavik::Engine::GetSingletonInstance();
        tavik::WaterResource::SetGlobalEnabledState(true);
        return true;
    }();
    (void)started;
    if (!tavik_fuzz::Accept(size))
        return 0;
    const uint8_t mode = data[0] % 8;
    ++data;
    --size;
    switch (mode) {
    case 0:
        ReadMask(data, size, "oxa/b0-l");
        break;
    case 1:
        ReadMask(data, size, "oxa/b0-b");
        break;
    case 2:
        ReadMask(data, size, nullptr);
        break;
    case 3:
    case 4: {
        tavik::TextureAlignedOffsetProvider provider;
        if (!ReadRecord(provider, data, size, mode == 4))
            break;
        provider.Init(100.0f, 64);
        provider.UpdateBegin();
        provider.Delta(size * 97);
        provider.BuildBottomTable();
        provider.BuildSideTables();
        provider.SideLevel(static_cast<uint32_t>(size % 64));
        provider.Clear();
        break;
    }
    case 7:
        ReadStateMask(setup, data, size);
        break;
    default: {
        tavik::InteractiveOffsetProvider provider;
        if (!ReadRecord(provider, data, size, mode == 6))
            break;
        provider.Init(100.0f, 64);
        for (uint32_t i = 0; i < provider.GridSize() * provider.GridSize(); ++i)
            provider.Element(i / provider.GridSize(), i % provider.GridSize()).flags = 0;
        provider.Drop(0.5f, 0.5f, 30.0f);
        for (uint32_t frame = 0; frame < 4; ++frame)
            provider.AdvanceTimer(1000, frame);
        bool handled = false;
        provider.OnCursorClickAt(0.3f, 0.6f, handled);
        provider.OnCursorFrameAt(0.99f, 0.99f);
        provider.Clear();
        break;
    }
    }
    return 0;
}
