#!/usr/bin/env bash
# The folders' order, kept: a file includes headers of its own folder and of the folders
# below it, never above, except for the few calls the program's design makes, named
# here and in the README's architecture section. Usage: test_include_order.sh SOURCE_DIR
set -u
source_dir=${1:?usage: test_include_order.sh SOURCE_DIR}

# From the bottom up. The installer stands beside zorbel's folders: it builds on the host
# layer alone.
order=(platform support config screen calendar timelog billing help core cli programs)

# The calls against the order that stay, as "file -> header".
allowed=(
    # A file that cannot be read or written says so in the message row.
    "support/file_utils.cpp -> screen/messages.h"
    "config/config_file.cpp -> screen/messages.h"
    "config/last_project.cpp -> screen/messages.h"
    # The main screen shows the month of the calendar and the running period of the log.
    "screen/main_screen.cpp -> calendar/date_picker.h"
    "screen/main_screen.cpp -> calendar/day_steps.h"
    "screen/main_screen.cpp -> timelog/running_entry.h"
    # The bill summary and the bill's fields are the Total pass's period: its sums, its
    # day count and its notice.
    "billing/bill_summary.cpp -> core/log_pass.h"
    "billing/template_expansion.cpp -> core/log_pass.h"
)

rank_of() {
    local index
    for index in "${!order[@]}"; do
        if [[ ${order[$index]} == "$1" ]]; then
            echo "$index"
            return
        fi
    done
    echo -1
}

is_allowed() {
    local call
    for call in "${allowed[@]}"; do
        [[ $call == "$1" ]] && return 0
    done
    return 1
}

# Every include of a zorbel folder above the including file's folder.
upward_includes() {
    local folder file header to from_rank to_rank
    for folder in "${order[@]}" installer; do
        from_rank=$(rank_of "$folder")
        [[ $folder == installer ]] && from_rank=0
        while IFS= read -r file; do
            while IFS= read -r header; do
                to=${header%%/*}
                to_rank=$(rank_of "$to")
                [[ $to == installer && $folder != installer && $folder != programs ]] && to_rank=99
                if ((to_rank > from_rank)); then
                    echo "${file#"$source_dir"/} -> $header"
                fi
            done < <(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$file")
        done < <(find "$source_dir/$folder" -name '*.cpp' -o -name '*.h' | sort)
    done
}

failed=0
found=$(upward_includes)
while IFS= read -r call; do
    [[ -z $call ]] && continue
    if ! is_allowed "$call"; then
        echo "against the folders' order: $call"
        failed=1
    fi
done <<<"$found"
# A named call that no longer happens leaves the list: it stays the true list.
for call in "${allowed[@]}"; do
    if ! grep -qxF "$call" <<<"$found"; then
        echo "named but no longer made (take it off the list): $call"
        failed=1
    fi
done
if ((failed)); then
    echo "the order, from the bottom: ${order[*]}"
    exit 1
fi
echo "include order kept: ${order[*]} (${#allowed[@]} named calls against it)"
