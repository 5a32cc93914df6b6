// The stand-in's textures and surfaces: real memory with padded rows, the
// locks the platform grants by pool and usage, and real copies between them.

#include "StandIn.h"

#include "Direct3D9.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace orvo_dx::standin {

// Gives the average size of one texel in bits; any format without a case counts as 32, so a format
// of another size needs its own case. The block-compressed entries are averages over a 4x4 block:
// DXT1 at 4 bits makes 64 bits, or 8 bytes, a block. As 4 / 8 is 0 in whole numbers, RowBytes
// handles compressed formats before it divides by 8.
UINT BitsPerPixel(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_R8G8B8:
        return 24;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8R3G3B2:
    case D3DFMT_X4R4G4B4:
    case D3DFMT_A8P8:
    case D3DFMT_A8L8:
    case D3DFMT_V8U8:
    case D3DFMT_L6V5U5:
    case D3DFMT_D16_LOCKABLE:
    case D3DFMT_D15S1:
    case D3DFMT_D16:
    case D3DFMT_UYVY:
    case D3DFMT_YUY2:
        return 16;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8:
    case D3DFMT_P8:
    case D3DFMT_L8:
    case D3DFMT_A4L4:
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
        return 8;
    case D3DFMT_DXT1:
        return 4;
    default:
        return 32;
    }
}

// Decides whether sizes are counted in 4x4 blocks or in single texels. RowBytes, RowCount and the
// offset in LockRect all depend on it, so they have to agree on the same set of formats.
bool IsBlockCompressed(D3DFORMAT format)
{
    return format == D3DFMT_DXT1 || format == D3DFMT_DXT2 || format == D3DFMT_DXT3 || format == D3DFMT_DXT4 ||
           format == D3DFMT_DXT5;
}

} // namespace orvo_dx::standin

namespace {

using orvo_dx::standin::BitsPerPixel;
using orvo_dx::standin::IsBlockCompressed;

// Rows are padded to 16 bytes and then by 16 more, so that code taking the
// row for the pitch shows.
UINT PaddedPitch(UINT rowBytes)
{
    // The rounding alone would leave a row of 16 bytes unpadded; the extra 16 makes the pitch
    // larger than the row in every case. Rows of 1 and 16 bytes both get a pitch of 32, and a row
    // of 17 gets 48.
    return (rowBytes + 15u) / 16u * 16u + 16u;
}

// Bytes of pixel data in one stored row, without padding. A compressed row is a row of blocks,
// with a partial block counted whole: DXT1 at width 5 has (5 + 3) / 4 = 2 blocks of 4 * 2 = 8
// bytes, so 16 bytes.
UINT RowBytes(D3DFORMAT format, UINT width)
{
    if (IsBlockCompressed(format))
        return std::max(1u, (width + 3u) / 4u) * BitsPerPixel(format) * 2u; // 16 texels a block
    return width * BitsPerPixel(format) / 8u;
}

// Number of stored rows, which for compressed formats is rows of blocks: a height of 5 gives 2,
// and heights of 1 to 4 give 1. Loops over raw memory must use this and not the height.
UINT RowCount(D3DFORMAT format, UINT height)
{
    return IsBlockCompressed(format) ? std::max(1u, (height + 3u) / 4u) : height;
}

// Side of a mip level, halved and rounded down once per level but never below 1: a side of 5 gives
// 5, 2, 1, 1. The level has to be less than the 32 bits of a UINT for the shift to be defined.
UINT LevelSide(UINT side, UINT level)
{
    return std::max(1u, side >> level);
}

// Counts the levels down to the one where every side is 1, for callers that ask for 0 levels.
// Shorter sides wait at 1 while the longest shrinks: 8x2 goes 8x2, 4x1, 2x1, 1x1 and gives 4.
// Depth defaults to 1, so flat textures are not lengthened by it.
UINT ChainLength(UINT width, UINT height, UINT depth = 1)
{
    UINT levels = 1;
    while (width > 1 || height > 1 || depth > 1) {
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
        depth = std::max(1u, depth / 2);
        ++levels;
    }
    return levels;
}

// The processor reaches system and managed memory, and dynamic resources.
bool Lockable(D3DPOOL pool, DWORD usage)
{
    return pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0;
}

// Leaves pool and usage out on purpose of the comparison, because the copies that rely on it run
// between different pools; their callers check the pools themselves. Equal format and size also
// mean equal row bytes and row count, which CopySurface needs.
bool SameDescription(const D3DSURFACE_DESC& a, const D3DSURFACE_DESC& b)
{
    return a.Format == b.Format && a.Width == b.Width && a.Height == b.Height;
}

// Copies `rows` rows of `rowBytes` between two pitches.
void CopyRows(const uint8_t* source, UINT sourcePitch, uint8_t* destination, UINT destinationPitch, UINT rowBytes,
              UINT rows)
{
    // Each side advances by its own pitch while only the pixel bytes are copied, so the padding at
    // the end of the destination rows keeps what it held.
    for (UINT row = 0; row < rows; ++row)
        std::memcpy(destination + row * destinationPitch, source + row * sourcePitch, rowBytes);
}

// Takes the row size and count from the source alone, so the caller must first make sure with
// SameDescription that the destination matches. It works on the memory directly and neither checks
// nor changes the lock state.
void CopySurface(const IDirect3DSurface9& source, IDirect3DSurface9& destination)
{
    CopyRows(source.GetPixels(), source.GetPitch(), destination.GetPixels(), destination.GetPitch(),
             source.GetRowBytes(), source.GetRowCount());
}

// Right and bottom are exclusive, so width and height come back as right - left and bottom - top.
RECT Whole(const D3DSURFACE_DESC& description)
{
    return RECT{0, 0, static_cast<int32_t>(description.Width), static_cast<int32_t>(description.Height)};
}

D3DSURFACE_DESC DescriptionOf(const IDirect3DSurface9& surface)
{
    D3DSURFACE_DESC description{};
    surface.GetDesc(&description);
    return description;
}

} // namespace

// Enters the object in the device's list of children, from which default-pool resources are
// counted. A null owner is accepted and leaves the object unlisted.
StandInDeviceChild::StandInDeviceChild(IDirect3DDevice9* owner, bool defaultPool)
    : m_owner(owner), m_defaultPool(defaultPool)
{
    if (m_owner != nullptr)
        m_owner->m_children.push_back(this);
}

// Takes the object out of the list again. This reaches into the owner, so the device must still
// exist when its children are destroyed.
StandInDeviceChild::~StandInDeviceChild()
{
    if (m_owner == nullptr)
        return;
    auto& children = m_owner->m_children;
    children.erase(std::find(children.begin(), children.end(), this));
}

// Counts list entries and not textures: each mip level or cube face is a surface with an entry of
// its own, so a default-pool texture of three levels adds three, while a volume texture registers
// itself once.
uint32_t IDirect3DDevice9::GetDefaultPoolResourceCount() const
{
    return static_cast<uint32_t>(
        std::count_if(m_children.begin(), m_children.end(), [](const StandInDeviceChild* child) {
            return child->m_defaultPool;
        }));
}

// The layout is computed in steps: the pitch needs the row bytes, and the pixel memory needs pitch
// and row count. C++ initializes members in the order the class declares them, so the declarations
// must keep this order. A 5x5 DXT1 surface gets 16 row bytes, 2 rows, a pitch of 32 and 64 bytes
// in all.
IDirect3DSurface9::IDirect3DSurface9(IDirect3DDevice9* owner, const D3DSURFACE_DESC& description, bool lockable)
    : StandInDeviceChild(owner, description.Pool == D3DPOOL_DEFAULT),
      m_description(description),
      m_lockable(lockable),
      m_bitsPerPixel(BitsPerPixel(description.Format)),
      m_rowBytes(RowBytes(description.Format, description.Width)),
      m_rowCount(RowCount(description.Format, description.Height)),
      m_pitch(PaddedPitch(m_rowBytes)),
      m_pixels(static_cast<size_t>(m_pitch) * m_rowCount)
{
}

IDirect3DSurface9::~IDirect3DSurface9() = default;

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* description) const
{
    *description = m_description;
    return D3D_OK;
}

// A null rectangle means the whole surface and passes. Empty or reversed rectangles are refused.
bool IDirect3DSurface9::Contains(const RECT* rect) const
{
    if (rect == nullptr)
        return true;
    // The signed comparisons come first: once left and top are known to be at least 0 and less
    // than right and bottom, the casts to UINT can't turn a negative number into a huge one.
    return rect->left >= 0 && rect->top >= 0 && rect->left < rect->right && rect->top < rect->bottom &&
           static_cast<UINT>(rect->right) <= m_description.Width &&
           static_cast<UINT>(rect->bottom) <= m_description.Height;
}

// Grants one lock at a time, and only if the script's next lock result succeeds. On refusal the
// output is cleared, so a caller that ignores the result gets a null pointer and not an old one.
HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    // The script is asked last, and || stops at the first true condition, so a lock refused for
    // another reason does not use up a scripted result.
    if (!m_lockable || m_locked || !Contains(rect) ||
        FAILED(orvo_dx::standin::GetScript().lock.Next())) {
        locked->pBits = nullptr;
        locked->Pitch = 0;
        return D3DERR_INVALIDCALL;
    }
    size_t offset = 0;
    if (rect != nullptr) {
        // The pitch spans one stored row, which covers four texel rows in a compressed format: a
        // top of 8 begins at stored row 2 there and at row 8 otherwise.
        const UINT blockRow = IsBlockCompressed(m_description.Format) ? 4u : 1u;
        offset = static_cast<size_t>(rect->top) / blockRow * m_pitch +
                 static_cast<size_t>(RowBytes(m_description.Format, static_cast<UINT>(rect->left)));
    }
    m_locked = true;
    // The flags are kept from the last successful lock and have no effect on the lock itself.
    m_lastLockFlags = flags;
    locked->pBits = m_pixels.data() + offset;
    locked->Pitch = static_cast<int32_t>(m_pitch);
    return D3D_OK;
}

// Fails when no lock is held, so an unlock without its lock is reported to the caller.
HRESULT IDirect3DSurface9::UnlockRect()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

// Builds one surface per level, and 0 levels asks for the full chain down to 1x1. The levels share
// usage, pool and lockability, and each registers with the device by itself.
IDirect3DTexture9::IDirect3DTexture9(IDirect3DDevice9* owner, UINT width, UINT height, UINT levels, DWORD usage,
                                     D3DFORMAT format, D3DPOOL pool)
{
    const UINT count = levels == 0 ? ChainLength(width, height) : levels;
    const bool lockable = Lockable(pool, usage);
    for (UINT level = 0; level < count; ++level)
        m_levels.push_back(new IDirect3DSurface9(
            owner, D3DSURFACE_DESC{format, usage, pool, LevelSide(width, level), LevelSide(height, level)},
            lockable));
}

// Releases the levels instead of deleting them, because GetSurfaceLevel may have given out further
// references to them.
IDirect3DTexture9::~IDirect3DTexture9()
{
    for (IDirect3DSurface9* level : m_levels)
        level->Release();
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT level, D3DSURFACE_DESC* description) const
{
    if (level >= m_levels.size())
        return D3DERR_INVALIDCALL;
    return m_levels[level]->GetDesc(description);
}

// The caller receives a reference of its own and has to release it. A level out of range sets the
// output to null.
HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface)
{
    if (level >= m_levels.size()) {
        *surface = nullptr;
        return D3DERR_INVALIDCALL;
    }
    *surface = m_levels[level];
    m_levels[level]->AddRef();
    return D3D_OK;
}

// Each level keeps its own lock state, so different levels can be locked at the same time.
HRESULT IDirect3DTexture9::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags)
{
    if (level >= m_levels.size()) {
        locked->pBits = nullptr;
        return D3DERR_INVALIDCALL;
    }
    return m_levels[level]->LockRect(locked, rect, flags);
}

HRESULT IDirect3DTexture9::UnlockRect(UINT level)
{
    return level < m_levels.size() ? m_levels[level]->UnlockRect() : D3DERR_INVALIDCALL;
}

// Holds each level as one block of bytes, with its slices one after another, instead of as
// surfaces. The texture itself is the device's child here, and the lock state lives in each level.
IDirect3DVolumeTexture9::IDirect3DVolumeTexture9(IDirect3DDevice9* owner, UINT width, UINT height, UINT depth,
                                                 UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : StandInDeviceChild(owner, pool == D3DPOOL_DEFAULT), m_lockable(Lockable(pool, usage))
{
    const UINT count = levels == 0 ? ChainLength(width, height, depth) : levels;
    for (UINT index = 0; index < count; ++index) {
        Level level{};
        level.width = LevelSide(width, index);
        level.height = LevelSide(height, index);
        level.depth = LevelSide(depth, index);
        level.rowBytes = RowBytes(format, level.width);
        level.rowPitch = PaddedPitch(level.rowBytes);
        // The 64 extra bytes make the slice pitch differ from row pitch times rows, so code that
        // computes the slice position that way misses the next slice. A 4x4x2 level at 32 bits has
        // a row pitch of 32, a slice pitch of 32 * 4 + 64 = 192 and 384 bytes.
        level.slicePitch = level.rowPitch * RowCount(format, level.height) + 64u;
        level.bytes.resize(static_cast<size_t>(level.slicePitch) * level.depth);
        m_levels.push_back(std::move(level));
    }
}

IDirect3DVolumeTexture9::~IDirect3DVolumeTexture9() = default;

// Locks whole levels only: any box that isn't null is refused. The output is cleared before the
// checks, so every failure leaves a null pointer and zero pitches.
HRESULT IDirect3DVolumeTexture9::LockBox(UINT index, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD)
{
    *locked = D3DLOCKED_BOX{0, 0, nullptr};
    if (index >= m_levels.size() || !m_lockable || box != nullptr ||
        FAILED(orvo_dx::standin::GetScript().lock.Next()))
        return D3DERR_INVALIDCALL;
    Level& level = m_levels[index];
    if (level.locked)
        return D3DERR_INVALIDCALL;
    level.locked = true;
    *locked = D3DLOCKED_BOX{static_cast<int32_t>(level.rowPitch), static_cast<int32_t>(level.slicePitch),
                            level.bytes.data()};
    return D3D_OK;
}

HRESULT IDirect3DVolumeTexture9::UnlockBox(UINT index)
{
    if (index >= m_levels.size() || !m_levels[index].locked)
        return D3DERR_INVALIDCALL;
    m_levels[index].locked = false;
    return D3D_OK;
}

// Creates square surfaces for six faces, and 0 levels asks for the full chain of the edge.
IDirect3DCubeTexture9::IDirect3DCubeTexture9(IDirect3DDevice9* owner, UINT edge, UINT levels, DWORD usage,
                                             D3DFORMAT format, D3DPOOL pool)
    : m_levelCount(levels == 0 ? ChainLength(edge, edge) : levels)
{
    const bool lockable = Lockable(pool, usage);
    // Faces are the outer loop, so all levels of one face lie together in m_faces. GetFace
    // computes its index from this order, and the two must change together.
    for (UINT face = 0; face < 6; ++face)
        for (UINT level = 0; level < m_levelCount; ++level) {
            const UINT side = LevelSide(edge, level);
            m_faces.push_back(new IDirect3DSurface9(owner, D3DSURFACE_DESC{format, usage, pool, side, side}, lockable));
        }
}

IDirect3DCubeTexture9::~IDirect3DCubeTexture9()
{
    for (IDirect3DSurface9* face : m_faces)
        face->Release();
}

// With 3 levels, face 2 at level 1 is entry 2 * 3 + 1 = 7. Both indexes are checked, because a
// level too large would otherwise land in the next face. Out of range gives null, and no reference
// is added for the caller.
IDirect3DSurface9* IDirect3DCubeTexture9::GetFace(UINT face, UINT level) const
{
    return face < 6 && level < m_levelCount ? m_faces[face * m_levelCount + level] : nullptr;
}

HRESULT IDirect3DCubeTexture9::LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                                        DWORD flags)
{
    IDirect3DSurface9* const surface = GetFace(face, level);
    if (surface == nullptr) {
        locked->pBits = nullptr;
        return D3DERR_INVALIDCALL;
    }
    return surface->LockRect(locked, rect, flags);
}

// A face or level out of range is refused here; otherwise the surface decides whether a lock is
// held.
HRESULT IDirect3DCubeTexture9::UnlockRect(D3DCUBEMAP_FACES face, UINT level)
{
    IDirect3DSurface9* const surface = GetFace(face, level);
    return surface != nullptr ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}

namespace {

std::string Describe(UINT width, UINT height, D3DFORMAT format)
{
    return std::to_string(width) + ", " + std::to_string(height) + ", " + std::to_string(format);
}

} // namespace

// The call is logged and a scripted result taken before the size is looked at, so failed attempts
// show in the log and use up a result too.
HRESULT IDirect3DDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture9** texture, void*)
{
    Log("CreateTexture(" + Describe(width, height, format) + ", " + std::to_string(levels) + ", " +
        std::to_string(usage) + ", " + std::to_string(pool) + ")");
    const HRESULT result = orvo_dx::standin::GetScript().createTexture.Next();
    *texture = SUCCEEDED(result) && width > 0 && height > 0
                   ? new IDirect3DTexture9(this, width, height, levels, usage, format, pool)
                   : nullptr;
    // A scripted failure is returned with its own code; a zero side under a scripted success
    // becomes D3DERR_INVALIDCALL.
    return *texture != nullptr ? D3D_OK : (FAILED(result) ? result : D3DERR_INVALIDCALL);
}

HRESULT IDirect3DDevice9::CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels, DWORD usage,
                                              D3DFORMAT format, D3DPOOL pool, IDirect3DVolumeTexture9** texture,
                                              void*)
{
    Log("CreateVolumeTexture(" + Describe(width, height, format) + ", " + std::to_string(depth) + ", " +
        std::to_string(levels) + ", " + std::to_string(usage) + ", " + std::to_string(pool) + ")");
    // Volume textures draw from a script sequence of their own, apart from the one that flat and
    // cube textures share.
    const HRESULT result = orvo_dx::standin::GetScript().createVolumeTexture.Next();
    *texture = SUCCEEDED(result) && width > 0 && height > 0 && depth > 0
                   ? new IDirect3DVolumeTexture9(this, width, height, depth, levels, usage, format, pool)
                   : nullptr;
    return *texture != nullptr ? D3D_OK : (FAILED(result) ? result : D3DERR_INVALIDCALL);
}

HRESULT IDirect3DDevice9::CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DCubeTexture9** texture, void*)
{
    Log("CreateCubeTexture(" + std::to_string(edge) + ", " + std::to_string(levels) + ", " +
        std::to_string(format) + ", " + std::to_string(pool) + ")");
    // Takes its result from the same sequence as CreateTexture, so a script has to count flat and
    // cube creations together in call order.
    const HRESULT result = orvo_dx::standin::GetScript().createTexture.Next();
    *texture = SUCCEEDED(result) && edge > 0 ? new IDirect3DCubeTexture9(this, edge, levels, usage, format, pool)
                                             : nullptr;
    return *texture != nullptr ? D3D_OK : (FAILED(result) ? result : D3DERR_INVALIDCALL);
}

// Consults no script. The surface is always in the default pool, yet the caller's flag alone
// decides whether it can be locked; the pool rule in Lockable is not applied.
HRESULT IDirect3DDevice9::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE, DWORD,
                                             BOOL lockable, IDirect3DSurface9** surface, void*)
{
    Log("CreateRenderTarget(" + Describe(width, height, format) + ")");
    const D3DSURFACE_DESC description{format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, width, height};
    *surface = new IDirect3DSurface9(this, description, lockable != FALSE);
    return D3D_OK;
}

// Has no usage to pass, so lockability follows from the pool alone: everything outside the default
// pool can be locked.
HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                      IDirect3DSurface9** surface, void*)
{
    Log("CreateOffscreenPlainSurface(" + Describe(width, height, format) + ", " + std::to_string(pool) + ")");
    *surface = new IDirect3DSurface9(this, D3DSURFACE_DESC{format, 0, pool, width, height}, pool != D3DPOOL_DEFAULT);
    return D3D_OK;
}

// Only index 0 exists. The added reference belongs to the caller, who must release it, while the
// device keeps its own.
HRESULT IDirect3DDevice9::GetBackBuffer(UINT, UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface)
{
    if (index != 0) {
        *surface = nullptr;
        return D3DERR_INVALIDCALL;
    }
    Log("GetBackBuffer");
    *surface = m_backBuffer;
    m_backBuffer->AddRef();
    return D3D_OK;
}

// Copies all levels of a flat texture from system memory to one in the default pool. Other texture
// kinds and null pointers fail the dynamic_cast and are refused, as are differing level counts.
HRESULT IDirect3DDevice9::UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* destination)
{
    Log("UpdateTexture");
    auto* const from = dynamic_cast<IDirect3DTexture9*>(source);
    auto* const to = dynamic_cast<IDirect3DTexture9*>(destination);
    if (from == nullptr || to == nullptr || from->GetLevelCount() != to->GetLevelCount())
        return D3DERR_INVALIDCALL;
    // Every level is checked before the first is copied, so a refused call leaves the destination
    // unchanged.
    for (UINT level = 0; level < from->GetLevelCount(); ++level) {
        const D3DSURFACE_DESC fromDescription = DescriptionOf(*from->GetLevel(level));
        const D3DSURFACE_DESC toDescription = DescriptionOf(*to->GetLevel(level));
        if (fromDescription.Pool != D3DPOOL_SYSTEMMEM || toDescription.Pool != D3DPOOL_DEFAULT ||
            !SameDescription(fromDescription, toDescription))
            return D3DERR_INVALIDCALL;
    }
    for (UINT level = 0; level < from->GetLevelCount(); ++level)
        CopySurface(*from->GetLevel(level), *to->GetLevel(level));
    return D3D_OK;
}

// Copies a rectangle with scaling by taking the nearest source pixel, rounded down. The filter is
// logged but doesn't change the result, and a null rectangle stands for the whole surface.
HRESULT IDirect3DDevice9::StretchRect(IDirect3DSurface9* source, const RECT* sourceRect,
                                      IDirect3DSurface9* destination, const RECT* destinationRect,
                                      D3DTEXTUREFILTERTYPE filter)
{
    Log("StretchRect(" + std::to_string(filter) + ")");
    if (source == nullptr || destination == nullptr)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC from = DescriptionOf(*source);
    const D3DSURFACE_DESC to = DescriptionOf(*destination);
    // Formats of one pixel size are copied as they are (the platform would
    // convert between them).
    if (from.Pool != D3DPOOL_DEFAULT || to.Pool != D3DPOOL_DEFAULT ||
        BitsPerPixel(from.Format) != BitsPerPixel(to.Format) || IsBlockCompressed(from.Format) ||
        !source->Contains(sourceRect) || !destination->Contains(destinationRect))
        return D3DERR_INVALIDCALL;
    const RECT s = sourceRect != nullptr ? *sourceRect : Whole(from);
    const RECT d = destinationRect != nullptr ? *destinationRect : Whole(to);
    // One byte count serves both surfaces, since the check above requires equal bits per pixel.
    const UINT bytes = source->GetBitsPerPixel() / 8u;
    const auto sourceWidth = static_cast<UINT>(s.right - s.left);
    const auto sourceHeight = static_cast<UINT>(s.bottom - s.top);
    const auto width = static_cast<UINT>(d.right - d.left);
    const auto height = static_cast<UINT>(d.bottom - d.top);
    for (UINT y = 0; y < height; ++y) {
        // Multiplying before dividing keeps the fraction until the end: from 4 rows to 2, rows 0
        // and 1 read source rows 0 and 2; from 2 rows to 4, the source rows are 0, 0, 1, 1.
        // Columns work the same way.
        const UINT sy = static_cast<UINT>(s.top) + y * sourceHeight / height;
        const uint8_t* const sourceRow = source->GetPixels() + static_cast<size_t>(sy) * source->GetPitch();
        uint8_t* const row = destination->GetPixels() + static_cast<size_t>(static_cast<UINT>(d.top) + y) *
                                                              destination->GetPitch();
        for (UINT x = 0; x < width; ++x) {
            const UINT sx = static_cast<UINT>(s.left) + x * sourceWidth / width;
            std::memcpy(row + (static_cast<size_t>(d.left) + x) * bytes, sourceRow + static_cast<size_t>(sx) * bytes,
                        bytes);
        }
    }
    return D3D_OK;
}

// Reads a render target back into system memory. Format and size must match exactly, because the
// rows are copied without scaling or conversion.
HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination)
{
    Log("GetRenderTargetData");
    if (renderTarget == nullptr || destination == nullptr)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC from = DescriptionOf(*renderTarget);
    const D3DSURFACE_DESC to = DescriptionOf(*destination);
    if ((from.Usage & D3DUSAGE_RENDERTARGET) == 0 || to.Pool != D3DPOOL_SYSTEMMEM || !SameDescription(from, to))
        return D3DERR_INVALIDCALL;
    CopySurface(*renderTarget, *destination);
    return D3D_OK;
}

// Fills the levels below the source level by picking single pixels, without averaging. The call is
// recorded before any check, so refused calls count as well.
HRESULT D3DXFilterTexture(IDirect3DBaseTexture9* texture, const void*, UINT sourceLevel, DWORD)
{
    orvo_dx::standin::RecordFilterCall(sourceLevel);
    auto* const flat = dynamic_cast<IDirect3DTexture9*>(texture);
    if (flat == nullptr)
        return D3D_OK; // only recorded for other kinds
    const IDirect3DSurface9* const source = flat->GetLevel(sourceLevel);
    if (source == nullptr || IsBlockCompressed(DescriptionOf(*source).Format))
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC from = DescriptionOf(*source);
    const UINT bytes = source->GetBitsPerPixel() / 8u;
    // Each level is sampled from the source level and not from the one before it. Levels above the
    // source stay untouched, and if the source is the last level the loop does nothing and the
    // call succeeds.
    for (UINT level = sourceLevel + 1; level < flat->GetLevelCount(); ++level) {
        IDirect3DSurface9& target = *flat->GetLevel(level);
        const D3DSURFACE_DESC to = DescriptionOf(target);
        for (UINT y = 0; y < to.Height; ++y) {
            // Maps a target row to the source by the ratio of heights: from a height of 8 to 2,
            // row 1 reads source row 1 * 8 / 2 = 4.
            const uint8_t* const sourceRow =
                source->GetPixels() + static_cast<size_t>(y * from.Height / to.Height) * source->GetPitch();
            uint8_t* const row = target.GetPixels() + static_cast<size_t>(y) * target.GetPitch();
            for (UINT x = 0; x < to.Width; ++x)
                std::memcpy(row + x * bytes, sourceRow + static_cast<size_t>(x * from.Width / to.Width) * bytes, bytes);
        }
    }
    return D3D_OK;
}
