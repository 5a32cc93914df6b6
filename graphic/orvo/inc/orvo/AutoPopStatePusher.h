#pragma once

#include <orvo/Command.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/RenderStateValue.h>
#include <orvo_api/StatePushPop.h>

#include <base/AllocationOperators.h>

#include <cstdint>

namespace orvo {

// Records, into the command list being compiled, a command that pushes a
// value of one render state and later one that pops it, so that the draws
// recorded between the two run with that value and the previous one comes
// back afterwards. Made on an effect's stack around the passes that need it.
//
// Every push recorded is popped: the destructor records a pop for each push
// not popped yet, so a replayed list leaves the device's state stacks as it
// found them. While a fallback unwinds (the compiler is throwing) nothing is
// recorded, since the attempt's list is about to be discarded.
//
// Not copyable: two objects owning one set of pushes would pop them twice.
template <uint32_t Index>
class AutoPopStatePusher {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using Argument = typename RenderStateValue<Index>::Argument;

    explicit AutoPopStatePusher(CompilerFrontEndVersion1* compiler) : m_compiler(compiler) {}
    AutoPopStatePusher(const AutoPopStatePusher&) = delete;
    AutoPopStatePusher& operator=(const AutoPopStatePusher&) = delete;
    ~AutoPopStatePusher()
    {
        // A pop that cannot be recorded (no memory) leaves the list as it is:
        // nothing may leave a destructor.
        try {
            for (int32_t outstanding = m_pushCount; outstanding > 0; --outstanding)
                Pop();
        } catch (...) {
        }
    }

    void Push(Argument value)
    {
        Record(orvo_api::CreateStatePush<Index>(value));
        ++m_pushCount;
    }
    // Records nothing when every push is popped already, or while a fallback
    // unwinds.
    void Pop()
    {
        if (m_pushCount == 0 || m_compiler->IsThrowingException())
            return;
        Record(orvo_api::CreateStatePop<Index>());
        --m_pushCount;
    }

    int32_t GetPushCount() const { return m_pushCount; }

private:
    void Record(CommandImp* imp) { m_compiler->AddCommand(new CommandPushPopHolder(imp), false); }

    CompilerFrontEndVersion1* m_compiler;
    int32_t m_pushCount = 0;
};

using AutoPopStatePusherZEnable = AutoPopStatePusher<RENDERSTATE_ZENABLE>;
using AutoPopStatePusherFillMode = AutoPopStatePusher<RENDERSTATE_FILLMODE>;
using AutoPopStatePusherZWriteEnable = AutoPopStatePusher<RENDERSTATE_ZWRITEENABLE>;
using AutoPopStatePusherAlphaRef = AutoPopStatePusher<RENDERSTATE_ALPHAREF>;
using AutoPopStatePusherAlphaFunc = AutoPopStatePusher<RENDERSTATE_ALPHAFUNC>;
using AutoPopStatePusherStencilEnable = AutoPopStatePusher<RENDERSTATE_STENCILENABLE>;
using AutoPopStatePusherStencilFail = AutoPopStatePusher<RENDERSTATE_STENCILFAIL>;
using AutoPopStatePusherStencilPass = AutoPopStatePusher<RENDERSTATE_STENCILPASS>;
using AutoPopStatePusherStencilFunc = AutoPopStatePusher<RENDERSTATE_STENCILFUNC>;
using AutoPopStatePusherColorWriteMask = AutoPopStatePusher<RENDERSTATE_COLORWRITEMASK>;
using AutoPopStatePusherCullMode = AutoPopStatePusher<RENDERSTATE_CULLMODE>;
using AutoPopStatePusherLighting = AutoPopStatePusher<RENDERSTATE_LIGHTING>;
using AutoPopStatePusherAlphaTest = AutoPopStatePusher<RENDERSTATE_ALPHATEST>;

} // namespace orvo
