#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <string>

namespace oxa {
class Serializer;
} // namespace oxa

namespace tavik {

class Resource;

// A name or path as resource files keep it: a scrambled string inside its
// own Begin/End block. Reading replaces `text` by the plain text.
void SerializeScrambledBlock(oxa::Serializer& serializer, oxa::BasicString& text);

// Writes `text` as such a block: for the programs that make records of their
// own (tests, benchmarks, fuzzers).
void WriteScrambledBlock(oxa::Serializer& serializer, const std::string& text);

// Writes the fields every resource record starts with, as
// Resource::Serialize writes them: an unused word, then `name` as such a
// block.
void WriteResourceFields(oxa::Serializer& serializer, const std::string& name);

// A reference to another resource by its full dotted name, in such a block:
// written from `resource` (empty for none), and answered as read or written.
oxa::BasicString SerializeResourcePath(oxa::Serializer& serializer, const Resource* resource);

// `length` raw bytes. Reading sizes `bytes` only as far as the stream
// delivers them, so that a corrupt length raises the serialiser's exception
// where the data end instead of allocating first.
void SerializeBytes(oxa::Serializer& serializer, oxa::Vector<uint8_t>& bytes, uint32_t length);

} // namespace tavik
