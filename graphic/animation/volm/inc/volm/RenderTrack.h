#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace VOLM {

class AnimationData;
class Track;
class TransformElement;
class TransformInterface;

// Turns the tracks the playing layers bind to one element into the
// element's value. Inactive while no layer binds a track; inactive render
// tracks are skipped.
class RenderTrack {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // Weights within this of 0 do not count, within this of 1 are full.
    static constexpr float kWeightTolerance = 0.0001f;
    static bool IsZero(float w) { return std::fabs(w) <= kWeightTolerance; }
    static bool IsFull(float w) { return std::fabs(w - 1.0f) <= kWeightTolerance; }

    RenderTrack() = default;
    RenderTrack(const RenderTrack&) = delete;
    RenderTrack& operator=(const RenderTrack&) = delete;
    virtual ~RenderTrack() = default;

    // Computes the element's value from the layers. `all` evaluates every
    // layer whatever its weight, `allLayers` blends from the lowest layer up.
    // False asks to be called again as the final render track, `final` set.
    virtual bool Render(TransformInterface* ti, AnimationData* data, bool all, bool final, float step,
                        bool allLayers) = 0;
    // A layer reached its end inside the frame.
    virtual bool OnLayerEnded(TransformInterface* ti, AnimationData* data, bool final, float step) = 0;
    // A layer was started or restarted.
    virtual void OnLayerStarted(TransformInterface* ti, AnimationData* data) = 0;
    virtual void ClearLayer(uint16_t layer) = 0;
    virtual void ResetLayerHints(uint16_t layer) = 0;
    // Binds `track` (null for none) for the sub-layer of the layer.
    virtual void SetLayerTrack(uint16_t layer, uint16_t subLayer, Track* track) = 0;
    // Empties the rows that bind nothing; `layers` is the number in use.
    virtual void Compact(uint16_t layers) = 0;
    virtual void EnsureLayer(uint16_t layer) = 0;
    virtual TransformElement* GetElement() const = 0;
    virtual void CaptureRestValue() {}

    bool IsActive() const { return m_Active; }

protected:
    bool m_Active = false;
};

// The rows of a render track: per layer index, one entry per sub-layer (a
// simple layer uses entry 0). An entry type provides Bind(Track*), which
// also gives it a fresh key hint, ResetHint() and HasTrack().
template <class Entry, class Element>
class RenderTrackTempl : public RenderTrack {
public:
    using Row = oxa::Vector<Entry>;

    explicit RenderTrackTempl(Element* element) : m_Element(element) {}

    void EnsureLayer(uint16_t layer) override
    {
        if (m_Rows.size() <= layer)
            m_Rows.resize(size_t(layer) + 1);
        if (layer >= m_UsedRows) {
            for (size_t i = m_UsedRows; i <= layer; ++i)
                m_Rows[i].clear();
            m_UsedRows = layer + 1;
        }
    }

    void SetLayerTrack(uint16_t layer, uint16_t subLayer, Track* track) override
    {
        m_Active = true;
        EnsureLayer(layer);
        Row& row = m_Rows[layer];
        if (row.size() <= subLayer)
            row.resize(size_t(subLayer) + 1);
        row[subLayer].Bind(track);
    }

    void ClearLayer(uint16_t layer) override
    {
        EnsureLayer(layer);
        m_Rows[layer].clear();
    }

    void ResetLayerHints(uint16_t layer) override
    {
        if (layer < m_Rows.size())
            for (Entry& entry : m_Rows[layer])
                entry.ResetHint();
    }

    void Compact(uint16_t layers) override
    {
        const bool wasActive = m_Active;
        m_Active = false;
        EnsureLayer(layers);
        uint16_t used = 0;
        for (uint16_t i = 0; i < m_UsedRows; ++i) {
            Row& row = m_Rows[i];
            if (std::any_of(row.begin(), row.end(), [](const Entry& e) { return e.HasTrack(); })) {
                m_Active = true;
                used = i + 1;
            } else {
                row.clear();
            }
        }
        m_UsedRows = used;
        if (wasActive && !m_Active)
            CaptureRestValue();
    }

    TransformElement* GetElement() const override { return m_Element; }

    uint16_t GetUsedRows() const { return m_UsedRows; }
    // The entries of a layer index's row; none past the rows in use.
    size_t GetRowSize(uint16_t layer) const { return layer < m_UsedRows ? m_Rows[layer].size() : 0; }

protected:
    Row* RowOf(uint16_t layer) { return layer < m_UsedRows && !m_Rows[layer].empty() ? &m_Rows[layer] : nullptr; }
    Element* TypedElement() const { return m_Element; }

private:
    oxa::Vector<Row> m_Rows;
    uint16_t m_UsedRows = 0;
    Element* m_Element;
};

} // namespace VOLM
