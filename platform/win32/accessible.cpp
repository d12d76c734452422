// The client area for assistive technology on Win32: WM_GETOBJECT answers with an
// IAccessible table whose children are its rows, each a row object whose children are
// its cells, and whose description is the graph's in words. The texts are asked of the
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

// One object of the tree: the table (Row -1) or one of its rows. A row's children are
// its cells, simple elements by child id (column + 1).
class ClientObject : public IAccessible {
public:
  ClientObject(PlatformWindow* window, int row) : window_(window), row_(row) {}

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
    // The table's parent is the system's own object for the window. A row's parent is a newly made
    // table object, whose first reference passes to the caller.
    if (row_ < 0) return AccessibleObjectFromWindow(window_->Hwnd, (DWORD)OBJID_WINDOW, __uuidof(IDispatch),
                                                    reinterpret_cast<void**>(parent));
    *parent = new ClientObject(window_, -1);
    return S_OK;
  }
  // The table counts its rows and a row counts its columns: with 5 rows and 3 columns, the answers
  // are 5 and 3.
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    TClientTable client = Describe(window_);
    *count = row_ < 0 ? client.Table.Rows() : client.Table.Columns;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    *out = nullptr;
    if (child.vt != VT_I4) return E_INVALIDARG;
    // S_FALSE with a null object tells the client to ask this row about the cell, passing the
    // cell's child id.
    if (row_ >= 0) return S_FALSE;  // a cell is a simple element
    // Child ids start at 1 and rows at 0, so id 3 opens row 2. Id 0, the table itself, is refused.
    if (child.lVal < 1 || child.lVal > Describe(window_).Table.Rows()) return E_INVALIDARG;
    *out = new ClientObject(window_, child.lVal - 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    TClientTable client = Describe(window_);
    *name = nullptr;
    // The table object names only itself; a row's name has to be asked of the row's own object.
    if (row_ < 0 && IsSelf(child)) {
      *name = Bstr(client.Name);
    } else if (row_ >= 0 && row_ < client.Table.Rows()) {
      // A row goes by the text of its first column, so the row itself and its child 1 have the
      // same name.
      if (IsSelf(child)) {
        *name = Bstr(client.Table.Cell(row_, 0));
      } else if (child.vt == VT_I4 && child.lVal >= 1 && child.lVal <= client.Table.Columns) {
        *name = Bstr(client.Table.Cell(row_, child.lVal - 1));
      } else {
        return E_INVALIDARG;
      }
    } else {
      // Also reached when the row has gone from the table since this object was made.
      return E_INVALIDARG;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
    *value = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    *description = nullptr;
    // Only the table as a whole has a description; rows and cells report that they have none.
    if (row_ >= 0 || !IsSelf(child)) return S_FALSE;
    *description = Bstr(Describe(window_).Description);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    role->vt = VT_I4;
    // The role depends on both the object and the child id: child 2 of the table is a row, child 2
    // of a row is a cell.
    role->lVal = row_ < 0 ? (IsSelf(child) ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_ROW)
                          : (IsSelf(child) ? ROLE_SYSTEM_ROW : ROLE_SYSTEM_CELL);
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
    // An empty variant with S_FALSE means that nothing inside has the focus.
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
  // Every object lies within the client area; its place is the client area's.
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT) override {
    ::RECT client{};
    // A client rectangle starts at 0,0, so its right and bottom are already the width and height.
    // Only the corner has to be turned into screen coordinates.
    GetClientRect(window_->Hwnd, &client);
    POINT corner{0, 0};
    ClientToScreen(window_->Hwnd, &corner);
    *left = corner.x;
    *top = corner.y;
    *width = client.right;
    *height = client.bottom;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    end->vt = VT_EMPTY;
    return E_NOTIMPL;
  }
  // As all objects share one place, a point cannot single out a row or cell, and the object asked
  // answers with itself.
  HRESULT STDMETHODCALLTYPE accHitTest(long, long, VARIANT* child) override {
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
  // Private, so that an object can end only through Release.
  virtual ~ClientObject() = default;
  PlatformWindow* window_;
  int row_;
  // Starts at 1 for whoever made the object: get_accChild and get_accParent pass that reference
  // on, AccessibleClient releases it.
  long references_ = 1;
};

}  // namespace

LRESULT AccessibleClient(PlatformWindow* window, WPARAM wParam, LPARAM lParam) {
  // Compared as a 32-bit LONG because OBJID_CLIENT is negative and a 64-bit lParam need not arrive
  // sign-extended.
  if ((LONG)lParam != OBJID_CLIENT) return 0;
  TClientTable probe;
  // Only the yes or no counts here; the probed texts are dropped and fetched again when a client
  // asks.
  if (!window->Owner->DescribeClient(probe)) return 0;  // a picture and no more: the default
  auto* table = new ClientObject(window, -1);
  LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, table);
  // LresultFromObject holds what references it needs, so the creator's own is given up here and
  // table must not be used afterwards.
  table->Release();
  return result;
}

void ClientTableChanged(ProgramHwnd window) {
  // A reorder event on the client object tells listeners that its children have changed, so that
  // they ask again. Before the real window exists there is nothing to announce.
  if (window && window->Hwnd) NotifyWinEvent(EVENT_OBJECT_REORDER, window->Hwnd, OBJID_CLIENT, CHILDID_SELF);
}
