/*
 * Puts a table or a part of a window's picture on the system clipboard. A table goes out in two
 * forms at once, tab-separated text and HTML, and the pasting program takes the one it prefers.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/qt_bridge.h"
#include "platform/qt/window_impl.h"

void SetClipboardTable(const TTextTable& table) {
  QString plain;
  QString html = QStringLiteral("<table>\n");
  for (int row = 0; row < table.Rows(); ++row) {
    html += QStringLiteral("<tr>");
    for (int column = 0; column < table.Columns; ++column) {
      QString cell = FromCp932(table.Cell(row, column).c_str());
      // The tab goes between cells only: "a" and "b" give "a", tab, "b", newline.
      if (column > 0) plain += QLatin1Char('\t');
      plain += cell;
      html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
    }
    plain += QLatin1Char('\n');
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n");
  // The clipboard takes ownership in setMimeData.
  auto* data = new QMimeData;
  data->setText(plain);
  data->setHtml(html);
  QGuiApplication::clipboard()->setMimeData(data);
}

void SetClipboardPicture(HWND window, int width, int height) {
  if (!window) return;
  QGuiApplication::clipboard()->setImage(window->Surface.copy(0, 0, width, height));
}
