/*
 * Writes ARB fragment programs as text and runs them over post-processing passes. A CommandPsImp
 * reserves a program name when constructed, Build loads the text of its shader under that name,
 * and Execute switches it on for the draws that follow. These steps reach OpenGL only if the
 * shared state says the extension was detected. The state's enabled flag follows each switch made
 * here.
 */
#include <orvo_gl/PostProcess.h>

#include <orvo_gl/Capabilities.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <epoxy/gl.h>

#include <charconv>

namespace orvo_gl {

namespace {

// One program line: its text, padded with tabs as the programs have always
// been laid out.
struct Line {
    const char* text;
    uint32_t tabs;
};

template <std::size_t N>
std::string Join(const Line (&lines)[N])
{
    // An entry {"END", 12} becomes END, twelve tabs and a newline; an empty text gives a line of
    // tabs alone.
    std::string text;
    for (const Line& line : lines) {
        text += line.text;
        text.append(line.tabs, '\t');
        text += '\n';
    }
    return text;
}

// Copies the texel's alpha into all four components of the result.
const Line kAlpha2Grey[] = {
    {"!!ARBfp1.0", 11},
    {"TEMP\tt0;", 11},
    {"TEX\tt0, fragment.texcoord[0], texture[0], 2D;", 1},
    {"OUTPUT out = result.color;", 7},
    {"MOV out, t0.a;", 10},
    {"END", 12},
};

// The first texture's alpha and red become the x and y coordinates of a lookup in the second,
// whose texel is the result.
const Line kAlphaLut[] = {
    {"!!ARBfp1.0", 11},
    {"TEMP\tt0, t1, temp;", 8},
    {"TEX\tt0, fragment.texcoord[0], texture[0], 2D;", 1},
    {"MOV\ttemp.x, t0.a;", 8},
    {"MOV\ttemp.y, t0.r;", 8},
    {"TEX\tt1, temp, texture[1], 2D;", 5},
    {"", 13},
    {"OUTPUT out = result.color;", 7},
    {"MOV out, t1;", 10},
    {"END", 12},
};

// Averages four samples: MUL starts the sum and each MAD adds a quarter of the next. Reds of 1, 0,
// 0 and 1 give 0.5.
const Line kBlur[] = {
    {"!!ARBfp1.0", 11},
    {"PARAM const = { 0.25, 0.25, 0.25, 0.25 };", 3},
    {"TEMP\tt0, t1, t2, t3, tmp;", 6},
    {"TEX\tt0, fragment.texcoord[0], texture[0], RECT;", 1},
    {"TEX\tt1, fragment.texcoord[1], texture[1], RECT;", 1},
    {"TEX\tt2, fragment.texcoord[2], texture[2], RECT;", 1},
    {"TEX\tt3, fragment.texcoord[3], texture[3], RECT;", 1},
    {"", 13},
    {"OUTPUT out = result.color;", 7},
    {"MUL tmp, t0, const;", 8},
    {"MAD tmp, t1, const, tmp;", 7},
    {"MAD tmp, t2, const, tmp;", 7},
    {"MAD out, t3, const, tmp;", 7},
    {"END", 12},
};

// Green and blue of the first texture look up a blend weight in the second. LRP then mixes per
// component: a weight of 0.25 gives a quarter of t2 and three quarters of t3.
const Line kOutFocus[] = {
    {"!!ARBfp1.0", 11},
    {"TEMP\tt0, t1, t2, t3, temp;", 6},
    {"TEX\tt0, fragment.texcoord[0], texture[0], RECT;", 1},
    {"MOV\ttemp.x, t0.g;", 8},
    {"MOV\ttemp.y, t0.b;", 8},
    {"TEX\tt1, temp, texture[1], 2D;", 5},
    {"TEX\tt2, fragment.texcoord[2], texture[2], RECT;", 1},
    {"TEX\tt3, fragment.texcoord[3], texture[3], RECT;", 1},
    {"", 13},
    {"OUTPUT out = result.color;", 7},
    {"LRP out, t1, t2, t3;", 8},
    {"END", 12},
};

// What "%f" writes, with a "." whatever the process locale.
std::string FormatFixed(float value)
{
    // The longest finite float takes 47 characters here: a sign, 39 digits, the point and six
    // decimals. The buffer therefore cannot run out.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

} // namespace

void InitialiseFragmentProgramState(FragmentProgramState& state)
{
    state.arb = orvo_api::IsExtensionDetected("GL_ARB_fragment_program");
    state.enabled = false;
    state.initialised = true;
}

void TurnOffFragmentProgram(FragmentProgramState& state)
{
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    state.enabled = false;
}

std::string BuildProgramText(PostProcessShader shader, float value)
{
    // Only the constant colour uses the value: 0.5 writes 0.500000 into all four components. The
    // other shaders return fixed text.
    switch (shader) {
    case PostProcessShader::OutFocus:
        return Join(kOutFocus);
    case PostProcessShader::Blur:
        return Join(kBlur);
    case PostProcessShader::AlphaLut:
        return Join(kAlphaLut);
    case PostProcessShader::Alpha2Grey:
        return Join(kAlpha2Grey);
    case PostProcessShader::ConstColor:
        break;
    }
    const std::string v = FormatFixed(value);
    return "!!ARBfp1.0\nPARAM color = { " + v + ", " + v + ", " + v + ", " + v +
           " };\nOUTPUT out = result.color;\nMOV out, color;\nEND\n";
}

CommandPsImp::CommandPsImp(PostProcessShader shader) : m_shader(shader)
{
    if (GetFragmentProgramState().arb) {
        GLuint name = 0;
        glGenProgramsARB(1, &name);
        m_program = name;
        // The destructor compares this serial, so that it doesn't delete a program of the same
        // number in another context.
        m_programContext = GetCurrentContextSerial();
    }
}

CommandPsImp::~CommandPsImp()
{
    // A program of a context that is gone went with it.
    if (GetFragmentProgramState().arb && m_program != 0 && m_programContext == GetCurrentContextSerial()) {
        const GLuint name = m_program;
        glDeleteProgramsARB(1, &name);
    }
}

void CommandPsImp::Build(float value)
{
    FragmentProgramState& state = GetFragmentProgramState();
    if (!state.arb)
        return;
    const std::string text = BuildProgramText(m_shader, value);
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    state.enabled = true;
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, m_program);
    glProgramStringARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(text.size()),
                       text.data());
    // Loading leaves the program bound but switched off, so draws before Execute are not shaded by
    // it.
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    state.enabled = false;
}

void CommandPsImp::Execute(orvo_api::Device*)
{
    FragmentProgramState& state = GetFragmentProgramState();
    if (!state.arb)
        return;
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    state.enabled = true;
    // Another command may have bound its own program since Build, so the name is bound again. The
    // program stays on after this returns; RenderCommand in SettledReplay.h turns it off after its
    // draw.
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, m_program);
}

} // namespace orvo_gl
