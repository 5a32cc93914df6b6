#pragma once

#include <orvo/Command.h>
#include <orvo/ParameterValue.h>

#include <cstdint>
#include <string>

namespace orvo_gl {

// Whether fragment programs can be used and whether one is switched on;
// shared by the post-process shaders, the compiler and the render command.
struct FragmentProgramState {
    bool initialised = false;
    bool arb = false;
    bool enabled = false;
};

// Takes the capability from the probe; for GetFragmentProgramState.
void InitialiseFragmentProgramState(FragmentProgramState& state);
// Switches the fragment program off; for DisableFragmentProgram.
void TurnOffFragmentProgram(FragmentProgramState& state);

// The state, initialised from the capability probe on first use. Inline,
// like DisableFragmentProgram, which every draw calls.
inline FragmentProgramState& GetFragmentProgramState()
{
    static FragmentProgramState state;
    if (!state.initialised) [[unlikely]]
        InitialiseFragmentProgramState(state);
    return state;
}
// Switches fragment programs off when one is on.
inline void DisableFragmentProgram()
{
    FragmentProgramState& state = GetFragmentProgramState();
    if (state.arb && state.enabled) [[unlikely]]
        TurnOffFragmentProgram(state);
}

// The built-in post-process pixel shaders.
enum class PostProcessShader : uint32_t { OutFocus, Blur, AlphaLut, Alpha2Grey, ConstColor };

// The text of a shader's ARB fragment program; `value` is the constant
// colour's, written with a "." whatever the locale.
std::string BuildProgramText(PostProcessShader shader, float value = 0.0f);

// One shader's fragment program: built once, bound at each execution.
class CommandPsImp final : public orvo::CommandImp {
public:
    explicit CommandPsImp(PostProcessShader shader);
    ~CommandPsImp() override;

    void Build(float value = 0.0f);
    void Execute(orvo_api::Device* device) override;

    PostProcessShader GetShader() const { return m_shader; }
    uint32_t GetProgram() const { return m_program; }

private:
    PostProcessShader m_shader;
    uint32_t m_program = 0;
    // The context the program belongs to.
    uint32_t m_programContext = 0;
};

// The core-side command of a post-process shader.
class CommandPs final : public orvo::Command {
public:
    explicit CommandPs(PostProcessShader shader) : Command(new CommandPsImp(shader)) {}

    CommandPsImp* GetShaderImp() const { return static_cast<CommandPsImp*>(GetImp()); }
};

} // namespace orvo_gl
