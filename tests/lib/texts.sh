# shellcheck shell=bash
# The program's texts as the checks know them (tests/harness/texts.txt),
# for the scripts: text NAME prints the text named NAME as it stands on a
# screen line, without its leading and trailing line feeds; a "%d" in it
# stands as it is, for printf. ends_with_closing FILE is true when FILE
# ends with the closing line in the program's charset (NIANLI_CHARSET, GBK
# when unset).
texts_file=$(dirname "${BASH_SOURCE[0]}")/../harness/texts.txt
text() {
  local t
  t=$(sed -n "s/^$1 = //p" "$texts_file")
  if [ -z "$t" ]; then
    echo "texts.sh: no text $1" >&2
    return 1
  fi
  t=${t//^I/$'\t'}
  t=${t//^G/$'\a'}
  t=${t//\$/$'\n'}
  t=${t#$'\n'}
  printf '%s' "${t%$'\n'}"
}
ends_with_closing() {
  local closing
  closing=$(printf '\n%s\n' "$(text closing)" | iconv -f UTF-8 -t "${NIANLI_CHARSET:-GBK}" | od -An -tx1 | tr -d ' \n')
  [ "$(tail -c $((${#closing} / 2)) "$1" | od -An -tx1 | tr -d ' \n')" = "$closing" ]
}
