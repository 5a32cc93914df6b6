#pragma once

#include <sibbe/SndBankRecords.h>

#include <bit>
#include <cstdint>

// Byte-order conversion of bank records in place: every 32-bit word the
// record's layout lists is reversed, names and padding are left alone. The
// type that selects a union layout is read in host order.
constexpr int32_t SND_C_CONVERT_HOST_TO_FILE = 1;
constexpr int32_t SND_C_CONVERT_FILE_TO_HOST = 2;

void SND_fn_vConvertEvent(_SND_tdstBlockEvent* pstBlockEvent, int32_t lDirection);
void SND_fn_vConvertEventList(_SND_tdstBlockEvent* pstBlockEvent, uint32_t ulCount, int32_t lDirection);

void SND_fn_vConvertResource(_SND_tdstBlockResourceDisk* pResDisk, int32_t lDirection);
void SND_fn_vConvertResourceList(_SND_tdstBlockResourceDisk* pResDisk, uint32_t ulCount, int32_t lDirection);

// Whether bank data, stored little-endian, must be converted on this host.
constexpr bool SND_fn_bBankNeedsConversion() { return std::endian::native == std::endian::big; }
