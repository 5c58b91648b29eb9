// Paints the three backgrounds and sets their controls.
#pragma once

enum { kRaysSize = 128 };  // the rays' texture is square, with the sun in the middle

void paintShore(void);      // BG0
void paintMountains(void);  // BG1
void paintRays(void);       // BG2
