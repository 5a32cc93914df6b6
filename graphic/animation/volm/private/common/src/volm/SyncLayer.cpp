/*
 * Plays several animations in step, so that their instants fall together although their lengths
 * differ. Setting a sub-layer or its weight only marks the layer dirty; Resync then blends
 * instants and lengths from the lowest record to the top one. The top record is the master clock:
 * Start, Advance, Loop and UndoAdvance move it, and Propagate sets the others to the same relative
 * position. Each animation's instantWarp relates the shared positions to its own.
 */
#include <volm/Animation.h>
#include <volm/SyncLayer.h>

#include <algorithm>
#include <new>

namespace VOLM {

namespace {

// a / b, or 1 where b is 0 (an interval of no length keeps its rate).
float Ratio(float a, float b) { return b == 0.0f ? 1.0f : a / b; }

// The instants of the record's animation inside its interval become its own
// positions, normalised to the interval.
void BuildKeys(SyncBlendingInfo& record)
{
    // Instants on either end of the interval are left out, and the early exit relies on ascending
    // times. For an interval from 1 to 5, instants at 0, 2, 4 and 5 give the positions 0.25 and
    // 0.75. The second coordinate stays 0 until Resync fills it.
    const AnimBlendingInfo& clock = *record.animInfo;
    LinearWarp01::PointList& points = record.instantWarp.GetPoints();
    points.clear();
    for (const Animation::Instant& instant : clock.animation->GetInstants()) {
        if (!(instant.time < clock.end))
            break;
        if (instant.time > clock.start)
            points.push_back(LinearWarp01::Point{(instant.time - clock.start) / clock.GetLength(), 0.0f});
    }
    record.keys.resize(points.size());
}

} // namespace

// Every record is allocated up front and owned for the layer's lifetime; m_Current only points to
// those in use. Emptying a sub-layer therefore keeps its record, with its weight, for the next
// animation.
SyncLayer::SyncLayer(uint16_t maxSubLayers) : m_Current(maxSubLayers, nullptr), m_MaxSubLayers(maxSubLayers)
{
    m_Owned.reserve(maxSubLayers);
    for (uint16_t i = 0; i < maxSubLayers; ++i) {
        m_Owned.emplace_back(new SyncBlendingInfo);
        if (!m_Owned.back())
            throw std::bad_alloc();
    }
}

void SyncLayer::Clear()
{
    std::fill(m_Current.begin(), m_Current.begin() + std::min<size_t>(m_UsedSubLayers, m_Current.size()), nullptr);
    m_UsedSubLayers = 0;
}

void SyncLayer::SetSubLayerAnim(const SubLayerAnim& s, float start, float end)
{
    const uint16_t i = s.subLayer;
    if (i >= m_MaxSubLayers)
        return;
    // The layer stands still until Start or Loop is called.
    playing = false;
    ended = false;
    m_Dirty = true;
    m_FirstDirty = std::min(m_FirstDirty, i);
    m_UsedSubLayers = std::max<uint16_t>(m_UsedSubLayers, i + 1);
    // Emptying the highest sub-layer leaves m_UsedSubLayers too high, so Top gives null until
    // Resync counts again.
    if (!s.animation) {
        m_Current[i] = nullptr;
        return;
    }
    SyncBlendingInfo* record = m_Current[i];
    if (!record)
        record = m_Current[i] = m_Owned[i].get();
    if (!record->animInfo) {
        record->animInfo.reset(new AnimBlendingInfo);
        if (!record->animInfo)
            throw std::bad_alloc();
        // The clock points into its own record, so the record must stay at its address while the
        // clock exists.
        record->animInfo->warp = &record->instantWarp;
    }
    record->animInfo->animation = s.animation;
    record->animInfo->start = start;
    record->animInfo->end = end;
    BuildKeys(*record);
    // Sub-layer 0 keeps its record's weight and flag.
    if (i > 0) {
        record->coef = s.coef;
        record->adjustDuration = s.adjustDuration;
    }
}

void SyncLayer::SetSubLayerCoef(uint16_t subLayer, float coef)
{
    // A weight for an empty or out-of-range sub-layer is dropped, not kept for later.
    if (subLayer >= m_MaxSubLayers || !m_Current[subLayer])
        return;
    m_FirstDirty = subLayer;
    m_Dirty = true;
    m_Current[subLayer]->coef = coef;
}

// Appends one weight per possible sub-layer, with 0 for empty ones, and does not clear the list
// first.
void SyncLayer::GetSubLayerCoefs(oxa::Vector<float>& out) const
{
    for (const SyncBlendingInfo* record : m_Current)
        out.push_back(record ? record->coef : 0.0f);
}

// Works up from the lowest record, each one blending the result below it with its own animation by
// its weight. Records below m_FirstDirty keep their earlier keys and lengths. The weight of the
// lowest record plays no part here.
void SyncLayer::Resync()
{
    m_Dirty = false;
    m_UsedSubLayers = 0;
    const auto lowest = std::find_if(m_Current.begin(), m_Current.end(), [](auto* r) { return r != nullptr; });
    if (lowest == m_Current.end())
        return;
    const uint16_t b = static_cast<uint16_t>(lowest - m_Current.begin());
    m_UsedSubLayers = b + 1;
    SyncBlendingInfo* ref = *lowest;
    if (b >= m_FirstDirty) {
        const LinearWarp01::PointList& own = ref->instantWarp.GetPoints();
        ref->keys.resize(own.size());
        for (size_t k = 0; k < ref->keys.size(); ++k)
            ref->keys[k] = own[k].First;
        ref->start = ref->animInfo->start;
        ref->end = ref->animInfo->end;
    }
    for (uint16_t j = b + 1; j < m_MaxSubLayers; ++j) {
        SyncBlendingInfo* record = m_Current[j];
        if (!record)
            continue;
        m_UsedSubLayers = j + 1;
        if (j >= m_FirstDirty) {
            // Animations from files may disagree on their instants inside
            // the interval: only the instants both have are synchronised.
            const LinearWarp01::PointList& own = record->instantWarp.GetPoints();
            const size_t count = std::min(own.size(), ref->keys.size());
            record->keys.resize(count);
            // With a key of 0.4 below, an own position of 0.6 and weight 0.5, the key becomes 0.5.
            for (size_t k = 0; k < count; ++k)
                record->keys[k] = ref->keys[k] + (own[k].First - ref->keys[k]) * record->coef;
            const float d1 = ref->GetLength();
            const float d2 = record->animInfo->GetLength();
            // Lengths 2 and 4 at weight 0.5 give 3, so the record below gets rate 1.5 and this
            // animation 0.75. Without adjustDuration the length stays 2.
            const float c = record->adjustDuration ? d1 + (d2 - d1) * record->coef : d1;
            record->start = 0.0f;
            record->end = c;
            // Keeps the relative position when the length changes: at progress 0.5, a length going
            // from 2 to 3 gives time 1.5.
            record->time = c * record->progress;
            ref->rate = Ratio(c, d1);
            record->animInfo->rate = Ratio(c, d2);
        }
        ref = record;
    }
    // After the loop ref is the top record, whose keys hold the blend of all. Every record takes
    // them, even those below m_FirstDirty, because a change higher up moves the shared positions.
    const oxa::Vector<float>& synchronised = ref->keys;
    for (SyncBlendingInfo* record : m_Current) {
        if (!record)
            continue;
        // An instant the top does not have stays where it is in its own
        // animation.
        LinearWarp01::PointList& points = record->instantWarp.GetPoints();
        for (size_t k = 0; k < points.size(); ++k)
            points[k].Second = k < synchronised.size() ? synchronised[k] : points[k].First;
    }
}

SyncBlendingInfo* SyncLayer::Top() const
{
    return m_UsedSubLayers > 0 && m_UsedSubLayers <= m_Current.size() ? m_Current[m_UsedSubLayers - 1] : nullptr;
}

// Brings every clock except the top record's own to that record's relative position. A restart
// uses its progress and settles the clocks; otherwise the position comes from its time, with 0 for
// an interval of no length.
void SyncLayer::Propagate(bool restart)
{
    SyncBlendingInfo* top = Top();
    if (!top)
        return;
    const float p = restart ? top->progress : (top->GetLength() == 0.0f ? 0.0f : (top->time - top->start) / top->GetLength());
    auto follow = [p, restart](BlendingInfo& clock) {
        clock.SetTime01(p);
        if (restart)
            clock.Settle();
    };
    follow(*top->animInfo);
    // The index is signed so that a single sub-layer starts it at -1 and skips the loop.
    for (int i = m_UsedSubLayers - 2; i >= 0; --i) {
        if (SyncBlendingInfo* record = m_Current[i]) {
            follow(*record);
            follow(*record->animInfo);
        }
    }
}

void SyncLayer::Start(float time)
{
    playing = true;
    ended = false;
    // Has to precede Top, since it may change which record is the top one and how long it is.
    ResyncIfDirty();
    SyncBlendingInfo* top = Top();
    if (!top)
        return;
    top->warp = nullptr;
    top->SetTime(time);
    Propagate(true);
}

void SyncLayer::Advance(float dt)
{
    ResyncIfDirty();
    SyncBlendingInfo* top = Top();
    if (!playing || !top)
        return;
    // Only the top record is advanced by dt; the others are placed from it, so they cannot drift
    // apart.
    top->Advance(dt);
    Propagate(false);
}

bool SyncLayer::ClampToEnd(float& dt)
{
    ResyncIfDirty();
    const SyncBlendingInfo* top = Top();
    if (!playing || !top)
        return false;
    ended = top->ClampToEnd(dt);
    return ended;
}

void SyncLayer::SetTimeScaleCoef(float rate)
{
    // The rate belongs to the current top record. If a sub-layer is later set above it, Resync
    // overwrites this rate with a ratio of lengths.
    if (SyncBlendingInfo* top = Top())
        top->rate = rate;
}

void SyncLayer::SetTimeWarping(const Warp01* warp)
{
    // This warp sits on the top record, apart from the instantWarp used by its animation's clock.
    if (SyncBlendingInfo* top = Top())
        top->warp = warp;
}

float SyncLayer::GetTime() const
{
    const SyncBlendingInfo* top = Top();
    return top ? top->time : 0.0f;
}

float SyncLayer::GetTime01() const
{
    const SyncBlendingInfo* top = Top();
    return top ? top->progress : 0.0f;
}

float SyncLayer::GetScaledTime() const
{
    const SyncBlendingInfo* top = Top();
    return top ? top->GetScaledTime() : 0.0f;
}

float SyncLayer::GetSubLayerTime(uint32_t subLayer) const
{
    const SyncBlendingInfo* record = GetSubLayer(subLayer);
    return record ? record->animInfo->time : 0.0f;
}

void SyncLayer::Loop()
{
    ResyncIfDirty();
    if (SyncBlendingInfo* top = Top()) {
        top->Reset();
        Propagate(true);
    }
    playing = true;
    ended = false;
}

// True only if every occupied sub-layer has a delta animation, and so also for a layer with none.
bool SyncLayer::IsDelta() const
{
    const size_t used = std::min<size_t>(m_UsedSubLayers, m_Current.size());
    for (size_t i = 0; i < used; ++i) {
        const SyncBlendingInfo* record = m_Current[i];
        if (record && !(record->animInfo->animation && record->animInfo->animation->IsDelta()))
            return false;
    }
    return true;
}

void SyncLayer::UndoAdvance()
{
    if (SyncBlendingInfo* top = Top()) {
        // Only the top record is restored; the other clocks are worked out again from it.
        top->Restore();
        Propagate(false);
    }
}

} // namespace VOLM
