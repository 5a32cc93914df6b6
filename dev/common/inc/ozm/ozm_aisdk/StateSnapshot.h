#pragma once

namespace oxa {
class Serializer;
}

namespace ai {

class ResPtr;

// Writes or reads (by the serializer's direction) the tree of state
// variables under a container, such as the game's "global.state": the
// variables in name order, each with its name and value, then the
// containers in name order, each with its name and its own tree. A handle
// of any class but the plain container serialises nothing.
//
// Reading matches by name: variables and containers the tree no longer has
// are skipped, and variables the snapshot lacks keep their values. It is
// all or nothing: the whole snapshot is read before the tree is touched, so
// a short or corrupt one raises the serializer's exception and changes
// nothing.
oxa::Serializer& operator<<(oxa::Serializer& serializer, ResPtr& container);

} // namespace ai
