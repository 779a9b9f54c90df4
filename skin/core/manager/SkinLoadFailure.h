#pragma once
// What the user reads when a skin cannot be read: which skin, why, in
// words of the program's own language, and that the skin in use stays.

#include <string>

class Exception;

std::string SkinLoadFailureText(const std::string& skinName, const Exception& failure);
