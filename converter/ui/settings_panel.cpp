/*
 * Lays out one label and one editable combo box for each parameter list from ParameterListOf, plus
 * three text links that act as buttons through an event filter. values and setValues convert
 * between the boxes and ParameterBoxes, carrying each box's text and whether it is enabled, so the
 * profile code can both fill and lock boxes. Link colours follow the pointer: a move over a link
 * makes it blue, and a move over the panel turns all links black.
 */
#include "converter/ui/settings_panel.h"

#include "converter/ui/converter_art.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace quillon::converter {
namespace {

const QColor kLinkColour(0, 0, 0);
const QColor kLinkHoverColour(0, 0, 255);

void setTextColour(QLabel *label, const QColor &colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

SettingsPanel::SettingsPanel(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picSetting"));
  setGeometry(SettingsPanelRect());
  setMouseTracking(true);
  for (int p = 0; p < kParameterCount; ++p) {
    const ParameterList &list = ParameterListOf(p);
    // Rows are 34 px apart from y 12; for example p = 3 sits at 114, and the links below sit at y
    // 146.
    const int y = 12 + 34 * p;
    auto *label = new QLabel(QString::fromLatin1(list.label), this);
    label->setGeometry(20, y, 230, 26);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(list.name));
    box->setEditable(true);
    // Text typed into a box stays in its edit field and is not added to the entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(list.entries);
    box->setGeometry(256, y, 176, 26);
    m_boxes[std::size_t(p)] = box;
  }
  m_default = addLink(QStringLiteral("lblDefault"), QStringLiteral("Default"), 20);
  m_ok = addLink(QStringLiteral("lblOk"), QStringLiteral("OK"), 330);
  m_cancel = addLink(QStringLiteral("lblCancel"), QStringLiteral("Cancel"), 372);
}

QLabel *SettingsPanel::addLink(const QString &name, const QString &text, int x) {
  auto *link = new QLabel(text, this);
  link->setObjectName(name);
  QFont font = link->font();
  font.setBold(true);
  font.setUnderline(true);
  link->setFont(font);
  link->setCursor(Qt::PointingHandCursor);
  link->setMouseTracking(true);
  link->adjustSize();
  link->move(x, 146);
  setTextColour(link, kLinkColour);
  // The panel filters the link's mouse events, turning hover and release into colours and signals.
  link->installEventFilter(this);
  return link;
}

ParameterBoxes SettingsPanel::values() const {
  ParameterBoxes values;
  for (int p = 0; p < kParameterCount; ++p) {
    values.text[std::size_t(p)] = box(p)->currentText();
    values.enabled[std::size_t(p)] = box(p)->isEnabled();
  }
  return values;
}

void SettingsPanel::setValues(const ParameterBoxes &values) {
  for (int p = 0; p < kParameterCount; ++p) {
    QComboBox *combo = box(p);
    const QString &text = values.text[std::size_t(p)];
    // Needs an exact entry match; otherwise the text goes into the edit field as given, even if no
    // entry has it.
    const int entry = combo->findText(text);
    if (entry >= 0)
      combo->setCurrentIndex(entry);
    else
      combo->setEditText(text);
    combo->setEnabled(values.enabled[std::size_t(p)]);
  }
}

void SettingsPanel::setLinksBlack() {
  for (QLabel *link : {m_default, m_ok, m_cancel}) setTextColour(link, kLinkColour);
}

bool SettingsPanel::eventFilter(QObject *watched, QEvent *event) {
  auto *link = qobject_cast<QLabel *>(watched);
  // Only the links have this filter installed; any other object's events pass on unchanged.
  if (!link) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
      setTextColour(link, kLinkHoverColour);
      return true;
    case QEvent::MouseButtonPress:
      // The press is consumed, so it neither reaches the panel nor drags the window.
      return true;
    case QEvent::MouseButtonRelease: {
      const auto *mouse = static_cast<QMouseEvent *>(event);
      // A click counts only for a left-button release inside the link, so dragging off a link
      // before letting go does nothing.
      if (mouse->button() != Qt::LeftButton || !link->rect().contains(mouse->position().toPoint()))
        return true;
      if (link == m_default)
        emit defaultClicked();
      else if (link == m_ok)
        emit okClicked();
      else if (link == m_cancel)
        emit cancelClicked();
      return true;
    }
    default:
      return false;
  }
}

void SettingsPanel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  SettingsPanelArt().paint(painter, QRectF(rect()));
}

void SettingsPanel::mousePressEvent(QMouseEvent *event) {
  // The panel is a control: pressing on it does not drag the window.
  event->accept();
}

void SettingsPanel::mouseMoveEvent(QMouseEvent *event) {
  // Links consume their own moves, so this runs only over the panel and turns all links back to
  // black.
  event->accept();
  setLinksBlack();
}

}  // namespace quillon::converter
