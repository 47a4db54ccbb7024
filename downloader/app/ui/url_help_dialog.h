#pragma once

#include <QDialog>

namespace quillon {

// `frmURL` ("Can't Find URL?"): a fixed-size dialog with one help picture on
// how to find a video's address. No minimise or maximise box, no task-bar
// entry, centred on the screen.
class UrlHelpDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(UrlHelpDialog)

 public:
  explicit UrlHelpDialog(QWidget *parent = nullptr);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
};

}  // namespace quillon
