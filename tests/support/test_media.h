#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Media for the conversion tests, made and inspected with the system's ffmpeg
// and ffprobe.
namespace quillon::test {

// Writes `seconds` of ffmpeg's test pattern (frame size like "320x240", `rate`
// frames per second) with a 440 Hz tone at 44100 Hz to path, encoded with
// codecOptions (codecs, channels, pixel format, ...). True when ffmpeg
// succeeded.
bool MakeTestClip(const QString &path, const QString &size, int rate, int seconds,
                  const QStringList &codecOptions);

// One second of a small FLV (Sorenson video, MP3 audio at 22050 Hz): the kind
// of file the converter is for.
bool MakeTestFlv(const QString &path);

struct MediaStream {
  QString type;   // "video" or "audio"
  QString codec;  // ffprobe's codec name, e.g. "h263", "amr_nb"
  int width = 0;
  int height = 0;
  int sampleRate = 0;
  int channels = 0;
};

struct MediaInfo {
  bool ok = false;     // ffprobe read the file
  QString formatName;  // e.g. "mov,mp4,m4a,3gp,3g2,mj2", "avi"
  QString majorBrand;  // ISO files only, e.g. "3gp4"
  QList<MediaStream> streams;
};

// What ffprobe finds in the file at path.
MediaInfo ProbeMedia(const QString &path);

}  // namespace quillon::test
