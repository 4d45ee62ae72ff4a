/*
 * A global report-version suffix, a null text until code assigns it.
 */
#include "engine/versao_relatorio.h"

QString SufixoVersaoRelatorio;
