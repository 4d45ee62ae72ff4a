#pragma once

#include "cli/argumentos.h"

// Opens the database of the settings file and runs each statement's print path with the files
// as its output step. Progress and messages go to stderr.
int ExecutaQuadros(const ArgumentosCli &args);
