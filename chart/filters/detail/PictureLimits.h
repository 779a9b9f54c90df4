#pragma once

// The longest side a filter may give a picture: the resize editor's range,
// and the bound that keeps a list of growing filters from asking for
// gigabytes.
constexpr int kLargestPictureSide = 10000;
