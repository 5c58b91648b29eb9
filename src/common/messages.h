// The string table: every numbered text of the program. A language file can replace any of them.
#pragma once

#include "common/text.h"

#include <span>
#include <string>
#include <string_view>

// The value is a key, not an index: the numbers have gaps, such as 13 to 16 and 43 to 1030, and
// messageText finds the entry by comparing. A new enumerator also needs an entry in the built-in
// table, or its text comes back empty.
enum class Message {
    UnsupportedGbaStateVersion = 1,
    StateOfOtherGame = 2,
    StateNotUsingBios = 3,
    StateUsingBios = 4,
    UnsupportedSaveType = 5,
    CannotOpenFile = 6,
    BadArchive = 7,
    NoImageInArchive = 8,
    ErrorOpeningImage = 9,
    ErrorReadingImage = 10,
    UnsupportedBiosFunction = 11,
    InvalidBiosSize = 12,
    InvalidCheatCode = 13,
    ErrorCreatingFile = 16,
    BatteryOfWrongSize = 17,
    FailedToReadClock = 18,
    UnsupportedGbStateVersion = 19,
    StateOfOtherGbGame = 20,
    UnsupportedRomSize = 23,
    UnsupportedRamSize = 24,
    UnknownCartridgeType = 25,
    TooManyCheats = 26,
    InvalidGameSharkCode = 27,
    InvalidGameGenieCode = 28,
    InvalidCheatToRemove = 29,
    InvalidCheatAddress = 30,
    UnsupportedCheatListVersion = 31,
    UnsupportedCheatListType = 32,
    InvalidGsaCode = 33,
    SnapshotOfOtherGame = 34,
    UnsupportedSnapshotFile = 35,
    UnsupportedArmMode = 36,
    UnsupportedCodeFile = 37,
    GsaCodesOfOtherGame = 38,
    InvalidCbaCode = 39,
    CbaCodesOfOtherGame = 40,
    OutOfMemory = 41,
    WrongGameSharkType = 42,
    UnsupportedGameSharkType = 43,
    UnsupportedFileType = 1030,
    CannotCreateSound = 1031,
    CannotCreateSoundBuffer = 1035,
    TooManySearchResults = 1037,
    NumberCannotBeEmpty = 1038,
    InvalidAddress = 1039,
    MisalignedHalfword = 1040,
    MisalignedWord = 1041,
    ValueCannotBeEmpty = 1042,
    Error = 1048,
    JoyLeft = 1049,
    JoyRight = 1050,
    JoyUp = 1051,
    JoyDown = 1052,
    JoyButton = 1053,
    SelectRomFolder = 1054,
    SelectBatteryFolder = 1055,
    SelectSaveFolder = 1056,
    SelectCaptureFolder = 1057,
    SelectBiosFile = 1058,
    Reset = 1059,
    AutofireADisabled = 1060,
    AutofireA = 1061,
    AutofireBDisabled = 1062,
    AutofireB = 1063,
    AutofireLDisabled = 1064,
    AutofireL = 1065,
    AutofireRDisabled = 1066,
    AutofireR = 1067,
    SelectRom = 1068,
    SelectStateName = 1069,
    LoadedState = 1070,
    LoadedStateSlot = 1071,
    WroteState = 1072,
    WroteStateSlot = 1073,
    LoadedBattery = 1074,
    SelectCaptureName = 1075,
    ScreenCapture = 1076,
    Unknown = 1087,
    None = 1088,
    FailedToLoadLibrary = 1089,
    FailedToGetLocale = 1090,
    BiosFilter = 1092,
    RomFilter = 1093,
    StateFilter = 1094,
    PictureFilter = 1096,
    SnapshotFilter = 1100,
    SelectSnapshotFile = 1101,
    BatteryFilter = 1102,
    SelectBatteryFile = 1103,
    GbSnapshotFilter = 1104,
    ImportErasesSaves = 1107,
    ConfirmAction = 1108,
    WaveFilter = 1112,
    SelectWaveName = 1113,
    GbRomFilter = 1114,
    ErrorBindingSocket = 1118,
    ErrorListeningOnSocket = 1119,
    ErrorCreatingSocket = 1120,
    NotGbaImage = 1122,
    MemoryDumpFilter = 1124,
    SelectDumpFile = 1125,
    AviFilter = 1126,
    SelectAviName = 1127,
    InvalidThrottle = 1128,
    SkinFilter = 1129,
    SelectSkinName = 1130,
    MovieFilter = 1131,
    SelectMovieName = 1132,
    UnsupportedMovieVersion = 1134,
    EndOfMovie = 1135,
    InvalidRewindInterval = 1136,
    MovieErasesSaves = 1138,
    NoSoundDevices = 2000,
    OpenAlMissing = 2001,
    CannotCreateAvi = 2002,
    CannotCreateAviVideo = 2003,
    CannotCreateAviAudio = 2004,
    CannotWriteAviVideo = 2005,
    CannotWriteAviAudio = 2006,
};

// One entry of the table. The text is a borrowed pointer that messageText turns into a string, so
// it must be zero-terminated and not null. Its conversions are also the pattern that a translation
// has to match.
struct MessageText {
    Message message;
    const char* text;
};

// The entries may stand in any order, since the search goes from front to back; if a number occurs
// twice, the first entry wins. The span owns nothing, and messageText still uses the entry it
// found after the translator has run, so the table must stay in place.
std::span<const MessageText> builtInMessages();

// Gives the user's language for a built-in text, or an empty text when it has none. The shell installs it.
inline std::string (*messageTranslator)(const MessageText& builtIn) = nullptr;

// The text in the user's language. Texts are printf formats and a language file comes from outside, so a translation
// counts only when it takes the same arguments as the built-in text.
std::string messageText(Message message);

// Compares the conversions by spelling and order, without "%%". "%s: %d" and "%d: %s" differ, as
// printf takes its arguments in order; so do "%d" and "%2d", or "%s" and "%1$s". The words around
// them do not matter.
bool sameConversions(std::string_view format, std::string_view otherFormat);

// The format is only known at run time, so the compiler cannot check the arguments: they must fit
// the built-in text in number, type and order. A translation needs no extra care here, as
// messageText has already matched its conversions. The temporary string behind c_str() lives until
// formatText has returned.
template <class... Args> std::string formatMessage(Message message, const Args&... args) {
    return formatText(messageText(message).c_str(), args...);
}
