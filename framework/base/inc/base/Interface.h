#pragma once

namespace oxa {

// The root of every polymorphic class of the system. It holds nothing but its
// dispatch table; copying copies nothing.
class Interface {
public:
    Interface() = default;
    Interface(const Interface&) {}
    Interface& operator=(const Interface&) { return *this; }
    virtual ~Interface() = default;
};

} // namespace oxa
