// The frame buffer as a picture, whatever the display's pixel format.
#pragma once

#include "common/picture_file.h"

RgbPicture captureFrame(int width, int height);

bool writePngScreenshot(const Path& path, int width, int height);
bool writeBmpScreenshot(const Path& path, int width, int height);
