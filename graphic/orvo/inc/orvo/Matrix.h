#pragma once

#include <orvo_base/Resource.h>

#include <base/Matrix44.h>
#include <base/Signal.h>

namespace orvo {

// A shared 4x4 transform that render tasks, scene nodes and skinning tables
// point at. Whoever changes it through Set or ModifyBegin/ModifyEnd tells
// every connected listener, so a render task's world matrix (and through it
// the recorded commands) follows without recompiling. Destroying the matrix
// leaves its listeners disconnected rather than dangling.
class Matrix : public Resource {
public:
    using ChangeSignal = oxa::Signal<oxa::DescArg1<void, const oxa::Matrix44&>, 1>;

    // Null when memory is out. The form without a value leaves it to the
    // caller to set one before any use.
    static Matrix* Create() { return new Matrix; }
    static Matrix* Create(const oxa::Matrix44& value) { return new Matrix(value); }

    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;

    static const char* ClassName() { return "orvo::Matrix"; }
    const char* GetClassName() const override { return ClassName(); }
    // CLONE_SHARED answers the matrix itself; CLONE_DEEP a new unnamed matrix
    // with the same value and no listeners; null otherwise.
    Resource* Clone(EnumCloneType kind) override;

    // Stores the value, then tells the listeners.
    void Set(const oxa::Matrix44& value)
    {
        m_value = value;
        m_signal.Emit(m_value);
    }
    // Edits in place tell nobody until ModifyEnd.
    void ModifyBegin(oxa::Matrix44*& value) { value = &m_value; }
    void ModifyEnd() { m_signal.Emit(m_value); }

    oxa::Matrix44* GetMatrix44() { return &m_value; }
    const oxa::Matrix44* GetMatrix44() const { return &m_value; }

    ChangeSignal m_signal;

private:
    Matrix() = default;
    explicit Matrix(const oxa::Matrix44& value) : m_value(value) {}
    ~Matrix() override { m_signal.DisconnectAll(); }

    oxa::Matrix44 m_value;
};

} // namespace orvo
