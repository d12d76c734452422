# Sourced by the Windows tests that start taxapp.exe: the X window of a Wine window by
# its exact caption, as Wine names the X window after it.

# Prints the X window whose name is the caption, waiting up to 15 seconds; prints nothing
# when none appears.
window_with_caption() {
  local caption=$1 window
  for _ in $(seq 150); do
    window=$(xdotool search --name "^${caption}\$" 2>/dev/null | head -n1)
    [ -n "$window" ] && { echo "$window"; return; }
    sleep 0.1
  done
}
