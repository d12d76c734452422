// The client area as an accessible table. The texts are asked of the window's owner
// each time (TWindow::DescribeClient), so they are always those of the picture; the
// cells are kept only as handles for assistive technology.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <map>
#include <utility>

#include "platform/accessible.h"
#include "platform/qt/accessible.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/window_impl.h"

namespace {

// The client widgets whose owner describes them, with their windows.
QHash<const QObject*, PlatformWindow*>& Clients() {
  // Built on the first call and shared by the factory and InstallAccessibleClient. The keys serve
  // as addresses to compare; nothing is read through them.
  static QHash<const QObject*, PlatformWindow*> clients;
  return clients;
}

// Without an owner, or when DescribeClient returns false, the result is a fresh TClientTable, so
// whatever a refusing owner had already filled in is not shown.
TClientTable Describe(const PlatformWindow* window) {
  TClientTable client;
  if (!window->Owner || !window->Owner->DescribeClient(client)) client = TClientTable();
  return client;
}

class ClientTable;

// Holds only its place and a pointer back to the table; text and rectangle are asked of the table
// at each call. Once Detach has cleared the pointer, the methods that need the table return null
// or empty values.
class ClientCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
  ClientCell(ClientTable* table, int row, int column) : table_(table), row_(row), column_(column) {}

  bool isValid() const override { return table_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the conversion to void*: the cell has two base classes, and the
    // table cell part lies at another address than the object's start.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  void Detach() { table_ = nullptr; }

private:
  ClientTable* table_;
  int row_, column_;
};

// Cells are made on demand by cellAt and live until DropCells, while the size and texts are
// fetched from the owner at each question.
class ClientTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  ClientTable(QWidget* client, PlatformWindow* window)
      : QAccessibleWidget(client, QAccessible::Table), window_(window) {}
  // The cells point back to this table, so they must go before it does.
  ~ClientTable() override { DropCells(); }

  // Each call fetches a whole new description. Code that needs the size and a text to agree should
  // take both from one result, as CellText does.
  TClientTable Current() const { return Describe(window_); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return FromCp932(Current().Name.c_str());
    if (t == QAccessible::Description) return FromCp932(Current().Description.c_str());
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return rowCount() * columnCount(); }
  // Children are numbered row by row: with 3 columns, index 7 is row 2, column 1, and indexOfChild
  // turns that back into 2 * 3 + 1 = 7. The test for columns prevents a division by zero; an index
  // past the end gives a row that cellAt refuses.
  QAccessibleInterface* child(int index) const override {
    int columns = columnCount();
    return columns > 0 && index >= 0 ? cellAt(index / columns, index % columns) : nullptr;
  }
  // Searches only the cells already made; one that now lies outside the table's size counts as not
  // found.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (const auto& [place, id] : cells_)
      if (QAccessible::accessibleInterface(id) == child && place.first < rowCount() && place.second < columnCount())
        return place.first * columnCount() + place.second;
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // Checked before the lookup, so that a kept cell is not handed out after the table has shrunk
    // below its place.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    auto found = cells_.find({row, column});
    if (found != cells_.end()) return QAccessible::accessibleInterface(found->second);
    auto* cell = new ClientCell(const_cast<ClientTable*>(this), row, column);
    // Registering gives the cell to Qt's accessibility cache, which keeps it until
    // deleteAccessibleInterface is called with this id.
    cells_[{row, column}] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }
  int columnCount() const override { return Current().Table.Columns; }
  int rowCount() const override { return Current().Table.Rows(); }
  int selectedCellCount() const override { return 0; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // New texts, perhaps another number of rows: the cells are made again when asked.
  void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

  QString CellText(int row, int column) const {
    TClientTable client = Current();
    // A cell may outlast its row when the owner's table shrinks. Negative places need no test
    // here, since cellAt makes no such cells.
    if (row >= client.Table.Rows() || column >= client.Table.Columns) return {};
    return FromCp932(client.Table.Cell(row, column).c_str());
  }

private:
  void DropCells() {
    for (const auto& entry : cells_) {
      // The downcast holds because cellAt alone fills the map, and only with ClientCell objects.
      // An id Qt no longer knows gives null and is skipped.
      if (auto* cell = static_cast<ClientCell*>(QAccessible::accessibleInterface(entry.second))) cell->Detach();
      QAccessible::deleteAccessibleInterface(entry.second);
    }
    cells_.clear();
  }

  PlatformWindow* window_;
  // Mutable because the const method cellAt adds to it.
  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

// Defined after ClientTable because the conversion to its base class needs the complete type.
QAccessibleInterface* ClientCell::parent() const { return table_; }
QAccessibleInterface* ClientCell::table() const { return table_; }
QString ClientCell::text(QAccessible::Text t) const {
  return table_ && t == QAccessible::Name ? table_->CellText(row_, column_) : QString();
}
// The cells have no place of their own in the picture: each stands for the whole table.
QRect ClientCell::rect() const { return table_ ? table_->rect() : QRect(); }

QAccessibleInterface* ClientFactory(const QString&, QObject* object) {
  // An object that was not registered yields null, which leaves it to Qt's other factories. The
  // cast below relies on InstallAccessibleClient entering only widgets.
  PlatformWindow* window = Clients().value(object);
  return window ? new ClientTable(static_cast<QWidget*>(object), window) : nullptr;
}

}  // namespace

void InstallAccessibleClient(PlatformWindow* window) {
  // The static's initializer runs once per process, so further windows add only their map entry
  // and not a second factory.
  static const bool installed = [] {
    QAccessible::installFactory(ClientFactory);
    return true;
  }();
  (void)installed;
  QWidget* client = window->Client;
  Clients().insert(client, window);
  // The entry has to go with the widget: a later object at the same address would otherwise be
  // taken for this client and paired with the old window.
  QObject::connect(client, &QObject::destroyed, [client] { Clients().remove(client); });
}

void ClientTableChanged(HWND window) {
  if (!window || !window->Client) return;
  // Qt hands this event to the table's modelChange, which drops the old cells before the changed
  // description is announced.
  QAccessibleTableModelChangeEvent reset(window->Client, QAccessibleTableModelChangeEvent::ModelReset);
  QAccessible::updateAccessibility(&reset);
  QAccessibleEvent description(window->Client, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
}
