#pragma once

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace oxa {
class ParsedEntry;
class ParsedSection;
class Serializer;
} // namespace oxa

namespace tavik {

// The distance, in scene units, of what a panel state shows: one value for
// the whole state, or one per frame of the video the state plays.
class IDepthProvider {
public:
    using DepthSignal = oxa::Signal<oxa::DescArg1<void, float>, 1>;

    IDepthProvider() = default;
    IDepthProvider(const IDepthProvider&) = delete;
    IDepthProvider& operator=(const IDepthProvider&) = delete;
    virtual ~IDepthProvider() = default;

    virtual float GetCurrentDepth() const = 0;
    // Takes the video frame (counted from 1); whether the provider's depth
    // follows frames at all.
    virtual bool Update(uint32_t frame) = 0;
    // Reads the provider from a binary record.
    virtual void Serialize(oxa::Serializer& serializer) = 0;

    DepthSignal m_SignalDepth;
};

// One depth for every frame.
class DepthProviderConstant final : public IDepthProvider {
public:
    explicit DepthProviderConstant(float depth = 0.0f) : m_Depth(depth) {}

    float GetCurrentDepth() const override { return m_Depth; }
    // Emits the depth while the depth of field is on; never follows frames.
    bool Update(uint32_t frame) override;
    void Serialize(oxa::Serializer& serializer) override;

    // Parameter 1 of an "object_distance" entry (parameter 0 is the state).
    static std::unique_ptr<DepthProviderConstant> Load(oxa::ParsedEntry* entry);

private:
    float m_Depth;
};

// One depth per video frame, filled from keys: the frames up to a key take
// that key's depth, the frames after the last key the last depth read.
class DepthProviderAnimate final : public IDepthProvider {
public:
    // (frame counted from 1, depth)
    struct Key {
        uint32_t m_Frame;
        float m_Depth;
    };
    // More frames than this in a record are refused as corrupt.
    static constexpr uint32_t kMaxFrames = 1u << 20;

    float GetCurrentDepth() const override { return m_CurrentDepth; }
    // While the depth of field is on, the depth of frame `frame` becomes
    // current and is emitted; a frame outside the table changes nothing.
    bool Update(uint32_t frame) override;
    // Frame count, key count, then each key's frame and depth.
    void Serialize(oxa::Serializer& serializer) override;

    // An "object_distance_animation" section: the frame count in parameter
    // 1 of its first entry, then one entry per key (frame, depth).
    static std::unique_ptr<DepthProviderAnimate> Load(oxa::ParsedSection* section);

    // Fills the table of `count` frames from `keys` in their order; a key
    // whose frame is 0 or beyond `count` is skipped with a warning.
    void Fill(uint32_t count, const std::vector<Key>& keys);
    const std::vector<float>& GetDepths() const { return m_Depths; }

private:
    std::vector<float> m_Depths;
    float m_CurrentDepth = 0.0f;
};

} // namespace tavik
