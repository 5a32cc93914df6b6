#pragma once

#include <orvo_api/Commands.h>

#include <orvo/Command.h>

#include <cstdint>
#include <vector>

namespace orvo_dx {

// The sampler of an assembly or high-level shader program: the texture,
// coordinates, addressing and filtering it feeds to one or several texture
// stages, without fixed-function blending. It is a stage that only samples,
// so the vertex-processing command takes it as it takes a stage.
class CommandSamplerImp final : public orvo_api::CommandStage {
public:
    static CommandSamplerImp* Create(uint32_t stage);
    static CommandSamplerImp* Create(const std::vector<uint32_t>& stages);

    void Execute(orvo_api::Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;

    // Appends a stage unless it is listed already.
    void AddStage(uint32_t stage);
    const std::vector<uint32_t>& GetStages() const { return m_stages; }

private:
    explicit CommandSamplerImp(uint32_t stage) : CommandStage(stage), m_stages{stage} {}

    std::vector<uint32_t> m_stages;
};

// The core-side command of a sampler; its setters are what parameter
// bindings connect to.
class CommandSampler final : public orvo::Command {
public:
    explicit CommandSampler(uint32_t stage) : Command(CommandSamplerImp::Create(stage)) {}
    explicit CommandSampler(const std::vector<uint32_t>& stages) : Command(CommandSamplerImp::Create(stages)) {}

    CommandSamplerImp* GetSampler() const { return static_cast<CommandSamplerImp*>(GetImp()); }
    void SetTexture(orvo::Texture* texture) { GetSampler()->SetTexture(texture); }
    void SetBumpEnvMat(const oxa::Matrix22& matrix) { GetSampler()->SetBumpEnvMat(matrix); }
    void SetBumpLuminanceScale(const float& scale) { GetSampler()->SetBumpLuminanceScale(scale); }
    void SetBumpLuminanceOffset(const float& offset) { GetSampler()->SetBumpLuminanceOffset(offset); }
};

} // namespace orvo_dx
