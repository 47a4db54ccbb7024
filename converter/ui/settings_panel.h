#pragma once

#include "converter/core/converter_profiles.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;

// The settings panel `picSetting`: the four parameter lists (editable combo
// boxes cmbVBR, cmbSize, cmbFPS, cmbAB) and the links lblDefault "Default",
// lblOk "OK" and lblCancel "Cancel". Links are bold, underlined and black;
// the pointer over a link turns it blue, over the panel turns them black.
namespace quillon::converter {

class SettingsPanel final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SettingsPanel)

 public:
  explicit SettingsPanel(QWidget *parent);

  QComboBox *box(int parameter) const { return m_boxes.at(std::size_t(parameter)); }
  QLabel *defaultLink() const { return m_default; }
  QLabel *okLink() const { return m_ok; }
  QLabel *cancelLink() const { return m_cancel; }

  // What the boxes hold now, and setting them: a text that is one of a box's
  // entries selects that entry, any other text is put in as typed.
  ParameterBoxes values() const;
  void setValues(const ParameterBoxes &values);

  // Every link back to black.
  void setLinksBlack();

 signals:
  void defaultClicked();
  void okClicked();
  void cancelClicked();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

 private:
  QLabel *addLink(const QString &name, const QString &text, int x);

  std::array<QComboBox *, kParameterCount> m_boxes{};
  QLabel *m_default = nullptr;
  QLabel *m_ok = nullptr;
  QLabel *m_cancel = nullptr;
};

}  // namespace quillon::converter
