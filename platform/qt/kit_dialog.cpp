// TDialog on Qt: a modal dialog built from a template of the program's resources, with
// its edit controls and the transfer buffer.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QValidator>
#include <cstring>

#include "platform/common/kit_backend.h"
#include "platform/dialog_font.h"
#include "platform/fault.h"
#include "platform/qt/icon.h"
#include "platform/qt/kit_dialog.h"
#include "platform/qt/kit_dialog_mnemonics.h"
#include "platform/qt/qt_bridge.h"
#include "platform/resource.h"
#include "platform/user.h"
#include "platform/qt/window_impl.h"

namespace {

class DialogFrame : public QDialog {
public:
  DialogFrame(TDialog* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}
  // Escape and the system menu's Close end the dialog as Cancel does.
  void reject() override { dialog_->Cancel(); }
  void accept() override { dialog_->Ok(); }

protected:
  // Enter with no default push button (none has the focus and the template names none)
  // presses button 1, as on the original platform.
  void keyPressEvent(QKeyEvent* event) override {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && dialog_->HWindow) {
      bool hasDefault = false;
      for (QPushButton* button : findChildren<QPushButton*>()) hasDefault = hasDefault || button->isDefault();
      auto it = dialog_->HWindow->Controls.find(IDOK);
      auto* ok = it == dialog_->HWindow->Controls.end() ? nullptr : qobject_cast<QPushButton*>(it->second.data());
      if (!hasDefault && ok && ok->isEnabled()) {
        ok->click();
        return;
      }
    }
    QDialog::keyPressEvent(event);
  }

private:
  TDialog* dialog_;
};

struct BaseUnits {
  int X, Y;
};

// The original platform's base units: the mean advance of the 52 letters, rounded, and
// the font's pixel height (the cell height of the system font, 16).
BaseUnits BaseUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  int average = (metrics.horizontalAdvance(
                     QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) +
                 26) /
                52;
  return {average, font.pixelSize() > 0 ? font.pixelSize() : metrics.height()};
}

// The text of a control without its mnemonic marker, for texts that have no buddy.
QString WithoutMnemonic(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

// The font of a template, in the face that stands in for it.
QFont DialogFont(const char* fontName, int points) {
  TDialogFace face = DialogFaceOf(fontName, points);
  QFont font(QString::fromLatin1(face.Family));
  font.setPixelSize(face.Pixels);
  return font;
}

// Pixels of a rectangle given in dialog units of the frame's font.
QRect DialogUnitsToPixels(const QDialog* frame, int x, int y, int w, int h) {
  BaseUnits base = BaseUnitsOf(frame->font());
  return QRect(x * base.X / 4, y * base.Y / 8, w * base.X / 4, h * base.Y / 8);
}

// The text an edit control showed when the dialog opened.
constexpr char OpenedTextProperty[] = "openedText";

bool IsControlCharacter(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

// What an edit control takes of a change, as it is typed or pasted (a paste comes cut
// at its first control character, DialogEdit::Pasted): what was entered (it ends at
// the cursor) keeps its first line; control characters never enter; the control's
// filter turns it into what the control holds. A change that does not fit the byte
// limit, or holds a character CP932 cannot hold, is refused whole: a number cut short
// is another number. Whatever is refused or dropped rings the beep.
class EditValidator : public QValidator {
public:
  EditValidator(int maxBytes, TEdit::TFilter filter, QObject* parent)
      : QValidator(parent), maxBytes_(maxBytes), filter_(filter) {}

  State validate(QString& input, int& pos) const override {
    QString left = input.left(pos), right = input.mid(pos);
    // The minus sign's CP932 form (the converter's) is that of the full-width
    // hyphen-minus, and the edit shows it so.
    bool minus = input.contains(QChar(0x2212));
    bool dropped = FirstLine(left) | FirstLine(right);
    qsizetype kept = left.size() + right.size();
    left.removeIf(IsControlCharacter);
    right.removeIf(IsControlCharacter);
    dropped |= left.size() + right.size() != kept;
    bool leftOk = false, rightOk = false;
    QByteArray leftBytes = ToCp932(left, &leftOk), rightBytes = ToCp932(right, &rightOk);
    if (!leftOk || !rightOk) {
      RefusalBeep();
      return Invalid;
    }
    bool changed = dropped || minus;
    if (filter_) {
      QByteArray filteredLeft = Filtered(leftBytes), filteredRight = Filtered(rightBytes);
      changed |= filteredLeft != leftBytes || filteredRight != rightBytes;
      leftBytes = filteredLeft;
      rightBytes = filteredRight;
    }
    if (leftBytes.size() + rightBytes.size() > maxBytes_) {
      RefusalBeep();
      return Invalid;
    }
    if (changed) {
      left = FromCp932(leftBytes.constData(), (int)leftBytes.size());
      input = left + FromCp932(rightBytes.constData(), (int)rightBytes.size());
      pos = (int)left.size();
    }
    if (dropped) RefusalBeep();
    return Acceptable;
  }

private:
  // Keeps a text up to its first line break; true when something was dropped.
  static bool FirstLine(QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
      if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')) {
        text.truncate(i);
        return true;
      }
    return false;
  }
  QByteArray Filtered(const QByteArray& bytes) const {
    std::string out = filter_(std::string_view(bytes.constData(), (std::size_t)bytes.size()));
    return QByteArray(out.data(), (qsizetype)out.size());
  }

  int maxBytes_;
  TEdit::TFilter filter_;
};

// The paste item of a line edit's standard context menu: the one whose text ends with
// the paste keys, as Qt writes them after every item's name in any language.
QAction* PasteActionOf(QMenu* menu) {
  const QString keys = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions())
    if (action->text().endsWith(keys)) return action;
  return nullptr;
}

// An edit control that selects its whole text when the dialog gives it the focus (the
// first tab stop on opening, Tab, Shift+Tab, a mnemonic, the dialog's return), so
// that typing replaces it; a click places the caret and selects nothing, and so does
// the return from its own context menu.
//
// Every road of a paste (the paste keys, the context menu's paste, the middle button's
// selection, a drop) takes the pasted text up to its first control character, so a row
// of spreadsheet cells gives its first cell and "12<NUL>34" gives "12", never 1234;
// the validator then takes what is left whole or refuses it whole.
class DialogEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) selectAll();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Paste)) {
      Paste(QClipboard::Clipboard);
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    // A read-only edit's menu has no paste item; any other's must have one to take over.
    if (QAction* paste = PasteActionOf(menu)) {
      QObject::disconnect(paste, &QAction::triggered, this, nullptr);
      QObject::connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    } else if (!isReadOnly()) {
      PlatformFault("the edit's context menu has no paste item to take over");
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
      deselect();
      Paste(QClipboard::Selection);
      return;
    }
    QLineEdit::mouseReleaseEvent(event);
  }
  void dropEvent(QDropEvent* event) override {
    if (event->source() == this || !event->mimeData()->hasText()) {  // a move within the edit
      QLineEdit::dropEvent(event);
      return;
    }
    QMimeData kept;
    kept.setText(Pasted(event->mimeData()->text()));
    QDropEvent drop(event->position(), event->possibleActions(), &kept, event->buttons(), event->modifiers());
    QLineEdit::dropEvent(&drop);
    event->setAccepted(drop.isAccepted());
  }

private:
  // The part of a pasted text an edit takes: up to its first control character, with
  // the beep when something is left out.
  static QString Pasted(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && !IsControlCharacter(text[end])) ++end;
    if (end < text.size()) RefusalBeep();
    return text.left(end);
  }
  void Paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    QString text = Pasted(QGuiApplication::clipboard()->text(mode));
    if (!text.isEmpty()) insert(text);
  }
};

// The height of a list box that shows whole rows only, as the original's list boxes
// shrink to, within the template's height.
int IntegralListHeight(QListWidget* list, int height) {
  list->addItem(QStringLiteral("X"));
  int row = qMax(1, list->sizeHintForRow(0));
  delete list->takeItem(0);
  int frame = 2 * list->frameWidth();
  return frame + qMax(1, (height - frame) / row) * row;
}

}  // namespace

QValidator* NewCp932Validator(int maxBytes, QObject* parent) { return new EditValidator(maxBytes, nullptr, parent); }

QDialog* BuildDialogFrame(TDialog* dialog, const DialogResource& resource, PlatformWindow* window,
                          QWidget* parent) {
  auto* frame = new DialogFrame(dialog, parent);
  window->Widget = frame;
  frame->setFont(DialogFont(resource.FontName, resource.FontPoints));
  frame->setWindowTitle(FromCp932(resource.Caption));
  frame->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
  frame->setModal(true);
  // The template gives the client area's size, and the position of the dialog's
  // window relative to the owner's client area (below its menu bar).
  QRect placed = DialogUnitsToPixels(frame, resource.X, resource.Y, resource.W, resource.H);
  frame->setFixedSize(placed.size());
  if (parent) frame->move(parent->mapToGlobal(QPoint(0, 0)) + placed.topLeft());

  std::vector<QWidget*> widgets(resource.Count, nullptr);
  for (int i = 0; i < resource.Count; ++i) {
    const ControlResource& c = resource.Controls[i];
    QWidget* widget = nullptr;
    QString text = FromCp932(c.Text ? c.Text : "");
    if (std::strcmp(c.Class, "BUTTON") == 0) {
      auto* button = new QPushButton(text, frame);
      // A push button is the default while it has the focus; otherwise the template's
      // default push button is.
      button->setAutoDefault(true);
      button->setDefault((c.Style & 0x0F) == BS_DEFPUSHBUTTON);
      button->setShortcut(QKeySequence());  // its mnemonic is the dialog's (InstallDialogMnemonics)
      int id = c.Id;
      QObject::connect(button, &QPushButton::clicked, frame, [dialog, id] {
        if (id == IDOK)
          dialog->Ok();
        else if (id == IDCANCEL)
          dialog->Cancel();
        else
          dialog->Command(id);
      });
      widget = button;
    } else if (std::strcmp(c.Class, "STATIC") == 0) {
      auto* label = new QLabel(frame);
      DWORD kind = c.Style & 0x0F;
      if (kind == SS_ICON) {
        label->setPixmap(IconFrom(LoadIcon(nullptr, c.Text)).pixmap(32, 32));
        label->setAlignment(Qt::AlignCenter);
      } else {
        label->setTextFormat(Qt::PlainText);
        int buddy = QKeySequence::mnemonic(text).isEmpty() ? -1 : LabelledControl(resource, i);
        label->setText(buddy >= 0 ? text : WithoutMnemonic(text));
        label->setAlignment((kind == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setProperty("buddyIndex", buddy);
      }
      widget = label;
    } else if (std::strcmp(c.Class, "EDIT") == 0) {
      auto* edit = new DialogEdit(frame);
      edit->setFrame((c.Style & WS_BORDER) != 0);
      widget = edit;
    } else if (std::strcmp(c.Class, "LISTBOX") == 0) {
      auto* list = new QListWidget(frame);
      list->setSortingEnabled((c.Style & LBS_SORT) != 0);
      widget = list;
    } else {
      PlatformFault("dialog template %d has a control of class \"%s\", which the kit does not build",
                    resource.Number, c.Class);
    }
    QRect geometry = DialogUnitsToPixels(frame, c.X, c.Y, c.W, c.H);
    if (auto* list = qobject_cast<QListWidget*>(widget))
      geometry.setHeight(IntegralListHeight(list, geometry.height()));
    widget->setGeometry(geometry);
    widget->setObjectName(ControlObjectName(c.Id));
    bool tabStop = (c.Style & WS_TABSTOP) != 0 || std::strcmp(c.Class, "EDIT") == 0;
    if (!qobject_cast<QLabel*>(widget)) widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    widgets[i] = widget;
    if (c.Id != -1) window->Controls[c.Id] = widget;
  }
  // Tab order is template order; mnemonics of static texts move to their buddies.
  QWidget* previous = nullptr;
  for (int i = 0; i < resource.Count; ++i) {
    QWidget* w = widgets[i];
    if (!w) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      int buddy = label->property("buddyIndex").isValid() ? label->property("buddyIndex").toInt() : -1;
      if (buddy >= 0 && widgets[buddy]) label->setBuddy(widgets[buddy]);
      continue;
    }
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
  InstallDialogMnemonics(frame, widgets);
  return frame;
}

int TDialog::Execute() {
  auto* window = new PlatformWindow;
  window->Owner = this;
  HWindow = window;
  // A dialog is placed on its owner's client area: a window's client widget, or a
  // dialog itself.
  QWidget* parent = nullptr;
  if (Parent && Parent->HWindow)
    parent = Parent->HWindow->Client ? Parent->HWindow->Client.data() : Parent->HWindow->Widget.data();
  QDialog* frame = BuildDialogFrame(this, *template_, window, parent);
  SetCaption(template_->Caption);

  // Each edit control takes at most TextLen - 1 bytes; the transfer buffer fills them.
  const char* in = static_cast<const char*>(TransferBuffer);
  for (int i = 0; i < editCount_; ++i) {
    TEdit* e = edits_[i];
    auto* edit = qobject_cast<QLineEdit*>(window->Controls[e->ResourceId].data());
    // The text comes in as it is; what is typed over it then goes through the validator.
    if (in) {
      edit->setText(FromCp932(in, (int)strnlen(in, (size_t)e->TextLen - 1)));
      in += e->TextLen;
    }
    edit->setProperty(OpenedTextProperty, edit->text());
    edit->setValidator(new EditValidator(e->TextLen - 1, e->Filter, edit));
  }
  SetupWindow();
  int result = frame->exec();
  HWindow = nullptr;
  delete frame;
  delete window;
  return result;
}

bool EditTextChanged(HWND dialog, int id) {
  auto* edit = qobject_cast<QLineEdit*>(dialog->Controls[id].data());
  return edit->text() != edit->property(OpenedTextProperty).toString();
}

void TDialog::CloseDialog(int result) {
  if (HWindow && HWindow->Widget)
    if (auto* frame = qobject_cast<QDialog*>(HWindow->Widget.data())) frame->done(result);
}
