#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

namespace quillon {

// Plays AppDir/sound/sound.wav when a task is complete. Playing never blocks
// the window; a missing file rings the system bell instead; a machine without
// an audio output stays silent.
class CompletionSound final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(CompletionSound)

 public:
  explicit CompletionSound(const QString &wavePath, QObject *parent = nullptr);

  void play();
  // How many times play() was asked for (for tests of the completion path).
  int plays() const { return m_plays; }

 private:
  QString m_path;
  QSoundEffect *m_effect = nullptr;  // made at the first play: start-up stays light
  int m_plays = 0;
};

}  // namespace quillon
