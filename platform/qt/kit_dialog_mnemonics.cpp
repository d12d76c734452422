// A dialog's keyboard mnemonics as the original dialog manager works them: Alt and a
// letter, or the letter alone while a push button (a control that takes no characters)
// has the focus, reach the next control that shows that letter after its "&". The
// search starts at the control after the focused one and wraps around, so two controls
// that share a letter ("&C 取得費" and "&Cancel") are both reachable.
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "platform/qt/kit_dialog_mnemonics.h"

namespace {

// One place of the search: the letter shown there (0 for none) and the control it
// reaches. A static text's place stands just before the control its mnemonic moves to.
struct MnemonicPlace {
  int Letter;
  QWidget* Control;
  bool Own;  // the control's own place: where the search starts while it has the focus
};

int LetterOfText(const QString& text) {
  QKeySequence mnemonic = QKeySequence::mnemonic(text);
  return mnemonic.isEmpty() ? 0 : mnemonic[0].key();
}

// The letter a key asks for as a mnemonic, or 0.
int LetterOfKey(const QKeyEvent* key, const QWidget* focus) {
  Qt::KeyboardModifiers modifiers = key->modifiers();
  if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return 0;
  if (!(modifiers & Qt::AltModifier) && !qobject_cast<const QPushButton*>(focus)) return 0;
  int k = key->key();
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return k;
  QString text = key->text();
  if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) return text[0].toUpper().unicode();
  return 0;
}

class DialogMnemonics : public QObject {
public:
  DialogMnemonics(QDialog* frame, std::vector<MnemonicPlace> places)
      : QObject(frame), frame_(frame), places_(std::move(places)) {
    frame->installEventFilter(this);
    for (const MnemonicPlace& place : places_)
      if (place.Own) place.Control->installEventFilter(this);
  }

  // Qt's own shortcuts never take a mnemonic key (a label's buddy shortcut would always
  // reach its one control): the override keeps it a key press, which the search answers.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    int letter = LetterOfKey(static_cast<QKeyEvent*>(event), frame_->focusWidget());
    const MnemonicPlace* found = letter ? Next(letter) : nullptr;
    if (!found) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    // A push button is pressed, as a click on it would; anything else gets the focus.
    found->Control->setFocus(Qt::ShortcutFocusReason);
    if (auto* button = qobject_cast<QPushButton*>(found->Control)) button->click();
    return true;
  }

private:
  const MnemonicPlace* Next(int letter) const {
    std::size_t count = places_.size(), start = 0;
    for (std::size_t i = 0; i < count; ++i)
      if (places_[i].Own && places_[i].Control == frame_->focusWidget()) start = i + 1;
    for (std::size_t k = 0; k < count; ++k) {
      const MnemonicPlace& place = places_[(start + k) % count];
      if (place.Letter == letter && place.Control->isEnabled() && place.Control->isVisibleTo(frame_)) return &place;
    }
    return nullptr;
  }

  QDialog* frame_;
  std::vector<MnemonicPlace> places_;
};

}  // namespace

void InstallDialogMnemonics(QDialog* frame, const std::vector<QWidget*>& controls) {
  std::vector<MnemonicPlace> places;
  for (QWidget* control : controls) {
    if (!control || qobject_cast<QLabel*>(control)) continue;
    for (QWidget* other : controls)
      if (auto* label = qobject_cast<QLabel*>(other); label && label->buddy() == control)
        places.push_back({LetterOfText(label->text()), control, false});
    auto* button = qobject_cast<QPushButton*>(control);
    places.push_back({button ? LetterOfText(button->text()) : 0, control, true});
  }
  new DialogMnemonics(frame, std::move(places));
}
