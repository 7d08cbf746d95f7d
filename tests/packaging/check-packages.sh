#!/bin/bash
# Checks the two Debian packages of a package build (preset package, after
# cpack) as a user and Debian's tools would see them:
# - lintian reports no error and no warning;
# - tongshu-cli depends on no Qt, X or font package, shares no file with
#   tongshu, and works unpacked alone into a throwaway root, reading the data
#   files it carries;
# - tongshu answers --help and --version without a display;
# - both manual pages render without a warning and hold every command;
# - the bash completion offers commands, options, jiri's words (each one the
#   program accepts) and the animals;
# - cmake --install's manifest lists every path it installed.
#   tests/packaging/check-packages.sh build/package
set -uo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cli_deb=("$build"/tongshu-cli_*.deb)
app_deb=("$build"/tongshu_*.deb)
if [ ! -f "${cli_deb[0]}" ] || [ ! -f "${app_deb[0]}" ]; then
  echo "FAIL: no tongshu-cli_*.deb and tongshu_*.deb in $build (cpack not run?)" >&2
  exit 1
fi
cli_deb=${cli_deb[0]} app_deb=${app_deb[0]}

# lintian: anything but informational tags and overrides fails.
lintian --tag-display-limit 0 "$cli_deb" "$app_deb" >"$work/lintian" 2>"$work/lintian.err"
cat "$work/lintian"
if grep -q '^[EW]:' "$work/lintian"; then fail "lintian reports errors or warnings (above)"; fi
if grep -v 'running with root privileges' "$work/lintian.err" | grep -q .; then
  cat "$work/lintian.err" >&2
  fail "lintian did not run cleanly"
fi

# What installing tongshu-cli alone pulls in directly, and the application's
# tie to it.
version="$(dpkg-deb -f "$cli_deb" Version)"
cli_needs="$(dpkg-deb -f "$cli_deb" Pre-Depends Depends Recommends | sed 's/^[A-Za-z-]*: //')"
needed="$(tr ',|' '\n\n' <<<"$cli_needs" | awk '{print $1}')"
if grep -E '(qt|^fonts-|^libx|^libgl[0-9x]|^libegl|wayland)' <<<"$needed"; then
  fail "tongshu-cli needs a Qt, X or font package (above): $cli_needs"
fi
grep -qx libmdb3 <<<"$needed" || fail "tongshu-cli's dependencies miss libmdb3: $cli_needs"
if ! grep -Fq "tongshu-cli (= $version)" <<<"$(dpkg-deb -f "$app_deb" Depends)"; then
  fail "tongshu does not depend on tongshu-cli (= $version)"
fi
# dpkg refuses to install two packages that hold the same file.
dpkg-deb -c "$cli_deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/cli.files"
dpkg-deb -c "$app_deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/app.files"
if comm -12 "$work/cli.files" "$work/app.files" | grep .; then fail "files in both packages (above)"; fi

# tongshu-cli alone, in an empty root, with a home of its own.
cli_root="$work/cli-root" app_root="$work/app-root"
dpkg-deb -x "$cli_deb" "$cli_root"
dpkg-deb -x "$app_deb" "$app_root"
mkdir -p "$work/home"
alone() { env -i PATH=/usr/bin:/bin HOME="$work/home" LC_ALL=C.UTF-8 "$@"; }
cli="$cli_root/usr/bin/tongshu-cli"
[ -e "$cli_root/usr/lib/tongshu/tongshu" ] && fail "tongshu-cli's package holds the application"
expected=$'2024-02-10\t101\t正月\t初一\t辰龙\t\t春节\t\t水瓶座\t休'
got="$(alone "$cli" lunar 2024-02-10 2>&1)" || fail "tongshu-cli lunar 2024-02-10 failed: $got"
[ "$got" = "$expected" ] || fail "tongshu-cli lunar 2024-02-10 from the unpacked package gave: $got"
got="$(alone "$cli" almanac 2011-3-5 2>&1)" || fail "tongshu-cli almanac 2011-3-5 failed: $got"
grep -q '农历二月初一 兔年 星期六 玉堂黄道 执日 女土蝠' <<<"$got" || fail "almanac 2011-3-5 gave: $got"
got="$(alone "$cli" mobile 13912345678 2>&1)" || fail "tongshu-cli mobile (dream.dll) failed: $got"

# tongshu --help and --version answer before Qt starts: no display here.
got="$(alone "$app_root/usr/bin/tongshu" --version 2>&1)"
[ "$got" = "tongshu ${version%-*}" ] || fail "tongshu --version gave: $got"
alone "$app_root/usr/bin/tongshu" --help 2>&1 | head -1 | grep -q '^Usage: tongshu ' || fail "tongshu --help"

# The manual pages, as man shows them and as lintian checks them.
for page in "$cli_root/usr/share/man/man1/tongshu-cli.1.gz" "$app_root/usr/share/man/man1/tongshu.1.gz"; do
  for check in "man --warnings -l" "man --warnings -E UTF-8 -l -Tutf8 -Z"; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 $check "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$check ${page##*/}: $warnings"
  done
done
shown="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$cli_root/usr/share/man/man1/tongshu-cli.1.gz" 2>/dev/null)"
for command in lunar jiri ics holidays month solar almanac mobile number pinyin netname; do
  grep -q "Usage: tongshu-cli $command" <<<"$shown" || fail "tongshu-cli(1) lacks the help of $command"
done

# The completion, as bash-completion loads it: the candidates for a
# command line whose last word is being completed.
completion="$cli_root/usr/share/bash-completion/completions/tongshu-cli"
candidates() {
  bash -c 'source /usr/share/bash-completion/bash_completion && source "$1" || exit 1
           shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
           _tongshu_cli tongshu-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
           printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" tongshu-cli "$@"
}
animals='鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪'
# Words typed | exactly these candidates ("" none).
while IFS='|' read -r typed wanted; do
  read -ra words <<<"$typed"
  [[ $typed == *' ' ]] && words+=("")
  got="$(candidates "${words[@]}" | paste -sd' ')"
  [ "$got" = "$wanted" ] || fail "completing '$typed' offered '$got', not '$wanted'"
done <<EOT
ji|jiri
jiri 搬家 --zodiac |$animals
jiri 搬家 --zodiac=|$animals
jiri --zodiac 虎 搬家 --w|--weekend
jiri 搬家 --from |
holidays |import list
holidays import --d|--dry-run --data-dir
lunar --d|--data-dir
number --|--json --traditional --help
pinyin --t|
EOT
# Words typed | among the candidates.
while IFS='|' read -r typed wanted; do
  read -ra words <<<"$typed"
  [[ $typed == *' ' ]] && words+=("")
  got=" $(candidates "${words[@]}" | paste -sd' ') "
  for word in $wanted; do
    [[ $got == *" $word "* ]] || fail "completing '$typed' did not offer $word"
  done
done <<EOT
 |lunar jiri ics holidays month solar terms almanac mobile number pinyin netname help --help --version
help |jiri ics
jiri |嫁娶 会亲友 平治道涂 搬家 打官司
jiri --from 2027-01-01 |嫁娶
EOT
# Every activity offered is one the program knows: it checks the word before
# it opens a data file, so an unknown word is status 2 and a known one, with
# no data here, status 3.
mapfile -t activities < <(candidates jiri "")
((${#activities[@]} > 100)) || fail "only ${#activities[@]} activities offered"
for word in "${activities[@]}"; do
  alone "$cli" jiri "$word" --from 2027-01-01 --to 2027-01-02 --data-dir "$work/none" >/dev/null 2>&1
  status=$?
  [ "$status" = 3 ] || fail "jiri took the offered word $word with status $status"
done

# cmake --install's manifest: every path installed, the links in bin too.
DESTDIR="$work/install" cmake --install "$build" >/dev/null || fail "cmake --install"
(cd "$work/install" && find . ! -type d | sed 's|^\.||' | sort) >"$work/installed"
sed "s|^$work/install||" "$build/install_manifest.txt" | sort >"$work/manifest"
if ! diff "$work/manifest" "$work/installed"; then fail "install_manifest.txt differs from what was installed (above)"; fi
grep -qx /usr/bin/tongshu-cli "$work/manifest" || fail "install_manifest.txt lacks /usr/bin/tongshu-cli"

if ((failures)); then
  echo "$failures check(s) of the Debian packages failed" >&2
  exit 1
fi
echo "The Debian packages: all checks passed"
