// Between Qt's strings and the rest of the program's, which are UTF-8.
#pragma once

#include "common/path.h"

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString pathToQString(const Path& path) {
    return QFile::decodeName(path.c_str());
}

inline Path toPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}
