// How any part opens the option list or asks for a value: the openers'
// protocol over the dialog state (dialog_state.h), in one place.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Opens the option list `id` with the options, each followed by "&"
// ("YES&NO&"). MessageProc appends "ESC - CANCEL&" and starts the list on
// its first page. No click is pending after opening.
void OpenMessageList(std::string_view id, std::string_view options);

// Opens the value entry for `command` with the prompt ("#" in it marks a
// number) and the most characters accepted; with a preset, the entry starts
// with that text (else with what EntryText holds).
void AskForValue(std::string_view command, std::string_view prompt, int16_t maxLen,
                 std::optional<std::string_view> preset = std::nullopt);
