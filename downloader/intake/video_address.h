#pragma once

#include <QString>

// Acceptance and rewriting of a video page address, as typed into the Add
// dialog or handed over by the clipboard or the drop zone. Pure functions of
// the text (and of the site's host); reentrant.
namespace quillon {

enum class AddressCheck { Ok, EmptyAddress, NotHttp };

// Empty text gives EmptyAddress; a text whose first four characters,
// upper-cased, are not "HTTP" gives NotHttp (so any text shorter than four
// characters, and a text of blanks, is NotHttp). Nothing else is examined.
AddressCheck CheckVideoAddress(const QString &address);

// The text the Add dialog shows for a refusal (title kAddressRefusalTitle,
// warning icon, OK button); empty for Ok.
QString AddressCheckMessage(AddressCheck result);
inline constexpr char kAddressRefusalTitle[] = "Please";

// Rewrites the address to "<videoSiteHost>/watch?v=<id>" by three passes in
// this order, each on the text the previous left: "video_ids=" (id ends
// before "," or "%2"; rewrites only for a non-empty id), "#!v=" and "?v="
// (id ends before "&"; rewrite even for an empty id). Keys are matched
// case-sensitively and must be followed by at least one character. An address
// no pass recognises comes back unchanged. Never fails.
QString NormaliseVideoAddress(const QString &address, const QString &videoSiteHost);

// The same against the configured VideoSiteHost().
QString NormaliseVideoAddress(const QString &address);

}  // namespace quillon
