// What a command does, and the rule that says how its menu item looks and whether it may run at all.
#pragma once

#include "common/run_settings.h"
#include "shell/command.h"
#include "shell/tmb.h"

#include <QString>
#include <functional>
#include <vector>

struct CommandRow {
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    Command command;
    Action run;
    Condition enabled = {};               // always, when there is none
    Condition checked = {};               // no check mark, when there is none
    std::function<QString()> label = {};  // replaces the item's text; an empty one hides the item

    CommandRow when(Condition condition) && {
        enabled = std::move(condition);
        return std::move(*this);
    }

    // Adds a step to what it does.
    CommandRow then(Action next) && {
        run = [first = std::move(run), next = std::move(next)] {
            first();
            next();
        };
        return std::move(*this);
    }
};

using CommandRows = std::vector<CommandRow>;

// Switches an option on and off.
template <class Flag> CommandRow toggleRow(Command command, Flag& option) {
    return {command, [&option] { option = !option; }, {}, [&option] { return option != Flag{}; }};
}

// One of a group of items, each of which gives the option its own value.
template <class T> CommandRow choiceRow(Command command, T& option, std::type_identity_t<T> value) {
    return {command, [&option, value] { option = value; }, {}, [&option, value] { return option == value; }};
}

// A whole group, for an option whose values count from zero in the order of the commands.
template <class T>
void addChoiceRows(CommandRows& rows, std::initializer_list<Command> commands, T& option,
                   const CommandRow::Action& afterwards = {}, const CommandRow::Condition& enabled = {}) {
    int value = 0;
    for (const Command command : commands) {
        CommandRow row = choiceRow(command, option, static_cast<T>(value++)).when(enabled);
        rows.push_back(afterwards ? std::move(row).then(afterwards) : std::move(row));
    }
}

// Switches one bit of a mask.
template <class Mask> CommandRow bitRow(Command command, Mask& mask, std::type_identity_t<Mask> bit) {
    return {command, [&mask, bit] { mask ^= bit; }, {}, [&mask, bit] { return (mask & bit) != 0; }};
}

// After a change to the picture that a paused game should show too.
inline void repaintGame() {
    tmb->repaint();
}

// The conditions that many commands share.

inline bool gameRunning() {
    return emulationActive;
}

inline bool gbaIsLoadedSystem() {  // running or not
    return tmb->loadedSystem == ImageType::Gba;
}

inline bool gbaGameRunning() {
    return gameRunning() && gbaIsLoadedSystem();
}

inline bool gbGameRunning() {
    return gameRunning() && !gbaIsLoadedSystem();
}

inline bool windowed() {
    return !tmb->fullScreen();
}

inline bool roomForLargeDialogs() {
    return tmb->videoMode != VideoMode::Full320x240;
}

inline bool notRecordingSound() {
    return !tmb->wavRecordingOn && !tmb->aviRecordingOn;
}
