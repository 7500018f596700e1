/*
 * Keeps two separate families of bit masks, CHA and CLR, which can be reset apart or together. A
 * port's CHA byte holds seven change bits and, on top, a removal bit. ui32MaskCHA_PB is derived
 * from these bytes, so CalcMaskCHA_PB has to run after they change and before IsChangedAnyPB is
 * asked.
 */
#include "VLChangeStatus.h"

#include <cstddef>

namespace {
constexpr uint8_t CHANGE_BITS = 0x7F;
constexpr uint8_t REMOVED_BIT = 0x80;
}  // namespace

void TVLChangeStatus::Clear()
{
    ClearCHA();
    ClearCLR();
}

void TVLChangeStatus::ClearCHA()
{
    ui8MaskCHA_Sen_AI = 0;
    ui32MaskCHA_Chn_AI = 0;
    ui8MaskCHA_Sen_DI = 0;
    ui32MaskCHA_Chn_DI = 0;
    ui8MaskCHA_Sen_AO = 0;
    ui32MaskCHA_Chn_AO = 0;
    ui8MaskCHA_Sen_DO = 0;
    ui32MaskCHA_Chn_DO = 0;
    ui8MaskCHA_PB.fill(0);
    ui32MaskCHA_PB = 0;
}

void TVLChangeStatus::ClearCLR()
{
    ui8MaskCLR_Sen_AI = 0;
    ui32MaskCLR_Chn_AI = 0;
    ui8MaskCLR_Sen_DI = 0;
    ui32MaskCLR_Chn_DI = 0;
    ui8MaskCLR_Sen_AO = 0;
    ui32MaskCLR_Chn_AO = 0;
    ui8MaskCLR_Sen_DO = 0;
    ui32MaskCLR_Chn_DO = 0;
    ui8MaskCLR_PB.fill(0);
}

void TVLChangeStatus::SetCLR_PB(uint8_t port, uint8_t mask)
{
    // Bits add up over several calls until ClearCLR.
    if (port < ui8MaskCLR_PB.size())
        ui8MaskCLR_PB[port] |= mask;
}

bool TVLChangeStatus::IsChangedPB(uint8_t port) const
{
    return port < ui8MaskCHA_PB.size() && (ui8MaskCHA_PB[port] & CHANGE_BITS) != 0;
}

bool TVLChangeStatus::IsRemovedPB(uint8_t port) const
{
    return port < ui8MaskCHA_PB.size() && (ui8MaskCHA_PB[port] & REMOVED_BIT) != 0;
}

// Port bytes 0x01 at port 0, 0x04 at port 3 and 0x80 at port 5 give 0x09, because a mere removal
// does not count.
void TVLChangeStatus::CalcMaskCHA_PB()
{
    ui32MaskCHA_PB = 0;
    for (std::size_t i = 0; i < ui8MaskCHA_PB.size(); ++i)
        if (ui8MaskCHA_PB[i] & CHANGE_BITS)
            ui32MaskCHA_PB |= 1u << i;
}
