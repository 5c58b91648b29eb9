// The user's language. A language file is a Qt translation, "tmb_<code>.qm", in the program's own folder. Menus and
// dialogs find their texts through `tr`; the numbered texts are those of the context "Messages".
#pragma once

#include "common/messages.h"
#include "common/path.h"

#include <QString>
#include <memory>

class QTranslator;

// A code of three letters falls back to its first two. Null when there is no such file.
std::unique_ptr<QTranslator> loadLanguageLibrary(const Path& folder, const std::string& code);

// For `messageTranslator`.
std::string translateMessage(const MessageText& builtIn);

QString loadResString(Message message);

// A file dialog's filter: the table's "PNG Image_*.PNG__" as "PNG Image|*.PNG||".
QString loadResFilter(Message message);
