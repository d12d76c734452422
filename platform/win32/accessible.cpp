// The client area for assistive technology on Win32: WM_GETOBJECT answers with an
// IAccessible table whose children are its rows, each a row object whose children are
// its cells, and whose description is the graph's in words; each object tells its own
// place on the screen, and accNavigate moves between the cells, the rows and the graph. The texts are asked of the
// window's owner each time (TWindow::DescribeClient), so they are always those of the
// picture.
#include "platform/win32/window.h"

#include <string>

#include "platform/accessible.h"
#include "platform/win32/text.h"

namespace {

// Answers assistive technology's questions about a window's client area as a tree of COM objects.
// AccessibleClient hands out the table object, which makes row objects on request, and a row makes
// a table object again when asked for its parent. An object stores only its window and row number,
// and fetches the texts through Describe whenever a count, name or description is wanted. The
// table may therefore shrink between two calls, which is why row numbers are checked against the
// fresh one. Without a description Describe gives an empty table.
TClientTable Describe(const PlatformWindow* window) {
  TClientTable client;
  if (!window || !window->Owner || !window->Owner->DescribeClient(client)) client = TClientTable();
  return client;
}

// The length is passed explicitly, so the text needs no terminating zero. The receiver of the BSTR
// frees it.
BSTR Bstr(const std::string& cp932) {
  std::wstring wide = WideFromCp932(cp932);
  return SysAllocStringLen(wide.data(), (UINT)wide.size());
}

// CHILDID_SELF is 0, which is why real children are numbered from 1.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The parts of the client area an object stands for: the table (the client object
// itself), one of its rows, one cell of a row, or the graph its description tells of.
enum class TPart { Table, Row, Cell, Graph };

struct TElement {
  TPart Part = TPart::Table;
  int Row = 0, Column = 0;
};

// Where an element stands on the screen: its place in the client area, scaled by the
// window's DPI as the drawing is, from the client area's corner. The table, and any
// element whose place the owner does not give, is the whole client area.
::RECT ScreenPlace(const PlatformWindow* window, const TClientTable& client, const TElement& e) {
  ::HWND hwnd = window->Hwnd;
  ::RECT area{};
  GetClientRect(hwnd, &area);
  const int columns = client.Table.Columns;
  auto placeOf = [&](int row, int column, ::RECT& out) {
    std::size_t i = (std::size_t)(row * columns + column);
    if (i >= client.CellPlaces.size()) return false;
    const PlatformRect& p = client.CellPlaces[i];
    out = {p.left, p.top, p.right, p.bottom};
    return true;
  };
  ::RECT place = area;
  bool known = false;
  if (e.Part == TPart::Cell) {
    known = placeOf(e.Row, e.Column, place);
  } else if (e.Part == TPart::Row) {
    ::RECT first{}, last{};
    known = columns > 0 && placeOf(e.Row, 0, first) && placeOf(e.Row, columns - 1, last);
    if (known) UnionRect(&place, &first, &last);
  } else if (e.Part == TPart::Graph) {
    const PlatformRect& p = client.DescriptionPlace;
    known = p.right > p.left && p.bottom > p.top;
    if (known) place = {p.left, p.top, p.right, p.bottom};
  }
  if (known) {
    const int dpi = WindowDpi(window);
    place = {MulDiv(place.left, dpi, DrawingDpi), MulDiv(place.top, dpi, DrawingDpi),
             MulDiv(place.right, dpi, DrawingDpi), MulDiv(place.bottom, dpi, DrawingDpi)};
  } else {
    place = area;
  }
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// Where accNavigate goes from an element: the cells of a row left and right (next and
// previous), the cells of a column up and down; the rows up and down (next and
// previous), and from the last row, or right of any row, to the graph; from the graph
// back to the last row. False where nothing lies that way.
bool Navigate(const TElement& from, long direction, int rows, int columns, TElement& to) {
  to = from;
  switch (from.Part) {
    case TPart::Table:
      if (rows == 0) return false;
      if (direction == NAVDIR_FIRSTCHILD) to = {TPart::Row, 0, 0};
      else if (direction == NAVDIR_LASTCHILD) to = {TPart::Row, rows - 1, 0};
      else return false;
      return true;
    case TPart::Row:
      switch (direction) {
        case NAVDIR_FIRSTCHILD: to = {TPart::Cell, from.Row, 0}; return columns > 0;
        case NAVDIR_LASTCHILD: to = {TPart::Cell, from.Row, columns - 1}; return columns > 0;
        case NAVDIR_NEXT:
        case NAVDIR_DOWN:
          if (from.Row + 1 < rows) to.Row = from.Row + 1;
          else to = {TPart::Graph, 0, 0};
          return true;
        case NAVDIR_PREVIOUS:
        case NAVDIR_UP: to.Row = from.Row - 1; return to.Row >= 0;
        case NAVDIR_RIGHT: to = {TPart::Graph, 0, 0}; return true;
      }
      return false;
    case TPart::Cell:
      switch (direction) {
        case NAVDIR_NEXT:
        case NAVDIR_RIGHT:
          if (from.Column + 1 < columns) {
            to.Column = from.Column + 1;
            return true;
          }
          if (direction == NAVDIR_NEXT) return false;
          to = {TPart::Graph, 0, 0};
          return true;
        case NAVDIR_PREVIOUS:
        case NAVDIR_LEFT: to.Column = from.Column - 1; return to.Column >= 0;
        case NAVDIR_DOWN: to.Row = from.Row + 1; return to.Row < rows;
        case NAVDIR_UP: to.Row = from.Row - 1; return to.Row >= 0;
      }
      return false;
    case TPart::Graph:
      if (direction != NAVDIR_PREVIOUS && direction != NAVDIR_UP && direction != NAVDIR_LEFT) return false;
      to = {TPart::Row, rows - 1, 0};
      return rows > 0;
  }
  return false;
}

// One object of the tree: the table, a row, a cell or the graph. The table's children
// are its rows, a row's its cells; the graph stands beside the rows, reached by
// navigation. A row also answers for its cells by child id (column + 1), as clients of
// simple elements ask.
class ClientObject : public IAccessible {
public:
  ClientObject(PlatformWindow* window, TElement element) : window_(window), element_(element) {}

  // IUnknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) || IsEqualIID(id, __uuidof(IAccessible))) {
      *out = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the client releases.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is copied first, because the member no longer exists after the delete.
    long left = --references_;
    if (left == 0) delete this;
    return (ULONG)left;
  }
  // IDispatch: not offered; clients use IAccessible's own calls.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    *parent = nullptr;
    if (element_.Part == TPart::Table)
      return AccessibleObjectFromWindow(window_->Hwnd, (DWORD)OBJID_WINDOW, __uuidof(IDispatch),
                                        reinterpret_cast<void**>(parent));
    TElement up = element_.Part == TPart::Cell ? TElement{TPart::Row, element_.Row, 0} : TElement{};
    *parent = new ClientObject(window_, up);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    TClientTable client = Describe(window_);
    *count = element_.Part == TPart::Table ? client.Table.Rows()
             : element_.Part == TPart::Row ? client.Table.Columns
                                           : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    *out = nullptr;
    TElement e;
    if (IsSelf(child) || !Resolve(child, Describe(window_), e)) return E_INVALIDARG;
    *out = new ClientObject(window_, e);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    TClientTable client = Describe(window_);
    *name = nullptr;
    TElement e;
    if (!Resolve(child, client, e)) return E_INVALIDARG;
    switch (e.Part) {
      case TPart::Table: *name = Bstr(client.Name); break;
      case TPart::Row: *name = Bstr(client.Table.Cell(e.Row, 0)); break;
      case TPart::Cell: *name = Bstr(client.Table.Cell(e.Row, e.Column)); break;
      case TPart::Graph: *name = Bstr(client.Description); break;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
    *value = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    *description = nullptr;
    if (element_.Part != TPart::Table || !IsSelf(child)) return S_FALSE;
    *description = Bstr(Describe(window_).Description);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    TElement e;
    if (!Resolve(child, Describe(window_), e)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = e.Part == TPart::Table ? ROLE_SYSTEM_TABLE
                 : e.Part == TPart::Row ? ROLE_SYSTEM_ROW
                 : e.Part == TPart::Cell ? ROLE_SYSTEM_CELL
                                         : ROLE_SYSTEM_CHART;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT, VARIANT* state) override {
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_READONLY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
    *help = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR*, VARIANT, long*) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
    *shortcut = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    focus->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    selection->vt = VT_EMPTY;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override {
    *action = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    TClientTable client = Describe(window_);
    TElement e;
    if (!Resolve(child, client, e)) return E_INVALIDARG;
    ::RECT place = ScreenPlace(window_, client, e);
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    end->vt = VT_EMPTY;
    TClientTable client = Describe(window_);
    TElement from, to;
    if (!Resolve(start, client, from)) return E_INVALIDARG;
    // The first and last child are asked of the object itself.
    bool ofChildren = direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD;
    if (ofChildren && !IsSelf(start)) return E_INVALIDARG;
    if (!Navigate(from, direction, client.Table.Rows(), client.Table.Columns, to)) return S_FALSE;
    end->vt = VT_DISPATCH;
    end->pdispVal = new ClientObject(window_, to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT* child) override {
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
  virtual ~ClientObject() = default;

  // The element a child id names: the object itself, a row of the table (row + 1) or a
  // cell of a row (column + 1); false for any other, or one the table no longer has.
  bool Resolve(const VARIANT& child, const TClientTable& client, TElement& e) const {
    if (child.vt != VT_I4) return false;
    const int rows = client.Table.Rows(), columns = client.Table.Columns;
    if (child.lVal == CHILDID_SELF) {
      e = element_;
      return element_.Part == TPart::Table || (element_.Part == TPart::Graph && rows > 0) ||
             (element_.Row < rows && element_.Column < columns);
    }
    if (element_.Part == TPart::Table && child.lVal >= 1 && child.lVal <= rows) {
      e = {TPart::Row, (int)child.lVal - 1, 0};
      return true;
    }
    if (element_.Part == TPart::Row && element_.Row < rows && child.lVal >= 1 && child.lVal <= columns) {
      e = {TPart::Cell, element_.Row, (int)child.lVal - 1};
      return true;
    }
    return false;
  }

  PlatformWindow* window_;
  TElement element_;
  long references_ = 1;
};

}  // namespace

LRESULT AccessibleClient(PlatformWindow* window, WPARAM wParam, LPARAM lParam) {
  if ((LONG)lParam != OBJID_CLIENT) return 0;
  TClientTable probe;
  if (!window->Owner->DescribeClient(probe)) return 0;  // a picture and no more: the default
  auto* table = new ClientObject(window, TElement{});
  LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, table);
  table->Release();
  return result;
}

void ClientTableChanged(ProgramHwnd window) {
  // A reorder event on the client object tells listeners that its children have changed, so that
  // they ask again. Before the real window exists there is nothing to announce.
  if (window && window->Hwnd) NotifyWinEvent(EVENT_OBJECT_REORDER, window->Hwnd, OBJID_CLIENT, CHILDID_SELF);
}
