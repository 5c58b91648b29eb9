/*
 * Holds a constant table of 16-bit I/O registers and turns its rows into list lines, current
 * values and bit captions. The label tables are built first, at compile time, and each row of
 * kRows then refers to one of them, so registers with the same layout can share a table. A caller
 * takes the rows from ioRegisterRows and hands one back to the other functions, which keep no
 * state of their own. Only ioRegisterValue reaches into the running machine, and the row's kept
 * decides whether it asks the shadow or I/O memory.
 */
#include "gba/debug/io_registers_table.h"

#include "common/text.h"
#include "gba/io_registers.h"

#include <initializer_list>
#include <utility>

namespace {

using Kept = IoRegisterRow::Kept;

// Starts from sixteen empty labels and fills in the given positions, so a bit left out of the list
// stays nameless. A position named twice would keep the later name, and one outside 0 to 15 fails
// to compile, because the tables are constant expressions.
constexpr BitLabels bits(std::initializer_list<std::pair<int, std::string_view>> names) {
    BitLabels labels{};
    for (const auto& [bit, name] : names)
        labels[bit] = name;
    return labels;
}

// The mode is named on bit 2 and covers bits 0 to 2. Bit 3 has a name but is missing from the
// row's mask 0xFFF7, so it is shown without being changeable.
constexpr BitLabels kDispcntBits = bits({{2, "BG Mode (3 bits)"},
                                         {3, "CGB Mode"},
                                         {4, "Display Frame"},
                                         {5, "H-Blank Interval OBJ processing"},
                                         {6, "OBJ Character mapping"},
                                         {7, "Forced blank"},
                                         {8, "BG0"},
                                         {9, "BG1"},
                                         {10, "BG2"},
                                         {11, "BG3"},
                                         {12, "OBJ"},
                                         {13, "WIN0"},
                                         {14, "WIN1"},
                                         {15, "OBJWIN"}});
// The three status bits 0 to 2 are outside the mask 0xFF38, which admits the interrupt enables in
// bits 3 to 5 and the setting in bits 8 to 15. Bits 6 and 7 have neither a name nor a place in the
// mask.
constexpr BitLabels kDispstatBits = bits({{0, "V-Blank Status"},
                                          {1, "H-Blank Status"},
                                          {2, "VCOUNT Evaluation"},
                                          {3, "V-Blank Interrupt Enable"},
                                          {4, "H-Blank Interrupt Enable"},
                                          {5, "VCOUNT Match Interrupt Enable"},
                                          {15, "VCOUNT setting (8 bits)"}});
// The line counter fills bits 0 to 7. Its row has the mask 0, so no bit of it can be edited.
constexpr BitLabels kVcountBits = bits({{7, "VCOUNT (8 bits)"}});
// Serves BG0CNT and BG1CNT. The screen base block covers bits 8 to 12 and the size bits 14 and 15,
// which leaves bit 13 nameless; the mask 0xDFCF drops it together with bits 4 and 5.
constexpr BitLabels kBg0cntBits = bits({{1, "Priority (2 bits)"},
                                        {3, "Char base (2 bits)"},
                                        {6, "Mosaic"},
                                        {7, "16/256 colors"},
                                        {12, "Screen Base Block (5 bits)"},
                                        {15, "Size (2 bits)"}});
// Differs from kBg0cntBits in bit 13 alone, the overflow choice of BG2 and BG3. That one bit is
// also the difference between the masks 0xDFCF and 0xFFCF.
constexpr BitLabels kBg2cntBits = bits({{1, "Priority (2 bits)"},
                                        {3, "Char base (2 bits)"},
                                        {6, "Mosaic"},
                                        {7, "16/256 colors"},
                                        {12, "Screen Base Block (5 bits)"},
                                        {13, "Area Overflow"},
                                        {15, "Size (2 bits)"}});
// Nine bits end at bit 8, in step with the mask 0x01FF. BG0, BG1 and BG2 share this table and the
// next.
constexpr BitLabels kBg0hofsBits = bits({{8, "Horizontal Offset (9 bits, W)"}});
constexpr BitLabels kBg0vofsBits = bits({{8, "Vertical Offset (9 bits, W)"}});
// The two BG3 tables have the layout of the BG0 ones and differ only in the spacing of the label,
// so replacing them by the shared tables would change the displayed text.
constexpr BitLabels kBg3hofsBits = bits({{8, "Horizontal Offset (9 bits,W)"}});
constexpr BitLabels kBg3vofsBits = bits({{8, "Vertical Offset (9 bits,W)"}});
// Each of the four matrix registers is one 16-bit field, hence a single label on bit 15 and the
// mask 0xFFFF. BG3PA to BG3PD use the same four tables.
constexpr BitLabels kBg2paBits = bits({{15, "dx (16 bits,W)"}});
constexpr BitLabels kBg2pbBits = bits({{15, "dmx (16 bits,W)"}});
constexpr BitLabels kBg2pcBits = bits({{15, "dy (16 bits,W)"}});
constexpr BitLabels kBg2pdBits = bits({{15, "dmy (16 bits,W)"}});
// A reference point is spread over two registers: 16 low bits here and 12 high bits in the next
// table, 28 in all.
constexpr BitLabels kBg2xLBits = bits({{15, "X low bits (16 bits,W)"}});
// Twelve bits end at bit 11, which agrees with the mask 0x0FFF; bits 12 to 15 stay nameless.
constexpr BitLabels kBg2xHBits = bits({{11, "X high bits (12 bits,W)"}});
constexpr BitLabels kBg2yLBits = bits({{15, "Y low bits (16 bits,W)"}});
constexpr BitLabels kBg2yHBits = bits({{11, "Y hight bits (12 bits,W)"}});
// BG3X_H alone has its own table for the high half; BG3X_L, BG3Y_L and BG3Y_H borrow those of BG2.
constexpr BitLabels kBg3xHBits = bits({{11, "X hight bits (12 bits,W)"}});
// The low byte is the right edge and the high byte the left one: 0x10F0 means from 0x10 to 0xF0.
constexpr BitLabels kWin0hBits = bits({{7, "Win 0 lower-right X (8 bits,W)"}, {15, "Win 0 upper-left X (8 bits,W)"}});
constexpr BitLabels kWin1hBits = bits({{7, "Win 1 lower-right X (8 bits,W)"}, {15, "Win 1 upper-left (8 bits,W)"}});
// Same split as for the horizontal edges, with the bottom in the low byte and the top in the high
// byte.
constexpr BitLabels kWin0vBits = bits({{7, "Win 0 lower-right Y (8 bits,W)"}, {15, "Win 0 upper-left Y (8 bits,W)"}});
constexpr BitLabels kWin1vBits = bits({{7, "Win 1 lower-right Y (8 bits,W)"}, {15, "Win 1 upper-left Y (8 bits,W)"}});
// One byte for each window, with six switches in each. Bits 6, 7, 14 and 15 are nameless, and the
// mask 0x3F3F leaves out the same four.
constexpr BitLabels kWininBits = bits({{0, "WIN0 BG0"},
                                       {1, "WIN0 BG1"},
                                       {2, "WIN0 BG2"},
                                       {3, "WIN0 BG3"},
                                       {4, "WIN0 OBJ"},
                                       {5, "WIN0 Special FX"},
                                       {8, "WIN1 BG0"},
                                       {9, "WIN1 BG1"},
                                       {10, "WIN1 BG2"},
                                       {11, "WIN1 BG3"},
                                       {12, "WIN1 OBJ"},
                                       {13, "WIN1 Special FX"}});
// Laid out like WININ, but the low byte governs the area outside both windows and the high byte
// the inside of the object window.
constexpr BitLabels kWinoutBits = bits({{0, "WIN0/1 BG0"},
                                        {1, "WIN0/1 BG1"},
                                        {2, "WIN0/1 BG2"},
                                        {3, "WIN0/1 BG3"},
                                        {4, "WIN0/1 OBJ"},
                                        {5, "WIN0/1 Special FX"},
                                        {8, "OBJWIN BG0"},
                                        {9, "OBJWIN BG1"},
                                        {10, "OBJWIN BG2"},
                                        {11, "OBJWIN BG3"},
                                        {12, "OBJWIN OBJ"},
                                        {13, "OBJWIN Special FX"}});
// Four fields of four bits, each named on its top bit: 3, 7, 11 and 15. No bit is left over, so
// the mask is 0xFFFF.
constexpr BitLabels kMosaicBits = bits({{3, "BG H Size (4 bits,W)"},
                                        {7, "BG V Size (4 bits,W)"},
                                        {11, "OBJ H Size (4 bits,W)"},
                                        {15, "OBJ V Size (4 bits,W)"}});
// Bits 0 to 5 choose the first target layers and bits 8 to 13 the second, in the same order. The
// effect type sits between them in bits 6 and 7, so the mask 0x3FFF has no gap below bit 14.
constexpr BitLabels kBldmodBits = bits({{0, "1st BG0"},
                                        {1, "1st BG1"},
                                        {2, "1st BG2"},
                                        {3, "1st BG3"},
                                        {4, "1st OBJ"},
                                        {5, "1st BD"},
                                        {7, "FX Type (2 bits)"},
                                        {8, "2nd BG0"},
                                        {9, "2nd BG1"},
                                        {10, "2nd BG2"},
                                        {11, "2nd BG3"},
                                        {12, "2nd OBJ"},
                                        {13, "2nd BD"}});
// Each coefficient takes the low five bits of its byte, bits 0 to 4 and 8 to 12, which gives the
// mask 0x1F1F.
constexpr BitLabels kColevBits = bits({{4, "Coefficient EVA (5 bits,W)"}, {12, "Coefficient EVB (5 bits,W)"}});
// One coefficient in bits 0 to 4, so the mask is 0x001F.
constexpr BitLabels kColeyBits = bits({{4, "Coefficient EVY (5 bits,W)"}});
// Shifts in bits 0 to 2, direction in bit 3, time in bits 4 to 6: seven bits, mask 0x007F.
constexpr BitLabels kSg10LBits =
    bits({{2, "Sweep Shifts (3 bits)"}, {3, "Sweep addition/decrease"}, {6, "Sweep Time (3 bits)"}});
// Serves SG10_H and SG20, whose length, waveform and envelope fields coincide. The initial value
// has no width in its label, but it fills the bits left above bit 11, namely 12 to 15.
constexpr BitLabels kSg10HBits = bits({{5, "Sound Length (6 bits,W)"},
                                       {7, "Waveform Type (2 bits)"},
                                       {10, "Envelope Steps (3 bits)"},
                                       {11, "Envelope Attenuate/Amplify"},
                                       {15, "Envelope Initial Value"}});
// Shared by SG11, SG21 and SG31. The frequency covers bits 0 to 10, and bits 11 to 13 are unnamed,
// which is the gap in the mask 0xC7FF.
constexpr BitLabels kSg11Bits =
    bits({{10, "Frequency (11 bits,W)"}, {14, "Sound Continuous/Counter"}, {15, "Initialization (W)"}});
// Only bits 5 to 7 carry meaning, so the mask is 0x00E0.
constexpr BitLabels kSg30LBits = bits({{5, "Waveform 32/64 Steps"}, {6, "Waveform Bank 0/1"}, {7, "Sound Output"}});
// The length here is a full byte, not six bits as in SG10_H. The output level lies in bits 13 and
// 14 and the override in bit 15; the mask 0xE0FF skips bits 8 to 12.
constexpr BitLabels kSg30HBits =
    bits({{7, "Sound Length (8 bits,W)"}, {14, "Output Level (2 bits)"}, {15, "Forced 3/4 Output Level"}});
// Like kSg10HBits without a waveform type: bits 6 and 7 are unnamed, and the mask is 0xFF3F where
// SG10_H has 0xFFFF.
constexpr BitLabels kSg40Bits = bits({{5, "Sound Length (6 bits,W)"},
                                      {10, "Envelope Steps (3 bits)"},
                                      {11, "Envelope Attenuate/Amplify"},
                                      {15, "Envelope Initial Value"}});
// The low byte sets the noise clock in three fields, bits 0 to 2, bit 3 and bits 4 to 7. Bits 8 to
// 13 are unnamed, so the mask is 0xC0FF.
constexpr BitLabels kSg41Bits = bits({{2, "Dividing Ratio Freq. (3 bits)"},
                                      {3, "Counter 15/7 Steps"},
                                      {7, "Counter Shift Clock (4 bits)"},
                                      {14, "Sound Continuous/Counter"},
                                      {15, "Initialization (W)"}});
// The volumes sit in bits 0 to 2 and 4 to 6, which leaves bits 3 and 7 nameless and out of the
// mask 0xFF77. The high byte has one switch per channel and side.
constexpr BitLabels kSgcnt0LBits = bits({{2, "Right Volume (3 bits)"},
                                         {6, "Left Volume (3 bits)"},
                                         {8, "Channel 1->Right"},
                                         {9, "Channel 2->Right"},
                                         {10, "Channel 3->Right"},
                                         {11, "Channel 4->Right"},
                                         {12, "Channel 1->Left"},
                                         {13, "Channel 2->Left"},
                                         {14, "Channel 3->Left"},
                                         {15, "Channel 4->Left"}});
// Bits 4 to 7 have no name and fall outside the mask 0xFF0F. In the high byte each DMA sound has a
// group of four: right, left, timer, reset.
constexpr BitLabels kSgcnt0HBits = bits({{1, "Sound 1-4 Volume (2 bits)"},
                                         {2, "DMA Sound A Volume"},
                                         {3, "DMA Sound B Volume"},
                                         {8, "DMA Sound A->Right"},
                                         {9, "DMA Sound A->Left"},
                                         {10, "DMA Sound A Timer"},
                                         {11, "DMA Sound A Reset FIFO"},
                                         {12, "DMA Sound B->Right"},
                                         {13, "DMA Sound B->Left"},
                                         {14, "DMA Sound B Timer"},
                                         {15, "DMA Sound B Reset FIFO"}});
// The four channel bits only report, so the mask 0x0080 admits the master enable alone.
constexpr BitLabels kSgcnt1Bits =
    bits({{0, "Sound 1 On"}, {1, "Sound 2 On"}, {2, "Sound 3 On"}, {3, "Sound 4 On"}, {7, "Master Sound Enable"}});
// The bias level covers bits 0 to 9 and the rate bits 14 and 15, matching the mask 0xC3FF.
constexpr BitLabels kSgbiasBits = bits({{9, "Bias Level (10 bits)"}, {15, "Sampling Rate (2 bits)"}});
// Four queued samples span two registers, two to each. Both FIFOs use this pair of tables.
constexpr BitLabels kSigfifoaLBits = bits({{7, "Data 0 (8 bits)"}, {15, "Data 1 (8 bits)"}});
constexpr BitLabels kSigfifoaHBits = bits({{7, "Data 2 (8 bits)"}, {15, "Data 3 (8 bits)"}});
// The low half of a DMA address is the same in all four channels, so they share this table and the
// one for the destination.
constexpr BitLabels kDm0sadLBits = bits({{15, "Source Address (lower 16 bits)"}});
// Sixteen low bits and these eleven make 27, enough for addresses up to 0x07FFFFFF. Only channel 0
// uses this table for its source.
constexpr BitLabels kDm0sadHBits = bits({{10, "Source Address (upper 11 bits)"}});
constexpr BitLabels kDm0dadLBits = bits({{15, "Destination Address (lower 16 bits)"}});
// Used by channels 0 to 2. Channel 3 has a bit more, in kDm3dadHBits.
constexpr BitLabels kDm0dadHBits = bits({{10, "Destination Address (upper 11 bits)"}});
// Fourteen bits for channels 0 to 2, mask 0x3FFF; channel 3 counts with sixteen.
constexpr BitLabels kDm0cntLBits = bits({{13, "Count (14 bits)"}});
// Bit 11 is unnamed for channels 0 to 2 and missing from their mask 0xF7E0. Two-bit fields end at
// bits 6, 8 and 13, so the destination control, for example, is bits 5 and 6.
constexpr BitLabels kDm0cntHBits = bits({{6, "Destination Address Control (2 bits)"},
                                         {8, "Source Address Control (2 bits)"},
                                         {9, "Repeat"},
                                         {10, "Transfer Type"},
                                         {13, "Start Timing (2 bits)"},
                                         {14, "Interrupt Request"},
                                         {15, "Enable"}});
// One bit more than channel 0 has, mask 0x0FFF, lets the sources of channels 1 to 3 reach the
// cartridge from 0x08000000 up.
constexpr BitLabels kDm1sadHBits = bits({{11, "Source Address (upper 12 bits)"}});
constexpr BitLabels kDm3dadHBits = bits({{11, "Destination Address (upper 12 bits)"}});
constexpr BitLabels kDm3cntLBits = bits({{15, "Count (16 bits)"}});
// The same as kDm0cntHBits with the cartridge request added on bit 11, hence the mask 0xFFE0.
constexpr BitLabels kDm3cntHBits = bits({{6, "Destination Address Control (2 bits)"},
                                         {8, "Source Address Control (2 bits)"},
                                         {9, "Repeat"},
                                         {10, "Transfer Type"},
                                         {11, "Game Pak Data Request"},
                                         {13, "Start Timing (2 bits)"},
                                         {14, "Interrupt Request"},
                                         {15, "Enable"}});
// The whole register is one number, and all four timers share the table.
constexpr BitLabels kTm0dBits = bits({{15, "Timer Counter (16 bits)"}});
// Bits 3 to 5 and the high byte are unused, which leaves the mask 0x00C7.
constexpr BitLabels kTm0cntBits =
    bits({{1, "Scalar Selection (2 bits)"}, {2, "Count Up"}, {6, "Interrupt Request"}, {7, "Enable"}});
// The ten keys occupy bits 0 to 9, in step with the mask 0x03FF.
constexpr BitLabels kP1Bits = bits({{0, "A"},
                                    {1, "B"},
                                    {2, "Select"},
                                    {3, "Start"},
                                    {4, "Right"},
                                    {5, "Left"},
                                    {6, "Up"},
                                    {7, "Down"},
                                    {8, "Shoulder Right"},
                                    {9, "Shoulder Left"}});
// Repeats the key order of P1, so a key has the same bit in both registers, and adds two control
// bits on top. The mask 0xC3FF leaves out bits 10 to 13.
constexpr BitLabels kP1cntBits = bits({{0, "A"},
                                       {1, "B"},
                                       {2, "Select"},
                                       {3, "Start"},
                                       {4, "Right"},
                                       {5, "Left"},
                                       {6, "Up"},
                                       {7, "Down"},
                                       {8, "Shoulder Right"},
                                       {9, "Shoulder Left"},
                                       {14, "Interrupt Request"},
                                       {15, "Interrupt Condition"}});
// Serves both IE and IF, since a source has the same bit in each. The rows differ in their masks:
// 0x3FFF for IE, but 0 for IF, which can only be looked at.
constexpr BitLabels kIeBits = bits({{0, "VBlank"},
                                    {1, "HBlank"},
                                    {2, "VCount"},
                                    {3, "Timer 0"},
                                    {4, "Timer 1"},
                                    {5, "Timer 2"},
                                    {6, "Timer 3"},
                                    {7, "Serial"},
                                    {8, "DMA 0"},
                                    {9, "DMA 1"},
                                    {10, "DMA 2"},
                                    {11, "DMA 3"},
                                    {12, "Keypad"},
                                    {13, "Game Pak"}});
// Bit 15 is named but not in the mask 0x5FFF, so the type flag can be seen and not changed. Bit 13
// is neither named nor changeable.
constexpr BitLabels kWaitcntBits = bits({{1, "SRAM Wait Control (2 bits)"},
                                         {3, "Wait State 0 First Access (2 bits)"},
                                         {4, "Wait State 0 Second Access"},
                                         {6, "Wait State 1 First Access (2 bits)"},
                                         {7, "Wait State 1 Second Access"},
                                         {9, "Wait State 2 First Access (2 bits)"},
                                         {10, "Wait State 2 Second Access"},
                                         {12, "PHI Terminal Output (2 bits)"},
                                         {14, "Game Pak Prefetch Buffer"},
                                         {15, "Game Pak Type Flag"}});
constexpr BitLabels kImeBits = bits({{0, "Master Interrupt Enable"}});
// The halfword spans two one-byte registers, so bit 15 is the top bit of the byte at 0x301. The
// mask 0x8001 admits just the two named bits.
constexpr BitLabels kHaltcntBits = bits({{0, "First Boot"}, {15, "Power Down"}});

// Rows stand in ascending order of offset, which is also the order in which callers receive them.
// The size has to equal the number of rows: an extra row does not compile, nor does a missing one,
// because the reference to the labels would be left unbound. A mask and its label table describe
// the same bits separately, so a change to one calls for a look at the other. The sound registers,
// P1CNT, WAITCNT and HALTCNT are read from I/O memory, the rest from the shadow.
constexpr std::array<IoRegisterRow, 98> kRows{{
    {0x000, "DISPCNT", 0xFFF7, Kept::InShadow, kDispcntBits},
    {0x004, "DISPSTAT", 0xFF38, Kept::InShadow, kDispstatBits},
    {0x006, "VCOUNT", 0x0000, Kept::InShadow, kVcountBits},
    {0x008, "BG0CNT", 0xDFCF, Kept::InShadow, kBg0cntBits},
    {0x00A, "BG1CNT", 0xDFCF, Kept::InShadow, kBg0cntBits},
    {0x00C, "BG2CNT", 0xFFCF, Kept::InShadow, kBg2cntBits},
    {0x00E, "BG3CNT", 0xFFCF, Kept::InShadow, kBg2cntBits},
    {0x010, "BG0HOFS", 0x01FF, Kept::InShadow, kBg0hofsBits},
    {0x012, "BG0VOFS", 0x01FF, Kept::InShadow, kBg0vofsBits},
    {0x014, "BG1HOFS", 0x01FF, Kept::InShadow, kBg0hofsBits},
    {0x016, "BG1VOFS", 0x01FF, Kept::InShadow, kBg0vofsBits},
    {0x018, "BG2HOFS", 0x01FF, Kept::InShadow, kBg0hofsBits},
    {0x01A, "BG2VOFS", 0x01FF, Kept::InShadow, kBg0vofsBits},
    {0x01C, "BG3HOFS", 0x01FF, Kept::InShadow, kBg3hofsBits},
    {0x01E, "BG3VOFS", 0x01FF, Kept::InShadow, kBg3vofsBits},
    {0x020, "BG2PA", 0xFFFF, Kept::InShadow, kBg2paBits},
    {0x022, "BG2PB", 0xFFFF, Kept::InShadow, kBg2pbBits},
    {0x024, "BG2PC", 0xFFFF, Kept::InShadow, kBg2pcBits},
    {0x026, "BG2PD", 0xFFFF, Kept::InShadow, kBg2pdBits},
    {0x028, "BG2X_L", 0xFFFF, Kept::InShadow, kBg2xLBits},
    {0x02A, "BG2X_H", 0x0FFF, Kept::InShadow, kBg2xHBits},
    {0x02C, "BG2Y_L", 0xFFFF, Kept::InShadow, kBg2yLBits},
    {0x02E, "BG2Y_H", 0x0FFF, Kept::InShadow, kBg2yHBits},
    {0x030, "BG3PA", 0xFFFF, Kept::InShadow, kBg2paBits},
    {0x032, "BG3PB", 0xFFFF, Kept::InShadow, kBg2pbBits},
    {0x034, "BG3PC", 0xFFFF, Kept::InShadow, kBg2pcBits},
    {0x036, "BG3PD", 0xFFFF, Kept::InShadow, kBg2pdBits},
    {0x038, "BG3X_L", 0xFFFF, Kept::InShadow, kBg2xLBits},
    {0x03A, "BG3X_H", 0x0FFF, Kept::InShadow, kBg3xHBits},
    {0x03C, "BG3Y_L", 0xFFFF, Kept::InShadow, kBg2yLBits},
    {0x03E, "BG3Y_H", 0x0FFF, Kept::InShadow, kBg2yHBits},
    {0x040, "WIN0H", 0xFFFF, Kept::InShadow, kWin0hBits},
    {0x042, "WIN1H", 0xFFFF, Kept::InShadow, kWin1hBits},
    {0x044, "WIN0V", 0xFFFF, Kept::InShadow, kWin0vBits},
    {0x046, "WIN1V", 0xFFFF, Kept::InShadow, kWin1vBits},
    {0x048, "WININ", 0x3F3F, Kept::InShadow, kWininBits},
    {0x04A, "WINOUT", 0x3F3F, Kept::InShadow, kWinoutBits},
    {0x04C, "MOSAIC", 0xFFFF, Kept::InShadow, kMosaicBits},
    {0x050, "BLDMOD", 0x3FFF, Kept::InShadow, kBldmodBits},
    {0x052, "COLEV", 0x1F1F, Kept::InShadow, kColevBits},
    {0x054, "COLEY", 0x001F, Kept::InShadow, kColeyBits},
    {0x060, "SG10_L", 0x007F, Kept::InIoMemory, kSg10LBits},
    {0x062, "SG10_H", 0xFFFF, Kept::InIoMemory, kSg10HBits},
    {0x064, "SG11", 0xC7FF, Kept::InIoMemory, kSg11Bits},
    {0x068, "SG20", 0xFFFF, Kept::InIoMemory, kSg10HBits},
    {0x06C, "SG21", 0xC7FF, Kept::InIoMemory, kSg11Bits},
    {0x070, "SG30_L", 0x00E0, Kept::InIoMemory, kSg30LBits},
    {0x072, "SG30_H", 0xE0FF, Kept::InIoMemory, kSg30HBits},
    {0x074, "SG31", 0xC7FF, Kept::InIoMemory, kSg11Bits},
    {0x078, "SG40", 0xFF3F, Kept::InIoMemory, kSg40Bits},
    {0x07C, "SG41", 0xC0FF, Kept::InIoMemory, kSg41Bits},
    {0x080, "SGCNT0_L", 0xFF77, Kept::InIoMemory, kSgcnt0LBits},
    {0x082, "SGCNT0_H", 0xFF0F, Kept::InIoMemory, kSgcnt0HBits},
    {0x084, "SGCNT1", 0x0080, Kept::InIoMemory, kSgcnt1Bits},
    {0x088, "SGBIAS", 0xC3FF, Kept::InIoMemory, kSgbiasBits},
    {0x0A0, "SIGFIFOA_L", 0xFFFF, Kept::InIoMemory, kSigfifoaLBits},
    {0x0A2, "SIGFIFOA_H", 0xFFFF, Kept::InIoMemory, kSigfifoaHBits},
    {0x0A4, "SIGFIFOB_L", 0xFFFF, Kept::InIoMemory, kSigfifoaLBits},
    {0x0A6, "SIGFIFOB_H", 0xFFFF, Kept::InIoMemory, kSigfifoaHBits},
    {0x0B0, "DM0SAD_L", 0xFFFF, Kept::InShadow, kDm0sadLBits},
    {0x0B2, "DM0SAD_H", 0x07FF, Kept::InShadow, kDm0sadHBits},
    {0x0B4, "DM0DAD_L", 0xFFFF, Kept::InShadow, kDm0dadLBits},
    {0x0B6, "DM0DAD_H", 0x07FF, Kept::InShadow, kDm0dadHBits},
    {0x0B8, "DM0CNT_L", 0x3FFF, Kept::InShadow, kDm0cntLBits},
    {0x0BA, "DM0CNT_H", 0xF7E0, Kept::InShadow, kDm0cntHBits},
    {0x0BC, "DM1SAD_L", 0xFFFF, Kept::InShadow, kDm0sadLBits},
    {0x0BE, "DM1SAD_H", 0x0FFF, Kept::InShadow, kDm1sadHBits},
    {0x0C0, "DM1DAD_L", 0xFFFF, Kept::InShadow, kDm0dadLBits},
    {0x0C2, "DM1DAD_H", 0x07FF, Kept::InShadow, kDm0dadHBits},
    {0x0C4, "DM1CNT_L", 0x3FFF, Kept::InShadow, kDm0cntLBits},
    {0x0C6, "DM1CNT_H", 0xF7E0, Kept::InShadow, kDm0cntHBits},
    {0x0C8, "DM2SAD_L", 0xFFFF, Kept::InShadow, kDm0sadLBits},
    {0x0CA, "DM2SAD_H", 0x0FFF, Kept::InShadow, kDm1sadHBits},
    {0x0CC, "DM2DAD_L", 0xFFFF, Kept::InShadow, kDm0dadLBits},
    {0x0CE, "DM2DAD_H", 0x07FF, Kept::InShadow, kDm0dadHBits},
    {0x0D0, "DM2CNT_L", 0x3FFF, Kept::InShadow, kDm0cntLBits},
    {0x0D2, "DM2CNT_H", 0xF7E0, Kept::InShadow, kDm0cntHBits},
    {0x0D4, "DM3SAD_L", 0xFFFF, Kept::InShadow, kDm0sadLBits},
    {0x0D6, "DM3SAD_H", 0x0FFF, Kept::InShadow, kDm1sadHBits},
    {0x0D8, "DM3DAD_L", 0xFFFF, Kept::InShadow, kDm0dadLBits},
    {0x0DA, "DM3DAD_H", 0x0FFF, Kept::InShadow, kDm3dadHBits},
    {0x0DC, "DM3CNT_L", 0xFFFF, Kept::InShadow, kDm3cntLBits},
    {0x0DE, "DM3CNT_H", 0xFFE0, Kept::InShadow, kDm3cntHBits},
    {0x100, "TM0D", 0xFFFF, Kept::InShadow, kTm0dBits},
    {0x102, "TM0CNT", 0x00C7, Kept::InShadow, kTm0cntBits},
    {0x104, "TM1D", 0xFFFF, Kept::InShadow, kTm0dBits},
    {0x106, "TM1CNT", 0x00C7, Kept::InShadow, kTm0cntBits},
    {0x108, "TM2D", 0xFFFF, Kept::InShadow, kTm0dBits},
    {0x10A, "TM2CNT", 0x00C7, Kept::InShadow, kTm0cntBits},
    {0x10C, "TM3D", 0xFFFF, Kept::InShadow, kTm0dBits},
    {0x10E, "TM3CNT", 0x00C7, Kept::InShadow, kTm0cntBits},
    {0x130, "P1", 0x03FF, Kept::InShadow, kP1Bits},
    {0x132, "P1CNT", 0xC3FF, Kept::InIoMemory, kP1cntBits},
    {0x200, "IE", 0x3FFF, Kept::InShadow, kIeBits},
    {0x202, "IF", 0x0000, Kept::InShadow, kIeBits},
    {0x204, "WAITCNT", 0x5FFF, Kept::InIoMemory, kWaitcntBits},
    {0x208, "IME", 0x0001, Kept::InShadow, kImeBits},
    {0x300, "HALTCNT", 0x8001, Kept::InIoMemory, kHaltcntBits},
}};

}  // namespace

// The span views a constant with static lifetime, so it and references to its rows stay valid for
// the whole run.
std::span<const IoRegisterRow> ioRegisterRows() {
    return kRows;
}

// The address is printed without leading zeros, so offset 0x130 gives "0x4000130-P1". The name is
// copied into a string because %s needs a terminating zero, which a string_view does not promise.
std::string ioRegisterListText(const IoRegisterRow& row) {
    return formatText("0x%X-%s", region::start(region::Io) + row.offset, std::string(row.name).c_str());
}

// Shadow rows are answered before the cartridge is looked at, so they show their value with or
// without one.
u16 ioRegisterValue(const IoRegisterRow& row) {
    if (row.kept == Kept::InShadow)
        return gbaShadow(row.offset);
    // The test of gbaRomRegion guards the read itself: gbaIoRegion is not touched while there is
    // no cartridge.
    return gbaRomRegion ? gbaIoRegion.read<u16>(row.offset) : 0;
}

// The bit must be from 0 to 15, as the array is indexed without a check. Lower bits of a wide
// field get the bare number: for DISPCNT, bits 0 and 1 give " 0" and " 1", and bit 2 gives " 2 BG
// Mode (3 bits)".
std::string ioBitCaption(const IoRegisterRow& row, int bit) {
    const std::string_view name = row.bits[bit];
    return formatText(name.empty() ? "%2d" : "%2d %s", bit, std::string(name).c_str());
}
