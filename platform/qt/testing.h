// What tests that drive the layer through Qt reach of it beyond the program's headers:
// the widget and the retained surface behind a window, the CP932 conversion at the Qt
// boundary, and the object names by which a dialog's controls are found.
#pragma once
#include <QByteArray>
#include <QString>

#include "platform/testing_drawing.h"
#include "platform/types.h"

class QImage;
class QWidget;

// CP932 bytes to Unicode; bytes that are not valid CP932 become U+FFFD.
QString FromCp932(const char* text, int count = -1);
// Unicode to CP932; *ok is false when a character has no CP932 form.
QByteArray ToCp932(const QString& text, bool* ok = nullptr);

// A paint request for the whole client area, as the window system makes one.
void InvalidateWindow(HWND window);

QWidget* WidgetOf(HWND window);      // the top-level widget of a window
QImage* ClientImageOf(HWND window);  // the retained client surface

// How many times a control has rung the desktop's beep for a refused keystroke or paste.
int BeepCount();

// The object name the dialog kit gives the control of a template id.
inline QString ControlObjectName(int id) { return QStringLiteral("control%1").arg(id); }
