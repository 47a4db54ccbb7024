/*
 * Builds and inspects media files with the ffmpeg and ffprobe command-line tools. runTool runs one
 * tool, waits up to two minutes and reports success only on a normal exit with code 0, optionally
 * returning its standard output. MakeTestClip generates a test pattern video with a 440 Hz tone,
 * and MakeTestFlv is one fixed use of it. ProbeMedia parses ffprobe's JSON into a MediaInfo.
 */
#include "tests/support/test_media.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace quillon::test {
namespace {

bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr) {
  QProcess process;
  // Separate channels keep standard output to the tool's own data, such as ffprobe's JSON, without
  // its messages mixed in.
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(program, arguments);
  // A tool that cannot start or runs past 120 s counts as failed, and no output is handed back.
  if (!process.waitForFinished(120000)) return false;
  if (output) *output = process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

bool MakeTestClip(const QString &path, const QString &size, int rate, int seconds,
                  const QStringList &codecOptions) {
  // The same length is given to both the video and the audio source; -shortest ends the output
  // with the shorter stream.
  const QString duration = QString::number(seconds);
  return runTool(QStringLiteral("ffmpeg"),
                 QStringList{"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                             QStringLiteral("testsrc=size=%1:rate=%2:duration=%3")
                                 .arg(size)
                                 .arg(rate)
                                 .arg(duration),
                             "-f", "lavfi", "-i",
                             "sine=frequency=440:sample_rate=44100:duration=" + duration} +
                     codecOptions + QStringList{"-shortest", path});
}

bool MakeTestFlv(const QString &path) {
  return MakeTestClip(path, QStringLiteral("160x120"), 15, 1,
                      {"-c:v", "flv", "-c:a", "libmp3lame", "-ar", "22050"});
}

MediaInfo ProbeMedia(const QString &path) {
  QByteArray json;
  MediaInfo info;
  info.ok = runTool(QStringLiteral("ffprobe"),
                    {"-v", "error", "-show_entries",
                     "format=format_name:format_tags=major_brand:stream=codec_type,codec_name,"
                     "width,height,sample_rate,channels",
                     "-of", "json", path},
                    &json);
  // On failure the other fields keep their defaults.
  if (!info.ok) return info;
  const QJsonObject root = QJsonDocument::fromJson(json).object();
  const QJsonObject format = root["format"].toObject();
  info.formatName = format["format_name"].toString();
  info.majorBrand = format["tags"].toObject()["major_brand"].toString().trimmed();
  for (const QJsonValue &value : root["streams"].toArray()) {
    const QJsonObject stream = value.toObject();
    MediaStream entry;
    entry.type = stream["codec_type"].toString();
    entry.codec = stream["codec_name"].toString();
    entry.width = stream["width"].toInt();
    entry.height = stream["height"].toInt();
    // The sample rate comes as a JSON string, so it is converted from text; fields missing for a
    // stream type, such as width for audio, become 0.
    entry.sampleRate = stream["sample_rate"].toString().toInt();
    entry.channels = stream["channels"].toInt();
    info.streams.append(entry);
  }
  return info;
}

}  // namespace quillon::test
