/*
 * Holds the vertex arrays of a primitive that can be edited piece by piece, and tells listeners
 * about changes. A vertex array setter swaps the array, connects its signal to this object, marks
 * the matching dirty bits and sends an event. Later signals from an array arrive in the
 * OnSignalFrom handlers, which go through Forward to the same bits and on to m_changeSignal.
 * Texture-coordinate and user arrays live in small fixed tables searched by identifier. The
 * primitive count is either set explicitly or worked out from tables.
 */
#include <orvo/EditablePrimitive.h>

#include <orvo/Configuration.h>
#include <orvo/Module.h>

#include <base/ErrorManager.h>

namespace orvo {

namespace {

// A refused request is reported on the rendering core's category; the
// primitive is left as it was.
void ReportRefusal(const char* text)
{
    oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(GetOrvoErrorCategory(), text);
}

} // namespace

EditablePrimitive::EditablePrimitive()
{
    BasicInit();
}

EditablePrimitive::EditablePrimitive(EditablePrimitive* source, EnumCloneType kind, bool) : Primitive(source)
{
    // The setters below need the connections bound to their handlers, so this comes before the
    // first array is copied.
    BasicInit();
    m_orientedBox = source->m_orientedBox;
    m_numberOfPrimitivesFromTables = source->m_numberOfPrimitivesFromTables;
    // Going through the setters, rather than assigning the members, connects the cloned arrays to
    // this object and marks them dirty.
    if (source->m_arrayVertexPos)
        SetArrayVertexPos(source->m_arrayVertexPos->Clone(kind));
    if (source->m_arrayVertexNormal)
        SetArrayVertexNormal(source->m_arrayVertexNormal->Clone(kind));
    if (source->m_arrayVertexColor)
        SetArrayVertexColor(source->m_arrayVertexColor->Clone(kind));
    if (source->m_arrayVertexColorEmitted)
        SetArrayVertexColorEmitted(source->m_arrayVertexColorEmitted->Clone(kind));
    for (uint32_t i = 0; i < source->m_texCoordNb; ++i)
        SetArrayVertexTexCoordById(source->m_texCoords[i]->id, source->m_texCoords[i]->array->Clone(kind));
    if (source->m_arrayBlendingWeight)
        SetArrayBlendingWeight(source->m_arrayBlendingWeight->Clone(kind));
    if (source->m_arrayBlendingIndex)
        SetArrayBlendingIndex(source->m_arrayBlendingIndex->Clone(kind));
    for (uint32_t i = 0; i < source->m_userArrayNb; ++i)
        SetUserArrayById(source->m_userArrays[i].id, source->m_userArrays[i].array->Clone(kind));
}

EditablePrimitive::~EditablePrimitive()
{
    // Arrays are reference-counted and may live on; leaving their signals here keeps them from
    // calling into a destroyed primitive.
    BasicInit();
}

// Brings the object to a state without arrays, whether it was fresh or filled. Connections are
// dropped before the arrays are released and are bound to their handlers again at the end; that
// binding alone attaches them to no array.
void EditablePrimitive::BasicInit()
{
    for (Connection* connection : {&m_posConnection, &m_normalConnection, &m_colorEmittedConnection, &m_colorConnection,
                                   &m_blendingWeightConnection, &m_blendingIndexConnection})
        connection->Disconnect();
    m_arrayVertexPos.Reset();
    m_arrayVertexNormal.Reset();
    m_arrayVertexColor.Reset();
    m_arrayVertexColorEmitted.Reset();
    m_arrayBlendingWeight.Reset();
    m_arrayBlendingIndex.Reset();
    for (std::unique_ptr<TexCoordEntry>& entry : m_texCoords)
        entry.reset(); // the entry's connection leaves the array's signal first
    m_texCoordNb = 0;
    for (UserArrayEntry& entry : m_userArrays)
        entry = UserArrayEntry{};
    m_userArrayNb = 0;
    m_numberOfPrimitives = 0;
    // Every bit is set, so no array counts as up to date.
    m_dirtyArrays = 0xFFFFFFFF;
    m_posConnection.Set(this, &EditablePrimitive::OnSignalFromPos);
    m_normalConnection.Set(this, &EditablePrimitive::OnSignalFromNormal);
    m_colorEmittedConnection.Set(this, &EditablePrimitive::OnSignalFromColorEmitted);
    m_colorConnection.Set(this, &EditablePrimitive::OnSignalFromColor);
    m_blendingWeightConnection.Set(this, &EditablePrimitive::OnSignalFromBlendingWeight);
    m_blendingIndexConnection.Set(this, &EditablePrimitive::OnSignalFromBlendingIndex);
}

// Swaps one held array and tells the caller whether anything changed, so that setting the same
// array twice sends no event. The result is also true when a null takes the place of an array,
// which then only removes the old one. The blending setters pass false for compareCounts, so their
// lengths are not reported to OnArrayLengthChange.
template <class A>
bool EditablePrimitive::Replace(oxa::RefPtr<A>& held, A* array, Connection& connection, bool compareCounts)
{
    if (array == held.Get())
        return false;
    // Read before held is overwritten, because the old array may be gone afterwards.
    const uint32_t oldCount = held ? held->GetNumberOfElements() : 0;
    held = array;
    connection.Disconnect();
    if (!array)
        return true;
    if (compareCounts)
        OnArrayLengthChange(oldCount, array->GetNumberOfElements());
    array->m_signal.Connect(connection);
    return true;
}

// Marks an inclusive range of bits before the event goes out, so listeners already find the
// primitive dirty.
void EditablePrimitive::Changed(uint32_t firstBit, uint32_t lastBit, EnumEvent event)
{
    for (uint32_t bit = firstBit; bit <= lastBit; ++bit)
        SetArrayDirty(bit);
    SetDirty();
    SendEvent(event);
}

void EditablePrimitive::SetArrayVertexPos(ArrayVertexPos* array)
{
    // A null is ignored here, whereas the normal and colour setters accept it as a removal.
    if (array && Replace(m_arrayVertexPos, array, m_posConnection, true))
        Changed(kDirtyPositions, kDirtyPositions, EVENT_ARRAYVERTEXPOS_CHANGED);
}

void EditablePrimitive::SetArrayVertexNormal(ArrayVertexNormal* array)
{
    if (Replace(m_arrayVertexNormal, array, m_normalConnection, true))
        Changed(kDirtyNormals, kDirtyNormals, EVENT_ARRAYVERTEXNORMAL_CHANGED);
}

void EditablePrimitive::SetArrayVertexColor(ArrayVertexColor* array)
{
    if (Replace(m_arrayVertexColor, array, m_colorConnection, true))
        Changed(kDirtyDiffuseColors, kDirtyDiffuseColors, EVENT_ARRAYVERTEXCOLOR_CHANGED);
}

void EditablePrimitive::SetArrayVertexColorEmitted(ArrayVertexColor* array)
{
    // Emitted and diffuse colours share one event; the dirty bit is what tells them apart.
    if (Replace(m_arrayVertexColorEmitted, array, m_colorEmittedConnection, true))
        Changed(kDirtyEmittedColors, kDirtyEmittedColors, EVENT_ARRAYVERTEXCOLOR_CHANGED);
}

// More bones than max_skinning_matrices allows puts the blending data in system memory: with a
// limit of 4, 5 bones would move it and 4 would not. Without a configuration or skinning
// parameters the placement is left alone, and nothing here moves an array back.
void EditablePrimitive::SetBlendingArrayPlacement(ArrayBase* array)
{
    const Configuration* configuration = Configuration::Get();
    const SkinningParameters* skinning = GetSkinningParameters();
    if (!configuration || !skinning)
        return;
    if (skinning->GetNumberOfBones() > configuration->caps.min_max.max_skinning_matrices) {
        if (auto* weights = dynamic_cast<ArrayVertexBlendingWeight*>(array))
            weights->SetBufferAllocationType(ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);
        else if (auto* indices = dynamic_cast<ArrayVertexBlendingIndex*>(array))
            indices->SetBufferAllocationType(ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);
    }
}

void EditablePrimitive::SetArrayBlendingWeight(ArrayVertexBlendingWeight* array)
{
    if (!array || array == m_arrayBlendingWeight.Get())
        return;
    SetBlendingArrayPlacement(array);
    Replace(m_arrayBlendingWeight, array, m_blendingWeightConnection, false);
    // The range runs from the weights' bit to the indices' bit, so both are marked whichever of
    // the two arrays was replaced.
    Changed(kDirtyBlendingWeights, kDirtyBlendingIndices, EVENT_ARRAYVERTEXBLENDINGWEIGHT_CHANGED);
}

void EditablePrimitive::SetArrayBlendingIndex(ArrayVertexBlendingIndex* array)
{
    if (!array || array == m_arrayBlendingIndex.Get())
        return;
    SetBlendingArrayPlacement(array);
    Replace(m_arrayBlendingIndex, array, m_blendingIndexConnection, false);
    Changed(kDirtyBlendingWeights, kDirtyBlendingIndices, EVENT_ARRAYVERTEXBLENDINGINDEX_CHANGED);
}

// Replaces the array of a known identifier or appends a new entry. Null arrays are turned away and
// entries are not removed singly, so the first m_texCoordNb slots are filled and hold an array,
// which the loops over them rely on.
void EditablePrimitive::SetArrayVertexTexCoordById(uint32_t id, ArrayVertexTexCoord* array)
{
    if (!array)
        return;
    uint32_t oldCount = 0;
    TexCoordEntry* entry = nullptr;
    for (uint32_t i = 0; i < m_texCoordNb && !entry; ++i)
        if (m_texCoords[i]->id == id)
            entry = m_texCoords[i].get();
    if (entry) {
        if (entry->array.Get() == array)
            return;
        oldCount = entry->array->GetNumberOfElements();
        entry->array = array;
    } else {
        // Reached only for a new identifier: with a full table the existing arrays can still be
        // replaced.
        if (m_texCoordNb == kMaxTexCoords) {
            ReportRefusal("A primitive holds at most 8 texture-coordinate arrays: the new identifier is refused.\n");
            return;
        }
        std::unique_ptr<TexCoordEntry> created(new TexCoordEntry);
        if (!created)
            return;
        created->id = id;
        created->array = array;
        created->connection.Set(this, &EditablePrimitive::OnSignalFromTexCoord);
        entry = created.get();
        m_texCoords[m_texCoordNb++] = std::move(created);
    }
    array->m_signal.Connect(entry->connection);
    OnArrayLengthChange(oldCount, array->GetNumberOfElements());
    // The handler is called directly with the array as sender. It finds the entry by that pointer,
    // so the table must already hold the new array.
    OnSignalFromTexCoord(EVENT_ARRAYVERTEXTEXCOORD_CHANGED, array, nullptr);
}

ArrayVertexTexCoord* EditablePrimitive::GetArrayVertexTexCoordById(uint32_t id) const
{
    for (uint32_t i = 0; i < m_texCoordNb; ++i)
        if (m_texCoords[i]->id == id)
            return m_texCoords[i]->array.Get();
    return nullptr;
}

void EditablePrimitive::GetArrayVertexTexCoordByIndex(uint32_t index, ArrayVertexTexCoord*& array,
                                                      uint32_t& id) const
{
    // An index past the used entries is allowed; an unused slot or an index outside the table
    // yields a null array and identifier 0.
    const TexCoordEntry* entry = index < kMaxTexCoords ? m_texCoords[index].get() : nullptr;
    array = entry ? entry->array.Get() : nullptr;
    id = entry ? entry->id : 0;
}

void EditablePrimitive::GetTexCoordArrays(ArrayVertexTexCoord* (&arrays)[kMaxTexCoords]) const
{
    for (uint32_t i = 0; i < kMaxTexCoords; ++i)
        arrays[i] = m_texCoords[i] ? m_texCoords[i]->array.Get() : nullptr;
}

bool EditablePrimitive::GetIndexForTexCoordById(uint32_t id, uint32_t& index)
{
    // The index is 0 on failure too, so only the return value tells a missing identifier from the
    // first entry.
    index = 0;
    for (uint32_t i = 0; i < m_texCoordNb; ++i)
        if (m_texCoords[i]->id == id) {
            index = i;
            return true;
        }
    return false;
}

// Unlike the vertex arrays, a user array sets no dirty bit and sends no event when it is replaced.
void EditablePrimitive::SetUserArrayById(uint32_t id, UserArray* array)
{
    for (uint32_t i = 0; i < m_userArrayNb; ++i)
        if (m_userArrays[i].id == id) {
            m_userArrays[i].array = array;
            return;
        }
    if (m_userArrayNb == kMaxUserArrays) {
        ReportRefusal("A primitive holds at most 2 user arrays: the new identifier is refused.\n");
        return;
    }
    m_userArrays[m_userArrayNb].id = id;
    m_userArrays[m_userArrayNb].array = array;
    ++m_userArrayNb;
}

UserArray* EditablePrimitive::GetUserArrayById(uint32_t id) const
{
    for (uint32_t i = 0; i < m_userArrayNb; ++i)
        if (m_userArrays[i].id == id)
            return m_userArrays[i].array.Get();
    return nullptr;
}

void EditablePrimitive::GetUserArrayByIndex(uint32_t index, UserArray** array, uint32_t* id) const
{
    const bool used = index < kMaxUserArrays;
    if (array)
        *array = used ? m_userArrays[index].array.Get() : nullptr;
    if (id)
        *id = used ? m_userArrays[index].id : 0;
}

void EditablePrimitive::SetNumberOfPrimitives(uint32_t count)
{
    // This value is a switch, not a count: it selects counting from the tables and computes the
    // number at once. An ordinary number turns that mode off.
    if (count == oxaNUMBEROFPRIMITIVESFROMTABLE) {
        m_numberOfPrimitivesFromTables = true;
        m_numberOfPrimitives = ComputeNumberOfPrimitivesFromTables();
    } else {
        m_numberOfPrimitivesFromTables = false;
        m_numberOfPrimitives = count;
    }
}

uint32_t EditablePrimitive::GetNumberOfPrimitives()
{
    // The tables are counted again only after the number was marked dirty; the result is then kept
    // for later calls.
    if (m_numberOfPrimitivesFromTables && m_numberOfPrimitives == oxaNUMBEROFPRIMITIVESISDIRTY)
        m_numberOfPrimitives = ComputeNumberOfPrimitivesFromTables();
    return m_numberOfPrimitives;
}

void EditablePrimitive::SetDirtyNumberOfPrimitives()
{
    // An explicitly set count is left alone, since the tables could not restore it.
    if (m_numberOfPrimitivesFromTables)
        m_numberOfPrimitives = oxaNUMBEROFPRIMITIVESISDIRTY;
}

// The box is fitted again on each call that finds positions. The result points to a member, so the
// caller must not free it, and a later call may overwrite it.
oxa::BoundingVolume* EditablePrimitive::GetBoundingVolume()
{
    // The fit needs at least one point; without any the box stays as it was.
    if (m_arrayVertexPos && m_arrayVertexPos->GetNumberOfElements() > 0) {
        m_orientedBox.Compute(GetComputationMethod(), static_cast<int32_t>(m_arrayVertexPos->GetNumberOfElements()),
                              m_arrayVertexPos->GetArray());
    }
    m_boundingCenter = m_orientedBox.Center();
    return &m_orientedBox;
}

Primitive::TransparentType EditablePrimitive::IsTransparent()
{
    // Without vertex colours the decision is left to the effect; otherwise the array's blending
    // flag, which ArrayVertexColor::ModifyEnd works out, decides.
    if (!m_arrayVertexColor)
        return TRANSPARENT_FROM_EFFECT;
    return m_arrayVertexColor->NeedsBlending() ? TRANSPARENT_BLENDED : TRANSPARENT_NONE;
}

// The blending arrays are not touched here; their placement is chosen in
// SetBlendingArrayPlacement.
void EditablePrimitive::SetBuffersAllocationType(ArrayBase::BufferAllocationType type)
{
    if (m_arrayVertexPos)
        m_arrayVertexPos->SetBufferAllocationType(type);
    if (m_arrayVertexNormal)
        m_arrayVertexNormal->SetBufferAllocationType(type);
    if (m_arrayVertexColor)
        m_arrayVertexColor->SetBufferAllocationType(type);
    if (m_arrayVertexColorEmitted)
        m_arrayVertexColorEmitted->SetBufferAllocationType(type);
    for (uint32_t i = 0; i < m_texCoordNb; ++i)
        m_texCoords[i]->array->SetBufferAllocationType(type);
}

// Each event is passed on with the primitive as its sender, but only the array's own change event
// sets dirty bits, and it does so before the listeners run.
void EditablePrimitive::Forward(EnumEvent event, EnumEvent own, uint32_t firstBit, uint32_t lastBit, void* userData)
{
    if (event == own) {
        for (uint32_t bit = firstBit; bit <= lastBit; ++bit)
            SetArrayDirty(bit);
        SetDirty();
    }
    m_changeSignal.Emit(event, this, userData);
}

void EditablePrimitive::OnSignalFromPos(EnumEvent event, const void*, void* userData)
{
    Forward(event, EVENT_ARRAYVERTEXPOS_CHANGED, kDirtyPositions, kDirtyPositions, userData);
}

void EditablePrimitive::OnSignalFromNormal(EnumEvent event, const void*, void* userData)
{
    Forward(event, EVENT_ARRAYVERTEXNORMAL_CHANGED, kDirtyNormals, kDirtyNormals, userData);
}

void EditablePrimitive::OnSignalFromColorEmitted(EnumEvent event, const void*, void* userData)
{
    Forward(event, EVENT_ARRAYVERTEXCOLOR_CHANGED, kDirtyEmittedColors, kDirtyEmittedColors, userData);
}

void EditablePrimitive::OnSignalFromColor(EnumEvent event, const void*, void* userData)
{
    Forward(event, EVENT_ARRAYVERTEXCOLOR_CHANGED, kDirtyDiffuseColors, kDirtyDiffuseColors, userData);
}

void EditablePrimitive::OnSignalFromBlendingWeight(EnumEvent event, const void*, void* userData)
{
    Forward(event, EVENT_ARRAYVERTEXBLENDINGWEIGHT_CHANGED, kDirtyBlendingWeights, kDirtyBlendingIndices, userData);
}

void EditablePrimitive::OnSignalFromBlendingIndex(EnumEvent event, const void*, void* userData)
{
    Forward(event, EVENT_ARRAYVERTEXBLENDINGINDEX_CHANGED, kDirtyBlendingWeights, kDirtyBlendingIndices, userData);
}

void EditablePrimitive::OnSignalFromTexCoord(EnumEvent event, const void* sender, void* userData)
{
    // The bit is the first texture-coordinate bit plus the entry's position: the array in slot 2
    // marks kDirtyFirstTexCoord + 2.
    uint32_t entry = 0;
    while (entry < m_texCoordNb && m_texCoords[entry]->array.Get() != sender)
        ++entry;
    const uint32_t bit = kDirtyFirstTexCoord + entry;
    Forward(event, EVENT_ARRAYVERTEXTEXCOORD_CHANGED, bit, bit, userData);
}

} // namespace orvo
