/*
 * Reads and writes a water state, holds its faces and offset providers, and drives them through a
 * frame. The record holds the providers and a flag per face type, while the faces come from the
 * mask bundle that the record names. Activate chooses the provider that Init, Clear and the frame
 * methods then use; with none chosen nothing is drawn. A frame is either BeginWaterFrame,
 * DrawCurrentBucket until it returns true, then EndWaterFrame, or a single call of Update.
 */
#include <ozm_tavik/WaterStateData.h>

#include "../core/Warning.h"
#include "../panel/RecordCounts.h"
#include "../resource/BundleMount.h"
#include "../resource/SerializedFields.h"
#include "../resource/SerializedResource.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/OffsetProviderCombine.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/WaterDiagnostics.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterSliceVisibility.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Serializer.h>
#include <base/UnknownFormat.h>

#include <algorithm>
#include <string>

namespace tavik {

const ozm_base::Class StateData::ms_class("StateData", &Resource::ms_class, 0, nullptr);

namespace {

// The least a provider takes in a state record: its class identifier.
constexpr uint32_t kProviderRecordSize = 4;
// The least an alias takes: an empty scrambled string's length.
constexpr uint32_t kAliasRecordSize = 4;

} // namespace

StateData::StateData() = default;

StateData::~StateData()
{
    // The faces give their slices back to the box before the providers go.
    Clear();
}

Resource* StateData::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<StateData>(serializer);
}

// One method serves both directions. The head of the record is shared code, but the providers and
// flags have a branch each for writing and reading, so a change to the order or type of a field
// there must be made in both.
void StateData::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    uint32_t aliasCount = static_cast<uint32_t>(m_Aliases.size());
    serializer.Serialize(aliasCount);
    if (serializer.IsReading()) {
        CheckRecordCount(serializer, aliasCount, kAliasRecordSize, "Water state record: alias count beyond the data");
        m_Aliases.clear();
    }
    for (uint32_t i = 0; i < aliasCount; ++i) {
        // When reading, m_Aliases has just been emptied and has no element i yet, so the temporary
        // starts out empty and is appended once filled.
        oxa::BasicString alias(serializer.IsReading() ? "" : m_Aliases[i].c_str());
        SerializeScrambledBlock(serializer, alias);
        if (serializer.IsReading())
            m_Aliases.emplace_back(alias.c_str());
    }
    serializer.Serialize(m_RefreshRate);
    oxa::BasicString maskFile(m_MaskFile.c_str());
    SerializeScrambledBlock(serializer, maskFile);
    m_MaskFile = maskFile.c_str();

    if (!serializer.IsReading()) {
        // Writing: the providers that the state holds, then the face flags.
        OffsetProvider* providers[] = {m_Interactive, m_TextureAligned};
        // Counts just the providers that are set, to match the records the next loop writes. The
        // combined provider is not written, as reading builds it again from these two.
        uint32_t count = 0;
        for (OffsetProvider* provider : providers)
            count += provider ? 1 : 0;
        serializer.Serialize(count);
        for (OffsetProvider* provider : providers) {
            if (!provider)
                continue;
            uint32_t classId = provider->ID();
            serializer.Serialize(classId);
            serializer.Begin();
            provider->Serialize(serializer);
            serializer.End();
        }
        // A flag is written for every face type, with false for a type that has no face, so this
        // part has the same length whatever faces the state holds.
        for (uint32_t type = 0; type < kFaceTypeCount; ++type) {
            bool bilerp = Bilerp(static_cast<FaceType>(type));
            serializer.Serialize(bilerp);
        }
        return;
    }

    uint32_t providerCount = 0;
    serializer.Serialize(providerCount);
    CheckRecordCount(serializer, providerCount, kProviderRecordSize,
                     "Water state record: provider count beyond the data");
    for (uint32_t i = 0; i < providerCount; ++i) {
        uint32_t classId = 0;
        serializer.Serialize(classId);
        // Only offset providers are read here: any other class would leave
        // the rest of the record unreadable, or nest records without end.
        if (classId != InteractiveOffsetProvider::ResourceID() && classId != TextureAlignedOffsetProvider::ResourceID())
            throw oxa::Exception("Water state record: a provider of another class than the offset providers");
        Resource* resource = ResourceLoader::Create(classId, serializer);
        if (!resource)
            throw oxa::Exception("Water state record: the provider's class is not registered");
        if (!resource->IsInstanceOf(OffsetProvider::GetStaticType()) ||
            !AddProvider(static_cast<OffsetProvider*>(resource))) {
            TAVIK_WARNING("Water state \"%s\": the provider \"%s\" (class %u) is a second one of its kind or its "
                          "name is taken; ignored.",
                          GetName(), resource->GetName(), classId);
            // A refused provider without a parent belongs to nobody and would leak; one that has a
            // parent is left alone.
            if (!resource->GetParent())
                delete resource;
        }
    }
    if (WaterResource::GetGlobalEnabledState())
        ReadMaskFromFile();
    // AddProvider does this for each provider it accepts, but a record with no providers never
    // gets there, and m_Combined would stay unset.
    MakeCombinedProvider();
    // The faces must be loaded before this loop, because a flag is stored in its face. Flags for
    // absent faces, or for all of them when water is disabled and no mask was read, are still
    // consumed and then dropped.
    for (uint32_t type = 0; type < kFaceTypeCount; ++type) {
        bool bilerp = false;
        serializer.Serialize(bilerp);
        Bilerp(static_cast<FaceType>(type), bilerp);
    }
}

// Takes at most one provider of each of the two kinds. On false the state has not stored the
// pointer, and the caller must deal with the object, as Serialize does.
bool StateData::AddProvider(OffsetProvider* provider)
{
    if (!provider)
        return false;
    if (provider->IsInstanceOf(InteractiveOffsetProvider::GetStaticType())) {
        // The slot is tested first, so a second provider of the kind is refused before AddResource
        // is tried with it.
        if (m_Interactive || !AddResource(provider))
            return false;
        m_Interactive = static_cast<InteractiveOffsetProvider*>(provider);
    } else if (provider->IsInstanceOf(TextureAlignedOffsetProvider::GetStaticType())) {
        if (m_TextureAligned || !AddResource(provider))
            return false;
        m_TextureAligned = static_cast<TextureAlignedOffsetProvider*>(provider);
    } else {
        return false;
    }
    MakeCombinedProvider();
    return true;
}

void StateData::MakeCombinedProvider()
{
    // The assignment below destroys the old combined provider, so an m_Active that points to it
    // must be dropped first. Activate has to run again before the new one is used; a single
    // provider chosen as active stays chosen.
    if (m_Active == m_Combined.get())
        m_Active = nullptr;
    m_Combined = std::make_unique<CombineOffsetProvider>(m_TextureAligned, m_Interactive);
}

// With both providers in use the combined one is chosen, with one in use that one directly, and
// with neither null. Init passes its set-up to the provider active at that moment, so a choice
// made later does not receive it.
void StateData::Activate()
{
    // The providers have nothing to activate; the interactive provider's
    // collision quad follows the state's Init and Clear.
    const bool interactive = m_Interactive && m_Interactive->IsUsed();
    const bool textureAligned = m_TextureAligned && m_TextureAligned->IsUsed();
    if (interactive && textureAligned)
        m_Active = m_Combined.get();
    else if (interactive)
        m_Active = m_Interactive;
    else if (textureAligned)
        m_Active = m_TextureAligned;
    else
        m_Active = nullptr;
}

void StateData::ReadMaskFromFile()
{
    m_Faces.clear();
    // Must stay alive for the whole loop, since the mask paths below lie under its mount point.
    BundleMount mount(m_MaskFile.c_str(), kMaskMountPoint);
    if (!mount.IsMounted()) {
        TAVIK_WARNING("Water state \"%s\": the mask bundle \"%s\" cannot be opened%s%s; the state has no water.",
                      GetName(), m_MaskFile.c_str(), mount.Reason().empty() ? "" : ": ", mount.Reason().c_str());
        return;
    }
    for (uint32_t type = 0; type < kFaceTypeCount; ++type) {
        const std::string path = std::string(kMaskMountPoint) + TextureBox::ms_faceName[type] + ".rle";
        // A missing mask is normal and gives no warning: that side of the cube simply has no
        // water.
        if (!oxa::FileManager::Instance().FileExists(path.c_str()))
            continue;
        auto face = std::make_unique<WaterFace>();
        face->SetOwner(this);
        try {
            face->LoadFromRLEFile(path.c_str());
        } catch (const oxa::Exception& error) {
            TAVIK_WARNING("Water state \"%s\": %s; the face has no water.", GetName(),
                          error.GetReason() ? error.GetReason() : path.c_str());
            continue;
        } catch (const UnknownFormat&) {
            // Another file than a mask loses its face only, as a damaged
            // mask does, not the state's record.
            TAVIK_WARNING("Water state \"%s\": \"%s\" is no mask file; the face has no water.", GetName(),
                          path.c_str());
            continue;
        }
        // A mask is read for the face its name gives.
        if (face->Type() != static_cast<FaceType>(type)) {
            TAVIK_WARNING("Water state \"%s\": the mask \"%s\" describes another face; ignored.", GetName(),
                          path.c_str());
            continue;
        }
        // A mask without slices is dropped, so GetWaterFace returns null for its type just as for
        // a missing file.
        if (face->SliceCount() > 0)
            AddFace(std::move(face));
    }
}

// Takes ownership and keeps one face per type, so a later face replaces the earlier one. The new
// face is not initialised here; that is left to Init.
void StateData::AddFace(std::unique_ptr<WaterFace> face)
{
    if (!face)
        return;
    face->SetOwner(this);
    for (std::unique_ptr<WaterFace>& held : m_Faces) {
        if (held->Type() == face->Type()) {
            // The move below destroys the held face, so it is deinitialised while it still exists.
            held->DeInit();
            held = std::move(face);
            return;
        }
    }
    m_Faces.push_back(std::move(face));
}

void StateData::Init(TextureBox* cube)
{
    // The test for empty also guards the call of front() below, whose width sets up the provider
    // on behalf of all faces.
    if (m_Faces.empty() || !cube)
        return;
    if (m_Active)
        m_Active->Init(cube->Radius(), m_Faces.front()->Width());
    for (const std::unique_ptr<WaterFace>& face : m_Faces)
        face->Init(cube, &m_CubeRaster);
}

// The destructor and ForgetCube call this as well, so it has to work without an Init before it and
// when run twice.
void StateData::Clear()
{
    m_CubeRaster.Clear();
    for (const std::unique_ptr<WaterFace>& face : m_Faces)
        face->DeInit();
    if (m_Active)
        m_Active->Clear();
}

void StateData::ForgetCube()
{
    // The faces let go of the box first, so that DeInit, reached through Clear, finds it already
    // forgotten.
    for (const std::unique_ptr<WaterFace>& face : m_Faces)
        face->ForgetCube();
    Clear();
}

void StateData::AssignReflectionAlpha(float edge, float horizon)
{
    for (const std::unique_ptr<WaterFace>& face : m_Faces)
        face->AssignReflectionTransparency(edge, horizon);
}

void StateData::BeginWaterFrame(uint32_t elapsedMs, WaterSliceVisibility* visibility)
{
    WaterDiagnostics::GetSingletonInstance()->Clear();
    if (!visibility)
        return;
    if (m_Active) {
        // The matching UpdateEnd comes from EndWaterFrame, so the provider's update stays open
        // while the buckets are drawn.
        m_Active->UpdateBegin();
        m_Active->Delta(elapsedMs);
        Camera* camera = Camera::GetSingletonInstance();
        // Kept in a member because Update tests its faces against the same direction.
        m_ViewDirection = camera->GetOrientation();
        const oxa::Frustum& frustum = camera->GetFrustumPlanesInWorldSpace();
        for (const std::unique_ptr<WaterFace>& face : m_Faces) {
            if (face->IsVisible(m_ViewDirection))
                face->GetVisibleSlices(m_Active, frustum, visibility);
        }
    }
    // Runs without an active provider too: with nothing collected, both buckets become empty and
    // the position returns to the first, so no slices of an earlier frame remain.
    visibility->SpreadSlices();
}

// Draws one bucket, moves on to the next and returns true once the last is done. With two buckets
// the first call returns false and the second true. Without a visibility object it returns true at
// once, so a caller looping on the result stops.
bool StateData::DrawCurrentBucket(WaterSliceVisibility* visibility, bool showMasks)
{
    if (!visibility)
        return true;
    // Without a provider the drawing is skipped, but the bucket still advances below, so the
    // caller's loop comes to its end.
    if (m_Active) {
        const oxa::Frustum& frustum = Camera::GetSingletonInstance()->GetFrustumPlanesInWorldSpace();
        for (auto entry = visibility->CurrentBucketBegin(); entry != visibility->CurrentBucketEnd(); ++entry) {
            if (showMasks)
                entry->second->Mark(0);
            else
                entry->first->DrawSlice(m_Active, frustum, entry->second);
        }
    }
    return !visibility->NextBucket();
}

void StateData::EndWaterFrame()
{
    if (m_Active)
        m_Active->UpdateEnd();
}

// Does a whole frame in one call, drawing the visible faces directly instead of collecting slices
// into buckets. It opens and closes the provider's update itself, so it needs no EndWaterFrame.
void StateData::Update(uint32_t elapsedMs)
{
    if (!m_Active)
        return;
    m_Active->UpdateBegin();
    WaterDiagnostics::GetSingletonInstance()->Clear();
    m_Active->Delta(elapsedMs);
    const oxa::Frustum& frustum = Camera::GetSingletonInstance()->GetFrustumPlanesInWorldSpace();
    for (const std::unique_ptr<WaterFace>& face : m_Faces) {
        if (face->IsVisible(m_ViewDirection))
            face->Draw(m_Active, frustum);
    }
    m_Active->UpdateEnd();
}

// Returns null for a type without water. The face stays owned by the state, and the pointer dies
// when AddFace replaces that face or the masks are read again.
WaterFace* StateData::GetWaterFace(FaceType type) const
{
    for (const std::unique_ptr<WaterFace>& face : m_Faces) {
        if (face->Type() == type)
            return face.get();
    }
    return nullptr;
}

WaterSlice* StateData::GetSlice(FaceType type, uint32_t row, uint32_t column)
{
    WaterFace* face = GetWaterFace(type);
    return face ? face->GetSlice(row, column) : nullptr;
}

// Has no effect when the face is absent: the flag is not remembered for a face added later, and
// the getter reports false.
void StateData::Bilerp(FaceType type, bool bilerp)
{
    if (WaterFace* face = GetWaterFace(type))
        face->Bilerp(bilerp);
}

bool StateData::Bilerp(FaceType type) const
{
    const WaterFace* face = GetWaterFace(type);
    return face && face->Bilerp();
}

void StateData::Blit()
{
    for (const std::unique_ptr<WaterFace>& face : m_Faces)
        face->Blit();
}

} // namespace tavik
