/*
 * Feeds printer packets through the serial port and checks the replies and the picture that builds
 * up. The fixture starts an empty cartridge, then attaches the printer as the serial handler and
 * clears its global image. send() frames one command and checks the reply to every byte, and
 * picture() copies the image for comparison.
 */
#include "gb/game_boy.h"
#include "gb/printer.h"
#include "gb/serial.h"

#include <numeric>

namespace {

class GbPrinter : public GameBoy {
protected:
    enum Command { kInitialise = 1, kPrint = 2, kData = 4 };

    GbPrinter() {
        start({});
        dmgSerialHandler = dmgPrinterSerialByte;
        dmgPrinterReset();
        dmgPrinterImage = {};
    }

    // Checks that the printer answers in the right place.
    static void send(Command command, const Bytes& data = {}, bool compressed = false, int checksumError = 0) {
        Bytes packet{0x88, 0x33, u8(command), compressed, u8(data.size()), u8(data.size() >> 8)};
        std::ranges::copy(data, std::back_inserter(packet));
        // The sum leaves out the two leading bytes. Starting it at `checksumError` spoils the
        // packet; 0x100 changes only the upper byte of the checksum.
        const int sum = std::accumulate(packet.begin() + 2, packet.end(), checksumError);
        for (const int byte : {sum, sum >> 8, 0, 0})
            packet.push_back(byte);
        for (size_t i = 0; i < packet.size(); ++i) {
            write({{dmg::io::SB, packet[i]}, {dmg::io::SC, 0x81}});
            // Eight bits of 128 cycles each, so the transfer is over before SB is read.
            dmgRunCycles(8 * 128);
            ASSERT_EQ(dmgReadByte(dmg::io::SB), i == packet.size() - 2 ? 0x81 : 0) << i;
        }
    }

    static Bytes picture() { return {dmgPrinterImage.begin(), dmgPrinterImage.end()}; }
};

TEST_F(GbPrinter, PlainAndCompressedDataGiveTheSamePicture) {
    for (const bool compressed : {false, true}) {
        dmgPrinterImage = {};
        send(kInitialise);
        Bytes whole;
        for (int band = 0; band < 9; ++band) {
            Bytes plain, packed;
            for (int run = 0; run < 5; ++run) {
                const Bytes noise = randomBytes(28, 5 * band + run);
                plain.resize(plain.size() + 100, band);
                // 0x80 | 98 repeats the next byte 98 + 2 = 100 times, and 27 announces 28 bytes as
                // they are. Each run thus unpacks to 128 bytes, and five make a band of 640.
                for (const int byte : {0x80 | 98, band, 27})
                    packed.push_back(byte);
                for (Bytes* form : {&plain, &packed})
                    std::ranges::copy(noise, std::back_inserter(*form));
            }
            send(kData, compressed ? packed : plain, compressed);
            std::ranges::copy(plain, std::back_inserter(whole));
        }
        send(kPrint, {1, 0, 0xE4, 0x40});
        EXPECT_EQ(picture(), whole);
    }
    EXPECT_EQ(headlessHost.printouts, 2);
}

TEST_F(GbPrinter, BadPacketsAreAnsweredAndDoNoHarm) {
    send(kPrint, {}, false, 0x100);
    EXPECT_EQ(headlessHost.printouts, 0);

    send(kData, {1, 2});
    dmgPrinterSerialByte(0x00);  // a stray byte starts the picture again
    send(kData, {3});
    // The 3 replaces the 1 at the start, while the 2 of the earlier packet stays.
    EXPECT_EQ(Bytes({picture()[0], picture()[1], picture()[2]}), Bytes({3, 2, 0}));

    send(kInitialise);
    // Each pair of 0xFF bytes unpacks to 129, so 1000 pairs give 129000 bytes, far more than the
    // nine bands of 640 the picture holds. Filling has to stop at its end.
    send(kData, Bytes(2000, 0xFF), true);
    EXPECT_THAT(picture(), testing::Each(0xFF));
}

}  // namespace
