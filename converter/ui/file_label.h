#pragma once

#include <QLabel>

// The label `lblFile`: the loaded input path in white bold text. Its text is
// the whole path; a path too long for the label is shown shortened in the
// middle, and the whole path is its tooltip.
namespace quillon::converter {

class FileLabel final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FileLabel)

 public:
  explicit FileLabel(QWidget *parent);
  void setPath(const QString &path);

 protected:
  void paintEvent(QPaintEvent *event) override;
};

}  // namespace quillon::converter
