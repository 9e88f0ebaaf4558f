#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the gallery in a real SDL2 window (under a virtual display, started by the caller),
# uses it with xdotool as a person would, and checks from the gallery's output that the
# clicks and keys did what they should: a meter set by a click, a report list sorted by a
# header click, a report list row edited in its dialog (opened by a double click, closed
# with Enter), a popup menu and its submenu with an item chosen, a drop-down list opened,
# chosen from and closed by a press outside, and a number typed into a numeric field. Fails
# when the gallery crashes, exits with an error or a sanitizer reports anything. Writes
# pictures of the windows into the folder given.
#
# GALLERY picks the program (e.g. a sanitizer build's); EXIT_AFTER is how long each run may
# take in milliseconds (longer for a sanitizer build, which starts slowly).
set -euo pipefail
gallery=${GALLERY:-build/examples/gallery}
out=${1:-out}
exit_after=${EXIT_AFTER:-12000}
mkdir -p "$out"

pid="" wid="" log="" name=""

fail() {
  echo "window check: $*"
  [ -n "$log" ] && [ -f "$log" ] && cat "$log"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

# start PAGE: runs the gallery on PAGE and waits for its visible window ($wid). A gallery
# that found no display (it then writes pictures and ends) is started again, twice at most.
start() {
  local page=$1 attempt
  name=$(echo "$page" | tr 'A-Z ' 'a-z-')
  log="$out/window-$name.log"
  for attempt in 1 2 3; do
    "$gallery" --page "$page" --watch-texts --exit-after "$exit_after" \
      --shot "$out/window-$name.png" > "$log" 2>&1 &
    pid=$!
    wid=""
    for _ in $(seq 1 100); do
      wid=$(find_window)
      [ -n "$wid" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    [ -n "$wid" ] && break
    grep -q "^No display" "$log" || break
    wait "$pid" 2>/dev/null || true
    echo "window check: the $page page's gallery found no display (attempt $attempt)"
  done
  [ -n "$wid" ] || fail "the $page page's window did not appear"
  sleep 0.5
  wid=$(find_window)
}

# seen TEXT [SECONDS]: waits until the gallery printed TEXT.
seen() {
  local text=$1 tries=$(( ${2:-3} * 10 ))
  for _ in $(seq 1 "$tries"); do
    grep -qF -- "$text" "$log" && return 0
    sleep 0.1
  done
  return 1
}

# locate TEXT: prints "X,Y", the centre of the control that shows TEXT (as the gallery's
# --watch-texts tells), once it is shown.
locate() {
  seen "text: $1 @ " || return 1
  grep -F -- "text: $1 @ " "$log" | tail -n 1 | sed 's/.* @ //'
}

# expect TEXT WHAT: fails unless the gallery printed TEXT.
expect() {
  seen "$1" || fail "$2 did not give \"$1\""
  echo "$name: $2: $(grep -F -- "$1" "$log" | head -n 1)"
}

# The gallery's visible window now (windows come and go while the program starts, and
# xdotool may then name one that has just vanished).
find_window() {
  xdotool search --onlyvisible --name "kovo gallery" 2>/dev/null | tail -n 1 || true
}

# click X Y [BUTTON]: a click at a point of the gallery window's client area.
click() {
  wid=$(find_window)
  [ -n "$wid" ] || fail "the gallery window went away"
  xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}" 2>/dev/null || true
  sleep 0.3
}

# The window under the pointer, and its geometry as X, Y, WIDTH, HEIGHT.
window_under_pointer() {
  xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p'
}
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
}

# finish: lets the run end by itself and fails on a crash or a sanitizer's report.
finish() {
  local status=0
  wait "$pid" || status=$?
  pid=""
  if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:|Segmentation fault' "$log"; then
    fail "a sanitizer reported an error"
  fi
  [ "$status" -eq 0 ] || fail "the gallery ended with status $status"
  [ -s "$out/window-$name.png" ] || fail "no picture of the $name window"
}

# A click on a meter sets its value; a click on a report list's header sorts it (clicked
# again until it is seen, as the program may still be starting).
start "Meters"
for _ in $(seq 1 20); do
  click 300 120
  seen "meter value set to" 1 && break
done
expect "meter value set to" "a click on the meter"
finish

"$gallery" --snapshot "$out/pages" > "$out/pages.log"
if grep -q '"Report list"' "$out/pages.log"; then
  start "Report list"
  for _ in $(seq 1 20); do
    click "${REPORT_LIST_HEADER_X:-600}" "${REPORT_LIST_HEADER_Y:-81}"
    seen "report list sorted by column" 1 && break
  done
  expect "report list sorted by column" "a click on a header"
  finish

  # A double click on a data row opens the row editor in a window of its own; Enter in its
  # first field is OK, which writes the row back, and the gallery carries on.
  start "Report list"
  for _ in $(seq 1 20); do
    wid=$(find_window)
    xdotool mousemove --window "$wid" "${REPORT_LIST_HEADER_X:-600}" \
      $(( ${REPORT_LIST_HEADER_Y:-81} + 40 )) click --repeat 2 --delay 60 1 2>/dev/null || true
    seen "report list row editor opened for row" 1 && break
  done
  expect "report list row editor opened for row" "a double click on a row"
  editor=""
  for _ in $(seq 1 30); do
    editor=$(xdotool search --onlyvisible --name "Editing Row" 2>/dev/null | tail -n 1 || true)
    [ -n "$editor" ] && break
    sleep 0.1
  done
  [ -n "$editor" ] || fail "the row editor showed no window"
  xdotool mousemove --window "$editor" 20 60 2>/dev/null || true
  xdotool windowfocus "$editor" 2>/dev/null || true
  sleep 0.3
  xdotool key Return 2>/dev/null || true
  expect "written back" "Enter in the row editor"
  kill -0 "$pid" 2>/dev/null && [ -n "$(find_window)" ] || fail "the gallery is gone after the row editor"
  echo "$name: the gallery lives on after the row editor"
  finish
fi

# The controls page: a right click on the label's text opens the popup menu where the
# pointer is, so the pointer rests on the menu's first pixel. Its rows are Copy, Paste, a
# line, "Mark as" and Properties: 3 pixels of frame around them and 9 for the line, the rest
# in equal rows.
start "Controls"
target=$(locate "Right-click here for a popup menu.") || fail "the controls page did not show"
click ${target/,/ } 3
sleep 0.5
menu=$(window_under_pointer)
[ -n "$menu" ] && [ "$menu" != "$wid" ] || fail "the right click opened no popup menu"
geometry "$menu"
menu_x=$X menu_y=$Y menu_w=$WIDTH row=$(( (HEIGHT - 6 - 9) / 4 ))
mark_top=$(( 3 + 2 * row + 9 ))
xdotool mousemove --window "$menu" $(( WIDTH / 2 )) $(( mark_top + row / 2 )) click 1 || true
sleep 0.5
# The submenu opens beside the row, its top row level with "Mark as".
xdotool mousemove $(( menu_x + menu_w + 12 )) $(( menu_y + mark_top + 2 )) || true
sleep 0.3
sub=$(window_under_pointer)
[ -n "$sub" ] && [ "$sub" != "$menu" ] && [ "$sub" != "$wid" ] || fail "\"Mark as\" opened no submenu"
geometry "$sub"
sub_row=$(( (HEIGHT - 6) / 2 ))
xdotool mousemove --window "$sub" $(( WIDTH / 2 )) $(( 3 + sub_row + sub_row / 2 )) click 1 || true
expect "Chosen: Mark as suspect" "\"Suspect\" in the submenu"

# The combo box with a fixed list (Manual, Auto, Remote) drops its list below itself.
combo=$(locate "Manual") || fail "no combo box shows \"Manual\""
combo_x=${combo%,*} combo_y=${combo#*,}
click $combo_x $combo_y
xdotool mousemove --window "$(find_window)" $combo_x $(( combo_y + 20 )) || true
sleep 0.3
list=$(window_under_pointer)
[ -n "$list" ] && [ "$list" != "$wid" ] || fail "the combo box dropped down no list"
geometry "$list"
item=$(( (HEIGHT - 2) / 3 ))
xdotool mousemove --window "$list" $(( WIDTH / 2 )) $(( 1 + 2 * item + item / 2 )) click 1 || true
expect "text: Remote @" "\"Remote\" in the drop-down list"
# Again, and a press on the page outside the list closes it, choosing nothing.
click $combo_x $combo_y
outside=$(locate "Combo boxes:") || fail "the combo boxes' caption is missing"
click ${outside/,/ }
xdotool mousemove --window "$(find_window)" $combo_x $(( combo_y + 20 )) || true
sleep 0.3
[ "$(window_under_pointer)" = "$(find_window)" ] || fail "a press outside the drop-down list left it open"
echo "$name: a press outside the drop-down list closed it"
finish

# The numeric entry page: the flow rate field (12.50) emptied and 7 typed, then Enter.
start "Numeric entry"
field=$(locate "12.50") || fail "the numeric entry page did not show"
click ${field/,/ }
xdotool key --delay 50 End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace 7 Return
expect "Value = 7 @" "typing 7 into the flow rate field"
finish
echo "window check: all passed"
