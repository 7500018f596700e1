// The change masks of the multi-channel logger's last status: what the logger reports
// as changed (CHA) per channel class and probe port, and what the program sends back
// to be cleared (CLR).
#pragma once

#include <array>
#include <cstdint>

class TVLChangeStatus {
public:
    TVLChangeStatus() { Clear(); }
    virtual ~TVLChangeStatus() = default;

    virtual void Clear();
    virtual void ClearCHA();
    virtual void ClearCLR();

    void SetCLR_Chn_AI(uint32_t mask) { ui32MaskCLR_Chn_AI |= mask; }
    void SetCLR_Chn_DI(uint32_t mask) { ui32MaskCLR_Chn_DI |= mask; }
    void SetCLR_Chn_AO(uint32_t mask) { ui32MaskCLR_Chn_AO |= mask; }
    void SetCLR_Chn_DO(uint32_t mask) { ui32MaskCLR_Chn_DO |= mask; }
    void SetCLR_Sen_AI(uint8_t mask) { ui8MaskCLR_Sen_AI |= mask; }
    void SetCLR_Sen_DI(uint8_t mask) { ui8MaskCLR_Sen_DI |= mask; }
    void SetCLR_Sen_AO(uint8_t mask) { ui8MaskCLR_Sen_AO |= mask; }
    void SetCLR_Sen_DO(uint8_t mask) { ui8MaskCLR_Sen_DO |= mask; }

    bool IsChangedAI() const { return ui32MaskCHA_Chn_AI != 0; }
    bool IsChangedDI() const { return ui32MaskCHA_Chn_DI != 0; }
    bool IsChangedAO() const { return ui32MaskCHA_Chn_AO != 0; }
    bool IsChangedDO() const { return ui32MaskCHA_Chn_DO != 0; }

    // Ports 0..7; any other port is ignored (reads as unchanged).
    void SetCLR_PB(uint8_t port, uint8_t mask);
    // Bits 0-6 only; bit 7 is the removal.
    bool IsChangedPB(uint8_t port) const;
    bool IsRemovedPB(uint8_t port) const;
    bool IsChangedAnyPB() const { return ui32MaskCHA_PB != 0; }
    void CalcMaskCHA_PB();

    uint8_t ui8MaskCHA_Sen_AI = 0;
    uint32_t ui32MaskCHA_Chn_AI = 0;
    uint8_t ui8MaskCHA_Sen_DI = 0;
    uint32_t ui32MaskCHA_Chn_DI = 0;
    uint8_t ui8MaskCHA_Sen_AO = 0;
    uint32_t ui32MaskCHA_Chn_AO = 0;
    uint8_t ui8MaskCHA_Sen_DO = 0;
    uint32_t ui32MaskCHA_Chn_DO = 0;
    uint8_t ui8MaskCLR_Sen_AI = 0;
    uint32_t ui32MaskCLR_Chn_AI = 0;
    uint8_t ui8MaskCLR_Sen_DI = 0;
    uint32_t ui32MaskCLR_Chn_DI = 0;
    uint8_t ui8MaskCLR_Sen_AO = 0;
    uint32_t ui32MaskCLR_Chn_AO = 0;
    uint8_t ui8MaskCLR_Sen_DO = 0;
    uint32_t ui32MaskCLR_Chn_DO = 0;
    std::array<uint8_t, 8> ui8MaskCHA_PB{};
    std::array<uint8_t, 8> ui8MaskCLR_PB{};
    uint32_t ui32MaskCHA_PB = 0;
};
