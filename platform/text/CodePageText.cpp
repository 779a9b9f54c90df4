/*
 * Converts through iconv, with a table giving the converter name for each supported code page.
 * Both directions share Converter::Run, which converts as far as it can and leaves the input at
 * the sequence that stopped it. The caller settles that one sequence, removes it and calls Run
 * again with the same converter. The reason travels in errno, so nothing that may change errno can
 * come between Run and its test.
 */
#include "platform/text/CodePageText.h"

#include "platform/text/Utf8Text.h"

#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

struct CodePageConverter {
    std::uint32_t codePage;
    const char* name;
    // Limits the rule for undefined bytes 80-9F to pages where a byte is a whole character;
    // elsewhere such a byte may be part of a longer one.
    bool singleByte;
};

constexpr CodePageConverter kConverters[] = {
    {437, "CP437", true},     {737, "CP737", true},     {775, "CP775", true},     {850, "CP850", true},
    {852, "CP852", true},     {855, "CP855", true},     {857, "CP857", true},     {860, "CP860", true},
    {861, "CP861", true},     {862, "CP862", true},     {863, "CP863", true},     {864, "CP864", true},
    {865, "CP865", true},     {866, "CP866", true},     {869, "CP869", true},     {874, "CP874", true},
    {932, "CP932", false},    {936, "CP936", false},    {949, "CP949", false},    {950, "CP950", false},
    {1250, "CP1250", true},   {1251, "CP1251", true},   {1252, "CP1252", true},   {1253, "CP1253", true},
    {1254, "CP1254", true},   {1255, "CP1255", true},   {1256, "CP1256", true},   {1257, "CP1257", true},
    {1258, "CP1258", true},   {1361, "JOHAB", false},   {10000, "MACINTOSH", true}, {10007, "MAC-CYRILLIC", true},
    {20866, "KOI8-R", true},  {21866, "KOI8-U", true},  {28591, "ISO-8859-1", true}, {28595, "ISO-8859-5", true},
    {65001, "UTF-8", false},
};

constexpr std::size_t kFailed = static_cast<std::size_t>(-1);
constexpr unsigned char kFirstControl = 0x80;
constexpr unsigned char kLastControl = 0x9F;

const CodePageConverter* Find(std::uint32_t codePage) {
    for (const auto& c : kConverters)
        if (c.codePage == codePage) return &c;
    return nullptr;
}

// One conversion state, closed with the holder.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Converter() {
        if (Open()) ::iconv_close(cd_);
    }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open reports failure as -1, not as null.
    bool Open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts from `in` on, appending to `out`, until the input ends or a
    // sequence cannot be converted; `in` is left at that sequence. False
    // when it stopped early (errno says why).
    bool Run(std::string_view& in, std::string& out) {
        char buffer[256];
        while (!in.empty()) {
            char* source = const_cast<char*>(in.data());
            std::size_t left = in.size();
            char* target = buffer;
            std::size_t room = sizeof buffer;
            std::size_t done = ::iconv(cd_, &source, &left, &target, &room);
            // Saved at once, because the append below may allocate and change errno before it is
            // tested.
            int error = errno;
            out.append(buffer, static_cast<std::size_t>(target - buffer));
            in.remove_prefix(in.size() - left);
            // E2BIG only means that the 256-byte buffer is full; its content is already appended,
            // so the loop goes on with the rest.
            if (done == kFailed && error != E2BIG) {
                errno = error;
                return false;
            }
        }
        // A converter holding a character back (to join a mark to it) gives it up here.
        char* target = buffer;
        std::size_t room = sizeof buffer;
        ::iconv(cd_, nullptr, nullptr, &target, &room);
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        return true;
    }

private:
    iconv_t cd_;
};

// Whether a single-byte code page gives the byte a character of its own.
bool ByteDefined(const char* name, char byte) {
    // A converter of its own keeps this probe from disturbing the state of the conversion under
    // way.
    Converter converter("UTF-8", name);
    std::string_view in(&byte, 1);
    std::string out;
    return converter.Open() && converter.Run(in, out);
}

}  // namespace

const char* CodePageConverterName(std::uint32_t codePage) {
    const CodePageConverter* found = Find(codePage);
    return found ? found->name : nullptr;
}

std::optional<std::string> CodePageToUtf8(std::uint32_t codePage, std::string_view bytes) {
    const CodePageConverter* page = Find(codePage);
    if (!page) return std::nullopt;
    Converter converter("UTF-8", page->name);
    if (!converter.Open()) return std::nullopt;
    std::string out;
    out.reserve(bytes.size() * 2);
    while (!converter.Run(bytes, out)) {
        auto byte = static_cast<unsigned char>(bytes.front());
        // Byte 98 has no character in 1251: Run stops with EILSEQ, U+0098 is appended and the work
        // goes on behind it. A multibyte character cut off at the end gives EINVAL and fails the
        // whole conversion.
        if (errno != EILSEQ || !page->singleByte || byte < kFirstControl || byte > kLastControl) return std::nullopt;
        AppendUtf8(out, byte);
        bytes.remove_prefix(1);
    }
    return out;
}

std::optional<std::string> Utf8ToCodePage(std::uint32_t codePage, std::string_view text,
                                          std::optional<char> replacement) {
    const CodePageConverter* page = Find(codePage);
    if (!page) return std::nullopt;
    Converter converter(page->name, "UTF-8");
    if (!converter.Open()) return std::nullopt;
    std::string out;
    out.reserve(text.size());
    while (!converter.Run(text, out)) {
        // EINVAL, a UTF-8 sequence cut off at the end, is treated like a character without a place
        // in the page.
        if (errno != EILSEQ && errno != EINVAL) return std::nullopt;
        std::size_t at = 0;
        char32_t c = NextCodePoint(text, at);
        bool control = page->singleByte && c >= kFirstControl && c <= kLastControl;
        // A control character may take the byte of its value only if the page leaves that byte
        // undefined. In 1251 U+0098 becomes byte 98, but byte 85 is the ellipsis, so U+0085 is
        // replaced or refused; otherwise it would come back as another character.
        if (control && !ByteDefined(page->name, static_cast<char>(c)))
            out += static_cast<char>(c);
        else if (replacement)
            out += *replacement;
        else
            return std::nullopt;
        // Moves past the one code point just settled, so the next Run starts behind it.
        text.remove_prefix(at);
    }
    return out;
}

}  // namespace platform
