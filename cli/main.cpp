// The batch tool's entry point; the statement print paths come with the statements.
int main() { return 0; }
