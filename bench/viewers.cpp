// The graphics viewers of the Advance while the demo plays: what drawing all four costs beside a frame, and whether the
// real program holds full speed with all four open and following the game.
#include "common/text.h"
#include "gba/core.h"
#include "gba/viewers/sources.h"
#include "harness/bench.h"
#include "support/desktop.h"

#include <regex>
#include <thread>

using namespace std::chrono_literals;

namespace {

const Workload kDrawing("viewers/drawing", [](Bench& bench) {
    gbaLoadRom(cartridgePath("demo.gba"));
    gbaInitCore({}, false);
    gbaResetCore();
    for (int frame = 0; frame < 120; ++frame)
        gbaRunCycles(280896);
    const auto map = gbaMapSource();
    const auto sprites = gbaSpriteSource();
    const auto tiles = gbaTileSource();
    const auto palettes = gbaPaletteSource();
    const auto drawAll = [&] {
        map->draw();
        sprites->draw(0);
        tiles->draw();
        palettes->reload(false);
        palettes->reload(true);
    };
    bench.report("host instructions, four viewers drawing", bench.instructions(drawAll, 5));
    bench.report("% of a frame's time, four viewers drawing", 100 * bench.seconds(drawAll) / kFrameSeconds, atMost(10));
});

// The viewers take the focus on their "Automatic update" box, so a space sets each one following the game. The title
// then tells the speed, the frames skipped and the frames drawn.
const Workload kDesktop("desktop/viewers", [](Bench& bench) {
    const Desktop desktop;
    InstalledProgram program;
    program.addPreferences("showSpeed=2");
    program.bindKeys(
        {Command::ToolsMapViewer, Command::ToolsOAMViewer, Command::ToolsPaletteViewer, Command::ToolsTileViewer});
    program.launch(desktop, program.addCartridge("demo.gba"));
    const std::string main = desktop.waitForActiveWindow("^Tamberlin");
    for (const char* key : {"a", "b", "c", "d"}) {
        desktop.xdotool("windowactivate --sync " + main);
        desktop.xdotool(formatText("key ctrl+alt+%s", key));
        desktop.waitForActiveWindow("^(Map view|OAM Viewer|Palette View|Tile Viewer)$");
        desktop.xdotool("key space");
    }
    desktop.xdotool("windowactivate --sync " + main);
    std::this_thread::sleep_for(2s);

    const std::regex title(R"(Tamberlin- *(\d+)%\((\d+), (\d+) fps\))");
    int slowest = 1000, mostSkipped = 0, fewestDrawn = 1000;
    for (int sample = 0; sample < 10; ++sample) {
        std::this_thread::sleep_for(1s);
        std::smatch shown;
        const std::string name = desktop.xdotool("getwindowname " + main);
        if (!std::regex_search(name, shown, title))
            continue;
        slowest = std::min(slowest, std::stoi(shown[1]));
        mostSkipped = std::max(mostSkipped, std::stoi(shown[2]));
        fewestDrawn = std::min(fewestDrawn, std::stoi(shown[3]));
    }
    bench.report("% of full speed, four viewers following", slowest, atLeast(99));
    bench.report("frames skipped, four viewers following", mostSkipped, atMost(0));
    bench.report("frames drawn a second, four viewers following", fewestDrawn, atLeast(59));
});

}  // namespace
