/*
 * Keeps the Direct3D texture behind a core texture: creates it, locks its levels for access,
 * clones it and makes it again after a device reset. A write goes from Begin, which locks and
 * fills the level table, through GetImageLODAddress to End, which unlocks, filters mipmaps and
 * sends staged pixels on. For video memory that cannot be locked, Begin parks the texture in
 * `staging` and puts a system-memory one in its place. End has to follow even a failed Begin, or
 * that swap would stay. Default-pool bodies are also registered with the current device for its
 * resets.
 */
#include "TextureBody.h"

#include "Conversions.h"
#include "DeviceBody.h"
#include "Release.h"

#include <orvo_dx/Module.h>

#include <orvo/Configuration.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace orvo_api {

namespace {

// What a texture's access asks of the platform.
struct Placement {
    // Besides placing the storage, this decides whether Register puts the body into the device's
    // resource list.
    D3DPOOL pool;
    DWORD usage;
    // The base flags for Begin's locks. D3DLOCK_DISCARD appears only beside D3DUSAGE_DYNAMIC,
    // since Direct3D accepts it for dynamic resources only.
    DWORD lockFlags;
};

// Accesses 2 and 5 have to stay in step with IsStaticDefault, which sends their writes through
// system memory.
Placement PlacementFor(uint32_t access, gfx_tools::EnumPixelFormat format)
{
    switch (access) {
    case 2:
    case 5:
        return {D3DPOOL_DEFAULT, 0, 0};
    case 3:
    case 6:
        return {D3DPOOL_DEFAULT, D3DUSAGE_DYNAMIC, 0};
    case 4:
    case 7:
        return {D3DPOOL_DEFAULT, D3DUSAGE_DYNAMIC, D3DLOCK_DISCARD};
    case orvo::ACCESS_RENDER_TARGET: {
        // The format picks the usage: one with colour becomes a render target, one with only depth
        // or stencil a depth-stencil texture. An unknown format keeps usage 0 and gives a plain
        // default-pool texture.
        const gfx_tools::PixelFormat* const info = gfx_tools::PixelFormat::GetPixelFormat(format);
        DWORD usage = 0;
        if (info != nullptr && info->HasColor())
            usage = D3DUSAGE_RENDERTARGET;
        else if (info != nullptr && (info->HasDepth() || info->HasStencil()))
            usage = D3DUSAGE_DEPTHSTENCIL;
        return {D3DPOOL_DEFAULT, usage, 0};
    }
    default:
        // Managed textures survive a device reset on their own, so they need neither registration
        // nor a refill from the updater.
        return {D3DPOOL_MANAGED, 0, 0};
    }
}

// Written into through a system-memory texture: the video memory of a
// static default-pool texture cannot be locked.
bool IsStaticDefault(uint32_t access)
{
    return access == 2 || access == 5;
}

// Halves the side once per level but never goes below 1, as a mip chain requires. A 16 x 2 texture
// at level 3 gives 16 >> 3 = 2 and 2 >> 3 = 0, raised to 1, so the level is 2 x 1.
uint16_t Side(uint16_t side, uint8_t level)
{
    const int shifted = side >> level;
    return static_cast<uint16_t>(shifted > 0 ? shifted : 1);
}

// Copies `rows` rows of `rowBytes`, in one copy when both sides are packed
// alike.
void CopyRows(const uint8_t* source, uint32_t sourcePitch, uint8_t* destination, uint32_t destinationPitch,
              uint32_t rowBytes, uint32_t rows)
{
    // One copy is possible only without padding on either side; with padding, rows start at
    // different offsets in source and destination.
    if (sourcePitch == rowBytes && destinationPitch == rowBytes) {
        std::memcpy(destination, source, static_cast<size_t>(rowBytes) * rows);
        return;
    }
    // Each side advances by its own pitch. With 200 bytes per row, a source pitch of 256 and a
    // destination pitch of 200, row 2 is read at 512 and written at 400, and padding is not
    // copied.
    for (uint32_t row = 0; row < rows; ++row)
        std::memcpy(destination + static_cast<size_t>(row) * destinationPitch,
                    source + static_cast<size_t>(row) * sourcePitch, rowBytes);
}

} // namespace

Texture::Body::~Body()
{
    // The levels are unlocked while the texture still exists. Pixels written but not yet ended are
    // dropped: the staged video memory is released without an update.
    if (locked)
        UnlockLevels();
    ReleaseAndClear(staging);
    ReleaseStorage();
}

uint16_t Texture::Body::LevelWidth(uint8_t level) const
{
    return Side(width, level);
}

uint16_t Texture::Body::LevelHeight(uint8_t level) const
{
    return Side(height, level);
}

uint16_t Texture::Body::LevelDepth(uint8_t level) const
{
    return Side(depth, level);
}

// Runs before CreateStorage, which takes the pool and usage chosen here. It also runs again after
// a device reset, as locking has overwritten the computed pitches with those of the platform.
void Texture::Body::Setup()
{
    levels.assign(levelCount, Level{});
    totalSize = 0;
    for (uint8_t index = 0; index < levelCount; ++index) {
        Level& level = levels[index];
        const uint16_t w = LevelWidth(index);
        const uint16_t h = LevelHeight(index);
        level.size = !givenSizes.empty()
                         ? givenSizes[index]
                         : Texture::ComputeLevelSizes(format, kind, w, h, LevelDepth(index), bitsPerPixel, 1, nullptr);
        // A packed row: 64 pixels of 32 bits make 64 * 32 / 8 = 256 bytes, and 32 rows of them a
        // slice of 8192. A lock replaces the row pitch with the real one, which may be larger
        // through padding.
        level.rowPitch = static_cast<uint32_t>(w) * bitsPerPixel / 8;
        level.slicePitch = level.rowPitch * h;
        totalSize += level.size;
    }
    const Placement placement = PlacementFor(access, format);
    pool = placement.pool;
    usage = placement.usage;
    lockFlags = placement.lockFlags;
}

// Overwrites `texture` or `volume` without releasing it, so the caller has to have released or
// moved the old pointer first. The HRESULTs are not looked at: a pointer still null after the call
// is the sign of failure.
bool Texture::Body::CreateStorage(D3DPOOL storagePool, DWORD storageUsage)
{
    IDirect3DDevice9* const d3d = orvo_dx::GetCurrentD3DDevice();
    if (d3d == nullptr)
        return false;
    if (kind == 3) {
        d3d->CreateVolumeTexture(width, height, depth, levelCount, storageUsage, d3dFormat, storagePool, &volume,
                                 nullptr);
        current = volume;
    } else {
        // Zero levels ask Direct3D for the whole chain down to 1 x 1. The level table still covers
        // only levelCount levels; End fills the others by filtering.
        d3d->CreateTexture(width, height, autoMipmap ? 0u : levelCount, storageUsage, d3dFormat, storagePool,
                           &texture, nullptr);
        current = texture;
    }
    return current != nullptr;
}

// Leaves `staging` alone, because TakeStagingBack uses this to drop the system-memory texture
// while the video memory waits there.
void Texture::Body::ReleaseStorage()
{
    ReleaseAndClear(texture);
    ReleaseAndClear(volume);
    current = nullptr;
}

// Sets `locked` only once the last level is locked, so UnlockLevels can unlock all of them without
// asking which succeeded.
bool Texture::Body::LockLevels(const orvo::RectU32* rect, DWORD flags)
{
    for (uint8_t index = 0; index < levelCount; ++index) {
        Level& level = levels[index];
        bool done = false;
        if (volume != nullptr) {
            D3DLOCKED_BOX box{};
            done = SUCCEEDED(volume->LockBox(index, &box, nullptr, flags)) && box.pBits != nullptr;
            level.address = static_cast<uint8_t*>(box.pBits);
            level.rowPitch = static_cast<uint32_t>(box.RowPitch);
            level.slicePitch = static_cast<uint32_t>(box.SlicePitch);
        } else if (texture != nullptr) {
            D3DLOCKED_RECT locked{};
            RECT area{};
            const RECT* region = nullptr;
            if (rect != nullptr) {
                // RECT holds edges rather than sizes: left 8 with width 16 gives right 24, which
                // is itself outside the area.
                area = RECT{static_cast<int32_t>(rect->m_left), static_cast<int32_t>(rect->m_top),
                            static_cast<int32_t>(rect->m_left + rect->m_width),
                            static_cast<int32_t>(rect->m_top + rect->m_height)};
                region = &area;
            }
            done = SUCCEEDED(texture->LockRect(index, &locked, region, flags)) && locked.pBits != nullptr;
            level.address = static_cast<uint8_t*>(locked.pBits);
            // The slice pitch keeps the value from Setup, since a flat texture's lock reports only
            // a row pitch.
            level.rowPitch = static_cast<uint32_t>(locked.Pitch);
        }
        if (!done) {
            // Give out no address at all rather than part of the levels.
            for (uint8_t undo = 0; undo < index; ++undo) {
                if (volume != nullptr)
                    volume->UnlockBox(undo);
                else
                    texture->UnlockRect(undo);
            }
            for (Level& each : levels)
                each.address = nullptr;
            return false;
        }
    }
    locked = true;
    return true;
}

void Texture::Body::UnlockLevels()
{
    for (uint8_t index = 0; index < levelCount; ++index) {
        if (volume != nullptr)
            volume->UnlockBox(index);
        else if (texture != nullptr)
            texture->UnlockRect(index);
        // Clearing the address makes GetImageLODAddress return null after the unlock instead of a
        // pointer into memory no longer mapped.
        levels[index].address = nullptr;
    }
    locked = false;
}

IDirect3DSurface9* Texture::Body::GetSurface(uint8_t level) const
{
    IDirect3DSurface9* surface = nullptr;
    if (texture != nullptr)
        texture->GetSurfaceLevel(level, &surface);
    return surface;
}

// Direct3D refuses to reset a device while default-pool resources are alive, so both the staged
// texture and the current storage have to go here. The level sizes stay, so GetSizeOfLODInBytes
// still answers while the storage is gone.
void TextureDeviceResource::OnDeviceLost()
{
    Texture::Body& body = m_texture;
    if (body.locked)
        body.UnlockLevels();
    ReleaseAndClear(body.staging);
    body.ReleaseStorage();
    for (Texture::Body::Level& level : body.levels)
        level.address = nullptr;
}

// The new screen size is ignored, because the texture keeps its own dimensions.
void TextureDeviceResource::OnDeviceReset(uint16_t, uint16_t)
{
    Texture::Body& body = m_texture;
    if (body.owner != nullptr)
        body.owner->ResetFlagWrittenOnce();
    body.Setup();
    // The contents come back only from the updater, and only into storage.
    if (!body.CreateStorage(body.pool, body.usage)) {
        orvo_dx::Report("A texture could not be made again after the device reset: it has no storage.");
        return;
    }
    // Comes after CreateStorage so that the updater has levels to write into. Without an updater
    // the new storage stays unfilled here.
    if (body.updater && body.owner != nullptr)
        body.updater->Update(body.owner);
}

void TextureDeviceResource::OnDeviceDestroyed()
{
    // Tells Unregister not to reach for a device that is gone. The resource object itself is still
    // deleted there.
    m_texture.device = nullptr;
}

namespace {

void ReportMissingStorage(Texture::Body& body)
{
    // Begin can fail on every update of the same texture, so the flag keeps it to one message per
    // body.
    if (body.reported)
        return;
    body.reported = true;
    orvo_dx::Report("A texture has no storage (the platform refused to make or lock it): its pixels are not kept.");
}

// Puts a default-pool texture into its device's resource list.
void Register(Texture::Body& body)
{
    if (body.pool != D3DPOOL_DEFAULT)
        return;
    // With no current device the body stays unregistered, and Unregister then finds no resource
    // and does nothing.
    body.device = Device::GetCurrentDevice();
    if (body.device == nullptr)
        return;
    body.deviceResource = new TextureDeviceResource(body);
    RegisterResource(*body.device, body.deviceResource);
}

void Unregister(Texture::Body& body)
{
    if (body.deviceResource == nullptr)
        return;
    // The resource leaves the device's list before it is deleted, so the list does not keep a
    // dangling pointer.
    if (body.device != nullptr)
        UnregisterResource(*body.device, body.deviceResource);
    delete body.deviceResource;
    body.deviceResource = nullptr;
    body.device = nullptr;
}

} // namespace

Texture::Texture(orvo::Texture* owner, gfx_tools::EnumPixelFormat format, uint8_t dimensionality, uint16_t width,
                 uint16_t height, uint16_t depth, uint8_t bitsPerPixel, uint8_t levels, const uint32_t* levelSizes,
                 orvo::AccessPermissions access, orvo::ResourceUpdater* updater, bool generateLevels)
    : m_owner(owner), m_body(new Body)
{
    // The fields come first because the next steps read them: Setup needs the format, sizes and
    // access, and CreateStorage needs d3dFormat and what Setup chose. Register comes last, as it
    // looks at the pool.
    Body& body = *m_body;
    const orvo::Configuration* const config = orvo::Configuration::Get();
    body.owner = owner;
    body.format = format;
    body.kind = dimensionality;
    body.bitsPerPixel = bitsPerPixel;
    body.levelCount = levels;
    body.width = width;
    body.height = height;
    body.depth = depth;
    body.access = access;
    body.updater = updater;
    body.autoMipmap = generateLevels && config != nullptr && config->caps.texture.auto_mipmap;
    // Reads one size per level, so the array has to hold at least `levels` entries; they are
    // copied, and the caller keeps its array.
    if (levelSizes != nullptr)
        body.givenSizes.assign(levelSizes, levelSizes + levels);
    GetD3DFormat(format, body.d3dFormat);
    body.Setup();
    if (!body.CreateStorage(body.pool, body.usage))
        ReportMissingStorage(body);
    Register(body);
}

// Takes ownership of a body that is already set up, as Clone passes it; nothing is created or
// registered here.
Texture::Texture(orvo::Texture* owner, Body* body) : m_owner(owner), m_body(body) {}

Texture::~Texture()
{
    // The device resource refers to the body, so it has to be gone before the body is deleted.
    Unregister(*m_body);
    delete m_body;
}

namespace {

// Locks every level (the rectangle, when given, on level 0).
void Begin(Texture::Body& body, const orvo::RectU32* rect, bool readBack)
{
    // A second begin changes nothing, and locks do not nest: the first End closes them all.
    if (body.locked)
        return;
    if (!body.HasStorage()) {
        ReportMissingStorage(body);
        return;
    }
    DWORD flags = body.lockFlags;
    if (readBack) {
        flags |= D3DLOCK_READONLY;
    } else if (IsStaticDefault(body.access) && body.texture != nullptr) {
        // Video memory that cannot be locked: write into system memory and
        // send it over at the end. (Reading back goes straight to the video
        // memory, which the platform refuses: a fresh system-memory copy
        // would hold nothing, and sending it over would lose the pixels.)
        body.staging = body.texture;
        body.texture = nullptr;
        body.current = nullptr;
        if (!body.CreateStorage(D3DPOOL_SYSTEMMEM, body.usage & ~D3DUSAGE_DYNAMIC)) {
            // Puts the video memory back, so the body keeps its storage and End finds nothing
            // staged.
            body.texture = body.staging;
            body.current = body.texture;
            body.staging = nullptr;
            ReportMissingStorage(body);
            return;
        }
        flags &= ~D3DLOCK_DISCARD;
    }
    if (!body.LockLevels(rect, flags))
        ReportMissingStorage(body);
}

// Gives the staged video memory back, after sending the written levels when
// there are any.
void TakeStagingBack(Texture::Body& body, bool send)
{
    if (body.staging == nullptr)
        return;
    IDirect3DDevice9* const d3d = orvo_dx::GetCurrentD3DDevice();
    // Direct3D copies here from system memory to the default pool, which is why the written
    // texture is the source and the staged one the destination.
    if (send && d3d != nullptr)
        d3d->UpdateTexture(body.texture, body.staging);
    // Releases the system-memory texture; its place is then taken by the video memory, whose
    // single reference moves back from `staging`.
    body.ReleaseStorage();
    body.texture = body.staging;
    body.current = body.texture;
    body.staging = nullptr;
}

void End(Texture::Body& body)
{
    if (!body.locked) {
        // The begin found no storage or could not lock: nothing to send.
        TakeStagingBack(body, false);
        return;
    }
    body.UnlockLevels();
    // Filtering needs unlocked levels, and it comes before the staging goes back so that the lower
    // levels are made in system memory and sent along with level 0.
    if (body.autoMipmap && body.current != nullptr)
        D3DXFilterTexture(body.current, nullptr, 0, D3DX_DEFAULT);
    TakeStagingBack(body, true);
}

} // namespace

void Texture::ModifyBegin(bool readBack)
{
    Begin(*m_body, nullptr, readBack);
}

void Texture::ModifyBeginRect(const orvo::RectU32& rect, bool readBack)
{
    Begin(*m_body, &rect, readBack);
}

// The address is valid only between ModifyBegin and ModifyEnd and null otherwise, also after a
// failed lock, so callers have to check it before writing.
void Texture::GetImageLODAddress(uint8_t level, uint8_t*& address, uint32_t& pitch, uint32_t& slicePitch)
{
    const Body& body = *m_body;
    if (level >= body.levels.size()) {
        address = nullptr;
        pitch = slicePitch = 0;
        return;
    }
    const Body::Level& entry = body.levels[level];
    address = entry.address;
    pitch = entry.rowPitch;
    slicePitch = entry.slicePitch;
}

void Texture::ModifyEnd()
{
    End(*m_body);
}

uint32_t Texture::GetSizeOfLODInBytes(uint8_t level) const
{
    return level < m_body->levels.size() ? m_body->levels[level].size : 0;
}

// Returns null for a clone type it does not handle. A clone whose storage could not be made is
// still returned, just without pixels.
Texture* Texture::Clone(orvo::Texture* owner, orvo::EnumCloneType kind) const
{
    constexpr auto kParametersOnly = static_cast<orvo::EnumCloneType>(2);
    if (kind != orvo::CLONE_DEEP && kind != kParametersOnly)
        return nullptr;
    Body& from = *m_body;
    // Owns the new body until the Texture takes it over through release().
    std::unique_ptr<Body> body(new Body);
    body->owner = owner;
    body->format = from.format;
    body->kind = from.kind;
    body->bitsPerPixel = from.bitsPerPixel;
    body->levelCount = from.levelCount;
    body->width = from.width;
    body->height = from.height;
    body->depth = from.depth;
    body->access = from.access;
    body->updater = from.updater;
    body->autoMipmap = from.autoMipmap;
    body->d3dFormat = from.d3dFormat;
    // The source's level sizes, whether given or computed.
    for (const Body::Level& level : from.levels)
        body->givenSizes.push_back(level.size);
    // Since givenSizes is filled by now, Setup takes the source's sizes over instead of computing
    // them.
    body->Setup();
    if (!body->CreateStorage(body->pool, body->usage))
        ReportMissingStorage(*body);
    Register(*body);
    auto* const clone = new Texture(owner, body.release());
    Body& to = *clone->m_body;
    if (!to.HasStorage())
        return clone;
    Begin(to, nullptr, false);
    // One-row textures get their storage without contents.
    const bool copyContents = kind == orvo::CLONE_DEEP && from.kind != 1 && to.locked && from.HasStorage();
    if (copyContents) {
        // The source must not be locked already: this call would return at once, and End below
        // would close the earlier lock. When the platform refuses the lock, `locked` stays false
        // and no pixels are copied.
        Begin(from, nullptr, true);
        if (from.locked) {
            for (uint8_t index = 0; index < to.levelCount; ++index) {
                const Body::Level& source = from.levels[index];
                const Body::Level& target = to.levels[index];
                const uint32_t rowBytes = static_cast<uint32_t>(to.LevelWidth(index)) * to.bitsPerPixel / 8;
                const uint32_t rows = to.LevelHeight(index);
                if (to.kind == 3) {
                    const uint32_t sliceBytes = rowBytes * rows;
                    // A level goes over in one copy only if rows and slices are packed on both
                    // sides. Otherwise each slice starts at its own side's slice pitch and is
                    // copied by rows.
                    if (source.rowPitch == rowBytes && target.rowPitch == rowBytes &&
                        source.slicePitch == sliceBytes && target.slicePitch == sliceBytes) {
                        std::memcpy(target.address, source.address,
                                    static_cast<size_t>(sliceBytes) * to.LevelDepth(index));
                        continue;
                    }
                    for (uint16_t slice = 0; slice < to.LevelDepth(index); ++slice)
                        CopyRows(source.address + static_cast<size_t>(slice) * source.slicePitch, source.rowPitch,
                                 target.address + static_cast<size_t>(slice) * target.slicePitch, target.rowPitch,
                                 rowBytes, rows);
                } else {
                    CopyRows(source.address, source.rowPitch, target.address, target.rowPitch, rowBytes, rows);
                }
            }
        }
        End(from);
    }
    // Runs for a parameters-only clone too, because Begin has locked it and may have staged its
    // video memory.
    End(to);
    return clone;
}

} // namespace orvo_api
