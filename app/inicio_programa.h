#pragma once

#include <functional>

class TFrmPrincipalEnsino;

// The desktop program from its command line to the end of its message loop: the driver check,
// the shared data module and its connection, the main window. `aoMostrar` runs once the main
// window shows (the screenshot tool drives the windows from there). Returns the exit status.
int ExecutaPrograma(int &argc, char **argv,
                    const std::function<void(TFrmPrincipalEnsino &)> &aoMostrar = {});
