// The status line shown to the instructor (StatusText, setters_state.h):
// every writer goes through ShowStatus, so that one place owns its form.
#pragma once

#include <string>
#include <string_view>

// Shows text on the status line, whole; seconds > 0 shows it that long,
// 0 for the banner's default of one second.
void ShowStatus(std::string text, int seconds = 0);
// The same with a file or folder name after the words: the words are shown
// upper-cased as every status text, the path as it is spelt, its UTF-8
// letters in Windows-1252 (plat::FileNameToCp1252; the run log keeps them
// in UTF-8).
void ShowStatusPath(std::string words, std::string_view path, int seconds = 0);

// A save, write or open the user asked for that failed: "<WHAT>, <WHY>: <path>"
// (what failed, the reason in the run log's words upper-cased, the file as
// it is spelt), shown kNotSavedSeconds: the reason is read, not glanced at,
// and the instructor may not look at the run log.
inline constexpr int kNotSavedSeconds = 5;
void ShowNotSaved(std::string_view what, std::string_view why, std::string_view path);

// A refused request's line ("<what>: <why>") is shown this long, seconds,
// so that it can be read.
inline constexpr int kRefusalSeconds = 4;
// Why a hold change or a second reposition is refused while a reposition
// places the aircraft; the placing's own progress line ("SETTING
// POSITION") does not replace a line that ends so while it is shown.
inline constexpr std::string_view kNotWhileSettingPosition = "NOT WHILE SETTING POSITION";
