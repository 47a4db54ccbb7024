#pragma once

#include <QString>
#include <QStringView>

#include <array>

// Reading a video page's stream map and choosing one stream. The page text
// (HEAD's inner source, a blank, BODY's inner source) is searched afresh at
// every progress report of the page, so the search is linear in the page's
// length and copies nothing per position.
namespace quillon {

// The map marker and the entry anchor, both matched ignoring letter case.
inline constexpr char kStreamMapMarker[] = "url_encoded_fmt_stream_map\"";
inline constexpr char kStreamEntryAnchor[] = "url=http%3A%2F%2F";

// The known format numbers: the order of the slots (and of the comparison
// at one position), and the order of preference when choosing.
inline constexpr std::array<int, 6> kItagSlots{22, 18, 34, 35, 37, 38};
inline constexpr std::array<int, 6> kItagPriority{18, 22, 35, 34, 37, 38};

struct StreamChoice {
  bool markerFound = false;  // the page holds the map marker
  bool found = false;        // at least one entry of a known itag
  int itag = 0;              // the chosen entry's format number
  QString streamAddress;     // the chosen decoded entry without "url="
  // The latest decoded entry per slot, in kItagSlots order (empty: none).
  std::array<QString, 6> itagEntries;
};

// The whole analysis of one page text: the text is decoded whole when it
// decodes (UrlDecode), the first map marker is found, every entry anchor from
// the marker on (up to 30 characters before the end) is read up to the next
// backslash, decoded, and filed by the first known "itag=NN" in it; a later
// entry replaces an earlier one of the same itag. The chosen stream is the
// filled slot of highest priority. Without a marker or a known entry, found is
// false and nothing is chosen.
StreamChoice AnalysePageText(QStringView pageText);

}  // namespace quillon
