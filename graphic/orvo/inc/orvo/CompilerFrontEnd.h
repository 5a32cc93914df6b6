#pragma once

#include <base/Exception.h>

namespace orvo {

class CommandList;
class RenderTask;
struct CompileInfo;

// The base of effect compilers. An effect describes how a render task is
// drawn by calling a compiler's description operations; the compiler records
// that description as the task's command list. This base holds what every
// compiler shares: the task and command list of the compile under way, the
// source position of the description call being made (kept only for
// diagnostics) and whether a fallback is being thrown.
//
// Compilers are shared singletons that live until the process exits and are
// never deleted through this base, so the destructor is protected and not
// virtual.
class CompilerFrontEnd {
public:
    // The description cannot be realised on this platform or for this render
    // task: the compile loop tries the effect's next technique.
    class FallbackException : public oxa::Exception {
    public:
        using oxa::Exception::Exception;
    };
    // Handled by the compile loop exactly like FallbackException.
    class SyntaxException : public oxa::Exception {
    public:
        using oxa::Exception::Exception;
    };

    // Records the commands of `info`'s render task.
    virtual void Compile(CompileInfo& info) = 0;

    // Effects set their own source position before each description call,
    // so that the compiler's messages can name it.
    void SetCompilationContext(const char* file, int line)
    {
        m_contextFilename = file;
        m_contextLine = line;
    }
    const char* GetCompilationContextFilename() const { return m_contextFilename; }
    int GetCompilationContextLine() const { return m_contextLine; }

    // True from the moment an operation decides to throw a fallback until the
    // compile loop has caught it; scoped objects that unwind with the
    // exception read it so that they record nothing more.
    bool IsThrowingException() const { return m_throwingException; }

    // Valid only during a compile: not owned, and left set afterwards.
    RenderTask* GetCurrentRenderTask() const { return m_currentRenderTask; }
    CommandList* GetCurrentCommandList() const { return m_currentCommandList; }

protected:
    CompilerFrontEnd() = default;
    CompilerFrontEnd(const CompilerFrontEnd&) = default;
    CompilerFrontEnd& operator=(const CompilerFrontEnd&) = default;
    ~CompilerFrontEnd() = default;

    void SetThrowingException(bool throwing) { m_throwingException = throwing; }
    void SetCurrentRenderTask(RenderTask* task) { m_currentRenderTask = task; }
    void SetCurrentCommandList(CommandList* list) { m_currentCommandList = list; }

    RenderTask* m_currentRenderTask = nullptr;
    CommandList* m_currentCommandList = nullptr;
    const char* m_contextFilename = nullptr;
    int m_contextLine = 0;
    bool m_throwingException = false;
};

} // namespace orvo
