/*
 * Replaces any message still showing and restarts its clock; the cut counts UTF-16 units, not
 * bytes.
 */
#include "shell/screen_message.h"

#include "common/host.h"
#include "platform/qt_text.h"
#include "shell/tmb.h"

void hostOnScreenMessage(std::string_view text) {
    constexpr int kLongestMessage = 40;
    tmb->screenMessageOn = true;
    tmb->screenMessageTick = hostTickMs();
    tmb->screenMessageText = toQString(text).left(kLongestMessage).toStdString();
}
