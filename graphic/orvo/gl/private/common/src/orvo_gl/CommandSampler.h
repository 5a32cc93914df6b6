#pragma once

#include <orvo_api/Commands.h>

#include <orvo/Command.h>

#include <cstdint>

namespace orvo_gl {

// The sampler of a post-process pixel shader: the texture, coordinates,
// addressing and filtering of one texture unit, and no combiner (the
// fragment program replaces the combiners). It is a stage that only samples,
// so the vertex-processing command takes it as it takes a stage.
class CommandSamplerImp final : public orvo_api::CommandStage {
public:
    static CommandSamplerImp* Create(uint32_t unit);

    void Execute(orvo_api::Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;

private:
    explicit CommandSamplerImp(uint32_t unit) : CommandStage(unit) {}
};

// The core-side command of a sampler; SetTexture is the member a texture
// parameter's change signal is bound to.
class CommandSampler final : public orvo::Command {
public:
    explicit CommandSampler(uint32_t unit) : Command(CommandSamplerImp::Create(unit)) {}

    CommandSamplerImp* GetSampler() const { return static_cast<CommandSamplerImp*>(GetImp()); }
    void SetTexture(orvo::Texture* texture)
    {
        if (CommandSamplerImp* sampler = GetSampler())
            sampler->SetTexture(texture);
    }
};

} // namespace orvo_gl
