// The one thing that the demo saves: how often it has been started.
#pragma once

// Adds this start to the count in the cartridge's battery-backed memory.
void countFlight(void);

void showFlightNumber(void);
