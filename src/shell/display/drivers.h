// A display driver is a screen. The settings know it by a hash of its name, which stays the same from run to run.
#pragma once

#include "shell/preferences.h"

class QScreen;

// Nothing for the primary screen, or for none.
std::optional<DriverGuid> driverOfScreen(const QScreen* screen);

// The primary screen when no driver is named, or when that screen is no longer there.
QScreen* screenOfDriver(const std::optional<DriverGuid>& driver);
