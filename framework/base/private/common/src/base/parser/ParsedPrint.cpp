#include "ParsedPrinter.h"

#include <base/ParsedComment.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>

namespace oxa {

// Interim: the output streams are not in the tree yet.
void ParsedRoot::Print(OutputStream&, uint32_t) const {}
void ParsedFile::Print(OutputStream&, uint32_t) const {}
void ParsedSection::Print(OutputStream&, uint32_t) const {}
void ParsedEntry::Print(OutputStream&, uint32_t) const {}
void ParsedComment::Print(OutputStream&, uint32_t) const {}
void ParsedNode::PrintOut(const char*) const {}

} // namespace oxa
