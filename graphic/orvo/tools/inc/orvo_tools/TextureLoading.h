#pragma once

#include <orvo/Rect.h>
#include <orvo/Texture.h>

#include <loaders/ImageInfo.h>
#include <loaders/ImageLoader.h>

#include <base/RefCounted.h>

#include <cstdint>

namespace orvo {
class ResourceUpdater;
}

namespace orvo_tools {

// Image files into textures and textures back into image files. Ordinary
// images go through the image library: the loader chosen by the extension
// (the text after the first "." of the name, any case) describes the image,
// the texture is made from that description and the loader decodes each
// level straight into it. DDS files are read by LoadDDSTextureFromMemory.

// Whether the loading reads the decoded texels' alpha: a texture whose texels
// are all opaque is then marked TRANSPARENCY_NONE, so that effects drawing it
// at full alpha need not blend. Otherwise the texture keeps the default
// transparency (blended).
enum class TransparencyScan { Keep, Measure };

// Null when the file is missing or unreadable, or no loader reads it, or its
// pixels do not decode (reported).
orvo::Texture* LoadTextureFromFile(const char* path, orvo::AccessPermissions access, orvo::ResourceUpdater* updater,
                                   gfx_tools::FormatHint hint, TransparencyScan scan = TransparencyScan::Keep);
// The data stay the caller's; `owner`, when given, is kept counted while the
// loader uses them. Null when no loader reads the bytes, or when they do not
// decode (damaged or cut short): that is reported, and no texture is made.
orvo::Texture* LoadTextureFromMemory(const char* extension, uint32_t size, const uint8_t* data,
                                     oxa::RefCounted* owner, orvo::AccessPermissions access,
                                     orvo::ResourceUpdater* updater, gfx_tools::FormatHint hint,
                                     TransparencyScan scan = TransparencyScan::Keep);
// Rebuilds `texture` from the caller's loader; a level that does not decode
// is reported.
void RecreateTextureFromImageLoader(orvo::Texture* texture, gfx_tools::ImageLoader* loader,
                                    orvo::AccessPermissions access, orvo::ResourceUpdater* updater);
// Encodes every level of `texture` into `loader`: all of it, or the part
// `source` names (clamped into each level); `destination` gives the size
// asked of the stored image.
void FillImageLoader(orvo::Texture* texture, gfx_tools::ImageLoader* loader, uint8_t compression,
                     const orvo::RectU32* source, const orvo::RectU32* destination, void* extra);
// Writes the texture as the image file its extension names; the previous
// file stays whole when writing fails. False when nothing was written.
bool SaveTextureToFile(const char* path, orvo::Texture* texture, uint8_t compression, const orvo::RectU32* source,
                       const orvo::RectU32* destination);
// A square ARGB_8888 texture, 255 at the centre falling linearly to
// `intensity` on the inscribed circle and beyond.
orvo::Texture* CreateDiffuseTexture(uint32_t size, uint8_t intensity);

} // namespace orvo_tools
