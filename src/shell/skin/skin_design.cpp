/*
 * Turns a skin's INI file into a SkinDesign, or into the text of the first fault found. One reader
 * serves one file: its methods fetch each value, pass it to a parser or loader, and report trouble
 * through fail(). A fault does not end the reading, but from then on load() opens no more files
 * and hands back empty parts. Only at the end does the error string decide which of the two
 * results is returned.
 */
#include "shell/skin/skin_design.h"

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "shell/skin/skin_parts.h"

namespace {

// Reads on after a fault, with empty values, and remembers only the first.
class SkinReader {
public:
    explicit SkinReader(const Path& file) : ini_(IniFile::load(file)), folder_(file.parent_path()) {}

    SkinDesign readSkin() {
        SkinDesign skin;
        const std::string image = required("skin", "image", "Missing skin bitmap");
        skin.drawRect = rectangle(required("skin", "draw", "Missing draw rectangle"), "Invalid draw rectangle");

        // However many are announced, the first that is missing ends the count.
        const u32 buttonCount = ini_.integer("skin", "buttons", 0);
        for (u32 number = 0; number < buttonCount && error.empty(); ++number)
            skin.buttons.push_back(readButton("button-" + std::to_string(number)));

        skin.picture = load(loadSkinPicture, image, "Error loading skin bitmap ");
        // A picture that failed to load has an empty rectangle and ends up here too, but fail()
        // keeps the loading error that came first.
        if (!skin.drawRect.intersects(skin.picture.rect()))
            fail("Invalid draw rectangle");

        // An outline beside the picture would leave nothing of the window to click on.
        const auto loadOutline = [&](const Path& file) {
            // This reads skin.picture, so the picture has to be loaded before the outline.
            const auto region = loadSkinRegion(file);
            return region && region->intersects(skin.picture.rect()) ? region : std::nullopt;
        };
        skin.region = load(loadOutline, text("skin", "region"), "Error loading skin region ");
        return skin;
    }

    std::string error;

private:
    // The initializers run in the order written, which decides the fault that is reported: a
    // section with neither "down" nor "id" is reported for its down bitmap.
    ButtonDesign readButton(const std::string& section) {
        return {
            .normal = load(loadSkinPicture, required(section, "normal", "Missing button bitmap for " + section),
                           "Error loading button bitmap "),
            .down = load(loadSkinPicture, required(section, "down", "Missing button down bitmap " + section),
                         "Error loading button down bitmap "),
            .over = load(loadSkinPicture, text(section, "over"), "Error loading button over bitmap "),
            .region = load(loadSkinRegion, text(section, "region"), "Error loading button region "),
            .id = required(section, "id", "Missing button ID for " + section),
            .rect = rectangle(required(section, "rect", "Missing button rectangle for " + section),
                              "Invalid button rectangle for " + section),
        };
    }

    void fail(const std::string& fault) {
        if (error.empty())
            error = fault;
    }

    std::string text(std::string_view section, std::string_view key) const {
        return ini_.text(section, key).value_or("");
    }

    std::string required(std::string_view section, std::string_view key, const std::string& fault) {
        std::string value = text(section, key);
        if (value.empty())
            fail(fault);
        return value;
    }

    QRect rectangle(std::string_view value, const std::string& fault) {
        const auto rect = parseSkinRect(value);
        // For a missing value this is the second fault, so the "Missing" text from required()
        // stands.
        if (!rect)
            fail(fault);
        return rect.value_or(QRect());
    }

    // Part is what the loader's optional holds: QImage for loadSkinPicture, QRegion for
    // loadSkinRegion.
    template <class Loader, class Part = typename std::invoke_result_t<Loader, Path>::value_type>
    Part load(Loader loader, std::string_view name, const std::string& fault) {
        // A part without a name is not a fault here; required() has already reported those that
        // must have one.
        if (name.empty() || !error.empty())
            return {};
        const Path file = locate(name);
        const std::optional<Part> part = loader(file);
        if (!part)
            fail(fault + file.string());
        return part.value_or(Part());
    }

    // Many skins were drawn where neither files nor folders know case.
    Path locate(std::string_view name) const {
        Path file = folder_;
        // Each step is looked up in the folder found for the step before it. relative_path() drops
        // a leading root, so "/art/up.bmp" also starts from the skin's folder.
        for (const Path& step : pathFromSetting(name).relative_path())
            file = findIgnoringCase(file / step);
        return file;
    }

    IniFile ini_;
    Path folder_;
};

}  // namespace

std::variant<SkinDesign, std::string> readSkinDesign(const Path& file) {
    SkinReader reader(file);
    SkinDesign skin = reader.readSkin();
    // After a fault the design may be half filled, so it is dropped.
    if (!reader.error.empty())
        return reader.error;
    return skin;
}
