// The desktop program's entry point; the start-up sequence comes with the windows.
int main() { return 0; }
