#pragma once

#include "cli/argumentos.h"

// Exit statuses of the batch tool.
enum SaidaCli { kGravado = 0, kErro = 1, kUso = 2, kRecusado = 3 };

// Opens the database of the settings file and runs each statement's print path with the files
// as its output step. Progress and messages go to stderr.
int ExecutaQuadros(const ArgumentosCli &args);
