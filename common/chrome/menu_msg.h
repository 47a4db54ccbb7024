#pragma once

#include <QObject>
#include <QString>

// The hidden one-line text box `menuMsg` of a main window, through which its
// popup menus hand over toolbar commands. Its text is "b0" when the window
// loads; every change of text is reported once by `changed` (setting the text it
// already holds reports nothing, as a text box's change event would).
namespace quillon::chrome {

class MenuMsg final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MenuMsg)

 public:
  static constexpr const char *kInitialText = "b0";

  explicit MenuMsg(QObject *parent = nullptr);

  QString text() const { return m_text; }
  void setText(const QString &text);

 signals:
  void changed(const QString &text);

 private:
  QString m_text;
};

}  // namespace quillon::chrome
