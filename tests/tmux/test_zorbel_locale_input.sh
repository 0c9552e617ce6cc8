# Accented letters typed under LANG=C, with a terminal that sends UTF-8, reach the log as
# code page 437; a euro sign, which code page 437 lacks, is refused with a beep and stored as
# nothing else. (test_zorbel_latin1_input.sh types them in an ISO-8859-1 locale.)
set -u
BIN="$1"
source "$2/tests/tmux/lib.sh"
source "$2/tests/tmux/typed_input.sh"
export LC_ALL=C.UTF-8

tmux_work_folder 'PROJECT=ABC\r\nOWNER=Tester\r\n'

# LANG=C with UTF-8 input: é ä € as UTF-8.
record_description "LC_ALL=C LANG=C" "c3 a9" "c3 a4" "e2 82 ac"
expect_description "82 84" "LANG=C with UTF-8 input"
echo "PASS: zorbel typed input under LANG=C"
