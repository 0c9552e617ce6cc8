# Accented letters typed in an ISO-8859-1 locale, as single Latin-1 bytes, reach the log as
# code page 437; a euro sign (sent as UTF-8: Latin-1 has none) is refused with a beep. The
# locale is built here from the system's locale sources; without them the test is skipped.
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
source "$2/tests/tmux/typed_input.sh"
export LC_ALL=C.UTF-8

tmux_work_folder 'PROJECT=ABC\r\nOWNER=Tester\r\n'

mkdir -p locales
localedef -c -f ISO-8859-1 -i en_US locales/en_US.ISO-8859-1 >/dev/null 2>&1 &&
    [ "$(LOCPATH="$work/locales" LC_ALL=en_US.ISO-8859-1 locale charmap 2>/dev/null)" = ISO-8859-1 ] ||
    tmux_skip "no ISO-8859-1 locale can be built here (tools/ensure-deps.sh installs locales)"
record_description "LOCPATH=$work/locales LC_ALL=en_US.ISO-8859-1" "e9" "e4" "e2 82 ac"
expect_description "82 84" "ISO-8859-1 with Latin-1 input"
echo "PASS: zorbel typed input in ISO-8859-1"
