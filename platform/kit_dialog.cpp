// TDialog on Qt: a modal dialog built from a template of the program's resources, with
// its edit controls and the transfer buffer.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>
#include <cstring>
#include <set>

#include "platform/fault.h"
#include "platform/qt_bridge.h"
#include "platform/resource.h"
#include "platform/user.h"
#include "platform/window_impl.h"

namespace {

class DialogFrame : public QDialog {
public:
  DialogFrame(TDialog* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {}
  // Escape and the system menu's Close end the dialog as Cancel does.
  void reject() override { dialog_->Cancel(); }
  void accept() override { dialog_->Ok(); }

private:
  TDialog* dialog_;
};

struct BaseUnits {
  int X, Y;
};

// The original platform's base units: the mean advance of the 52 letters, rounded, and
// the font's height.
BaseUnits BaseUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  int average = (metrics.horizontalAdvance(
                     QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) +
                 26) /
                52;
  return {average, metrics.height()};
}

// The text of a control without its mnemonic marker, for texts that have no buddy.
QString WithoutMnemonic(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

// The letter after a single "&", or a null character.
QChar MnemonicOf(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return QChar();
}

bool IsInput(const ControlResource& c) {
  return std::strcmp(c.Class, "EDIT") == 0 || std::strcmp(c.Class, "LISTBOX") == 0;
}

// The control a static text's mnemonic moves to: an edit or list box beside it on the
// right, else the next edit or list box in template order.
int BuddyOf(const DialogResource& resource, int index) {
  const ControlResource& label = resource.Controls[index];
  int best = -1;
  for (int i = 0; i < resource.Count; ++i) {
    const ControlResource& c = resource.Controls[i];
    if (!IsInput(c) || c.X < label.X + label.W / 2) continue;
    bool overlaps = c.Y < label.Y + label.H && label.Y < c.Y + c.H;
    if (overlaps && (best < 0 || c.X < resource.Controls[best].X)) best = i;
  }
  if (best >= 0) return best;
  for (int i = index + 1; i < resource.Count; ++i)
    if (IsInput(resource.Controls[i])) return i;
  return -1;
}

// The font of a template: the system font is 16 pixels high; a named font keeps its
// point size. Every text is drawn in the Japanese font.
QFont DialogFont(const char* fontName, int points) {
  QFont font(QStringLiteral("IPAGothic"));
  if (!fontName || std::strcmp(fontName, "System") == 0)
    font.setPixelSize(16);
  else
    font.setPixelSize(points * 96 / 72);
  return font;
}

// Pixels of a rectangle given in dialog units of the frame's font.
QRect DialogUnitsToPixels(const QDialog* frame, int x, int y, int w, int h) {
  BaseUnits base = BaseUnitsOf(frame->font());
  return QRect(x * base.X / 4, y * base.Y / 8, w * base.X / 4, h * base.Y / 8);
}

// Refuses, as it is typed or pasted, a text that CP932 cannot hold or that would take
// more than the control's bytes.
class Cp932Validator : public QValidator {
public:
  Cp932Validator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
  State validate(QString& input, int&) const override {
    bool ok = false;
    QByteArray bytes = ToCp932(input, &ok);
    return ok && bytes.size() <= maxBytes_ ? Acceptable : Invalid;
  }

private:
  int maxBytes_;
};

}  // namespace

QValidator* NewCp932Validator(int maxBytes, QObject* parent) { return new Cp932Validator(maxBytes, parent); }

QDialog* BuildDialogFrame(TDialog* dialog, const DialogResource& resource, PlatformWindow* window,
                          QWidget* parent) {
  auto* frame = new DialogFrame(dialog, parent);
  window->Widget = frame;
  frame->setFont(DialogFont(resource.FontName, resource.FontPoints));
  frame->setWindowTitle(FromCp932(resource.Caption));
  frame->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
  frame->setModal(true);
  QRect outer = DialogUnitsToPixels(frame, resource.X, resource.Y, resource.W, resource.H);
  frame->setFixedSize(outer.size());
  if (parent) frame->move(parent->mapToGlobal(QPoint(0, 0)) + outer.topLeft());

  std::vector<QWidget*> widgets(resource.Count, nullptr);
  // A mnemonic letter belongs to the first control in template order that shows it
  // ("&C 取得費" before "&Cancel"), so that Alt and the letter always reach one control.
  std::set<QChar> mnemonics;
  for (int i = 0; i < resource.Count; ++i) {
    const ControlResource& c = resource.Controls[i];
    QWidget* widget = nullptr;
    QString text = FromCp932(c.Text ? c.Text : "");
    QChar mnemonic = MnemonicOf(text);
    bool ownsMnemonic = !mnemonic.isNull() && mnemonics.insert(mnemonic).second;
    if (std::strcmp(c.Class, "BUTTON") == 0) {
      auto* button = new QPushButton(text, frame);
      button->setDefault((c.Style & 0x0F) == BS_DEFPUSHBUTTON);
      button->setAutoDefault(false);
      if (!ownsMnemonic) button->setShortcut(QKeySequence());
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
        int buddy = ownsMnemonic ? BuddyOf(resource, i) : -1;
        label->setText(buddy >= 0 ? text : WithoutMnemonic(text));
        label->setAlignment((kind == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setProperty("buddyIndex", buddy);
      }
      widget = label;
    } else if (std::strcmp(c.Class, "EDIT") == 0) {
      auto* edit = new QLineEdit(frame);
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
    widget->setGeometry(DialogUnitsToPixels(frame, c.X, c.Y, c.W, c.H));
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
  return frame;
}

TDialog::TDialog(TWindow* parent, const char* templateName)
    : TWindow(parent, nullptr), template_(FindDialogResource(templateName)) {
  if (!template_) PlatformFault("dialog template \"%s\" is not among the resources", templateName ? templateName : "");
}

TDialog::TDialog(TWindow* parent, int templateNumber)
    : TWindow(parent, nullptr), template_(FindDialogResource(templateNumber)) {
  if (!template_) PlatformFault("dialog template %d is not among the resources", templateNumber);
}

TDialog::~TDialog() {
  for (int i = 0; i < editCount_; ++i) delete edits_[i];
}

TEdit::TEdit(TDialog* parent, int resourceId, int textLen) : ResourceId(resourceId), TextLen(textLen) {
  if (!parent) PlatformFault("edit control %d without a dialog", resourceId);
  const DialogResource& resource = *parent->template_;
  bool isEdit = false;
  for (int i = 0; i < resource.Count; ++i)
    isEdit = isEdit || (resource.Controls[i].Id == resourceId && std::strcmp(resource.Controls[i].Class, "EDIT") == 0);
  if (!isEdit) PlatformFault("dialog template %d has no edit control %d", resource.Number, resourceId);
  if (textLen < 1) PlatformFault("edit control %d with a text length of %d", resourceId, textLen);
  if (parent->editCount_ == TDialog::MaxEdits)
    PlatformFault("dialog template %d: more than %d edit controls", resource.Number, TDialog::MaxEdits);
  parent->edits_[parent->editCount_++] = this;
}

int TDialog::Execute() {
  auto* window = new PlatformWindow;
  window->Owner = this;
  HWindow = window;
  QWidget* parent = Parent && Parent->HWindow ? Parent->HWindow->Widget.data() : nullptr;
  QDialog* frame = BuildDialogFrame(this, *template_, window, parent);
  SetCaption(template_->Caption);

  // Each edit control takes at most TextLen - 1 bytes; the transfer buffer fills them.
  const char* in = static_cast<const char*>(TransferBuffer);
  for (int i = 0; i < editCount_; ++i) {
    TEdit* e = edits_[i];
    auto* edit = qobject_cast<QLineEdit*>(window->Controls[e->ResourceId].data());
    edit->setValidator(NewCp932Validator(e->TextLen - 1, edit));
    if (in) {
      edit->setText(FromCp932(in, (int)strnlen(in, (size_t)e->TextLen - 1)));
      in += e->TextLen;
    }
  }
  SetupWindow();
  int result = frame->exec();
  HWindow = nullptr;
  delete frame;
  delete window;
  return result;
}

void TDialog::Ok() {
  if (!HWindow || !CanClose()) return;
  char* out = static_cast<char*>(TransferBuffer);
  for (int i = 0; out && i < editCount_; ++i) {
    TEdit* e = edits_[i];
    // A control the user did not edit keeps its bytes exactly: a text from a file may
    // hold bytes that do not come back the same through Unicode.
    auto* edit = qobject_cast<QLineEdit*>(HWindow->Controls[e->ResourceId].data());
    if (edit->isModified()) {
      std::memset(out, 0, (size_t)e->TextLen);
      GetDlgItemText(HWindow, e->ResourceId, out, e->TextLen);
    }
    out += e->TextLen;
  }
  CloseDialog(IDOK);
}

void TDialog::Cancel() { CloseDialog(IDCANCEL); }

void TDialog::CloseDialog(int result) {
  if (HWindow && HWindow->Widget)
    if (auto* frame = qobject_cast<QDialog*>(HWindow->Widget.data())) frame->done(result);
}
