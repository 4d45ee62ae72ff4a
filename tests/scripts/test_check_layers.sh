#!/usr/bin/env bash
# scripts/check-layers on small made-up trees: a clean one passes; an upward include, a loop
# between two statements, a loop between two files of one folder (each file with its header), a
# crossing include within a layer and a window or chart header in a headless folder each fail,
# naming the file.
set -uo pipefail
check=${1:?path of scripts/check-layers}
failures=0

tree() {
    rm -rf "$work" && mkdir -p "$work"
    while [ $# -gt 0 ]; do
        mkdir -p "$work/$(dirname "$1")"
        printf '%b\n' "$2" >"$work/$1"
        shift 2
    done
}
expect() { # expect pass|fail WHAT [TEXT]
    local out rc
    out=$("$check" "$work" 2>&1)
    rc=$?
    if [ "$1" = pass ] && [ $rc -ne 0 ]; then
        echo "FAIL: $2 should pass: $out"
        failures=$((failures + 1))
    elif [ "$1" = fail ] && { [ $rc -eq 0 ] || ! grep -qF "$3" <<<"$out"; }; then
        echo "FAIL: $2 should fail naming '$3': $out"
        failures=$((failures + 1))
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
base=(host/tdm.h '#pragma once' engine/periodo.h '#include "host/tdm.h"'
    statements/quadro1/ensino_q1.h '#include "engine/periodo.h"'
    ui/frm_quadro.cpp '#include "statements/quadro1/ensino_q1.h"\n#include <QDialog>')

tree "${base[@]}"
expect pass "layers that only go down"
tree "${base[@]}" engine/trimestre.cpp '#include "ui/frm_quadro.h"'
expect fail "an engine file including a window" "engine/trimestre.cpp includes ui/frm_quadro.h"
tree "${base[@]}" statements/quadro5/ensino_q5.h '#include "statements/quadro1/ensino_q1.h"' \
    statements/quadro1/ensino_q1.cpp '#include "statements/quadro5/ensino_q5.h"'
expect fail "two statements including each other" "round a loop"
tree "${base[@]}" host/a.h '#pragma once' host/a.cpp '#include "host/b.h"' host/b.h '#pragma once' \
    host/b.cpp '#include "host/a.h"'
expect fail "two files of one folder including each other's headers" "files include each other"
tree "${base[@]}" settings/consulta_contas.cpp '#include "statements/quadro1/ensino_q1.h"'
expect fail "settings including a statement" "settings/consulta_contas.cpp includes statements"
tree "${base[@]}" engine/relatorio_base.cpp '#include <QtWidgets/QWidget>'
expect fail "a window header in the engine" "engine/relatorio_base.cpp includes <QtWidgets/QWidget>"
tree "${base[@]}" statements/indices/grafico_evolucao.cpp '#include <QtCharts/QLineSeries>'
expect fail "a chart widget in the statements" "grafico_evolucao.cpp includes <QtCharts/QLineSeries>"

[ $failures -eq 0 ] && echo "check-layers: all cases behave" && exit 0
exit 1
