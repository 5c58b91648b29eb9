// What the disassembly viewers list, for each handheld, without a window: lines from a start address, the line of the
// next instruction, and the registers beside them.
#pragma once

#include "common/types.h"

#include <string>
#include <vector>

class DisassemblySource {
public:
    enum class Scroll { LineUp, LineDown, PageUp, PageDown };

    struct Listing {
        std::vector<std::string> lines;
        int current = -1;  // the line of the next instruction, if it is listed
    };

    struct Field {
        int number;  // of its control
        std::string label;
        std::string value;
    };

    struct Flag {
        int number;
        std::string label;
        bool set;
    };

    virtual ~DisassemblySource() = default;

    u32 start() const { return start_; }

    // A cartridge of this machine is in memory. Without one nothing is listed, and nothing is cleared either.
    virtual bool loaded() const = 0;

    // And it may be listed now.
    virtual bool listable() const = 0;

    virtual Listing list(int lineCount) = 0;
    virtual std::vector<Field> registers() const = 0;
    virtual std::vector<Flag> flags() const = 0;

    virtual int addressDigits() const = 0;
    virtual void go(u32 address) = 0;
    virtual void goToPc() = 0;

    // Runs one instruction. The listing follows only when the next one is not listed already.
    virtual void next(int lineCount) = 0;
    virtual void scroll(Scroll how, int lineCount) = 0;

protected:
    u32 start_ = 0;
};

// ARM or THUMB code, as the processor's state says or as the user chooses.
class GbaDisassembly final : public DisassemblySource {
public:
    enum Mode { Automatic, Arm, Thumb };

    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    bool loaded() const override;
    bool listable() const override;
    Listing list(int lineCount) override;
    std::vector<Field> registers() const override;
    std::vector<Flag> flags() const override;
    int addressDigits() const override { return 8; }
    void go(u32 address) override;
    void goToPc() override;
    void next(int lineCount) override;
    void scroll(Scroll how, int lineCount) override;

private:
    bool listsArm() const;
    u32 width() const { return listsArm() ? 4 : 2; }

    Mode mode_ = Automatic;
};

// The 8-bit processor's 64 KB, which the listing wraps around.
class GbDisassembly final : public DisassemblySource {
public:
    bool loaded() const override;
    bool listable() const override;
    Listing list(int lineCount) override;
    std::vector<Field> registers() const override;
    std::vector<Flag> flags() const override;
    int addressDigits() const override { return 4; }
    void go(u32 address) override;
    void goToPc() override;
    void next(int lineCount) override;
    void scroll(Scroll how, int lineCount) override;

private:
    u16 end_ = 0;  // the last byte listed
};
