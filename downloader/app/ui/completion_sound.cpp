/*
 * Plays the completion wave file through a QSoundEffect made at the first play that finds the
 * file, counting every request first; with no audio output it does nothing, and with the file
 * missing it rings the bell.
 */
#include "downloader/app/ui/completion_sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace quillon {

CompletionSound::CompletionSound(const QString &wavePath, QObject *parent)
    : QObject(parent), m_path(wavePath) {}

void CompletionSound::play() {
  ++m_plays;
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  if (!QFileInfo::exists(m_path)) {
    QApplication::beep();
    return;
  }
  if (!m_effect) {
    m_effect = new QSoundEffect(this);
    m_effect->setSource(QUrl::fromLocalFile(m_path));
  }
  // Asynchronous: the sound plays while the next task starts.
  m_effect->play();
}

}  // namespace quillon
