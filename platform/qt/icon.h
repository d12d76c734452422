// An icon of the program's resources as Qt's icon, for a window's frame and a dialog's
// icon control.
#pragma once
#include <QIcon>
#include <QPixmap>

#include "platform/resource.h"
#include "platform/types.h"

inline QIcon IconFrom(HICON icon) {
  if (!icon) return QIcon();
  return QIcon(QPixmap(icon->Xpm));
}
