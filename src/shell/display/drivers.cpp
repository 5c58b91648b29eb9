/*
 * Turns a screen into a stored identifier, and back by hashing the screens' names until one
 * matches.
 */
#include "shell/display/drivers.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QScreen>

std::optional<DriverGuid> driverOfScreen(const QScreen* screen) {
    if (!screen || screen == QGuiApplication::primaryScreen())
        return std::nullopt;
    const QByteArray hash = QCryptographicHash::hash(screen->name().toUtf8(), QCryptographicHash::Sha256);
    DriverGuid guid;
    std::copy_n(hash.begin(), guid.size(), guid.begin());
    return guid;
}

QScreen* screenOfDriver(const std::optional<DriverGuid>& driver) {
    // The primary screen yields nothing, so an unnamed driver finds it here too.
    for (QScreen* const screen : QGuiApplication::screens())
        if (driverOfScreen(screen) == driver)
            return screen;
    return QGuiApplication::primaryScreen();
}
