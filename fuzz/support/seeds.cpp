// Writes small valid inputs for each fuzz target, made by the program's own writers and from the test cartridges:
//     fuzz-seeds <output folder> <folder of the built test cartridges>
// Each target's seeds land in <output folder>/<target>.

#include "common/files.h"
#include "common/gzip.h"
#include "common/little_endian.h"
#include "common/state_stream.h"
#include "gb/cheats/cheat_list.h"
#include "gb/core.h"
#include "gb/save/battery.h"
#include "gb/save/state.h"
#include "gba/cheats/cheat_list.h"
#include "gba/cheats/code_formats.h"
#include "gba/core.h"
#include "gba/debug/packets.h"
#include "gba/save/battery_file.h"
#include "gba/save/snapshot_file.h"
#include "gba/state/save_state.h"
#include "shell/link/link_packets.h"
#include "shell/record/movie_file.h"
#include "support/fuzz_support.h"

#include <archive.h>
#include <archive_entry.h>
#include <cstdio>
#include <fstream>

namespace {

// Set by main before any seeds are made; seed() and cartridge() build their paths from these two.
Path output;
Path cartridges;

void seed(const std::string& target, const std::string& name, ByteView bytes) {
    std::filesystem::create_directories(output / target);
    std::ofstream(output / target / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void seed(const std::string& target, const std::string& name, std::string_view text) {
    seed(target, name, ByteView(reinterpret_cast<const u8*>(text.data()), text.size()));
}

// For targets that take their first byte as a choice and hand only the rest to the loader.
Bytes prefixed(u8 first, std::string_view rest) {
    Bytes bytes{first};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

Bytes prefixed(u8 first, ByteView rest) {
    Bytes bytes{first};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// A missing cartridge ends the whole program with status 1; seeds written before that stay on
// disk.
Bytes cartridge(const std::string& name) {
    const auto bytes = readFile(cartridges / name);
    if (!bytes) {
        std::fprintf(stderr, "no cartridge %s\n", name.c_str());
        std::exit(1);
    }
    return *bytes;
}

// A fresh file's bytes, from a writer that takes a path.
template <class Writer> Bytes written(Writer writer) {
    // fuzzFile is called for the path in the process's folder, and the empty file it makes is
    // removed so that the writer starts with none. If the writer leaves no file, the result is
    // empty.
    const Path path = fuzzFile("seed.out", std::string_view{});
    std::filesystem::remove(path);
    writer(path);
    return readFile(path).value_or(Bytes{});
}

Bytes packed(int format, const std::vector<std::pair<std::string, Bytes>>& members) {
    // The finished archive has to fit in this 1 MiB; `used` tells how much of it was filled.
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    struct archive* writer = archive_write_new();
    archive_write_set_format(writer, format);
    archive_write_open_memory(writer, buffer.data(), buffer.size(), &used);
    for (const auto& [name, bytes] : members) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_write_header(writer, entry);
        archive_write_data(writer, bytes.data(), bytes.size());
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive, such as a zip's directory, and so still moves `used`.
    // The bytes may be copied out only after this.
    archive_write_close(writer);
    archive_write_free(writer);
    return Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(used));
}

void cartridgeSeeds() {
    // The cartridge and ELF targets have no choice byte: they load the input whole and take any
    // held keys from the image itself. These files therefore go in without a prefix.
    for (const char* name : {"test_card.gba", "square_tone.gba", "keepsake.gba", "save_chips.gba",
                             "workload_thumb_Os.gba", "workload_arm_Os.gba"})
        seed("gba_cartridge", name, cartridge(name));
    const std::pair<const char*, Bytes> images[] = {
        {"mbc3_clock.gb", gameBoyImage(0x10, 3, false)}, {"mbc5_colour.gb", gameBoyImage(0x1B, 3, true)},
        {"mbc2.gb", gameBoyImage(0x06, 0, false)},       {"huc3.gb", gameBoyImage(0xFE, 3, true)},
        {"tama5.gb", gameBoyImage(0xFD, 0, true)},       {"mbc7.gb", gameBoyImage(0x22, 0, true)}};
    // The loader unpacks gzip, which keeps the images small enough to go into the corpus.
    for (const auto& [name, image] : images) {
        seed("gb_cartridge", name, image);
        seed("gb_cartridge", std::string(name) + ".gz", gzipCompress(image, kGzipUsual));
    }
    for (const char* name : {"sums.gb", "key_shades.gb", "carnival.gb"}) {
        seed("gb_cartridge", name, cartridge(name));
        seed("gb_cartridge", std::string(name) + ".gz", gzipCompress(cartridge(name), kGzipUsual));
    }
    for (const char* name : {"test_card.elf", "debuggee.elf", "debuggee_dwarf2.elf"})
        seed("elf", name, cartridge(name));
}

void archiveSeeds() {
    // The prefixes are indexes into the archive target's list of names: 0 is fuzz.zip, 1 fuzz.7z,
    // 2 fuzz.gba.gz and 4 fuzz.gb. The last seed thus has gzip contents under a plain cartridge
    // name, and in the zip the image is not the first member.
    const Bytes advance = cartridge("test_card.gba");
    const Bytes gameBoy = gameBoyImage(0x1B, 3, true);
    seed("archive", "zip",
         prefixed(0, packed(ARCHIVE_FORMAT_ZIP, {{"readme.txt", Bytes(10, 'a')}, {"a.gba", advance}})));
    seed("archive", "7z", prefixed(1, packed(ARCHIVE_FORMAT_7ZIP, {{"b.gb", gameBoy}})));
    seed("archive", "gzip", prefixed(2, gzipCompress(advance, kGzipUsual)));
    seed("archive", "gzip_gb", prefixed(4, gzipCompress(gameBoy, kGzipFastest)));
}

void patchSeeds() {
    Bytes patch{'P', 'A', 'T', 'C', 'H'};
    // A record is a three-byte offset and a two-byte length, high byte first, then the data:
    // record(0x2000, {0xAA}) appends 00 20 00 00 01 AA. The length's high byte is fixed at 0, so
    // at most 255 bytes fit, and an empty list would read as a run.
    const auto record = [&](u32 offset, std::initializer_list<u8> bytes) {
        patch.insert(patch.end(), {u8(offset >> 16), u8(offset >> 8), u8(offset), 0, u8(bytes.size())});
        patch.insert(patch.end(), bytes);
    };
    record(0x10, {1, 2, 3, 4});
    // Past the end of the 0x100 bytes that the target lets grow, so applying this one has to
    // extend the image.
    record(0x2000, {0xAA});
    // Offset 0x300, then a length of 0 that marks a run, its count 0x0100 and the byte 0x55.
    patch.insert(patch.end(), {0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x55});  // a run of 0x100 bytes
    patch.insert(patch.end(), {'E', 'O', 'F'});
    seed("ips_patch", "records", patch);
    patch.insert(patch.end(), {0x00, 0x40, 0x00});  // the size that the image is cut to
    seed("ips_patch", "truncating", patch);
}

void stateSeeds() {
    // The state of the target's own cartridge, since a state of another game is refused at once.
    startAdvance();
    runAdvanceFrames(10);
    seed("gba_state", "looping", gbaWriteStateStream());
    seed("gba_state", "looping_gz", gzipCompress(gbaWriteStateStream(), kGzipFastest));
    gbaFreeMemory();

    // Type, RAM code and colour, in the same order as the cartridges in the gb_state target. The
    // index becomes the seed's first byte, so a changed order would pair a state with the wrong
    // cartridge.
    const u8 types[][3] = {{0x10, 3, 0}, {0x1B, 3, 1}, {0x06, 0, 0}, {0xFE, 3, 1}};
    for (u8 choice = 0; choice < std::size(types); ++choice) {
        startGameBoy(gameBoyImage(types[choice][0], types[choice][1], types[choice][2]));
        runGameBoyFrames(5);
        const Bytes file = written(dmgSaveStateToFile);
        // The saved file is gzip, and readGzipFile wants a path, so the bytes go back to disk to
        // be unpacked. The plain stream lets a changed byte reach the state's fields directly; the
        // packed form is kept as a second seed.
        seed("gb_state", "type" + std::to_string(choice), prefixed(choice, readGzipFile(fuzzFile("s", file))->bytes));
        seed("gb_state", "type" + std::to_string(choice) + "_gz", prefixed(choice, file));
        dmgReleaseMemory();
    }
}

void batterySeeds() {
    for (const size_t size : {512, 8192, 32768, 65536, 131072}) {
        Bytes bytes(size);
        // 7 shares no factor with 256, so the bytes pass through every value before they repeat:
        // 0, 7, 14 and on to 252, then 3.
        for (size_t at = 0; at < size; ++at)
            bytes[at] = static_cast<u8>(at * 7);
        seed("battery", "gba_" + std::to_string(size), prefixed(0, bytes));
    }
    const u8 types[][3] = {{0x10, 3, 0}, {0xFE, 3, 1}, {0x1B, 4, 1}, {0x06, 0, 0}, {0xFD, 0, 1}, {0x22, 0, 1}};
    for (u8 choice = 0; choice < std::size(types); ++choice) {
        startGameBoy(gameBoyImage(types[choice][0], types[choice][1], types[choice][2]));
        runGameBoyFrames(3);
        const Bytes file = written([](const Path& path) { dmgSaveBattery(true, path); });
        // The top bit sends the battery target to the 8-bit machine; the Advance seeds above have
        // it clear.
        seed("battery", "gb_" + std::to_string(choice), prefixed(0x80 | choice, file));
        seed("battery", "gb_" + std::to_string(choice) + "_gz",
             prefixed(0x80 | choice, gzipCompress(file, kGzipUsual)));
        dmgReleaseMemory();
    }
}

void snapshotSeeds() {
    startAdvanceImage("save_chips.gba", cartridge("save_chips.gba"));
    runAdvanceFrames(30);
    // The snapshot target looks at the lowest bit: 0 for the Advance, 1 for the 8-bit machine
    // below.
    seed("snapshot", "sps",
         prefixed(0, written([](const Path& path) { gbaExportSharkPortSave(path, "Title", "About", "Notes"); })));
    gbaFreeMemory();

    Bytes gbs(4 + 15 + 0x2000);
    // The same title that gameBoyImage puts in the header of the cartridge the target runs. The
    // rest of the 8211 bytes stay zero.
    std::ranges::copy(std::string_view("FUZZ"), gbs.begin() + 4);
    seed("snapshot", "gbs", prefixed(1, gbs));
}

void cheatSeeds() {
    startAdvance();
    // The list is emptied before and after, so that the file holds just the three codes added
    // here, one of each kind.
    gbaCheatClear();
    gbaCheatAddRawCode("02000000:12345678", "raw");
    gbaCheatAddGsaCode("1AB2C3D4E5F60789", "gs", false);
    gbaCheatAddCbaCode("32000000 0012", "cb");
    seed("gba_cheats", "list", prefixed(0, written(gbaCheatWriteListFile)));
    gbaCheatClear();
    gbaFreeMemory();

    // Four bytes of length, the 14 letters of the signature, and 12 bytes left at zero.
    Bytes codes(30);
    storeLe<s32>(codes.data(), 14);
    std::ranges::copy(std::string_view("SharkPortCODES"), codes.begin() + 4);
    const auto number = [&](s32 value) {
        // The buffer grows first and the address is taken afterwards, since growing may move it.
        codes.resize(codes.size() + 4);
        storeLe<s32>(&codes[codes.size() - 4], value);
    };
    // A length and then the letters, with no zero at the end: "Game" becomes 04 00 00 00 and four
    // letters.
    const auto text = [&](std::string_view value) {
        number(static_cast<s32>(value.size()));
        codes.insert(codes.end(), value.begin(), value.end());
    };
    number(1);
    text("Game");
    number(1);
    text("Cheat");
    text("Note");
    number(0);
    // Counts the halves that follow; it must change with the loop's list. Their eight digits have
    // no length in front, unlike text().
    number(2);
    for (const char* half : {"02000000", "00000063"}) {
        number(0);
        codes.insert(codes.end(), half, half + 8);
    }
    // The first byte also carries the import's arguments: with 1, bits 2 and 3 give game 0, and
    // the clear top bit passes false for the version.
    seed("gba_cheats", "codes", prefixed(1, codes));
    // The lines take each branch of the target's addTypedCode in turn: 13 characters with a colon
    // are raw, 16 are GameShark, 17 with a space are its other form, and 13 with a space are
    // CodeBreaker. The newline at the end adds an empty line, which goes in as a raw code.
    seed("gba_cheats", "typed",
         prefixed(2, std::string_view("02000000:1234\n1AB2C3D4E5F60789\n12345678 ABCDEF01\n"
                                      "9123ABCD 0007\n32000000 0012\n")));

    startGameBoy(gameBoyImage(0x1B, 3, true));
    dmgCheatClear();
    dmgCheatAddGameShark("01FF04C1", "gs");
    dmgCheatAddGameGenie("00A-17F-E6E", "gg");
    seed("gb_cheats", "list", prefixed(0, written(dmgCheatSaveList)));
    Bytes gcf(24);
    // The number of codes, low byte first, which must agree with the loop. Each code takes 22
    // bytes: two zeros, 12 letters of name and eight digits.
    gcf.insert(gcf.end(), {2, 0});
    for (const char* code : {"01FF04C1", "0105A0C0"}) {
        gcf.insert(gcf.end(), {0, 0});
        gcf.insert(gcf.end(), 12, 'd');
        gcf.insert(gcf.end(), code, code + 8);
    }
    seed("gb_cheats", "gcf", prefixed(1, gcf));
    // The target tells these apart by the dash: lines with one go to Game Genie, the others to
    // GameShark.
    seed("gb_cheats", "typed", prefixed(2, std::string_view("01FF04C1\n00A-17F-E6E\n3E0-5AF-F7A\n91FFA0C0\n")));
    dmgCheatClear();
    dmgReleaseMemory();
}

void movieSeeds() {
    seed("movie", "presses", written([](const Path& path) {
             MovieRecorder recorder;
             // Each step runs only if the one before it succeeded. The result is dropped, as
             // written() returns whatever reached the file.
             static_cast<void>(recorder.create(path) && recorder.record(0, 0) && recorder.record(3, 1) &&
                               recorder.record(10, 0x30) && recorder.record(200, 0) && recorder.finish(300));
         }));
}

void textSeeds() {
    seed("ini", "settings",
         std::string_view("; comment\r\n[General]\r\nvalue=0x10\r\nimage = \"a b\"\r\n\r\n"
                          "[Preferences]\r\nvalue=12\r\nregion=0102030406\r\n"));
    // Lines that are not well formed: a key without an equals sign, a value without a key, and a
    // section that never closes.
    seed("ini", "plain", std::string_view("[skin]\nimage=picture.bmp\ndraw=1,2,3,4\n[other]\nvalue\n=x\n[\n"));

    // A 32-byte header that begins with its own size, then the rectangles. The 2 at offset 8
    // counts them and has to match the eight edges below, four to each: 0,0,16,8 and 4,8,12,16.
    Bytes outline(32);
    storeLe<u32>(&outline[0], 32);
    storeLe<u32>(&outline[4], 1);
    storeLe<u32>(&outline[8], 2);
    for (const u32 edge : {0u, 0u, 16u, 8u, 4u, 8u, 12u, 16u}) {
        outline.resize(outline.size() + 4);
        storeLe<u32>(&outline[outline.size() - 4], edge);
    }
    // picture.bmp and outline.rgn are the names under which the skin target writes its files; with
    // other names the skin would not find them.
    const std::string_view ini = "[skin]\nimage=picture.bmp\nregion=outline.rgn\ndraw=0,0,8,8\nbuttons=1\n"
                                 "[button-1]\nnormal=picture.bmp\ndown=picture.bmp\nover=picture.bmp\n"
                                 "region=outline.rgn\nid=40001\nrect=1,1,4,4\n";
    Bytes skin(ini.begin(), ini.end());
    // The target splits at the first zero byte, so the text before it must hold none; the zeros in
    // the outline do no harm.
    skin.push_back(0);
    skin.insert(skin.end(), outline.begin(), outline.end());
    seed("skin", "with_button", skin);

    // The target sets its piece size from this byte, 5 % 64 + 1, and so delivers the session six
    // bytes at a time. The byte itself is sent too.
    std::string session = "\x05";
    for (const char* packet :
         {"qSupported:multiprocess+", "?", "g", "m8000000,10", "M3000000,2:aabb", "X3000004,1:a", "P0=12345678", "p0",
          "Z0,8000004,4", "z0,8000004,4", "Z2,3000000,4", "s", "c", "vCont?", "vCont;s", "qAttached", "D"})
        session += framePacket(packet) + "+";
    // An interrupt, then a packet whose checksum is wrong, since the letters of "bad" add up to
    // 0x27 in 8 bits, and a request to send again.
    session += "\x03$bad#00-";
    seed("gdb_packets", "session", session);

    Bytes link;
    for (const auto& part : {encodeWelcome({1, 2})})
        link.insert(link.end(), part.begin(), part.end());
    // The first byte is the packet's own length, 12, by which the target steps to the next one.
    // The quit packet has to come last, as the target stops reading there.
    link.insert(link.end(), {12, 1, 0x34, 0x12, 0, 0, 0, 0, 0x78, 0x56, 0xBC, 0x9A});
    link.insert(link.end(), {2, kLinkQuitCommand});
    seed("link_packets", "two_clients", link);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz-seeds <output folder> <cartridge folder>\n");
        return 2;
    }
    output = argv[1];
    cartridges = argv[2];
    // Each of these starts and releases the machines it needs, so none relies on another, but both
    // folders must be set by now.
    cartridgeSeeds();
    archiveSeeds();
    patchSeeds();
    stateSeeds();
    batterySeeds();
    snapshotSeeds();
    cheatSeeds();
    movieSeeds();
    textSeeds();
    return 0;
}
