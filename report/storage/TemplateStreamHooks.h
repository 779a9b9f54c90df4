#pragma once
// What a host may put between a report template and its stream: a
// compressor and an encryptor. This program has neither; a host that does
// registers makers for them with TrpReport::SetTemplateStreamHooks.

#include <string>

class TStream;

// How an unpack or a decrypt went: the stream was not packed (encrypted)
// and is read as it is, it was and its output is read instead, or it failed.
enum class TrpStreamHookResult { Untouched, Done, Failed };

class TrpTemplateCompressor {
public:
    virtual ~TrpTemplateCompressor() = default;
    virtual TrpStreamHookResult Unpack(TStream& source, TStream& output) = 0;
    virtual void Pack(TStream& source, TStream& target) = 0;
};

class TrpTemplateCrypter {
public:
    virtual ~TrpTemplateCrypter() = default;
    virtual TrpStreamHookResult Decrypt(TStream& source, TStream& output, const std::string& password) = 0;
    virtual void Encrypt(TStream& source, TStream& target, const std::string& password) = 0;
};
