/*
 * Lets tests drive and query OpenGL by the text of its names, and counts calls by replacing
 * epoxy's function pointers. Queries turn text into a value through one table, and GetEnum goes
 * back from value to text through the same table. Each counted function gets its own Spy, whose
 * counter is registered in one map that GetCallCount and ResetCallCounts use. The helpers here
 * call OpenGL through the same pointers, so once counting has started their own calls are counted
 * too.
 */
#include <GLTestSupport.h>

#include <epoxy/gl.h>

#include <SDL.h>

#include <cstring>
#include <map>
#include <string>
#include <type_traits>

namespace gl_test {

namespace {

struct Name {
    const char* text;
    GLenum value;
};

// Stringizes and evaluates the same token, so text and value cannot drift apart. The # operator
// keeps the argument from being expanded, so the text stays "GL_BLEND" rather than its number.
#define GL_TEST_NAME(name) {#name, name}

// The OpenGL names the tests use.
const Name kNames[] = {
    GL_TEST_NAME(GL_DEPTH_TEST), GL_TEST_NAME(GL_STENCIL_TEST), GL_TEST_NAME(GL_ALPHA_TEST),
    GL_TEST_NAME(GL_LIGHTING), GL_TEST_NAME(GL_CULL_FACE), GL_TEST_NAME(GL_SCISSOR_TEST), GL_TEST_NAME(GL_BLEND),
    GL_TEST_NAME(GL_NORMALIZE), GL_TEST_NAME(GL_COLOR_MATERIAL), GL_TEST_NAME(GL_POLYGON_MODE),
    GL_TEST_NAME(GL_DEPTH_WRITEMASK), GL_TEST_NAME(GL_COLOR_WRITEMASK), GL_TEST_NAME(GL_ALPHA_TEST_FUNC),
    GL_TEST_NAME(GL_ALPHA_TEST_REF), GL_TEST_NAME(GL_STENCIL_FAIL), GL_TEST_NAME(GL_STENCIL_PASS_DEPTH_FAIL),
    GL_TEST_NAME(GL_STENCIL_PASS_DEPTH_PASS), GL_TEST_NAME(GL_STENCIL_FUNC), GL_TEST_NAME(GL_STENCIL_REF),
    GL_TEST_NAME(GL_STENCIL_VALUE_MASK), GL_TEST_NAME(GL_FRONT_FACE), GL_TEST_NAME(GL_CULL_FACE_MODE),
    GL_TEST_NAME(GL_VIEWPORT), GL_TEST_NAME(GL_SCISSOR_BOX), GL_TEST_NAME(GL_MODELVIEW_MATRIX),
    GL_TEST_NAME(GL_PROJECTION_MATRIX), GL_TEST_NAME(GL_MATRIX_MODE), GL_TEST_NAME(GL_FRAMEBUFFER_BINDING),
    GL_TEST_NAME(GL_COLOR_CLEAR_VALUE), GL_TEST_NAME(GL_DEPTH_FUNC), GL_TEST_NAME(GL_MAX_TEXTURE_SIZE),
    GL_TEST_NAME(GL_MAX_TEXTURE_UNITS), GL_TEST_NAME(GL_UNPACK_ALIGNMENT),
    // Values
    GL_TEST_NAME(GL_NEVER), GL_TEST_NAME(GL_ALWAYS), GL_TEST_NAME(GL_EQUAL), GL_TEST_NAME(GL_NOTEQUAL),
    GL_TEST_NAME(GL_LESS), GL_TEST_NAME(GL_LEQUAL), GL_TEST_NAME(GL_GREATER), GL_TEST_NAME(GL_GEQUAL),
    GL_TEST_NAME(GL_KEEP), GL_TEST_NAME(GL_ZERO), GL_TEST_NAME(GL_REPLACE), GL_TEST_NAME(GL_INCR),
    GL_TEST_NAME(GL_DECR), GL_TEST_NAME(GL_INVERT), GL_TEST_NAME(GL_INCR_WRAP), GL_TEST_NAME(GL_DECR_WRAP),
    GL_TEST_NAME(GL_POINT), GL_TEST_NAME(GL_LINE), GL_TEST_NAME(GL_FILL), GL_TEST_NAME(GL_CW),
    GL_TEST_NAME(GL_CCW), GL_TEST_NAME(GL_FRONT), GL_TEST_NAME(GL_BACK), GL_TEST_NAME(GL_MODELVIEW),
    GL_TEST_NAME(GL_PROJECTION), GL_TEST_NAME(GL_TEXTURE), GL_TEST_NAME(GL_BLEND_EQUATION),
    GL_TEST_NAME(GL_FUNC_ADD), GL_TEST_NAME(GL_FUNC_SUBTRACT), GL_TEST_NAME(GL_FUNC_REVERSE_SUBTRACT),
    GL_TEST_NAME(GL_MIN), GL_TEST_NAME(GL_MAX),
    // Textures
    GL_TEST_NAME(GL_TEXTURE_1D), GL_TEST_NAME(GL_TEXTURE_2D), GL_TEST_NAME(GL_TEXTURE_RECTANGLE),
    GL_TEST_NAME(GL_TEXTURE_3D), GL_TEST_NAME(GL_TEXTURE_WIDTH), GL_TEST_NAME(GL_TEXTURE_HEIGHT),
    GL_TEST_NAME(GL_TEXTURE_INTERNAL_FORMAT), GL_TEST_NAME(GL_TEXTURE_COMPRESSED),
    GL_TEST_NAME(GL_GENERATE_MIPMAP), GL_TEST_NAME(GL_TEXTURE_BINDING_2D),
    GL_TEST_NAME(GL_TEXTURE_BINDING_RECTANGLE), GL_TEST_NAME(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT),
    GL_TEST_NAME(GL_TEXTURE_CUBE_MAP), GL_TEST_NAME(GL_TEXTURE_CUBE_MAP_POSITIVE_X),
    GL_TEST_NAME(GL_TEXTURE_CUBE_MAP_NEGATIVE_X), GL_TEST_NAME(GL_TEXTURE_CUBE_MAP_POSITIVE_Y),
    GL_TEST_NAME(GL_TEXTURE_CUBE_MAP_NEGATIVE_Y), GL_TEST_NAME(GL_TEXTURE_CUBE_MAP_POSITIVE_Z),
    GL_TEST_NAME(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z),
};

#undef GL_TEST_NAME

// A name has to be in kNames before a test can use it. Unlisted text gives 0, which is also the
// value of GL_ZERO; as a capability, 0 makes glIsEnabled raise GL_INVALID_ENUM and answer false.
GLenum Lookup(const char* text)
{
    for (const Name& name : kNames)
        if (std::strcmp(name.text, text) == 0)
            return name.value;
    return 0;
}

// The first entry with the value wins, and a value outside the table comes back as decimal text.
// So 0 reads as "GL_ZERO", even from a boolean query, and 1 reads as "1".
std::string NameOf(GLint value)
{
    for (const Name& name : kNames)
        if (static_cast<GLint>(name.value) == value)
            return name.text;
    return std::to_string(value);
}

// Maps a function's name to the static counter of its spy. The map owns nothing: the counters live
// as long as the process. Being a local static, it is built on first use.
std::map<std::string, uint32_t*>& Counters()
{
    static std::map<std::string, uint32_t*> counters;
    return counters;
}

// Stands in for one OpenGL entry point: counts, then calls the real one.
template <auto* Slot, class Function = std::remove_pointer_t<decltype(Slot)>>
struct Spy;

// Splits the pointer type into result and arguments so that Call has exactly the signature callers
// of the slot expect. Slot is a template argument, so two functions with the same signature still
// get separate real and count members.
template <auto* Slot, class Result, class... Arguments>
struct Spy<Slot, Result (*)(Arguments...)> {
    static inline Result (*real)(Arguments...) = nullptr;
    static inline uint32_t count = 0;

    static Result Call(Arguments... arguments)
    {
        ++count;
        return real(arguments...);
    }

    // Needs a current context for the lookup. Installing again keeps the real pointer and the
    // count, so repeated calls neither chain spies nor reset anything.
    static void Install(const char* name)
    {
        // The address comes from SDL rather than from the slot, because epoxy's pointer may still
        // be its resolver, which overwrites the slot on its first call and would remove the spy.
        if (!real)
            real = reinterpret_cast<Result (*)(Arguments...)>(SDL_GL_GetProcAddress(name));
        // A function that cannot be resolved keeps epoxy's pointer and gets no counter, so
        // GetCallCount answers 0 for it.
        if (!real)
            return;
        *Slot = &Call;
        Counters()[name] = &count;
    }
};

// Epoxy defines glEnable as a macro for the pointer epoxy_glEnable. Using ## and # on the argument
// stops that expansion, so the slot is epoxy_glEnable and the registered name is "glEnable".
#define GL_TEST_SPY(function) Spy<&epoxy_##function>::Install(#function)

// glGetError, answering as a lost context does while the tests say so.
struct LostContextErrors {
    static inline GLenum (*real)() = nullptr;
    static inline uint32_t count = 0;
    static inline bool lost = false;

    static GLenum Call()
    {
        ++count;
        // While lost, the real function is not called, so errors OpenGL has recorded stay pending
        // until lost is cleared.
        return lost ? GL_CONTEXT_LOST : real();
    }
};

} // namespace

void SelectMatrixMode(const char* mode)
{
    glMatrixMode(Lookup(mode));
}

void SetBlendEquation(const char* equation)
{
    glBlendEquation(Lookup(equation));
}

void SetEnabled(const char* capability, bool enabled)
{
    enabled ? glEnable(Lookup(capability)) : glDisable(Lookup(capability));
}

bool IsEnabled(const char* capability)
{
    return glIsEnabled(Lookup(capability)) == GL_TRUE;
}

// Once counting has started, this adds two to the glActiveTexture count: one to select the unit
// and one to go back.
bool IsEnabledOnUnit(const char* capability, uint32_t unit)
{
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0 + unit);
    const bool enabled = glIsEnabled(Lookup(capability)) == GL_TRUE;
    glActiveTexture(static_cast<GLenum>(active));
    return enabled;
}

int32_t GetInteger(const char* name)
{
    GLint value = 0;
    glGetIntegerv(Lookup(name), &value);
    return value;
}

std::vector<int32_t> GetIntegers(const char* name, uint32_t count)
{
    // OpenGL writes as many values as the query defines, whatever count says: GL_VIEWPORT writes 4
    // even if count is 2. Sixteen places hold up to a whole matrix; a query that answers more must
    // not be used here.
    std::vector<GLint> values(16, 0);
    glGetIntegerv(Lookup(name), values.data());
    values.resize(count);
    return {values.begin(), values.end()};
}

std::string GetEnum(const char* name)
{
    return NameOf(GetInteger(name));
}

float GetFloat(const char* name)
{
    GLfloat value = 0.0f;
    glGetFloatv(Lookup(name), &value);
    return value;
}

// The elements are in OpenGL's column-major order, so a translation is at indices 12 to 14.
std::array<float, 16> GetMatrix(const char* name)
{
    std::array<float, 16> matrix{};
    glGetFloatv(Lookup(name), matrix.data());
    return matrix;
}

std::vector<uint8_t> ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows must be packed without padding to fit the buffer: at an alignment of 8, a row 3 pixels
    // wide would take 16 bytes instead of 12. The setting stays in the context.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<uint32_t> ReadStencil(int32_t x, int32_t y, int32_t width, int32_t height)
{
    std::vector<uint32_t> values(static_cast<std::size_t>(width) * height);
    glReadPixels(x, y, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_INT, values.data());
    return values;
}

std::vector<float> ReadDepth(int32_t x, int32_t y, int32_t width, int32_t height)
{
    std::vector<float> values(static_cast<std::size_t>(width) * height);
    glReadPixels(x, y, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, values.data());
    return values;
}

// glClear obeys the scissor box but ignores the matrices, textures and blending, so the colour
// arrives unchanged. The former clear colour is put back; the scissor test stays on.
void FillScissorBox(float red, float green, float blue, float alpha)
{
    GLfloat previous[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

// glStencilFunc sets function, reference and mask together, so the other two are read first and
// passed back.
void SetStencilReference(int32_t reference)
{
    GLint function = GL_ALWAYS;
    GLint mask = 0;
    glGetIntegerv(GL_STENCIL_FUNC, &function);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &mask);
    glStencilFunc(static_cast<GLenum>(function), reference, static_cast<GLuint>(mask));
}

void FillStencil(uint32_t value)
{
    GLint previous = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &previous);
    // The scissor test would confine the clear to its box, so it is switched off for the clear and
    // back on only if it was on. The clear value is restored as well.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearStencil(static_cast<GLint>(value));
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(previous);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

// The buffer holds one two-dimensional image, so a cube map is asked for by face, such as
// GL_TEXTURE_CUBE_MAP_POSITIVE_X. Level 1 of an 8 by 4 texture is 4 by 2 and gives 32 bytes; a
// level without an image has size 0 and gives an empty vector.
std::vector<uint8_t> GetBoundTextureImage(const char* target, int32_t level)
{
    const GLenum name = Lookup(target);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(name, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(name, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(name, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Depth is scaled to the whole unsigned range, so 0.0 reads as 0 and 1.0 as 0xFFFFFFFF, whatever
// the texture's own depth precision.
std::vector<uint32_t> GetBoundDepthImage(const char* target, int32_t level)
{
    const GLenum name = Lookup(target);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(name, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(name, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint32_t> values(static_cast<std::size_t>(width) * height);
    glGetTexImage(name, level, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, values.data());
    return values;
}

int32_t GetBoundTextureLevelParameter(const char* target, int32_t level, const char* name)
{
    GLint value = 0;
    glGetTexLevelParameteriv(Lookup(target), level, Lookup(name), &value);
    return value;
}

void BindTexture(const char* target, uint32_t name)
{
    glBindTexture(Lookup(target), name);
}

uint32_t GetBoundTexture(const char* target)
{
    // A binding is queried by a different name than its target. Every target but the rectangle
    // reads the 2D binding.
    const GLenum binding = Lookup(target) == GL_TEXTURE_RECTANGLE ? GL_TEXTURE_BINDING_RECTANGLE
                                                                   : GL_TEXTURE_BINDING_2D;
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return static_cast<uint32_t>(name);
}

// Needs a current context, since each spy looks its function up. A function has to be listed here
// to be counted; glGetError is the exception, handled by SetContextLost.
void StartCountingCalls()
{
    GL_TEST_SPY(glEnable);
    GL_TEST_SPY(glDisable);
    GL_TEST_SPY(glPolygonMode);
    GL_TEST_SPY(glDepthMask);
    GL_TEST_SPY(glAlphaFunc);
    GL_TEST_SPY(glStencilOp);
    GL_TEST_SPY(glStencilFunc);
    GL_TEST_SPY(glColorMask);
    GL_TEST_SPY(glFrontFace);
    GL_TEST_SPY(glCullFace);
    GL_TEST_SPY(glLoadMatrixf);
    GL_TEST_SPY(glLoadTransposeMatrixfARB);
    GL_TEST_SPY(glLoadTransposeMatrixf);
    GL_TEST_SPY(glLoadIdentity);
    GL_TEST_SPY(glLightfv);
    GL_TEST_SPY(glActiveTexture);
    GL_TEST_SPY(glViewport);
    GL_TEST_SPY(glScissor);
    GL_TEST_SPY(glClear);
    GL_TEST_SPY(glFlush);
    GL_TEST_SPY(glTexImage2D);
    GL_TEST_SPY(glCompressedTexImage2D);
    GL_TEST_SPY(glCopyTexSubImage2D);
    GL_TEST_SPY(glGenFramebuffers);
    GL_TEST_SPY(glTexParameteri);
    GL_TEST_SPY(glBindTexture);
    GL_TEST_SPY(glReadPixels);
    GL_TEST_SPY(glEnableClientState);
    GL_TEST_SPY(glDisableClientState);
    GL_TEST_SPY(glClientActiveTexture);
    GL_TEST_SPY(glColorMaterial);
    GL_TEST_SPY(glNormal3f);
    GL_TEST_SPY(glTexEnvi);
    GL_TEST_SPY(glTexEnvf);
    GL_TEST_SPY(glTexEnvfv);
    GL_TEST_SPY(glMatrixMode);
    GL_TEST_SPY(glBlendEquation);
}

// The first call installs the replacement whichever value is passed, so SetContextLost(false) is
// enough to start counting glGetError. The replacement then stays, and later calls only switch the
// answer.
void SetContextLost(bool lost)
{
    if (!LostContextErrors::real)
        LostContextErrors::real = reinterpret_cast<GLenum (*)()>(SDL_GL_GetProcAddress("glGetError"));
    if (LostContextErrors::real) {
        epoxy_glGetError = &LostContextErrors::Call;
        Counters()["glGetError"] = &LostContextErrors::count;
    }
    LostContextErrors::lost = lost;
}

// A function without a registered counter answers 0, just like one that was not called, so a
// misspelt name also reads as 0.
uint32_t GetCallCount(const char* function)
{
    const auto found = Counters().find(function);
    return found == Counters().end() ? 0u : *found->second;
}

// Zeroes the counters in place and leaves the spies installed, so counting goes on from 0.
void ResetCallCounts()
{
    for (auto& counter : Counters())
        *counter.second = 0;
}

} // namespace gl_test
