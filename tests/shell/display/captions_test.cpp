/*
 * Checks the message and speed texts that takeCaptions returns against the shared state they are
 * worked out from.
 */
#include "common/run_settings.h"
#include "shell/display/captions.h"
#include "support/shell_fixture.h"

namespace {

using DisplayCaptions = ShellFixture;

TEST_F(DisplayCaptions, TheMessageEndsAfterThreeSecondsOrWhenStatusIsDisabled) {
    start();
    hostOnScreenMessage("Wrote state 1");
    EXPECT_EQ(takeCaptions().message, "Wrote state 1");
    // Moving the start back by 3000 ticks ages the message without a wait.
    tmb->screenMessageTick -= 3000;
    EXPECT_EQ(takeCaptions().message, "");
    EXPECT_FALSE(tmb->screenMessageOn);

    tmb->statusDisabled = true;
    hostOnScreenMessage("Wrote state 1");
    EXPECT_EQ(takeCaptions().message, "");
}

TEST_F(DisplayCaptions, TheSpeedIsTerseDetailedOrAbsent) {
    start();
    hostSpeedPercent = 99;
    hostFrameSkip = 1;
    // Every mode sees the same three numbers, so the shorter texts show that the mode leaves some
    // out.
    tmb->drawnFrameRate = 30;
    const std::pair<ShowSpeed, const char*> cases[] = {
        {ShowSpeed::None, ""}, {ShowSpeed::Percentage, " 99%"}, {ShowSpeed::Detailed, " 99%(1, 30 fps)"}};
    for (const auto& [mode, text] : cases) {
        tmb->showSpeedMode = mode;
        EXPECT_EQ(takeCaptions().speed, text);
    }
}

}  // namespace
