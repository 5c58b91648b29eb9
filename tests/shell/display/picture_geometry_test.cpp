/*
 * Checks the arithmetic that fits a picture into an area and maps a full-screen canvas to the
 * screen.
 */
#include "shell/display/picture_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureGeometry, ThePictureIsAsLargeAsFitsAndCentred) {
    // In the first row 640 / 240 is smaller than 480 / 160 and decides: the height is 426.7, cut
    // to 426, and (480 - 426) / 2 leaves 27 above.
    const struct {
        QSize picture;
        QSize area;
        Scaling scaling;
        QRect expected;
    } cases[] = {
        {{240, 160}, {640, 480}, {}, {0, 27, 640, 426}},
        {{480, 320}, {640, 480}, {}, {0, 27, 640, 426}},
        {{480, 320}, {500, 400}, {}, {0, 33, 499, 333}},
        {{160, 144}, {800, 432}, {}, {160, 0, 480, 432}},
        {{240, 160}, {1280, 1024}, {.maxScale = 2}, {400, 352, 480, 320}},
        {{240, 160}, {1280, 1024}, {.stretch = true, .maxScale = 2}, {0, 0, 1280, 1024}},
    };
    for (const auto& row : cases)
        EXPECT_EQ(fitPicture(row.picture, row.area, row.scaling), row.expected) << row.area.width();
}

TEST(PictureGeometry, AFullScreenCanvasKeepsItsShapeUnlessStretched) {
    const QRect picture(80, 80, 480, 320);
    // The scale is 1080 / 480 = 2.25, the canvas 1440 wide from x = 240, and the picture starts at
    // 240 + 80 * 2.25 = 420.
    EXPECT_EQ(canvasOnScreen({640, 480}, {1920, 1080}, false).map(picture), QRect(420, 180, 1080, 720));
    EXPECT_EQ(canvasOnScreen({640, 480}, {1920, 1080}, true).map({0, 0, 640, 480}), QRect(0, 0, 1920, 1080));
    EXPECT_TRUE(canvasOnScreen({0, 0}, {1920, 1080}, false).map(picture).isEmpty());
}

}  // namespace
