#!/usr/bin/env bash
# The bash completion of zel, as bash runs it: completion_test.sh ZEL COMPLETION_FILE.
# Each case is the command line typed so far and the completions expected, sorted; then every
# word that `zel --help` lists must complete to itself.
set -u
zel=$(realpath "$1")
source "$2"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir dir
touch a.zel b.txt

# Completes LINE as bash would with the cursor at its end; prints the candidates, sorted.
complete_line() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#1}
    _zel
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
expect() {
    local got
    got=$(complete_line "$1")
    if [[ $got != "$2" ]]; then
        echo "'$1': got '$got', expected '$2'"
        failed=1
    fi
}

expect "zel -calc" "-calculatehash"
expect "zel -de" "-decrypt -destination"
expect "zel -EMAILS" "-emailsettings"
expect "zel --" "--help --version"
expect "zel -calculatehash " "md5 sha1 tiger"
expect "zel -checkhash s" "sha1"
expect "zel -CheckHash T" "tiger"
expect "zel -alg " "blowfish des"
expect "zel -alg d" "des"
expect "zel -password " ""
expect "zel -decrypt a" "a.zel"
expect "zel -encrypt " "a.zel b.txt dir"
expect "zel -encrypt a.zel -destination " "a.zel b.txt dir"
expect "zel -checkhash md5 b" "b.txt"
expect "zel " "a.zel b.txt dir"

# The words of the usage are the words the completion offers.
usage_words=$("$zel" --help | sed -n '/^  -/,/^Environment:/p' | grep -oE '(^|[ ,])--?[a-z]+' |
    tr -d ' ,' | sort -u)
[[ -n $usage_words ]] || { echo "zel --help lists no words"; failed=1; }
for word in $usage_words; do
    [[ $(complete_line "zel $word") == *"$word"* ]] || { echo "$word does not complete"; failed=1; }
done
exit $failed
