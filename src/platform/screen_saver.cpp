#include "platform/screen_saver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>

namespace {

// The request ends when its sender leaves the bus. So it has a connection to itself, and needs no answer.
constexpr auto kConnection = "screen-saver-block";
constexpr auto kService = "org.freedesktop.ScreenSaver";

// Asking for a session bus where there is none would start one.
bool sessionBusExists() {
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
           QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
}

}  // namespace

ScreenSaverBlock::ScreenSaverBlock() {
    if (!sessionBusExists())
        return;
    auto request = QDBusMessage::createMethodCall(kService, "/org/freedesktop/ScreenSaver", kService, "Inhibit");
    request << QString("Tamberlin") << QString("A game is running");
    request.setAutoStartService(false);
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection).send(request);
}

ScreenSaverBlock::~ScreenSaverBlock() {
    QDBusConnection::disconnectFromBus(kConnection);
}
