/*
 * Creates variant arrays and reads and writes their elements, which lie in one flat vector
 * whatever the number of dimensions. VarArrayCreate fixes the bounds and fills the elements, and
 * ElementOffset turns a list of indexes into a position for both GetElement and PutElement. The
 * array belongs to the one variant holding it, so copying that variant copies every element.
 */
#include "ui/variant/Variant.h"

namespace {

// More elements than a script could fill; refused before memory runs out.
constexpr std::size_t kMaxArrayElements = std::size_t{1} << 24;

[[noreturn]] void BadIndex() { throw EVariantBadIndexError("Индекс массива вне его границ"); }

}  // namespace

void TVariantArrayDeleter::operator()(TVariantArray* array) const noexcept { delete array; }

TVariantArrayPtr CopyVariantArray(const TVariantArray& array) { return TVariantArrayPtr(new TVariantArray(array)); }

Variant VarArrayCreate(const std::vector<int>& bounds, TVarType elementType) {
    if (bounds.empty() || bounds.size() % 2 != 0)
        throw EVariantArrayCreateError("Границы массива задаются парами: нижняя и верхняя");
    TVariantArrayPtr array(new TVariantArray);
    array->elementType = elementType;
    std::size_t count = 1;
    for (std::size_t i = 0; i < bounds.size(); i += 2) {
        // Widened before subtracting, so extreme bounds cannot overflow int. Bounds 0 and -1 give
        // length 0, a legal empty array; 5 and 3 give -1 and raise.
        const long long length = static_cast<long long>(bounds[i + 1]) - bounds[i] + 1;
        if (length < 0) throw EVariantArrayCreateError("Верхняя граница массива меньше нижней");
        array->lowBounds.push_back(bounds[i]);
        array->highBounds.push_back(bounds[i + 1]);
        count *= static_cast<std::size_t>(length);
        // Checked after each dimension, so count is at most 2^24 before the next multiplication
        // and the product cannot wrap a 64-bit size_t.
        if (count > kMaxArrayElements) throw EVariantArrayCreateError("Слишком большой массив");
    }
    const Variant initial = elementType == varVariant ? Variant() : Variant().AsType(elementType);
    array->elements.assign(count, initial);
    Variant result;
    result.type_ = varArray;
    result.array_ = array.release();
    // The tag is set once the pointer is in place; from here the variant's destructor frees the
    // array.
    result.held_ = Variant::Held::Array;
    return result;
}

Variant VarArrayOf(const std::vector<Variant>& values) {
    // An empty list gives the bounds 0 and -1, hence an array without elements.
    Variant result = VarArrayCreate({0, static_cast<int>(values.size()) - 1}, varVariant);
    for (std::size_t i = 0; i < values.size(); ++i) result.PutElement({static_cast<int>(i)}, values[i]);
    return result;
}

Variant VarArrayOf(std::initializer_list<Variant> values) {
    return VarArrayOf(std::vector<Variant>(values));
}

const TVariantArray& Variant::Array() const {
    if (!IsArray()) throw EVariantInvalidOpError("Значение типа (" + VarTypeName(type_) + ") не является массивом");
    return *array_;
}

int Variant::ArrayDimCount() const {
    return IsArray() ? static_cast<int>(array_->lowBounds.size()) : 0;
}

int Variant::ArrayLowBound(int dim) const {
    const TVariantArray& array = Array();
    if (dim < 1 || dim > static_cast<int>(array.lowBounds.size())) BadIndex();
    return array.lowBounds[dim - 1];
}

int Variant::ArrayHighBound(int dim) const {
    const TVariantArray& array = Array();
    if (dim < 1 || dim > static_cast<int>(array.highBounds.size())) BadIndex();
    return array.highBounds[dim - 1];
}

std::size_t Variant::ElementOffset(const std::vector<int>& indexes) const {
    const TVariantArray& array = Array();
    if (indexes.size() != array.lowBounds.size()) BadIndex();
    std::size_t offset = 0;
    for (std::size_t d = 0; d < indexes.size(); ++d) {
        if (indexes[d] < array.lowBounds[d] || indexes[d] > array.highBounds[d]) BadIndex();
        const auto length = static_cast<std::size_t>(array.highBounds[d] - array.lowBounds[d] + 1);
        // The last index runs fastest. With bounds 1..2 and 0..2, indexes {2, 1} give 0 * 2 + 1 =
        // 1, then 1 * 3 + 1 = 4.
        offset = offset * length + static_cast<std::size_t>(indexes[d] - array.lowBounds[d]);
    }
    return offset;
}

const Variant& Variant::GetElement(const std::vector<int>& indexes) const {
    return array_->elements[ElementOffset(indexes)];
}

void Variant::PutElement(const std::vector<int>& indexes, const Variant& value) {
    // Worked out first, so a value that is no array or a bad index raises before array_ is used.
    const std::size_t offset = ElementOffset(indexes);
    // The new value is complete before the element changes: a failed conversion leaves the old
    // one, and storing an array into its own element stores a copy.
    array_->elements[offset] = array_->elementType == varVariant ? value : value.AsType(array_->elementType);
}
