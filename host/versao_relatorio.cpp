/*
 * Defines the report footer suffix, which stays empty until it is assigned.
 */
#include "host/versao_relatorio.h"

QString SufixoVersaoRelatorio;
