#pragma once
// A prepared-report text that cannot be read back: a damaged file, page or
// picture.

#include "ui/core/Exceptions.h"

class TrpPreparedFileError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "TrpPreparedFileError"; }
};
