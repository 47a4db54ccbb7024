#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillon {

// Texts of this many characters or more do not decode.
inline constexpr qsizetype kUrlDecodeLimit = 32767;

// `UrlDecode`: form-style percent decoding. "+" becomes a blank; "%" with two
// hexadecimal digits after it becomes the one character of that code (0 to
// 255; pairs are never joined into multi-byte characters); a "%" among the
// last two characters stays "%". Fails (nullopt) for a text of
// kUrlDecodeLimit characters or more and for a "%" followed by two characters
// that are not a hexadecimal number; the caller then keeps its input.
std::optional<QString> UrlDecode(QStringView text);

// The value of one hexadecimal digit ("0"-"9", "a"-"f", "A"-"F"); -1 for any
// other character.
int HexDigitValue(char16_t c);

}  // namespace quillon
