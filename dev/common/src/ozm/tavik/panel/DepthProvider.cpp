/*
 * Delivers a depth for each frame through a signal, either one fixed value or a table with one
 * entry per frame. Both kinds are filled from parsed text or from a serializer, and the animated
 * kind sends either source through Fill, which expands a few keys into the full table. Update
 * emits only while the module's depth of field effect is on, and its result tells the caller
 * whether the depth can change with the frame.
 */
#include <ozm_tavik/DepthProvider.h>

#include "core/Warning.h"
#include "panel/RecordCounts.h"

#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <ozm_base/CStringUtil.h>

#include <base/ParsedEntry.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

namespace tavik {

namespace {

bool DepthOfFieldEnabled()
{
    OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    return module && module->GetDepthOfFieldEffect().IsEnabled();
}

} // namespace

bool DepthProviderConstant::Update(uint32_t)
{
    if (DepthOfFieldEnabled())
        m_SignalDepth.Emit(m_Depth);
    return false;
}

void DepthProviderConstant::Serialize(oxa::Serializer& serializer)
{
    serializer.Serialize(m_Depth);
}

std::unique_ptr<DepthProviderConstant> DepthProviderConstant::Load(oxa::ParsedEntry* entry)
{
    // Stays 0 when the entry or its parameter is missing.
    float depth = 0.0f;
    if (const char* text = entry ? entry->GetParameter(1) : nullptr)
        ozm_base::CStringUtil::ToType(text, depth);
    return std::make_unique<DepthProviderConstant>(depth);
}

bool DepthProviderAnimate::Update(uint32_t frame)
{
    // Frames count from 1 and the table from 0, so frame 1 reads m_Depths[0]. Frame 0 and frames
    // past the end leave the current depth as it was.
    if (DepthOfFieldEnabled() && frame >= 1 && frame <= m_Depths.size()) {
        m_CurrentDepth = m_Depths[frame - 1];
        m_SignalDepth.Emit(m_CurrentDepth);
    }
    return true;
}

// A key's depth holds for the frames after the previous key up to and including its own, and the
// last key's depth runs on to the end. With 5 frames and the keys 2:10 and 4:20 the table becomes
// 10, 10, 20, 20, 20. Keys are expected in ascending frame order.
void DepthProviderAnimate::Fill(uint32_t count, const std::vector<Key>& keys)
{
    m_Depths.assign(count, 0.0f);
    uint32_t filled = 0;
    bool anyKey = false;
    float last = 0.0f;
    for (const Key& key : keys) {
        if (key.m_Frame == 0 || key.m_Frame > count) {
            TAVIK_WARNING("Depth key of frame %u outside 1..%u, skipped", key.m_Frame, count);
            continue;
        }
        anyKey = true;
        last = key.m_Depth;
        for (; filled < key.m_Frame; ++filled)
            m_Depths[filled] = key.m_Depth;
    }
    if (!anyKey) {
        // Frames without any key have no depth to take.
        m_Depths.clear();
        m_CurrentDepth = 0.0f;
        return;
    }
    for (; filled < count; ++filled)
        m_Depths[filled] = last;
    m_CurrentDepth = m_Depths.empty() ? 0.0f : m_Depths[0];
}

void DepthProviderAnimate::Serialize(oxa::Serializer& serializer)
{
    uint32_t count = 0;
    uint32_t keyCount = 0;
    serializer.Serialize(count);
    serializer.Serialize(keyCount);
    // Tested before Fill allocates one float per frame.
    if (count > kMaxFrames)
        throw oxa::Exception("Depth record: frame count too large");
    CheckRecordCount(serializer, keyCount, sizeof(uint32_t) + sizeof(float), "Depth record: key count beyond the data");
    std::vector<Key> keys;
    for (uint32_t i = 0; i < keyCount; ++i) {
        Key key{0, 0.0f};
        serializer.Serialize(key.m_Frame);
        serializer.Serialize(key.m_Depth);
        keys.push_back(key);
    }
    Fill(count, keys);
}

std::unique_ptr<DepthProviderAnimate> DepthProviderAnimate::Load(oxa::ParsedSection* section)
{
    auto provider = std::make_unique<DepthProviderAnimate>();
    if (!section)
        return provider;
    uint32_t count = 0;
    std::vector<Key> keys;
    bool first = true;
    for (auto it = section->GetBegin(); it != section->GetEnd(); ++it) {
        if ((*it)->GetType() != oxa::ParsedNode::kEntry)
            continue;
        auto* entry = static_cast<oxa::ParsedEntry*>(*it);
        // The first entry is a header whose parameter 1 is the frame count; the entries after it
        // are keys.
        if (first) {
            first = false;
            if (const char* text = entry->GetParameter(1))
                ozm_base::CStringUtil::ToType(text, count);
            if (count > kMaxFrames) {
                TAVIK_WARNING("Depth animation of %u frames refused", count);
                count = 0;
            }
            continue;
        }
        // A key without a frame number keeps frame 0, which Fill skips with a warning.
        Key key{0, 0.0f};
        if (const char* text = entry->GetParameter(0))
            ozm_base::CStringUtil::ToType(text, key.m_Frame);
        if (const char* text = entry->GetParameter(1))
            ozm_base::CStringUtil::ToType(text, key.m_Depth);
        keys.push_back(key);
    }
    provider->Fill(count, keys);
    return provider;
}

} // namespace tavik
