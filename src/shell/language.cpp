/*
 * Picks the Qt translation that the program's texts pass through. Selecting a language loads the
 * new file first and only then swaps the translators, stores the option and reloads the menu, so a
 * failed load leaves the former language in use. With no translator installed, lookups give back
 * the built-in texts.
 */
#include "shell/language.h"

#include "platform/paths.h"
#include "platform/qt_text.h"
#include "shell/tmb.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

std::unique_ptr<QTranslator> loadTranslation(const Path& folder, const std::string& code) {
    const std::string name = "tmb_" + code + ".qm";
    const Path file = findIgnoringCase(folder / name);

    // Left to itself, Qt would go on to try ever shorter names.
    std::error_code error;
    // The code becomes part of a path, hence the test of the name. Given `error`,
    // `is_regular_file` answers false on failure instead of throwing.
    if (!isBareFileName(name) || !std::filesystem::is_regular_file(file, error))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    return translator->load(pathToQString(file)) ? std::move(translator) : nullptr;
}

// The file of the first code that has one. A failure has been reported.
std::unique_ptr<QTranslator> loadFirstOf(std::initializer_list<std::string> codes) {
    for (const std::string& code : codes)
        if (auto library = loadLanguageLibrary(programFilesFolder(executableFolder()), code))
            return library;
    // Shown once, after every code has failed, and names only the first.
    hostErrorBox(Message::FailedToLoadLibrary, *codes.begin());
    return nullptr;
}

std::string systemLanguageCode(QLocale::LanguageCodeType type) {
    return QLocale::languageToCode(QLocale::system().language(), type).toStdString();
}

bool systemSpeaksEnglish() {
    const QLocale::Language language = QLocale::system().language();
    return language == QLocale::English || language == QLocale::C;
}

}  // namespace

std::unique_ptr<QTranslator> loadLanguageLibrary(const Path& folder, const std::string& code) {
    auto library = loadTranslation(folder, code);
    // "deu" tries tmb_deu.qm, then tmb_de.qm; a code of any other length gets one try.
    return library || code.size() != 3 ? std::move(library) : loadTranslation(folder, code.substr(0, 2));
}

bool TMB::selectLanguage(LanguageOption option, const std::string& code) {
    std::unique_ptr<QTranslator> library;
    if (option == LanguageOption::Named) {
        if (!(library = loadFirstOf({code})))
            return false;
        languageCode = code;
    } else if (option == LanguageOption::System && !systemSpeaksEnglish()) {
        const std::string threeLetters = systemLanguageCode(QLocale::ISO639Alpha3);
        if (threeLetters.empty())
            hostErrorBox(Message::FailedToGetLocale);
        // Cutting the long code short does not always give the two-letter one, so both are passed:
        // Spanish tries "spa", "sp", then "es".
        if (threeLetters.empty() || !(library = loadFirstOf({threeLetters, systemLanguageCode(QLocale::ISO639Part1)})))
            return false;
    }

    languageLibrary_ = std::move(library);  // a translator takes itself out of use when it is destroyed
    // Null when the built-in texts are wanted; the assignment above has then already removed the
    // former translator.
    if (languageLibrary_)
        QCoreApplication::installTranslator(languageLibrary_.get());
    languageOption = option;
    reloadMenu();
    return true;
}

std::string translateMessage(const MessageText& builtIn) {
    return QCoreApplication::translate("Messages", builtIn.text).toStdString();
}

QString loadResString(Message message) {
    return toQString(messageText(message));
}

QString loadResFilter(Message message) {
    // Replaces every underscore, so no description or pattern in a filter can contain one of its
    // own.
    return loadResString(message).replace('_', '|');
}
