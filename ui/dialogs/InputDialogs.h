#pragma once
// Asking for one line of text: a modal form with the prompt, an edit box
// holding the starting text (selected), OK answering Enter and Cancel Escape.

#include <string>

// True when confirmed; then `value` holds the text entered, else it stays.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// The text entered, or `defaultValue` when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);
